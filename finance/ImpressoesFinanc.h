// The finance printouts, with the pieces the prints are made of: the
// duplicate of a sale, the booklet's pages and the voucher's lines.
#pragma once

#include "frame/reportengine/Relatorio.h"

#include <QStringList>
#include <functional>

class tDuplicata;
class TDataSet;

tDuplicata MontaDuplicataVenda(int venda);
RelDocumento DocumentoCarne(TDataSet &parcelas);
// The voucher of a settlement operation, 47 characters a line.
QStringList LinhasComprovanteRecebimento(int operacao);

// Where the voucher goes instead of the receipt printer (tests, previews);
// an empty function restores the printer.
using ImpressoraComprovante = std::function<void(const QStringList &linhas)>;
void SetImpressoraComprovante(ImpressoraComprovante f);

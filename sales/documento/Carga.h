// Filling the current sale document from the database: a saved order with
// its posted lines, a DAV or pre-sale with its lines and staff shares, a
// quotation. Each loader starts a new document; the items come in without
// the entry checks.
#pragma once

#include <QString>

void ve_CarregaPedido(int codigo);
// "ORCAMENTO" reads the quotation lines; any other kind the sale's ledger
// lines of that movement kind (the order lines when there are none).
void ve_CarregaItensVenda(int codigo, const QString &tipo);
void ve_CarregaDavPre(int codigo);
void ve_CarregaOrcamento(int codigo);

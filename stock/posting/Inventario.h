// The stock position of every active product at the end of a day, from the
// stock ledger (usp_Inventario), merged into one line per product (or per
// product, size, colour and lot) in one list the callers read afterwards.
#pragma once

#include "frame/core/Currency.h"

#include <QDateTime>
#include <QString>
#include <vector>

struct tEst_Inventario
{
    qint32 codigo = 0;
    bool ativo = false;
    QString un;
    QDateTime data;     // latest ledger date among the merged rows
    Currency qtl;       // store (rows of kind "L")
    Currency qtd;       // deposit (any other kind)
    Currency total;
    Currency custo;     // the product's cost at the date
    qint32 grade = 0;
    qint32 cor = 0;
    qint32 lote = 0;
};

// The list of the last call.
std::vector<tEst_Inventario> &est_ListaInventario();

// Fills the list. `porGradeCor`: keep size, colour and lot apart (with
// Est_GradeCor on); `incluirNegativos`: add zero and negative quantities
// too; `agruparTipo`: store and deposit added together by the procedure.
void est_Inventario(bool porGradeCor, bool incluirNegativos, bool agruparTipo, const QDateTime &data);

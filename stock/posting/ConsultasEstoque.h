// Consults of the stock register opened into a dataset the screens show.
#pragma once

#include "stock/posting/Balanco.h"

#include "frame/db/DataSet.h"

#include <QString>

// The balances of a product in every branch (store, warehouse, total).
void est_AbreInventarioItem(int codigo, TQuery &q);
// The products with no barcode, by name.
void est_AbreItensSemEAN(TQuery &q);

// The stock count's reports: the whole count of a document in a branch; its
// items with a difference (`diferenca`) or the products it left out, under
// the report's filter; the list of products to count.
void est_AbreBalancoGeral(const QString &documento, int filial, TQuery &q);
void est_AbreRelatorioBalanco(const QString &documento, const FiltroRelatBalanco &f, bool diferenca, TQuery &q);
void est_AbreListagemParaBalanco(const FiltroParaBalanco &f, TQuery &q);

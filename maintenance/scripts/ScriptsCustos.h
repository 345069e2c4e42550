// The cost and price scripts of the scripts form: the per-branch copies of
// the products' cost and price columns and of the package prices, the costs
// recomputed from each product's last purchase, and sale prices from an
// outside firm's price file matched on the two auxiliary codes.
#pragma once

#include "frame/core/Currency.h"

#include <QString>
#include <functional>

// The price calculator's unit cost of the product's last qualifying
// purchase; false when it has none. Installed at start-up by the libraries
// that own the calculator and the cost posting.
using CustoUltimaCompra = std::function<bool(int produto, Currency &unitario)>;
void SetCustoUltimaCompra(CustoUltimaCompra f);
// The product's cost set as the stock posting does (previous cost, branch
// rows or change log).
using AtuCustoProduto = std::function<void(int produto, Currency custo)>;
void SetAtuCustoProduto(AtuCustoProduto f);

// Every product's cost and price columns copied into estoque_aux for each
// branch, in one transaction; refused while estoque_aux holds any row.
void AplicaCustoVendaPorFilial();
// Every package barcode's price (the product's, with the barcode's
// difference) into estcodemb for each branch, in one transaction; refused
// while estcodemb holds any row.
void AplicaPrecoEmbalagensPorFilial();
// Each product of a finished purchase gets the unit cost of its last
// qualifying purchase, one transaction per product (a product without one
// keeps its cost). `progresso` gets "Em andamento n de m [p%]" and p.
void RecalculaCustoEmCompras(const std::function<void(const QString &, int)> &progresso = {});
// From the third line on, "codaux1;-;codaux2;price" (price with "."): the
// sale price of the products with those two codes. One transaction: a line
// with fewer than four fields stops with its number and nothing is changed.
// Returns the products changed.
int ImportaPrecosAvon(const QString &arquivo);

// The stock ledger repairs of the scripts form: running balances rebuilt from
// an opening balance table (`prodsaldo`, which the site brings), the
// information of old transfer rows, the cost history of receipt items and
// the products' last sale and purchase dates.
#pragma once

#include "frame/core/Currency.h"

#include <QString>
#include <functional>

// The composed unit cost of a product in one receipt (the highest among its
// lines there). The products' price calculator installs it at start-up; a
// product it cannot load aborts with the calculator's message.
using CustoPorCompra = std::function<Currency(int produto, int compra)>;
void SetCustoPorCompra(CustoPorCompra custo);
bool TemCustoPorCompra();

// For each row of `prodsaldo` (CODIGO, LJ01 the opening store balance):
// when the product's first ledger row without lot of the branch does not
// agree with the opening balance, every such row's running balance is
// recomputed from it ("BL"/"ZE" rows carry their own balance), the final
// one goes into the branch's balance row without lot, and the line
// "code|opening|final" into `arquivoLog` (made anew). One transaction per
// product; a product done stays done when a later one fails.
void AcertaSaldoProdsaldo(int filial, const QString &arquivoLog);

// The transfer rows ("TR") marked "D1" dated 1 January 2000 to 30 September
// 2017, in key order, numbered per document: six digits followed by "B" for
// an incoming row (whole quantity above zero), else "A". One transaction.
// Returns the rows changed.
int AcertaBaseDepositos();

// Every item of the finalised receipts, in batches of 100 receipts by code,
// gets the unit cost the calculator composes for its product in its receipt
// (the items of that product, and of that sequence when the item has one);
// each item in its own transaction. `progresso` gets the text and percentage
// per receipt.
void AjustaHistoricoCusto(const std::function<void(const QString &, int)> &progresso = {});

// Every product's last sale date from its "VE" ledger rows and last purchase
// date from the finalised receipts that hold it (empty when none).
void AtualizaDatasUltimaCompraVenda(const std::function<void(const QString &)> &status = {});

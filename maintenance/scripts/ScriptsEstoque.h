// The stock maintenance jobs of the scripts form: the balance rebuild of a
// branch from the stock ledger, the opening ledger rows of balances without
// any movement, and the inactivation of products without stock or movement.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

using StatusScript = std::function<void(const QString &)>;

// Forward: each product's store balance at the base date (23:59:59) from its
// last ledger row up to it, then every later row's running balance and the
// current balance recomputed from there ("BL"/"ZE" rows carry a balance).
// Active products of type "00" only. One transaction.
void AcertaSaldoAposDataBase(int filial, const QDate &base, const StatusScript &status = {});
// Backward: the newest ledger row up to the base date takes the current
// store balance and each older row the balance after it less that row's
// quantity; the walk stops at a "BL"/"ZE" row, whose recorded balance stays.
// The balance table is not changed. One transaction.
void AcertaSaldoAntesDataBase(int filial, const QDate &base, const StatusScript &status = {});
// An opening ledger row ("IT") for every balance of the branch whose product
// has no ledger row there; the lines "Código do Produto - N" of the products
// moved, written to `arquivo`.
QStringList MoveSaldosParaRazao(int filial, const QString &arquivo, const StatusScript &status = {});

// The products without stock in any branch whose last movement (highest
// ledger key) is not after `corte` at 00:00:00 made inactive; their
// "code name" lines written to `arquivo` after the commit. A date less than
// two years before the server's is refused with "Ano selecionado muito atual
// ou incorreto, selecione uma data anterior.".
QStringList InativaProdutosSemMovimento(const QDate &corte, const QString &arquivo);

// The sales-record repairs of the scripts form: item subtotals, the promotion
// register rebuilt from the price tables, the order rows of point-of-sale
// sales made from their DAV, and the salesperson of items sold linked to a
// service.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

using StatusScript = std::function<void(const QString &)>;

// The date typed as "dd/mm/yyyy" (two-digit years and "-" or "." also read);
// refused with "'<text>' não é uma data válida." otherwise.
QDate DataDigitada(const QString &texto);

// Every item of the sales dated after `desde` at 00:00:00 whose subtotal is
// empty or zero gets quantity times unit price, rounded to two decimals.
// No transaction: what was written before a failure stays. Returns the items
// written.
int AtualizaSubtotaisVendai(const QDate &desde, const StatusScript &status = {});

// Empties the promotion register and fills it, in one transaction, with the
// promotions of the price tables (product and plan registered, promotional
// price above zero) that have not ended by the server's current time.
// Returns the rows written.
int AjustaPromocoesDoDav();

// The status date of the order rows made from a DAV (and the mark "ZZ" of
// their payment means).
QDateTime DataStatusPedidosDoDav();
// Deletes the rows a previous run made, then gives every sale without an
// order row the salesperson and plan of the DAV of its coupon (same coupon,
// printer and customer). No transaction. Returns the rows made.
int AtualizaVendasPeloDav(const StatusScript &status = {});

// The period of the salesperson repair: 1 September 2015 to 31 October 2015
// at 00:00.
QDateTime InicioAcertoComissoesServico();
QDateTime FimAcertoComissoesServico();
// For each sale ledger row of that period with a salesperson, when the row
// before it (key - 1) is of a product linked to this row's product, the
// first sale row of that product in the same document gets that salesperson
// (once). No transaction. Returns the salesperson rows written.
int AcertaComissoesServico();

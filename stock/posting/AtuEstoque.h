// The one posting routine of every stock movement (est_AtuEstoque) and the
// routines that set a product's cost and sale price with the price tiers,
// the packaging differences and the change log in step.
//
// Everything here writes inside the caller's open transaction (except
// est_AtuDifVendaEmbalagem, which joins one or opens its own). Balances may
// go negative: the posting checks none, the screens that sell decide where
// a negative balance is refused (settings).
#pragma once

#include "frame/core/Currency.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

// Posts one ledger line (razaloja) and moves its balance (estqt, and with
// quantities by location estlocqt/razalocdep) through usp_AtuEstoque; the
// key of the new ledger line. `tipo`: "L" store, "D" deposit, or with
// quantities by location a location text "NN.NAME", "NN." or a bare code
// (0 is the store). `grade`, `cor`, `lote` 0 when not used. A kit's parts
// follow as kind "IT" on an exit or a reversal (not on "VE" and "CO", which
// stamp the product's last sale / purchase date instead).
// Refusals (message, then silent abort): no `tipo`, an invalid one, a bare
// "D" with locations in use, a location not registered in the branch, no
// size under size/colour control; an unknown product raises the routine's
// error. Nothing of the posting is left written after a refusal.
qint64 est_AtuEstoque(int codigo, const QString &movto, const QString &docto, const QDateTime &data, Currency quant,
                      int grade, int cor, int lote, Currency unitario, Currency descAcres, const QString &tipo,
                      int codUser, const QString &info);

// A document about to post lines of kind `movto` dated `data` for these
// products, inside its open transaction, names them first: what each
// posting of a sale ("VE") or a receipt ("CO") would read of its product is
// then read for all of them at once (on SQLite). The postings write and
// refuse exactly as they would unannounced.
void est_AnunciaPostagens(const QList<int> &produtos, const QString &movto, const QDateTime &data);

// The product's cost (usp_AtuCustoEstoque), then the branch rows in step
// (cost per branch) or one change-log row.
void est_AtuCustoEstoque(int codigo, Currency custo);
// The same for several products, in order, as est_AtuCustoEstoque one after
// the other would leave them (previous costs, change-log rows), in a few
// statements; with costs per branch it calls est_AtuCustoEstoque for each.
void est_AtuCustosEstoque(const QList<QPair<int, Currency>> &custos);
// The product's sale price (nothing for 0): quantity tiers first when
// ECFPRECODIFERENCIADO, then usp_AtuVendaEstoque (which also records the
// price on item `compra` of that goods receipt), then the branch rows or the
// change log (VENDA and USRULTVND).
void est_AtuVendaEstoque(int codigo, int compra, Currency venda);
// The same price for every other product of the same `similar` group:
// `modo` "V" sets it now, "A" files a pending price request.
void est_AtuVendaSimilares(const QString &modo, int codigo, int compra, Currency venda);
int est_QtSimilares(int codigo);
// Recomputes the quantity price tiers (est_precoporquant) from the price.
void est_AtuPrecoPorQuant(int codigo, Currency venda);
// Recomputes each packaging barcode's price difference so that its unit
// price lands on whole cents.
void est_AtuDifVendaEmbalagem(int codigo, Currency venda);
// One change-log row (logcad) by the current user at the server's time.
void est_GravaLogCad(int pk, const QString &tabela, const QString &campo, const QString &vAnt, const QString &vAtu);

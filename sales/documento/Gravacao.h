// Saving the current sale document: a wholesale order (venda, at_pedido and
// the stock postings of its items, or at_pedidoi lines for an order imported
// from the sales-force application) or a DAV / pre-sale (davpre, davpre_i,
// davpre_if, no stock). Every routine runs inside the caller's transaction;
// a failure raises to it. Also the small position routines of DAVs,
// deliveries and special orders.
#pragma once

#include "frame/core/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>

// Saves the order and returns its key. The document keeps the key, its
// number and the ledger keys of the posted items, so that saving it again
// (a retry after an error included) rewrites the same rows and posts each
// item once.
int ve_GravaPedido();
void ve_GravaItensPedido(int codigo, const QString &movto, const QString &local, const QDateTime &data);
// Posts a batch-controlled item without a batch across the product's
// batches, oldest validity first; the ledger keys, in order. What the
// batches do not hold is posted without a batch.
QList<qint64> ve_BaixaEstoquePorLote(int codProd, const QString &movto, const QString &docto, const QDateTime &data,
                                     Currency quant, Currency fator, int grade, int cor, Currency unitario,
                                     Currency descAcres, const QString &local, int codUser, const QString &info,
                                     int codFil);
void ve_GravaDavPre();
void ve_CancelaDavPre(int codigo, int usuario);
void ve_AtualizaPosicaoEntrega(int codigo);
void ve_AtualizaStatusEncomenda(int codigo, int usuario);
void ve_ChecaVendedorAtivo(int codigo);

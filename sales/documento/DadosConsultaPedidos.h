// What the wholesale orders' consult reads and marks: the delivery and
// type of orders, branches, returns, slips and the items for labels.
#pragma once

#include "frame/db/DataSet.h"
#include <QDateTime>
#include <QString>

// The order's delivery mark (N, S, F, T) at `agora` by the session's user.
void at_MarcaEntregaPedido(int c, const QDateTime &agora, const QString &entrega);
// The order's type (F, B, O) now by the session's user.
void at_MarcaTipoPedido(int codigo, const QString &tipo);
// The branches, by code.
void at_FiliaisDaConsulta(TQuery &filiais);
// The order's returns, by code.
void at_DevolucoesDoPedido(int codigo, TQuery &dev);
// The order's open receivables but cheques, with the customer's address and the salesperson, by due date.
void at_ReceberBoletosPedido(int pedido, TQuery &q);
// The slips (our number, account) of the order's receivables not cancelled.
void at_BoletosDoPedido(int pedido, TQuery &q);
// The order's sale lines with product names, for labels.
void at_ItensEtiquetaPedido(int pedido, TQuery &q);

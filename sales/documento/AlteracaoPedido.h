// Changes to a closed wholesale order that leave its items alone: its
// customer and salesperson (logged in logvnd1 as "C" and "V" with the old
// and new codes) and its delivery date.
#pragma once

#include "frame/db/DataSet.h"

#include <QDate>

// Inside the caller's transaction: the order's salesperson (with
// `comVendedor`, when it changes) and customer (when it changes), each
// logged, and the receivables of the order not settled elsewhere take the
// customer (and the salesperson, with `comVendedor`).
void at_AlteraClienteVendedor(int venda, int respAnterior, int resp, bool comVendedor, int vendorAnterior, int vendor);
// The order's customer and salesperson.
void at_ClienteVendedorDoPedido(int venda, TQuery &q);
// The order's changes logged, by moment, with the user's name.
void at_HistoricoAlteracoesPedido(int venda, TQuery &l);
// The order's delivery date.
void at_AlteraEntregaPedido(int venda, const QDate &entrega);

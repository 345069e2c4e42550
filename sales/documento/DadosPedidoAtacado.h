// What the wholesale order entry reads besides the order itself: the
// carrier, the receivables that lock an order, the order's freight data, the
// customer's last payment choices and note, balances, names, costs and
// weights of its products, the open orders of a customer.
#pragma once

#include "frame/db/DataSet.h"

// The carrier (a person of type "T"): name, plate, state and RNTC.
void at_TransportadorDoPedido(int t, TQuery &q);
// The order's receivables not cancelled and not from the order's own settlement.
void at_ReceberQueTravaPedido(int codigo, TQuery &q);
// The order's freight data (volumes, carrier, weights), into the data module's tQry2.
void at_CarregaFretePedido(int codigo);
// The payment kinds of the customer's orders, not cancelled, under the plan, by order.
void at_PagamentosAnterioresDoPlano(int codigo, int plano, TQuery &q);
// The customer's note.
void at_ObservacaoDoCliente(int codigo, TQuery &q);
// The product's store and warehouse balances in the branch.
void at_SaldoDoItem(int produto, int filial, TQuery &q);
// The user's name.
void at_NomeDoUsuario(int usuario, TQuery &q);
// The product's name and cost in the branch's stock.
void at_NomeECustoDoItem(int produto, TQuery &q);
// The order's own number (codoff).
void at_NumeroDoPedido(int codigo, TQuery &q);
// The customer's open orders with plan and salesperson, by order.
void at_PedidosEmAbertoDoCliente(int cliente, TQuery &q);
// The product's gross and net weights.
void at_PesosDoItem(int produto, TQuery &q);

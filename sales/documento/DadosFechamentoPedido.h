// The wholesale order's closing: what it reads of the order, its
// receivables, payments and the customer's credits, and what it writes
// (payment kinds, position, discount, production number).
#pragma once

#include "sales/documento/Regras.h"

#include "frame/core/Currency.h"
#include "frame/db/DataSet.h"
#include <QString>

// The order's head as its closing shows it.
void at_CabecalhoFechamento(int venda, TQuery &q);
// The order's receivables not cancelled and not settled by another process.
void at_ReceberDoFechamento(int venda, TQuery &r);
// The order's payments by kind.
void at_PagamentosDoFechamento(int venda, TQuery &pg);
// The sum of the customer's open credits (V).
void at_CreditosAbertos(int cliente, TQuery &cr);
// The order when it is in the position.
void at_PedidoNaPosicao(int venda, const QString &posicao, TQuery &q);
// The order's open receivables in the session's branch.
void at_ReceberAbertoNaFilial(int venda, TQuery &q);
// The order's receivables paid or partly paid.
void at_ReceberQuitadoDoPedido(int venda, TQuery &q);
// The number of the order's sale ledger lines.
int at_LinhasDoPedido(int venda);
// The product's name.
void at_NomeDoProdutoFechamento(int codigo, TQuery &q);
// The product's situation ("A" active); empty for an unknown product.
QString at_SituacaoDoProdutoFechamento(int codigo);
// The product's raw materials, if any.
void at_ComposicaoDoItem(int produto, TQuery &q);
// Records the production the order's composed items went to.
void at_MarcaProducaoDoPedido(int venda, int numero);
// One payment kind of the order.
void at_IncluiPagamentoPedido(int venda, const QString &especie, Currency valor);
// Inside the closing's transaction, before anything is written: claims the
// order's row while it is still open or invoiced ("A"/"V"); false when another
// closing or a cancellation got there first.
bool at_ReservaPedidoParaFechamento(int venda);
// The order closed ('F') now.
void at_FechaPedido(int venda);
// Adds the closing's discount (negative) or surcharge to the sale.
void at_AplicaDescontoPedido(int venda, Currency desc);
// The order's open receivables, by instalment.
void at_ReceberAbertoDoPedido(int venda, TQuery &r);
// The balances and kind of the product the filter names (size, colour, lot, branch).
void at_SaldoFiltrado(const FiltroSaldoItem &f, TQuery &q);
// The payment kinds the customer's segment allows.
void at_EspeciesDoSegmento(int segmento, TQuery &q);
// The load lists that carry the order.
void at_RomaneiosDoPedido(int pedido, TQuery &q);

// The rows the wholesale documents print from: the order (head, items,
// instalments, payments), the sale receipt, the consignment, the quote and
// the delivery map's head; each opened into the dataset the print reads.
#pragma once

#include "frame/db/DataSet.h"
#include <QString>

// The label layouts of the source letter `tipo`, by code.
void at_LayoutsPersonalizados(const QString &tipo, TQuery &q);
// The order's sale lines but the returned ones, with lot, packaging and its note.
void at_ItensPedidoImpressao(int venda, TQuery &q);
// The order's receivables not cancelled, by due date.
void at_ParcelasPedidoImpressao(int venda, TQuery &r);
// The order's head: sale, customer, salesperson, plan and route.
void at_CabecalhoPedidoImpressao(int venda, TQuery &h);
// The order's payments by kind.
void at_PagamentosPedido(int venda, TQuery &pg);
// The sale receipt's head with the coupon number.
void at_CabecalhoComprovanteVenda(int venda, TQuery &h);
// The sale receipt's lines, by name.
void at_ItensComprovanteVenda(int venda, TQuery &q);
// The consignment's head and customer.
void at_CabecalhoConsignacaoImpressao(int codigo, TQuery &h);
// The consignment's priced lines, by name.
void at_ItensConsignacaoImpressao(int codigo, TQuery &q);
// The quote's items not cancelled, by sequence or by name.
void at_ItensOrcamentoImpressao(int codigo, bool porSeq, TQuery &q);
// The quote's head: customer, salesperson, plan and route.
void at_CabecalhoOrcamentoImpressao(int codigo, TQuery &h);
// The load list's head: route and carrier (a person of type "T", or a row of the
// old carriers' table).
void at_CabecalhoMapaEntrega(int romaneio, TQuery &h);

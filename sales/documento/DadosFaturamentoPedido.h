// The wholesale order's invoicing: the note it became, the customer's
// bank, the slips' receivables, and the order's payment and position.
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/DataSet.h"
#include <QString>

// The note's number, situation and key, when not cancelled.
void at_NotaDoFaturamento(int nota, TQuery &q);
// The order invoiced ('V') now.
void at_MarcaPedidoFaturado(int venda);
// The customer's bank for slips.
void at_BancoDoCliente(int cliente, TQuery &b);
// The order's open receivables but cheques, with the customer and salesperson, by due date.
void at_ReceberParaBoletos(int venda, TQuery &q);
// The order closed ('F') now.
void at_FechaPedidoFaturado(int codigo);

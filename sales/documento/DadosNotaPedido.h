// What the order's NF-e reads: its load list's freight, the order row and
// the Simples credit rate of the branch.
#pragma once

#include "frame/db/DataSet.h"

// The freight of the load list (not cancelled) that carries the order.
void at_FreteDoRomaneioDoPedido(int codigo, TQuery &r);
// The order row.
void at_AbrePedido(int codigo, TQuery &p);
// The Simples ICMS credit rate of the session's branch.
void at_AliquotaCreditoSimples(TQuery &ps);

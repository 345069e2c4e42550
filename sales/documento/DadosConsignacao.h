// The consignment (at_consig and its "CS" ledger lines) as its register
// reads it.
#pragma once

#include "frame/db/DataSet.h"

// The consignment and its customer.
void at_AbreConsignacao(int codigo, TQuery &q);
// Its priced lines summed by product, by code.
void at_ItensConsignacao(int codigo, TQuery &i);
// The customer's name.
void at_NomeClienteConsignacao(int cod, TQuery &q);
// The product's name, unit, price and multiple.
void at_ProdutoConsignacao(int produto, TQuery &q);

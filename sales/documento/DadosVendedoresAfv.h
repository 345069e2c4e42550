// The additional salespeople of a customer on the sales-force devices
// (at_funario_vendoradicafv).
#pragma once

#include "frame/db/DataSet.h"

// The customer's additional salespeople with their names.
void at_VendedoresAdicionais(int cliente, TQuery &q);
// The salesperson's name, unless it is the principal one.
void at_NomeVendedorAdicional(int cod, int principal, TQuery &q);
// Takes one additional salesperson from the customer.
void at_RetiraVendedorAdicional(int cliente, int vendedor);
// Removes the customer's additional salespeople (the save writes them again).
void at_LimpaVendedoresAdicionais(int cliente);
// One additional salesperson of the customer.
void at_IncluiVendedorAdicional(int vendedor, int cliente);

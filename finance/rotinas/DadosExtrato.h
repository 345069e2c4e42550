// What the customer statement screen reads of the customer.
#pragma once

#include "frame/db/DataSet.h"

// The customer's card: address, phones, limit, income, situation, city, segment and salesperson.
void fin_FichaDoCliente(int pessoa, TQuery &q);

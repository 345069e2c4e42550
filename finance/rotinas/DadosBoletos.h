// What the slip entry reads besides the receivable.
#pragma once

#include "frame/db/DataSet.h"

// The receivable (slip) layouts, by code.
void fin_LayoutsDeBoleto(TQuery &q);
// The collecting account: bank, branch, number and place of payment.
void fin_ContaDeCobranca(int c, TQuery &q);
// The payer's name, address and document.
void fin_SacadoDoBoleto(int cliente, TQuery &c);

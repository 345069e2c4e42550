// The rows the finance receipts print from: a receipt operation's paid
// instalments and its cash by kind.
#pragma once

#include "frame/db/DataSet.h"

// The instalments the operation paid, with discount, amount paid and customer, by due date.
void fin_ParcelasDoRecebimento(int operacao, TQuery &q);
// The operation's cash-register receipts summed by kind.
void fin_EspeciesDoRecebimento(int operacao, TQuery &e);

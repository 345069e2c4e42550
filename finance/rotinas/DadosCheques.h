// What the cheques issued screen reads: the bank account, its ledger
// accounts and the open payables.
#pragma once

#include "frame/db/DataSet.h"

#include <QString>

// The bank account's name, bank, branch and number.
void fin_ContaBancaria(int banco, TQuery &q);
// The management account of the account number ("1.01.01.00.00"), when still in use.
void fin_ContaGerencialEmUso(const QString &conta, TQuery &q);
// The open payables with the supplier, by due date.
void fin_PagarEmAberto(TQuery &q);

// The customers' credits (credito, their uses in creditopg) as their
// register reads and cancels them.
#pragma once

#include "frame/db/DataSet.h"

// The customer's name.
void fin_NomeDoClienteCredito(int cod, TQuery &q);
// The credit's value as saved.
void fin_ValorDoCredito(int credito, TQuery &q);
// The credit cancelled ('CA') now by the session's user.
void fin_CancelaCredito(int cod);
// The credit's value and open value.
void fin_SaldoDoCredito(int credito, TQuery &q);
// The credit's uses, by moment.
void fin_UsosDoCredito(int credito, TQuery &q);
// The receipts the operation paid, with the user, by due date: its settlement
// lines by codop, which the settlement writes (a line's processo holds only
// the number of the cheque bordereau that closed it).
void fin_RecebimentosDaOperacao(int operacao, TQuery &q);
// The cash-register moves of the operation paid by credit.
void fin_MovimentoPdvDoCredito(int op, TQuery &m);

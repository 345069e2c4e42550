// What the wholesale order's payment screen reads: card administrators,
// credits and bearers.
#pragma once

#include "frame/db/DataSet.h"

// The credit and its customer.
void at_AbreCredito(int credito, TQuery &q);
// The bearer's name.
void at_NomeDoPortador(int portador, TQuery &q);
// The bank's name (chpagb).
void at_NomeDoBanco(int banco, TQuery &q);
// The bearer's name.
void at_NomeDoPortadorCC(int codigo, TQuery &q);
// The customer's bank and its name.
void at_BancoDoClienteCC(int cliente, TQuery &c);
// The card administrator's name, days and rates.
void at_AbreAdministradora(int cod, TQuery &q);

// The visit plans of the salespeople (at_visita and its customers in
// at_visitai, with status A open, V visited, E made into an order).
#pragma once

#include "frame/db/DataSet.h"
#include <QString>

// The plan.
void at_AbreVisita(int codigo, TQuery &h);
// The plan's customers with their names, by name.
void at_ClientesDaVisita(int codigo, TQuery &i);
// Removes the plan's customers (the save writes them again).
void at_ExcluiClientesDaVisita(int codigo);
// Removes the plan's row (the save writes it again).
void at_ExcluiCabecalhoVisita(int codigo);
// The name of a code of the register `tabela` (named by the program).
void at_NomeDoCadastroVisita(const QString &tabela, int codigo, TQuery &q);
// The plan cancelled ('C').
void at_CancelaVisita(int codigo);
// Takes the customer out of the plan; the rows removed.
int at_RetiraClienteDaVisita(int visita, int cliente);
// The number of the plan's customers by status.
void at_StatusDaVisita(int codigo, TQuery &c);
// The plan's customers as its detail report shows them, by status and name.
void at_DetalheDaVisita(int codigo, TQuery &q);

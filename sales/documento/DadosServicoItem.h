// The employees of an item's service and its fractions of time.
#pragma once

#include "frame/db/DataSet.h"

// The employee's name while the employee takes services.
void ve_NomeFuncionarioServico(int cod, TQuery &q);
// The product's service times.
void ve_TemposDoServico(int produto, TQuery &q);
// The item's service fractions already started.
void ve_FracaoIniciada(int dav, int seq, TQuery &q);

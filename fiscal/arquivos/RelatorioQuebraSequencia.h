// The print of the numbers missing in the sales notes' numbering of a
// period (floor: fiscal/sped/QuebraSequencia.h), started from the SPED form.
#pragma once

#include <QDate>

void RelatorioQuebraSequencia(const QDate &inicio, const QDate &fim);

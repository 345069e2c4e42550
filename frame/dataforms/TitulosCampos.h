// Column titles of the fields that have no label of their own, for the
// windows that list a table's rows (the register's search list, the look-up).
#pragma once

#include "frame/db/DataSet.h"

#include <QString>

// The column title of a field that has no label of its own: the register's
// caption for the columns the registers share ("CPFCGC" → "CPF/CNPJ"),
// else the name with its first letter in upper case.
QString TituloDoCampo(const QString &campo);
// Gives every field of the dataset without a label its title.
void TitulaCampos(TDataSet &ds);

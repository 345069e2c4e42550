// The code fields the point-of-sale reports share: a code typed with its
// name beside it, "0" meaning every code (" Geral").
#pragma once

#include <QString>
#include "frame/forms/ControlesTela.h"

// Looks the code up in the model dataset `modelo` (fields CODIGO and NOME);
// "0" shows " Geral", an empty code clears the name.
void ProcuraCodigoGeral(const QString &modelo, QLineEdit *codigo, QLabel *nome);
// The code typed, an empty field counting as 0 (every code).
int CodigoOuGeral(const QLineEdit *codigo);

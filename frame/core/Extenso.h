// Amounts in Portuguese words, as printed on cheques, receipts and duplicates.
#pragma once

#include "frame/core/Currency.h"

#include <QString>

// "um real", "mil e cem reais", "um milhão de reais e cinquenta centavos";
// the amount is first rounded to cents; 0 gives "zero reais"; a negative
// amount is written after "menos ".
QString ValorPorExtenso(Currency valor);

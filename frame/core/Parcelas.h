// A total split into instalments: every instalment the total divided by
// their number, to the cent, and the last one taking what the rounding
// leaves, so that they always add up to the total.
#pragma once

#include "frame/core/Currency.h"

#include <QList>

// `n` instalments of `total`; none for n below 1.
inline QList<Currency> DivideEmParcelas(Currency total, int n)
{
    if (n < 1) return {};
    const Currency parte = (total / Currency(n)).rounded(2);
    QList<Currency> parcelas(n, parte);
    parcelas.last() = total - parte * Currency(n - 1);
    return parcelas;
}

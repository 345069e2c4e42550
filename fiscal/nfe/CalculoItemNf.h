// The tax arithmetic of a note item (line value, ICMS with its reduction and
// deferral, IPI, tax substitution, FCP), as the item screen applies it field
// by field. Every amount is rounded to cents.
#pragma once

#include "frame/core/Currency.h"

#include <QString>

// `taxa` percent of `base`.
Currency fisco_PercentualItemNf(Currency base, Currency taxa);
// Quantity times price less the discount (a percentage when
// `descontoPercentual`); never below zero.
Currency fisco_SubtotalItemNf(Currency quant, Currency unitario, Currency desconto, bool descontoPercentual);
// The ICMS base: the line value less its `reducao` percent.
Currency fisco_BaseIcmsItemNf(Currency subtotal, Currency reducao);

// The item's own ICMS; with CST x51 the deferred part (`percDiferimento` of
// it) is taken off.
struct tIcmsItemNf
{
    Currency valor;
    Currency diferido;
};
tIcmsItemNf fisco_IcmsItemNf(Currency base, Currency aliquota, const QString &cst, Currency percDiferimento);

// The IPI: `taxa` percent of the base, or per unit over the quantity.
Currency fisco_IpiItemNf(Currency base, Currency taxa, bool percentual);

// Tax substitution over the line, its freight and IPI raised by the `mva`
// percent: the rate on that base less the item's own ICMS. With NFBelcor an
// interstate sale takes 17 % whatever the rate; a small firm on the
// simplified regime (fiscoEnquadrado 1) with CSOSN 202 also takes off the
// rate on the line itself. False (nothing to compute) without an MVA.
struct tStItemNf
{
    Currency base;
    Currency valor;
};
bool fisco_StItemNf(Currency subtotal, Currency frete, Currency ipi, Currency mva, Currency aliquota, Currency icmsProprio,
                    bool interestadual, const QString &cst, tStItemNf &st);

// An FCP amount: `taxa` percent of the base, nothing without a base.
Currency fisco_FcpItemNf(Currency base, Currency taxa);

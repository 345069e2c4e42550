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
// percent: the ST rate (`aliquota`, see fisco_AliquotaStItemNf) on that
// base less the seller's own ICMS (fisco_IcmsProprioStItemNf). With
// NFBelcor an interstate sale takes 17 % whatever the rate. `st.aliquota`
// is the rate the amount was computed with, the NF-e's pICMSST. False
// (nothing to compute) without an MVA.
struct tStItemNf
{
    Currency base;
    Currency valor;
    Currency aliquota;
};
bool fisco_StItemNf(Currency subtotal, Currency frete, Currency ipi, Currency mva, Currency aliquota, Currency icmsProprio,
                    bool interestadual, tStItemNf &st);

// The rate a line's ST is computed with: the destination state's internal
// rate. A normal-regime sale within the seller's state has it as the item's
// own rate (the product's internal rate); any other sale (to another state,
// or by a Simples Nacional seller, whose item rate is its credit rate) takes
// the destination's internal rate of the ICMS table (sys_icmsinteruf), or
// the item's rate when the table has none.
Currency fisco_AliquotaStItemNf(bool simples, const QString &ufOrigem, const QString &ufDestino, Currency aliqItem);
// The seller's own ICMS the ST is lowered by: on a normal-regime line its
// ICMS value (none for CST x30, whose operation is exempt or untaxed); on a
// Simples Nacional line the ICMS a seller outside the Simples would charge
// on the operation's value (`baseOperacao`): the internal rate within the
// state, the interstate rate of the table to another.
Currency fisco_IcmsProprioStItemNf(bool simples, const QString &cst, const QString &ufOrigem, const QString &ufDestino,
                                   Currency baseOperacao, Currency icmsDaLinha);

// An FCP amount: `taxa` percent of the base, nothing without a base.
Currency fisco_FcpItemNf(Currency base, Currency taxa);

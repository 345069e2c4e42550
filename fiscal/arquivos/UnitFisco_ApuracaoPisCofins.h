// TFormFisco_ApuracaoPisCofins: the PIS/COFINS apuration of a period, run as
// an EFD-Contribuições generation in apuration mode and printed by CFOP and
// CST with the result (floor: fiscal/sped/ApuracaoPisCofins.h).
#pragma once

#include "fiscal/sped/ApuracaoPisCofins.h"

#include "frame/datareports/FormRelat.h"
#include "frame/forms/FormConfRelat.h"

class TEditDate;

class TFormRelatFiscoRegistroApuracaoPisCofins : public TFormRelat
{
public:
    TFormRelatFiscoRegistroApuracaoPisCofins(const tRelApuracaoPisCof &r, const QString &titulo);
};

class TFormFisco_ApuracaoPisCofins : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFisco_ApuracaoPisCofins(QWidget *parent = nullptr);

    TEditDate *edtDt1, *edtDt2;

protected:
    void ProcessarRelat() override;
};

// "Limpa Tabelas": the purge of the movement rows dated before a chosen day,
// opened from the scripts form (floor: LimpaBanco.h).
#pragma once

#include "frame/forms/FormConfRelat.h"

class TEditDate;

class TFormLimpaBanco : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormLimpaBanco(QWidget *parent = nullptr);
    TEditDate *edtDataLimpaBanco;

protected:
    void ProcessarRelat() override;
};

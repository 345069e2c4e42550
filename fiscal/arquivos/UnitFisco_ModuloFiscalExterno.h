// TFormFisco_ModuloFiscalExterno: the XML documents of a period for an
// outside fiscal module, written into the program folder (floor:
// fiscal/exportacao/ModuloFiscalExterno.h).
#pragma once

#include "frame/forms/FormConfRelat.h"

class TEditDate;

class TFormFisco_ModuloFiscalExterno : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFisco_ModuloFiscalExterno(QWidget *parent = nullptr);

    TEditDate *edtDate1, *edtDate2;

protected:
    void ProcessarRelat() override;
};

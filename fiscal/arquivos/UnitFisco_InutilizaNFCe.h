// "Inutiliza NFC-e": asks the tax authority to void a range of NFC-e numbers
// of a series that were never issued, through the NFC-e component (the hook
// GanchosNf().InutilizarFaixaNFCe, installed by the NFC-e library).
#pragma once

#include "frame/forms/FormConfRelat.h"

class QLineEdit;

class TFormFisco_InutilizaNFCe : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFisco_InutilizaNFCe(QWidget *parent = nullptr);
    // The year of the numbers (two digits, the current one by default): the
    // numbers of last year can be voided in January too.
    QLineEdit *edtAno;
    QLineEdit *edtSerie, *edtNfInicial, *edtNfFinal, *edtMotivo;
    void Label6Click();

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};

// TFormFisco_Scritta: the entry movement of a period for the outside
// bookkeeping program (floor: fiscal/exportacao/ExportaScritta.h).
#pragma once

#include "frame/forms/FormConfRelat.h"

#include "frame/forms/ControlesTela.h"

class TFormFisco_Scritta : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFisco_Scritta(QWidget *parent = nullptr);

    TEditDate *edtDt1, *edtDt2;
    QLineEdit *edtArq;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};

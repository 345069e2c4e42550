// "Ajuste de preços": the sale prices of the paint maker's price file
// (logistics/trocas/PrecosLazzuril).
#pragma once

#include "frame/forms/FormConfRelat.h"

class QLineEdit;

class TFormEstImpPrecoLazzuril : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormEstImpPrecoLazzuril(QWidget *parent = nullptr);
    void btnArquivoClick();

    QLineEdit *edtArquivo;

protected:
    void ProcessarRelat() override;
};

// TFormFisco_Sintegra: the SINTEGRA file of the current branch for a period,
// with the participants file beside it (floor: fiscal/sintegra/Sintegra.h).
#pragma once

#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"

class TFormFisco_Sintegra : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFisco_Sintegra(QWidget *parent = nullptr);

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxOp;
    QLineEdit *edtCaminho;
    QCheckBox *box50, *box51, *box54, *box60, *box60I, *box60R, *box61, *box74, *box75;
    QProgressBar *barra;
    QLabel *lblPosicao;

    // The table of the finality codes.
    void btnFinalidadeClick();
    void lblValidadorClick();
    void lblSiteClick();

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};

// Two small dialogs of the note register: the choice of retail sales issued
// on a fiscal coupon that one NF-e will reference, and the value of a
// discount or surcharge to spread over the note's items.
#pragma once

#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"

class TFormFisco_nfRegReferenciada : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFisco_nfRegReferenciada(QWidget *parent = nullptr);
    int CodDestinatario = 0;
    bool Confirmado = false;

    void boxOp1Click();
    void btnPesqClick();
    void btnF3Click();
    void btnLimpartudoClick();
    Currency totalizar();

    QRadioButton *boxOp1, *boxOp2;
    TEditDate *edtDate1, *edtDate2;
    QLineEdit *edtCOO;
    tGrade *grid;
    QLabel *lblTotal;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    void adiciona(TQuery &q, bool avisa);
};

class TFormFiscoNFRateioDescAcres : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormFiscoNFRateioDescAcres(QWidget *parent = nullptr);
    void Button1Click();
    void Button2Click();
    TEditNum *edtDesc, *edtAcres;
};

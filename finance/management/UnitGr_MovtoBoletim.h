// "Boletim de Caixa": the parameter dialog of the management daily bulletin
// and its report (the period's inflows and outflows of an account and the
// accounts below it, its balances, and the table of those accounts).
#pragma once

#include "finance/management/razao/ExtratoBoletim.h"
#include "frame/datareports/FormRelat.h"
#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"

class TFormGr_MovtoBoletim : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormGr_MovtoBoletim(QWidget *parent = nullptr);

    void edtAtalhoExit();

    TEditDate *edtDt1, *edtDt2;
    QLineEdit *edtAtalho, *edtConta, *edtCntCusto;
    QLabel *lblConta, *lblCntCustoNome;
    QCheckBox *boxAnalitico;

protected:
    void ProcessarRelat() override;
};

class TFormRelat_Gr_MovtoBoletim : public TFormRelat
{
public:
    TFormRelat_Gr_MovtoBoletim(const gerencial::Boletim &b, const QString &titulo, bool analitico);

private:
    RelFonteMemoria fonte_;
};

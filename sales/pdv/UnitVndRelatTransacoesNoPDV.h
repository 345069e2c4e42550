// "Transações no PDV": what the selected registers took per operator and
// payment species in a date range, with the withdrawals and supplies beside
// it and the grand totals per species.
#pragma once

#include "sales/documento/MovimentoCaixa.h"

#include "frame/datareports/FormRelat.h"
#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

class TFormVndRelatTransacoesNoPDV : public TFormConfRelat
{
    Q_OBJECT
public:
    explicit TFormVndRelatTransacoesNoPDV(QWidget *parent = nullptr);

    // Switches the current register between selected ("OK") and not.
    void dbGridDblClick();

    TEditDate *edtDt1, *edtDt2;
    tGrade *dbGrid;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
    bool eventFilter(QObject *o, QEvent *e) override;
};

class TFormRelatVndTransacoesNoPDV : public TFormRelat
{
public:
    TFormRelatVndTransacoesNoPDV(const TransacoesPdv &t, const QString &titulo);

private:
    RelFonteMemoria fonte_;
};

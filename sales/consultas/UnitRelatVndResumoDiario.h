// "Resumo Diário": one line per day of sales (cash, term, total), purchases
// (cash, term, total), receipts and payments, the day's income with its
// running sum, and the management credits and debits; the sums at the end.
// The daily summary processing fills the dataset and previews this form.
#pragma once

#include "frame/datareports/FormRelat.h"

class TDataSet;

class TFormRelatVndResumoDiario : public TFormRelat
{
public:
    // `dados`: DATA, VVISTA, VPRAZO, TOTAL, CVISTA, CPRAZO, CTOTAL, RECEBTO,
    // PAGTO, LUCRO, GRCRED, GRDEB, one row per day in order.
    explicit TFormRelatVndResumoDiario(TDataSet &dados);

private:
    RelFonteMemoria fonte_;
};

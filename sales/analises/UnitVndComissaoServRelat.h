// The services commission's print: the executed service items by executor,
// kind ("Venda" / "Devolução") and sale, with the rate and the commission of
// each item; the synthetic layout keeps only the executors' sub-totals.
#pragma once

#include "frame/datareports/FormRelat.h"

class TDataSet;

class TFormVndComissaoServRelat : public TFormRelat
{
public:
    TFormVndComissaoServRelat(TDataSet &dados, const QString &titulo, bool sintetico);
};

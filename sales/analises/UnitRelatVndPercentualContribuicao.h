// The two prints of the contribution percentage: the analytic one (product
// lines under their group and subgroup, with the shares of each) and the
// synthetic one (a line per subgroup under its group).
#pragma once

#include "frame/core/Currency.h"
#include "frame/datareports/FormRelat.h"

class TDataSet;

class TFormRelatVndPercentualContribuicao : public TFormRelat
{
public:
    TFormRelatVndPercentualContribuicao(TDataSet &dados, const QString &titulo);
};

class TFormRelatVndPercentualContribuicaoSintetico : public TFormRelat
{
public:
    // `total`: the period's net sales, shown under the title.
    TFormRelatVndPercentualContribuicaoSintetico(TDataSet &dados, const QString &titulo, Currency total);
};

// "Percentual de Contribuição": what each product, subgroup and group
// contributed to the period's net sales, printed analytic or synthetic.
#pragma once

#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

class TFormRelat;

class TFormVndRelatPercentualContribuicao : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormVndRelatPercentualContribuicao(QWidget *parent = nullptr);

    void boxSinteticoClick();

    TEditDate *edtD1, *edtD2;
    QCheckBox *boxSintetico, *boxAgrupaSintetico;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};

// "Percentual de Contribuição": what each product, subgroup and group
// contributed to the period's net sales, printed analytic or synthetic.
#pragma once

#include "frame/forms/FormConfRelat.h"

#include <functional>

class QCheckBox;
class TEditDate;
class TFormRelat;

class TFormVndRelatPercentualContribuicao : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormVndRelatPercentualContribuicao(QWidget *parent = nullptr);

    void boxSinteticoClick();
    // Where the prepared report goes instead of its preview (tests).
    static void SetDestinoRelatorio(std::function<void(TFormRelat &)> destino);

    TEditDate *edtD1, *edtD2;
    QCheckBox *boxSintetico, *boxAgrupaSintetico;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};

// "Emissão de Romaneio": the options of the load list the driver takes
// along (value, receipt boxes, weight), then its preview. Issuing writes
// nothing.
#pragma once

#include "frame/forms/FormConfRelat.h"

class QCheckBox;

class TFormAt_RomaneioEmissao : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormAt_RomaneioEmissao(QWidget *parent = nullptr);

    void at_RelatRomaneio(int codigo);

    QCheckBox *boxValorRomaneio, *boxFormasRecebimento, *boxPeso;

protected:
    void ProcessarRelat() override;
};

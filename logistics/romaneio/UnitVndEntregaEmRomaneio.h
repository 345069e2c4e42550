// "Relação de Itens para entrega em Romaneio": the delivery items on load
// lists of a scheduled period, per load list, customer and delivery with the
// branch's stock of each item, or summed per product.
#pragma once

#include "frame/datareports/FormRelat.h"
#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"
#include "logistics/documento/EntregasEmRomaneio.h"

class TFormVndEntregaEmRomaneio : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormVndEntregaEmRomaneio(QWidget *parent = nullptr);

    void boxRomaneioClick();
    void edtRotaExit();
    void edtRomaneioExit();
    void relatSintetico();
    FiltroEntregasEmRomaneio Filtro() const;

    TEditDate *edtDtIni, *edtDtFim;
    QLineEdit *edtHrIni, *edtHrFim, *edtRomaneio, *edtRota;
    QLabel *lblRomaneio, *lblNomeRota;
    QComboBox *boxRomaneio;
    QCheckBox *boxSintetico;

protected:
    void ProcessarRelat() override;

private:
    QString periodo() const;
};

// The analytic model: grouped by load list, customer and delivery.
class TFormVndEntregaRelatEmRomaneio : public TFormRelat
{
public:
    TFormVndEntregaRelatEmRomaneio();
};

// TFormAt_PedLancto_AlteraItem ("Alteração de Lançamento de Item em Pedido
// de Venda"): quantity, unit price and discount of one launched item of an
// external order, giving back the new line total. A typed price is carried
// as a "$" discount or surcharge on the starting price. Touches no table.
#pragma once

#include "frame/core/Currency.h"
#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

class TFormAt_PedLancto_AlteraItem : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormAt_PedLancto_AlteraItem(QWidget *parent = nullptr);

    bool isOk = false;

    // The caller's item: description, quantity, unit price, discount amount.
    void SetItem(const QString &descricao, Currency quant, Currency unitario, Currency descAcres);
    // The show step (also run on the first show).
    void Prepara();
    void edtUnitarioExit();
    void edtQuantExit();
    void BoxTpDescAcresChange();

    QLabel *lblTitle1, *lblQuant, *lblUnitario, *lblDescAcres, *lblTotal;
    TEditNum *edtQuant, *edtUnitario, *edtDescAcres, *edtTotal;
    QComboBox *BoxTpDescAcres;

protected:
    void showEvent(QShowEvent *e) override;
    void ProcessarRelat() override;

private:
    Currency unitarioInicial_, quantLembrada_;
    bool preparado_ = false;
};

// TFormCompraRelatPrecific ("Módulo de Compras - Precificação"): the items of
// the finished receipts of a period still to be priced, or already priced,
// per supplier invoice, with their costs, margins, prices and suggestion.
#pragma once

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormConfRelat.h"

class TFormCompraRelatPrecific : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormCompraRelatPrecific(QWidget *parent = nullptr);
    void boxFiltroChange();
    void edtCodigoExit();

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxOpcao, *boxFiltro;
    QCheckBox *boxCustoDif;
    QLabel *lblCodigo, *pnlNome;
    QLineEdit *edtCodigo;

protected:
    void ProcessarRelat() override;

private:
    int compra_ = 0;
};

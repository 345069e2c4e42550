// "Exportar itens BCE": the product file of the stock-count collector
// (logistics/trocas/ProdutosBce).
#pragma once

#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

class TFormEstBCE : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormEstBCE(QWidget *parent = nullptr);
    void FormShow() override;
    void edtFiltroChange();
    void edtCodigoExit();

    QComboBox *edtFiltro, *edtSituacao;
    QLabel *lblCodigo, *lblNome;
    QLineEdit *edtCodigo;

protected:
    void ProcessarRelat() override;
};

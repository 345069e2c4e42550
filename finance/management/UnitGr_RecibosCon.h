// "Recibos": the receipts of a period and operation, optionally of one
// person; opens a receipt in the register, reprints and cancels it.
#pragma once

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesFwd.h"

class TFormGr_RecibosCon : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormGr_RecibosCon(QWidget *parent = nullptr);

    void boxFiltroChange();
    void edtFiltroExit();
    void btnPesquisarClick();
    void btnF5Click();
    void btnF6Click();
    void btnEmitirClick();
    void btnCancelarClick();

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxOp, *boxFiltro;
    QLabel *lblFiltro, *lblFiltroNome;
    QLineEdit *edtFiltro;
    QPushButton *btnPesquisar, *btnEmitir, *btnCancelar;

protected:
    void tQryAfterOpen() override;

private:
    int selecionado() const;
};

// TFormAt_PedConfirmaOrc ("Pedido"): picks an open, still valid wholesale
// quotation (and, with several branches, the branch of the order) to be
// turned into an order.
#pragma once

#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

class TFormAt_PedConfirmaOrc : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormAt_PedConfirmaOrc(QWidget *parent = nullptr);

    bool confirmado = false;
    void Prepara();
    void edtCodigoExit();
    void edtCodfilExit();

    QLineEdit *edtCodigo, *edtCodfil;
    QLabel *lblEmissao, *lblCliente, *lblValor, *lblPosicao, *lblDtValid, *lblNomeFil, *lblTitFil;

protected:
    void showEvent(QShowEvent *e) override;
    void ProcessarRelat() override;

private:
    bool preparado_ = false;
    QDate validade_;
};

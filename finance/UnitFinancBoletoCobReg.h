// "Boleto de Cobrança": slips issued for chosen open receivables on one bank
// account; the slips are recorded with the save and shown in preview after it.
#pragma once

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesFwd.h"

class TFormFinancBoletoCobReg : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormFinancBoletoCobReg(QWidget *parent = nullptr);

    void edtBancoExit();
    void edtRespExit();
    void btnIncluirClick();

    QLineEdit *edtBanco = nullptr, *edtNumero = nullptr, *edtParcela = nullptr, *edtResp = nullptr;
    QLabel *lblBanco = nullptr, *lblNBanco = nullptr, *lblAgencia = nullptr, *lblConta = nullptr, *lblResp = nullptr,
           *lblEmissao = nullptr, *lblVencto = nullptr, *lblValor = nullptr;
    QPushButton *btnIncluir = nullptr;

protected:
    void FormShow() override;
    void processaF7() override;
    void procPosFinalizacao() override;

private:
    void limpaCabecalho();
    int preparados_ = 0;
};

// "Dados para Entrega": the delivery data of one counter sale (`Tag` = the
// sale code), shown and recorded again on "Processar".
#pragma once

#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"
#include "logistics/documento/EntregaVenda.h"

class TFormVndEntregaEcf : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormVndEntregaEcf(QWidget *parent = nullptr);

    void edtEntregadorExit();

    QLineEdit *edtNumero, *edtEmissao, *edtPosicao, *edtDestinatario, *edtEntregador, *edtEndereco, *edtBairro, *edtReferencia,
        *edtComplemento, *edtTel1, *edtTel2, *edtRefcia;
    QLabel *lblNomeEntregador;
    QPlainTextEdit *edtObs;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    DadosEntregaVenda d_;
};

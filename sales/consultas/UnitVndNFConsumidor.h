// "Nota Fiscal de Venda a Consumidor": the paper consumer notes written at
// the counter, registered afterwards (number, date, customer, items) and
// listed by period and customer.
#pragma once

#include "sales/documento/ConsultasVarejo.h"

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesTela.h"

class TFormVndNFConsumidor : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormVndNFConsumidor(QWidget *parent = nullptr);
    void novo() override;
    void totalizar();
    void btnF3Click() override;
    void btnIncluirClick();
    void edtCodigoExit();
    void edtQuantExit();
    void edtRespExit();
    // The note as typed.
    NotaConsumidor Nota() const;

    QLineEdit *edtNumero, *edtResp, *edtCodigo, *edtUN, *edtCST, *edtAliq;
    TEditDate *edtEmissao;
    QLabel *edtNomeResp, *edtEstadoResp, *edtNomeProd, *edtSubtotal, *edtSubtotalGeral;
    TEditNum *edtQuant, *edtUnitario;
    QPushButton *btnIncluir;

protected:
    void FormShow() override;
    void processaF7() override;
};

class TFormVndNFConsumidorConsulta : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormVndNFConsumidorConsulta(QWidget *parent = nullptr);
    void btnPesquisarClick();
    void btnF5Click();
    void btnF6Click();
    void edtRespExit();

    TEditDate *edtD1, *edtD2;
    QLineEdit *edtResp;
    QLabel *edtNomeResp;
    QPushButton *btnPesquisar;

protected:
    void tQryAfterOpen() override;
};

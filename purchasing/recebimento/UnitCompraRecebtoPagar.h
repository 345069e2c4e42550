// "Lançamento de Contas a Pagar ": the receipt's amount, with its variation,
// split into the supplier's instalments and written as payables.
#pragma once

#include "purchasing/documento/PagarCompra.h"

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormPadrao.h"

#include <memory>

class TFormCompraRecebtoPagar : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormCompraRecebtoPagar(QWidget *parent = nullptr);
    ~TFormCompraRecebtoPagar() override;

    Currency Totalizar();
    void Limp();
    // Bearer and supplier: the code typed, or chosen in the lookup window
    // when not registered.
    void getPortExit();
    void edtRespExit();
    void edtGrContaExit();
    void edtFatorExit();
    void edtValorExit();
    void btnIncluirClick();
    void btnF3Click();
    void btnF7Click();

    QLineEdit *edtResp, *getPort, *edtParcela, *edtRefcia, *edtGrConta, *edtObs;
    TEditNota *edtDocto;
    TEditDate *edtVencto;
    TEditNum *edtValor, *edtDescAcres, *edtFator;
    QLabel *edtNomeResp, *edtNomePort, *edtNomeConta, *getTotal, *lblValorCompra, *lblTotalFinal, *lblLancado, *lblEmissao,
        *lblDtEntrada;
    tGrade *grid;

protected:
    void FormShow() override;

private:
    std::unique_ptr<tLancamentoPagarCompra> lancamento_;
    int grconta_ = 0;
    QWidget *pnlTotais_ = nullptr;
};

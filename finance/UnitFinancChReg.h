// "Lançamento de Cheques": cheques received typed (or read from their CMC7
// line) into a grid and saved as "CH-" receivables with their `chrec` rows.
#pragma once

#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesFwd.h"

class tCtrlCheque;

class TFormFinancChReg : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormFinancChReg(QWidget *parent = nullptr);

    void btnIncluirClick();
    void btnCMC7Click();
    void edtRespExit();
    void edtVendorExit();
    void btnF3Click() override;
    // "R$ 150,00 em 2 Lançamentos." (empty when nothing is listed)
    QString TextoTotal() const;
    // As the cheque entry of a settlement ("Lançamento de Cheque"): F7 hands
    // the cheques to the settlement's list instead of writing them; the person
    // is the settlement's.
    void SetModoQuitacao(tCtrlCheque *cheques, Currency valor);

    QLineEdit *edtBanco = nullptr, *edtAgencia = nullptr, *edtConta = nullptr, *edtDigito = nullptr, *edtNumero = nullptr,
              *edtRefcia = nullptr, *edtResp = nullptr, *edtObs = nullptr, *edtVendor = nullptr;
    TEditCPFCGC *edtCpfCgc = nullptr;
    TEditDate *edtEmissao = nullptr, *edtVencto = nullptr;
    TEditNum *edtValor = nullptr;
    QLabel *lblResp = nullptr, *lblVendor = nullptr, *lblTotal = nullptr;
    QPushButton *btnIncluir = nullptr;

protected:
    void FormShow() override;
    void processaF7() override;

private:
    bool eventFilter(QObject *o, QEvent *e) override;
    void atualizaTotal();
    void limpaEntrada();
    tCtrlCheque *quitacao_ = nullptr;
};

// The cheque entry of a settlement for `valor`, installed as the dialog of
// tCtrlCheque::LancaCheques; true when cheques were entered.
bool LancaChequesQuitacao(tCtrlCheque &cheques, Currency valor);

// "Quitação Manual": settles one receivable (Tag 1) or one payable (Tag 2)
// found by its number, reference or bank-slip number, on a settlement date,
// with the late charge (or a discount) and the amount received or paid.
#pragma once

#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"

class TFormFinancQuitacaoManual : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFinancQuitacaoManual(QWidget *parent = nullptr);

    bool Receber() const { return Tag() == 1; }
    // "Pesquisar": finds the document and loads it.
    void btnBuscarClick();
    // Leaving the discount or addition: the total is the open value plus it.
    void edtDescAcresExit();
    void edtPortadorExit();
    // Back to the search for the next document.
    void Limpa();
    bool Carregado() const { return carregado_; }
    // The operation of the last settlement (0 before any).
    int UltimaOperacao() const { return ultimaOp_; }

    QLineEdit *edtRefcia = nullptr, *edtPortador = nullptr;
    TEditDate *edtDtQuitacao = nullptr;
    QPushButton *btnBuscar = nullptr;
    QLabel *pnlDocto = nullptr, *pnlRefcia = nullptr, *pnlEmissao = nullptr, *pnlVencto = nullptr, *pnlDtStatus = nullptr,
           *lblResp = nullptr, *pnlResp = nullptr, *pnlValor = nullptr, *pnlTaxa = nullptr, *pnlAberto = nullptr,
           *pnlPortador = nullptr;
    TEditNum *edtDescAcres = nullptr, *edtTotal = nullptr;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
    bool FormCloseQuery() override;

private:
    bool eventFilter(QObject *o, QEvent *e) override;
    tCtrlFinanc ctrl_;
    Currency aberto_;
    bool carregado_ = false;
    int ultimaOp_ = 0;
};

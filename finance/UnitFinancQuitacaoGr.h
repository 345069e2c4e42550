// The three dialogs of the batch settlement's ledger posting: the choice of
// the day's batch and its first account ("Movimento(s) do dia"), the
// accounts and cost centre of every selected document ("Confirmação de
// Conta"), and the discount or interest and fine accounts of one document.
// Each account and cost centre button looks up what is typed in the edit
// beside it; an empty or unknown entry opens the look-up window.
#pragma once

#include "finance/management/razao/BaixaGerencial.h"
#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"

class tCtrlFinanc;
// Looks an active account up by number (the window when it is not found),
// restricted by `restricao` (a condition the program writes, or empty).
bool EscolheContaGerencial(const QString &numero, const QString &restricao, gerencial::ContaPlano *conta);

class TFormFinacQuitacaoGrBaixa : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFinacQuitacaoGrBaixa(const QList<gerencial::LoteDoDia> &lotes, QWidget *parent = nullptr);

    // Double-click: marks or unmarks the current row.
    void gridDblClick();
    // "Conta": the first account of the batch (group 1, analytic).
    void btnContaClick();

    bool Confirmado() const { return confirmado_; }
    int Lote() const { return lote_; }
    int CodConta() const { return conta_.codigo; }

    tGrade *grid = nullptr;
    QLineEdit *edtConta = nullptr;
    QPushButton *btnConta = nullptr;

protected:
    void ProcessarRelat() override;

private:
    gerencial::ContaPlano conta_;
    int lote_ = 0;
    bool confirmado_ = false;
};

class TFormFinancGrSelecionaConta : public TFormConfRelat2
{
    Q_OBJECT
public:
    // `ajuste`: the settlement's adjustment in money (< 0 a discount).
    TFormFinancGrSelecionaConta(tCtrlFinanc &ctrl, Currency ajuste, QWidget *parent = nullptr);

    void btnContaClick();
    void btnCentroCustoClick();
    void btnDescAcresClick();

    bool Confirmado() const { return confirmado_; }
    Currency Restante() const { return restante_; }

    tGrade *grid = nullptr;
    QLineEdit *edtConta = nullptr, *edtCentroCusto = nullptr;
    QPushButton *btnConta = nullptr, *btnCentroCusto = nullptr, *btnDescAcres = nullptr;
    QLabel *lblRestante = nullptr;

protected:
    void ProcessarRelat() override;

private:
    void linhaAtual() const;
    void mostraRestante();
    tCtrlFinanc &ctrl_;
    bool desconto_ = false;
    Currency restante_;
    bool confirmado_ = false;
};

class TFormFinancGrSelecionaContaAcrescimoDesconto : public TFormConfRelat2
{
    Q_OBJECT
public:
    // `restante`: what is left to distribute, this row's earlier share included.
    TFormFinancGrSelecionaContaAcrescimoDesconto(bool desconto, Currency restante, QWidget *parent = nullptr);

    void edtAtalho3Exit();
    void edtConta3Exit();
    void edtAtalho4Exit();
    void edtConta4Exit();

    bool Confirmado() const { return confirmado_; }
    Currency Restante() const { return restante_; }
    const gerencial::ContaPlano &Conta1() const { return conta1_; }
    const gerencial::ContaPlano &Conta2() const { return conta2_; }
    Currency Valor1() const;
    Currency Multa() const;

    QLineEdit *edtAtalho3 = nullptr, *edtConta3 = nullptr, *edtAtalho4 = nullptr, *edtConta4 = nullptr;
    QLabel *lblNome3 = nullptr, *lblNome4 = nullptr, *lblConta3 = nullptr, *lblConta4 = nullptr, *lblValor3 = nullptr,
           *lblValor4 = nullptr;
    TEditNum *edtJuros = nullptr, *edtMulta = nullptr;

protected:
    void ProcessarRelat() override;

private:
    void porAtalho(QLineEdit *atalho, QLineEdit *conta, QLabel *nome, gerencial::ContaPlano *c);
    void porNumero(QLineEdit *conta, QLabel *nome, gerencial::ContaPlano *c);
    bool desconto_;
    Currency restante_;
    gerencial::ContaPlano conta1_, conta2_;
    bool confirmado_ = false;
};

// The three small dialogs of the movement entry form: the receivable or
// payable a line settles ("Lançamento Gerencial"), the confirmation of a
// line's apportionment over cost centres ("Rateio de Plano de Conta") and
// the point-of-sale totals proposed as a line ("Importação").
#pragma once

#include "frame/core/Currency.h"
#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"

class TFormGr_MovtoRegFinanc : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormGr_MovtoRegFinanc(QWidget *parent = nullptr);

    // 0 payables, 1 receivables.
    void SetOperacao(int operacao) { operacao_ = operacao; }
    int GetOperacao() const { return operacao_; }
    QString GetTableName() const { return operacao_ == 1 ? QStringLiteral("receber") : QStringLiteral("pagar"); }

    void btnBuscarClick();
    void edtDescAcresExit();
    void edtGrContaExit();
    void edtAtalho2Exit();

    bool Confirmado = false;

    QLineEdit *edtNumero, *edtAtalho2, *edtGrConta;
    QPushButton *btnBuscar;
    QLabel *edtDocto, *edtRefcia, *edtParc, *edtEmissao, *edtVencimento, *edtNomeResp, *edtValor, *edtValorAb;
    QLabel *edtCodFinanc, *edtResp, *lblGrConta, *lblGrContaNome;
    TEditNum *edtDescAcres, *edtTotal;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    int operacao_ = 1;
    Currency valorAb_;
};

class TFormGr_ConfirmaRateio : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormGr_ConfirmaRateio(QWidget *parent = nullptr);

    void SetTitulo(const QString &titulo);
    // One row: percentage text, cost centre text, part.
    void AdicionaParte(const QString &porcentagem, const QString &centro, Currency valor);
    Currency Parte(int linha) const;   // data rows from 1

    void gridConfirmaDblClick();
    void edtValorFinalEnter();
    void btnOkClick2();

    Currency ValorRateio;
    bool Confirmado = false;

    QLabel *lblTitulo;
    tGrade *gridConfirma;
    QWidget *pnlValor;
    TEditNum *edtValorFinal;

protected:
    void ProcessarRelat() override;
    bool eventFilter(QObject *o, QEvent *e) override;
};

class TFormGr_FiltroVendaLancto : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormGr_FiltroVendaLancto(QWidget *parent = nullptr);

    void edtNCaixaExit();
    void btnCtrlLClick();

    Currency ValorTotal;
    QString Historico;

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxMovimento, *boxExpecie;
    QLineEdit *edtNCaixa;
    QPushButton *btnCtrlL;

protected:
    void ProcessarRelat() override;
};

// The balance report of the management ledger ("Demonstrativo de Saldos"):
// its parameter dialog and report, and the chart-of-accounts print ("Plano
// de Contas Gerenciais"), which prints account names the same way.
#pragma once

#include "finance/management/razao/RelatoriosRazao.h"
#include "frame/datareports/FormRelat.h"
#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"

class TFormGr_BalDemo : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormGr_BalDemo(QWidget *parent = nullptr);

    void boxInfoContaClick();
    void edtContaExit();
    void edtCntCustoExit();
    // The report for the dates, centre and options on the screen.
    void geraRelat(const QDate &inicio, const QDate &fim);
    // One batch day's balances of every cost centre, without the dialog.
    static void SaldosDoDia(const QDate &dia);

    TEditDate *edtDt1, *edtDt2;
    QCheckBox *boxInfoConta, *cbCCustoAgrupar, *boxSomenteSaldo, *boxSomenteValor;
    QLineEdit *edtConta, *edtCntCusto;
    QLabel *lblContaNome, *lblCntCustoNome;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};

class TFormRelat_Gr_BalDemo : public TFormRelat
{
public:
    TFormRelat_Gr_BalDemo(const QList<gerencial::LinhaBalanco> &linhas, const QString &titulo,
                          gerencial::ColunasBalanco colunas);

private:
    RelFonteMemoria fonte_;
};

class TFormRelatGerencialPlacon : public TFormRelat
{
public:
    TFormRelatGerencialPlacon();
    // The print step of a name column: the name with its level mark, bold
    // for a synthetic account and italic for an analytic one.
    static void getNomePrint(TControleRelat &nome, const QString &conta, const QString &nomeConta, const QString &analiticas);

private:
    RelFonteMemoria fonte_;
};

// "Relação do Plano de Contas": the active accounts, previewed.
void ImprimePlanoContas();

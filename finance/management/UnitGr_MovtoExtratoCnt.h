// "Extrato por Conta": the closed management lines of a period that touch an
// account or an account below it, optionally of one cost centre; F6 opens a
// line's batch, the grid prints, and "Analítico" prints the statement
// grouped by account.
#pragma once

#include "finance/management/razao/ExtratoBoletim.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/datareports/FormRelat.h"
#include "frame/forms/ControlesFwd.h"

class TFormGr_MovtoExtratoCnt : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormGr_MovtoExtratoCnt(QWidget *parent = nullptr);

    void btnPesquisarClick();
    void btnF6Click();
    void btnAnaliticoClick();

    TEditDate *edtD1, *edtD2;
    QLineEdit *edtConta, *edtCntCusto;
    QLabel *lblDescricao, *lblCntCustoNome;
    QPushButton *btnPesquisar, *btnAnalitico;

protected:
    void tQryAfterOpen() override;

private:
    gerencial::ParametrosExtrato parametros_;   // of the last search
};

// The analytic statement: groups per grouping account and per account
// under the typed one, each closed by its sum.
class TFormGr_MovtoExtratoCntAnalitico : public TFormRelat
{
public:
    TFormGr_MovtoExtratoCntAnalitico(const QList<gerencial::LinhaExtratoAnalitico> &linhas, const QString &titulo);

private:
    RelFonteMemoria fonte_;
};

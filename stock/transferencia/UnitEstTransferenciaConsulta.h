// "Transferência de Estoque": the current branch's transfers between stock
// points by period of last change, position and number; from here one is
// entered, viewed, printed, labelled, annotated, confirmed (through
// "Assistente de Finalização.") or cancelled. "Relação de Transferências"
// reports the quantities moved per group, subgroup and product.
#pragma once

#include "stock/dialogos/ControlesConsultaEstoque.h"

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/datareports/FormRelat.h"
#include "frame/forms/ControlesTela.h"
#include "frame/forms/FormConfRelat.h"

class TFormEstTransferenciaConsulta : public TFormConsultaPeriodoPosicao
{
    Q_OBJECT
public:
    explicit TFormEstTransferenciaConsulta(QWidget *parent = nullptr);

    void btnPesquisarClick() override;
    void btnF5Click();
    void btnF6Click();
    void btnEmitClick();
    void btnEtiqClick();
    void mObsClick();
    void mEstConfirmClick();
    void btnCancelarClick();

    QLineEdit *edtFiltro;
    QPushButton *btnEmit, *btnEtiq, *mObs, *mEstConfirm, *btnCancelar;

protected:
    void tQryAfterOpen() override;
};

class TFormEstTransferenciaConfirm : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormEstTransferenciaConfirm(QWidget *parent = nullptr);

    QLineEdit *edtNumero, *edtEmissao, *edtReq;
    QPlainTextEdit *edtObs;
    bool Confirmado() const { return confirmado_; }

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    bool confirmado_ = false;
};

class TFormEstRelatTransferencia : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormEstRelatTransferencia(QWidget *parent = nullptr);

    void boxFiltroClick();
    void edtCodigoExit();

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxOp, *boxFiltro;
    QLabel *lblNomeCod;
    QLineEdit *edtCodigo, *edtNomeCod;
    QWidget *pnlNomeCod;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};

// The report: groups and subgroups with their totals.
class TFormRelatEstTransferencia : public TFormRelat
{
public:
    TFormRelatEstTransferencia(const QString &titulo, TDataSet &dados);
};

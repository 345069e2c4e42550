// The payment dialogs of the counter closing that need more than an amount:
// cards (TFormAt_PedPagtoCT), customer credit (TFormAt_PedPagtoCR) and
// cheques (TFormAt_PedPagtoCH). Each collects its rows while the operator
// works and writes nothing then; once confirmed, the closing calls Grava()
// inside its one short transaction, so a refused dialog or a later failure
// leaves nothing written.
#pragma once

#include "frame/core/Currency.h"
#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

#include <QDate>
#include <QList>

class TFormAt_PedPagtoCT : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormAt_PedPagtoCT(QWidget *parent = nullptr);

    int venda = 0;
    Currency valor;          // the card amount
    QDate data;              // default of "Data:"
    bool confirmado = false;

    void limpaCamposPagtosCT();
    void edtValorExit();
    void edtAdmcExit();
    void btnIncluirClick();
    Currency Lancado() const { return lancado_; }
    // One card receivable and one icartao row per instalment of each row.
    void Grava();

    TEditNum *edtValor;
    QLineEdit *edtAdmc, *edtAutorizacao, *edtParcelas;
    QLabel *lblNomeAdmc;
    TEditDate *edtData;
    tGrade *grid;

protected:
    void showEvent(QShowEvent *e) override;
    void ProcessarRelat() override;

private:
    Currency lancado_;
    QDate dataLote_;
};

class TFormAt_PedPagtoCR : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormAt_PedPagtoCR(QWidget *parent = nullptr);

    int cliente = 0;
    int venda = 0;
    Currency valor;          // the credit amount
    bool confirmado = false;

    void edtCodCreditoExit();
    void btnInserirClick();
    Currency totLancto() const;
    // Uses each chosen credit (the last one in part).
    void Grava();

    QLineEdit *edtCodCredito;
    QLabel *lblEmissao, *lblPosicao, *lblValor, *lblAberto, *lblCliente, *lblTitular;

protected:
    void processaF7() override;

private:
    struct Uso { int credito; Currency valor; };
    QList<Uso> usos_;
    int titular_ = 0;
};

class TFormAt_PedPagtoCH : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormAt_PedPagtoCH(QWidget *parent = nullptr);

    int venda = 0, codOff = 0, cliente = 0, vendedor = 0;
    Currency valor;          // the cheque amount expected
    bool confirmado = false;

    void LimparGets();
    Currency Totaliza() const;
    void btnIncluirClick();
    void BitBtn1Click();
    void btnF3Click();
    void btnF7Click();
    void edtPortExit();
    // One receivable and one chrec row per cheque; the change as a credit
    // when so chosen.
    void Grava();

    QLineEdit *edtBanco, *edtAgencia, *edtConta, *edtDigito, *edtNumero, *edtPort;
    TEditDate *edtVencto;
    TEditNum *edtValor;
    TEditCPFCGC *edtCpfCgc;
    QLabel *lblNomePort;
    tGrade *grid;

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool trocoEmCredito_ = false;
    bool preparado_ = false;
};

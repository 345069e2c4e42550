// "Contas a Pagar/Receber" - "Área para Lançamento Avulso.": receivables
// (Tag 1) or payables (any other Tag) that no other document produces, one
// at a time ("Avulso") or as a series of instalments ("Misto") generated
// from a total, a count and a due-date rule, each instalment editable
// before saving.
#pragma once

#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"

class TFormFinancRegAvulso : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFinancRegAvulso(QWidget *parent = nullptr);

    // Set by the statement: the person, fixed, and the screen closes after saving.
    bool DoExtrato = false;
    int PessoaInicial = 0;
    bool Receber() const { return Tag() == 1; }

    void edtRespExit();
    void edtVendorExit();
    void getPortadorExit();
    void edtCodfilExit();
    void edtGrContaExit();
    void boxLanctoClick();
    void boxLanctoExit();
    void btnMostraParcelaMistoClick();
    void gridDblClick();

    TEditNota *edtDocto = nullptr;
    QLineEdit *edtParcela = nullptr, *edtResp = nullptr, *edtRefcia = nullptr, *edtProtesto = nullptr,
              *getPortador = nullptr, *edtObs = nullptr, *edtCodfil = nullptr, *edtVendor = nullptr,
              *edtGrConta = nullptr, *edtVenctoParam = nullptr;
    TEditDate *edtEmissao = nullptr, *edtVencto = nullptr;
    TEditNum *edtTaxa = nullptr, *edtValor = nullptr, *edtValorParam = nullptr;
    QComboBox *boxLancto = nullptr, *edtVenctoOp = nullptr, *boxValorOp = nullptr;
    QLabel *lblNome = nullptr, *lblPortador = nullptr, *lblFilial = nullptr, *lblVendor = nullptr, *lblGrConta = nullptr,
           *lblParcela = nullptr, *lblTitulo = nullptr, *lblResp = nullptr, *lblTaxa = nullptr;
    QWidget *pnlMisto = nullptr;
    tGrade *grid = nullptr;
    QPushButton *btnMostraParcelaMisto = nullptr;
    // The code of the management account chosen (0: none).
    int CodGrConta = 0;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void limpa();
    QString contas_;
};

class TFormFinancRegAvulsoEdit : public TFormConfRelat2
{
    Q_OBJECT
public:
    TFormFinancRegAvulsoEdit(const QDate &vencto, Currency valor, QWidget *parent = nullptr);
    bool Confirmado() const { return confirmado_; }
    TEditDate *edtVencto = nullptr;
    TEditNum *edtValor = nullptr;

protected:
    void ProcessarRelat() override;

private:
    bool confirmado_ = false;
};

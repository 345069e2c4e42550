// "Contas a Receber :: Adm. Cartões": a card sale entered by hand, split into
// instalments with the administrator's fee, posted as administrator
// receivables and icartao rows; and the dialog that edits one instalment.
#pragma once

#include "frame/core/Currency.h"
#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

class TFormFinancCtRegsitroVendaReg : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFinancCtRegsitroVendaReg(QWidget *parent = nullptr);
    void FormShow() override;
    void novo();
    void edtAdmExit();
    void edtValorExit();
    void btnF5Click();
    void btnF4Click();
    void atuIndicador2();
    void ProcessarRelat() override;
    Currency TotalBruto() const { return bruto_; }
    Currency TotalTaxa() const { return taxa_; }
    Currency TotalLiquido() const { return liquido_; }

    TEditDate *edtData;
    QLineEdit *edtAutorizacao, *edtParcela, *edtAdm;
    TEditNum *edtValor;
    QLabel *edtNomeAdm, *lblTotais;
    TEditNum *edtTaxa, *edtTaxaP;
    QComboBox *edtCondicao;
    tGrade *grid;

private:
    int dias_ = 0;
    Currency bruto_, taxa_, liquido_;
};

class TFormFinancCtRegistroVendaRegI : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFinancCtRegistroVendaRegI(QWidget *parent = nullptr);
    void btnSalvarClick();
    void btnCancelarClick() { reject(); }
    bool Confirmado() const { return confirmado_; }

    TEditDate *edtVencto;
    TEditNum *edtValor;

protected:
    void ProcessarRelat() override { btnSalvarClick(); }

private:
    bool confirmado_ = false;
};

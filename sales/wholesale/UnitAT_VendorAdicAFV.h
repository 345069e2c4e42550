// "Formulário Vendedores Adicionais AFV": the extra sales-force salespeople
// of one customer (at_funario_vendoradicafv), besides the main one.
#pragma once

#include "frame/forms/FormConfRelat.h"
#include "frame/forms/ControlesTela.h"

// The customer's main salesperson, kept by the customer register before it
// opens the screen, so that he is not chosen again.
extern int VendorPrincipalAFV;

class TFormAT_VendorAdicAFV : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormAT_VendorAdicAFV(QWidget *parent = nullptr);
    void FormShow() override;
    void edtVendorExit();
    void btnIncluirClick();
    void btnF3Click();
    void ProcessarRelat() override;

    QLineEdit *edtVendor;
    QLabel *edtNomeVendor;
    tGrade *grid;

private:
    int cliente_ = 0;
};

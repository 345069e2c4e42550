// "Bancos": the firm's own bank accounts, with what each bank needs for
// collection slips and remittance files.
#pragma once

#include "frame/dataforms/FormReg.h"
#include "frame/forms/ControlesFwd.h"

class TFormRegBanco : public TFormReg
{
    Q_OBJECT
public:
    explicit TFormRegBanco(QWidget *parent = nullptr);

    // Shows the fields the bank number asks for.
    void edtNBANCOExit();
    void btnBancosClick();

    QLineEdit *edtNBANCO = nullptr, *edtINFOAUX = nullptr, *edtDIASBAIXA = nullptr, *edtVARIACAO = nullptr;
    QLabel *lblINFOAUX = nullptr, *lblDIASBAIXA = nullptr, *lblVARIACAO = nullptr, *lblCNAB = nullptr;
    QComboBox *cbxCNAB = nullptr;

protected:
    void FormShow() override;
    void cliDtSetAfterScroll() override;
    void mF4Click() override;
    void mF5Click() override;
    void ProcSetValueFields() override;
};

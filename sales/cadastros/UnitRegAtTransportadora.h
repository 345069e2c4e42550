// The freight carriers register.
#pragma once

#include "frame/dataforms/FormReg.h"
#include "frame/forms/ControlesTela.h"
#include "sales/cadastros/EnderecoCadastro.h"

// Inheriting CamposEndereco puts the address fields in the form itself, so the same object serves
// both arguments of the address helpers.
class TFormRegAtTransportadora : public TFormReg, public CamposEndereco
{
    Q_OBJECT
public:
    explicit TFormRegAtTransportadora(QWidget *parent = nullptr);
    void cliDtSetAfterScroll() override;
    // Runs after record scrolls as well as on leaving the field.
    void edtMunicipioExit();

    QLineEdit *edtINSCEST, *edtFONE1, *edtFONE2, *edtFAX, *edtEMAIL, *edtSITE, *edtCONTATO;
    TEditCPFCGC *edtCGCCPF;

protected:
    void FormShow() override;
    void ProcIns() override;
};

// TFormRegFiliais ("Filial"): the firm's branches (filiais) with their tax
// regime, default slip bank and the minimum order values per payment kind,
// each of which only its setting switches on; the branch's NFC-e CSC token
// and A3 PIN are typed masked and kept in the secrets store (per branch),
// never in the table.
#pragma once

#include "frame/dataforms/FormReg.h"
#include "frame/forms/ControlesDaTela.h"

class TFormRegFiliais : public TFormReg
{
    Q_OBJECT
public:
    explicit TFormRegFiliais(QWidget *parent = nullptr);

    void cliDtSetAfterScroll() override;
    void edtCidadeExit();
    void edtBancoBolExit();
    // Enables the minimum-value edits by their settings; a disabled one is set to 0.
    void habilitaValoresMinimos();

    QLabel *edtCODIGO, *pnlCidade, *pnlUF, *pnlBanco;
    QLineEdit *edtNOME, *edtFANTASIA, *getInsc, *edtINSCM, *edtSUFRAMA, *edtENDERECO, *edtNUMERO, *edtCOMPLEM,
        *edtBAIRRO, *edtCidade, *edtCep, *edtFONE, *edtFAX, *edtEMAIL, *edtSIGLA, *edtBancoBol;
    TEditCGC *edtCNPJ;
    QComboBox *edtENQUADFISCO;
    QCheckBox *edtINATIVO, *edtMEI, *edtEXPAFV, *edtBLOCOK;
    TEditNum *edtVALOR_MIN_CC, *edtVALOR_MIN_BO, *edtVALOR_MIN_CH, *edtVALOR_MIN_CT, *edtVALOR_MIN_CR;
    // not "edt" + a column: the base register neither fills nor saves them
    QLineEdit *segTokenNFCe, *segCertPin;

protected:
    void mostraSegredos();
    void gravaSegredos();
    void FormShow() override;
    void ProcIns() override;
    void ProcAfterEdit() override;
    void ProcSetValueFields() override;
    void ProcBeforePost() override;
};

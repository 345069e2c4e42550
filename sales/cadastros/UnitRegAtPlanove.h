// The sales plans register: how a sale may be paid, its discount limits and
// instalments, and the prefix of the receivables it creates.
#pragma once

#include "frame/dataforms/FormReg.h"
#include "frame/forms/ControlesTela.h"

class TFormRegAtPlanove : public TFormReg
{
    Q_OBJECT
public:
    explicit TFormRegAtPlanove(QWidget *parent = nullptr);

    void mF3Click() override;
    void mF4Click() override;
    void mF5Click() override;
    void mF7Click() override;
    void cliDtSetAfterScroll() override;
    void edtModalidadeClick();
    void edtCCClick();

    QLabel *edtCODIGO, *lblMaxParcelas, *lblLimiteVenda, *lblLimiteItem, *lblDescItem, *lblDescAcres;
    QLineEdit *edtNOME, *edtPREFIXOREC, *edtDIASPRAZO, *edtNPARCELAS, *edtNDIASPARC, *edtNPARCSUP;
    QComboBox *edtMODALIDADE;
    TEditNum *edtDESCMAXP, *edtDESCMAXSUP, *edtDESCMAXI, *edtDESCACRESI, *edtAFVVALORMIN, *edtENTRADA;
    QCheckBox *edtTABPRECO, *edtINATIVARAFV, *edtDN, *edtTK, *edtCR, *edtCH, *edtCT, *edtCC, *edtBOLETOPDV;
    QGroupBox *grpAfv, *pnlLimites;

protected:
    void FormShow() override;
    void ProcSetValueFields() override;
    void ProcBeforePost() override;

private:
    void ajustaBoleto();
    bool boletoPdv_ = false;
};

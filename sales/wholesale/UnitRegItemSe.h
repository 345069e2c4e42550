// The serviced objects of the service module: a customer's vehicles or
// animals (ITEMSE, by the setting ServCtrl) and their models or breeds
// (ITEMSETIPO).
#pragma once

#include "frame/dataforms/FormReg.h"
#include "frame/forms/ControlesTela.h"

#include <QDate>

// "Idade: N" from the birth date to `hoje`; empty for an invalid date or an
// age of 0.
QString TextoIdadeItemSe(const QDate &nascimento, const QDate &hoje = QDate::currentDate());

class TFormRegItemSeTipo : public TFormReg
{
    Q_OBJECT
public:
    explicit TFormRegItemSeTipo(QWidget *parent = nullptr);
    void cliDtSetAfterScroll() override;

    QLabel *edtCODIGO;
    QLineEdit *edtNOME;
    QComboBox *edtTAMANHO;

protected:
    void FormShow() override;
    void ProcIns() override;
};

class TFormRegItemSe : public TFormReg
{
    Q_OBJECT
public:
    explicit TFormRegItemSe(QWidget *parent = nullptr);
    void cliDtSetAfterScroll() override;
    void edtNASCIMENTOExit();
    void edtPESSOAExit();
    void edtCODFILExit();
    void edtCODITEMSETIPOExit();

    QLabel *edtCODIGO, *lblIdade, *edtNomePessoa, *edtFone, *edtNomeFilial, *edtNomeTipo, *lblModelo, *lblAno, *lblPlaca,
        *lblFabricante, *lblChassi;
    QLineEdit *edtMODELO, *edtFABRICANTE, *edtCOR, *edtPLACA, *edtCHASSI, *edtANO, *edtPESSOA, *edtCODFIL, *edtCODITEMSETIPO;
    TEditDate *edtNASCIMENTO, *edtCADASTRO;
    QComboBox *edtSEXO;
    QPlainTextEdit *edtOBS;

protected:
    void FormShow() override;
    void ProcIns() override;
    void ProcAoIniciarF7() override;
    void ProcBeforePost() override;

private:
    bool veiculos_ = true;
    bool vinculaModelo_ = false;
};

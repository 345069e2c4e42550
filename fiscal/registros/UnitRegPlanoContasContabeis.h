// "Cadastro de Plano de Contas Contábeis": the accounting chart the fiscal
// files and the document gatherers read.
#pragma once

#include "frame/dataforms/FormReg.h"
#include "frame/forms/ControlesFwd.h"

class TFormRegPlanoContasContabeis : public TFormReg
{
    Q_OBJECT
public:
    explicit TFormRegPlanoContasContabeis(QWidget *parent = nullptr);
    void cliDtSetAfterScroll() override;
    void edtCodfilExit();

    QLineEdit *edtCodigo, *getNome, *edtNivel, *getContaRef, *edtCodfil;
    QComboBox *edtTipo, *boxNaturezaConta, *boxoperacaoref;
    QLabel *pnlFilial, *pnlData;

protected:
    void FormShow() override;
    void ProcIns() override;
    void ProcAfterEdit() override;
    void ProcBeforePost() override;
};

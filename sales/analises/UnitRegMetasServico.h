// "Cadastro de Metas Por Serviço": the goals a service executor reaches
// (METASSERVICO), read by the goal commission report. The rules are in
// sales/documento/RelatoriosServico.h.
#pragma once

#include "frame/dataforms/FormReg.h"
#include "frame/forms/ControlesTela.h"

class TFormRegMetasServico : public TFormReg
{
    Q_OBJECT
public:
    explicit TFormRegMetasServico(QWidget *parent = nullptr);

    void cliDtSetAfterScroll() override;

    QLabel *edtCODIGO;
    QLineEdit *edtNOME, *edtQUANT;
    QComboBox *edtTIPO;
    TEditNum *edtVALOR;

protected:
    void FormShow() override;
    void ProcSetValueFields() override;
};

// The other PIS/COFINS operations of the EFD-Contribuições block F: the
// consult ("Registro F100: …") and the entry form of one operation. The
// rules and statements are in fiscal/escrituracao/OperacoesF100.h.
#pragma once

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"

// "Registro F100 - EFD Contribuições": the form's Tag is the key edited (0: new).
class TFormFisco_F100Reg : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFisco_F100Reg(QWidget *parent = nullptr);
    void edtRespExit();
    void edtItemExit();

    QLineEdit *edtResp, *edtItem, *edtDESC_DOC_OPER;
    QLabel *pnlResp, *pnlItem;
    TEditDate *edtDT_OPER;
    TEditNum *edtVL_OPER;
    QComboBox *edtTipoOp, *edtNAT_BC_CRED, *edtIND_ORIG_CRED;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    void limpa();
};

class TFormFisco_F100Con : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormFisco_F100Con(QWidget *parent = nullptr);
    void btnPesquisarClick();
    void btnF3Click();
    void btnF5Click();
    void btnF6Click();

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxPosicao;
    QPushButton *btnPesquisar, *btnF3;

protected:
    void tQryAfterOpen() override;
};

// "Adm. Cartão": the card modalities the firm accepts, each with its
// administrator, days to pay, fees, bank account, branch and operation.
#pragma once

#include "frame/dataforms/FormReg.h"
#include "frame/forms/ControlesFwd.h"

class TFormRegAdmc : public TFormReg
{
    Q_OBJECT
public:
    explicit TFormRegAdmc(QWidget *parent = nullptr);

    void edtRespExit();
    void edtBancoExit();
    void edtCodfilExit();
    // Entering the description: the list of the card terminal's administrators.
    void edtTefAdmEnter();
    // Leaving it: an empty description opens the list again (unless it may be typed).
    bool edtTefAdmExit();

    QLineEdit *edtResp = nullptr, *edtTefAdm = nullptr, *edtNDias = nullptr, *edtBanco = nullptr, *edtCodfil = nullptr;
    TEditNum *edtTaxa = nullptr, *edtTaxaP = nullptr;
    QComboBox *edtOp = nullptr;
    QLabel *lblResp = nullptr, *lblBanco = nullptr, *lblConta = nullptr, *lblFilial = nullptr;

protected:
    void FormShow() override;
    void cliDtSetAfterScroll() override;
    void ProcIns() override;
    void ProcSetValueFields() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool emEdicao() const;
    QList<QWidget *> filial_;
};

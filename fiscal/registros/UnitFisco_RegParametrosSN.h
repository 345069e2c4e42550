// "Cadastro de Informações Fiscais do Simples Nacional": the ICMS credit
// rate of the current branch.
#pragma once

#include "frame/forms/FormConfRelat.h"

#include "frame/forms/ControlesTela.h"

class TFormFisco_RegParametrosSN : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormFisco_RegParametrosSN(QWidget *parent = nullptr);
    void btnExcluirClick();

    QLineEdit *edtCodfil, *edtFilialNome;
    TEditNum *edtAliqCredIcms;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};

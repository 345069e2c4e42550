// The stock balance rebuild of a branch and the product inactivation, both
// opened from the scripts form (floor: ScriptsEstoque.h).
#pragma once

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormConfRelat.h"

class TFormScriptAcertaSaldo : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormScriptAcertaSaldo(QWidget *parent = nullptr);
    TEditDate *edtDt1;
    QLineEdit *edtCodfilNf;
    QLabel *edtCodfilNfNome, *lblstatus;
    QRadioButton *ateDatab, *aposDatab;
    void edtCodfilNfExit();
    void btnIncluiprodutosClick();
    void Status(const QString &texto);

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};

class TFormInativarProdutos : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormInativarProdutos(QWidget *parent = nullptr);
    TEditDate *edtInativarProdutos;

protected:
    void ProcessarRelat() override;
};

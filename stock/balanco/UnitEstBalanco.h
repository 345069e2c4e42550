// "Balanço - Lançamento Avulso": one product counted at one place and posted
// at once; "Utilitáro para "Zerar" o Estoque.": the balances of a selection
// brought to zero.
#pragma once

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormConfRelat.h"

class TFormEstBalanco : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormEstBalanco(QWidget *parent = nullptr);
    ~TFormEstBalanco() override;

    void boxTipoClick();
    void edtCodigoExit();
    void edtQuantExit();
    void limpa();

    QComboBox *boxTipo;
    QLineEdit *edtCodigo;
    QLabel *edtNome, *edtUn, *edtQuantAtu, *edtDif;
    TEditNum *edtQuant;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    int codigo_ = 0;
    Currency saldo_;
    bool exibeTotFil_ = false;
};

class TFormEstBalancoZera : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormEstBalancoZera(QWidget *parent = nullptr);

    void boxOpClick();
    void edtCodigoExit();

    QComboBox *boxEst, *boxOp;
    QLabel *lblCodigo, *edtNome;
    QLineEdit *edtCodigo;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};

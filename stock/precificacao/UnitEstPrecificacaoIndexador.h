// "Indexadores" and "Precificação por Indexador".
#pragma once

#include "frame/dataforms/FormReg.h"
#include "frame/dataforms/FormRegLancto.h"
#include "frame/forms/ControlesTela.h"

class TFormRegIndexador : public TFormReg
{
    Q_OBJECT
public:
    explicit TFormRegIndexador(QWidget *parent = nullptr);

    QLabel *edtCODIGO;
    QLineEdit *edtNOME;
    TEditNum *edtValor;
    QCheckBox *edtPesoL;

protected:
    void FormShow() override;
};

class TFormEstPrecificacaoIndexador : public TFormRegLancto
{
    Q_OBJECT
public:
    explicit TFormEstPrecificacaoIndexador(QWidget *parent = nullptr);

    void edtCodIndExit();
    void btnOKClick();
    // Switches the current row between "   Sim" and "   Não".
    void btnF6Click();
    void btnSelectAllClick();
    // Enter on the grid switches the current row as F6 does.
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) override;

    QLineEdit *edtCodInd, *edtDescricao;
    QLabel *edtNomeInd, *edtValorInd;
    QCheckBox *boxCusto, *boxVenda;
    QPushButton *btnOK;

    static const QString Sim, Nao;

protected:
    void FormShow() override;
    void processaF7() override;
    void ProcAfterNovo() override;
    bool FormCloseQuery() override;
};

// The data module's dataset of the indexers (registered when first needed).
void RegistraModeloIndexador();

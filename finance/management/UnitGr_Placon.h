// The chart of accounts of the management ledger ("Plano de Contas"), the
// cost centres ("Centro de Custos"), an account's apportionment over cost
// centres ("Rateio de Contas") and its copy onto other accounts ("Seleção
// de Contas ").
#pragma once

#include "frame/dataforms/FormReg.h"
#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormConfRelat.h"

class TFormGr_Placon : public TFormReg
{
    Q_OBJECT
public:
    explicit TFormGr_Placon(QWidget *parent = nullptr);

    // "Cadastrar Rateio:": the apportionment of the account shown.
    void btnRateioClick();

    QLineEdit *edtCONTA, *edtNOME, *edtATALHO;
    QCheckBox *edtINATIVAR;
    QComboBox *edtMOVTO;
    QLabel *edtCODIGO;
    QPushButton *btnRateio;

protected:
    void FormShow() override;
    void ProcBeforeIns() override;
    void ProcIns() override;
    void ProcAfterEdit() override;
    void ProcBeforePost() override;

private:
    QString mostrada_;   // the account shown when F5 was pressed
};

class TFormGr_CntCusto : public TFormReg
{
    Q_OBJECT
public:
    explicit TFormGr_CntCusto(QWidget *parent = nullptr);

    QLabel *edtCODIGO;
    QLineEdit *edtNOME;

protected:
    void FormShow() override;
};

// Tag: the account's chart code.
class TFormGrRateioPlaCon : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormGrRateioPlaCon(QWidget *parent = nullptr);

    void edtCntCustoExit();
    void btnIncluirClick();
    void btnExcluirClick();
    void btnAplicarClick();
    Currency Total() const { return total_; }

    QLineEdit *edtPorcentagem, *edtCntCusto;
    QLabel *lblCntCustoNome;
    QPushButton *btnIncluir, *btnExcluir, *btnAplicar;
    tGrade *grid;

protected:
    void FormShow() override;
    void ProcessarRelat() override;

private:
    Currency total_;
};

// Tag: the source account's chart code.
class TFormGrSelecionaConta : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormGrSelecionaConta(QWidget *parent = nullptr);

    void edtPlaConExit();
    void btnIncluirClick();
    void btnExcluirClick();

    QLineEdit *edtPlaCon;
    QLabel *lblPlaConNome;
    QPushButton *btnIncluir, *btnExcluir;
    tGrade *grid;

protected:
    void ProcessarRelat() override;
};

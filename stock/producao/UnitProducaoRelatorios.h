// The production reports: "Listagem de Composição/Custo por Item" (the raw
// materials and costs of one composed product for a base quantity),
// "Acompanhamento de Custos." (the productions posted in a period, one block
// per produced product with the materials consumed and their cost) and
// "Listagem da Produção" (the produced quantities).
#pragma once

#include "frame/datareports/FormRelat.h"
#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormConfRelat.h"

class TFormProducaoListComposicaoCusto : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormProducaoListComposicaoCusto(QWidget *parent = nullptr);

    void edtCodigoExit();

    QLineEdit *edtCodigo, *edtNomeProd, *edtUnProd;
    TEditNum *edtQuant;
    QCheckBox *boxSemCusto;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
};

// The period and the option "Nenhum", "Grupo", "Subgrupo", "Produto" with
// its code and name, as both period reports of production lay them out.
class TFormProducaoPeriodo : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormProducaoPeriodo(QWidget *parent = nullptr);

    void boxOpClick();
    void edtCodigoExit();

    TEditDate *edtDt1, *edtDt2;
    QComboBox *boxOp;
    QLabel *lblCodigo;
    QLineEdit *edtCodigo, *edtNome;

protected:
    void FormShow() override;
    // Required dates and code, the period's order.
    void ChecaParametros();
};

class TFormProducaoIndustrialAcompanhaCusto : public TFormProducaoPeriodo
{
    Q_OBJECT
public:
    explicit TFormProducaoIndustrialAcompanhaCusto(QWidget *parent = nullptr);

protected:
    void ProcessarRelat() override;
};

class TFormRelatProducaoIndustrialAcompanhaCusto : public TFormRelat
{
public:
    TFormRelatProducaoIndustrialAcompanhaCusto(const QString &titulo, TDataSet &dados);
};

class TFormRelatProducaoListagem : public TFormProducaoPeriodo
{
    Q_OBJECT
public:
    explicit TFormRelatProducaoListagem(QWidget *parent = nullptr);

    QComboBox *boxOrdem, *boxEstoque;

protected:
    void ProcessarRelat() override;
};

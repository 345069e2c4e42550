// "Ordem de Produção": the production orders of every branch by date; from
// here an order is entered, viewed, printed or cancelled (red once
// cancelled). "Módulo de Produção" produces one composed product at once,
// without an order: its raw materials leave, the product enters.
#pragma once

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormConfRelat.h"

class TFormProducaoCon : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormProducaoCon(QWidget *parent = nullptr);

    void btnPesquisarClick();
    void btnF5Click();
    void btnF6Click();
    void btnDocClick();
    void btnF3Click();

    TEditDate *edtDt1, *edtDt2;
    QPushButton *btnPesquisar, *btnDoc, *btnF3;

protected:
    void FormShow() override;
    void tQryAfterOpen() override;

private:
    int selecionado() const;
};

class TFormProducaoSimplificada : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormProducaoSimplificada(QWidget *parent = nullptr);

    void Novo();
    void edtCodigoExit();
    void btnAcessarClick();
    void ativaTitleSaldo(bool mostra);
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier) override;
    // True while a production is loaded (its parameters locked).
    bool Carregada() const;

    QLineEdit *edtCodigo, *edtNomeProd, *edtUnProd;
    TEditNum *edtQuant;
    QComboBox *boxEstoque;
    QPushButton *btnAcessar;
    tGrade *grid;
    QWidget *pnlTitleSaldo;
    QLabel *lblTitleSaldo;

protected:
    void FormShow() override;
    void ProcessarRelat() override;
    bool FormCloseQuery() override;

private:
    bool verificarSaldo_ = true;
};

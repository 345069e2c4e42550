// "Registros de Venda": the card payments taken at the point of sale that
// were never registered as card transactions, completed one by one
// ("Lançamento") and registered together.
#pragma once

#include "frame/forms/ControlesFwd.h"
#include "frame/forms/FormPadrao.h"

class TFormFinancCtRegistroVendaLancto : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormFinancCtRegistroVendaLancto(QWidget *parent = nullptr);
    void btnSalvarClick();
    void edtModalidadeExit();

    QLabel *lblVenda = nullptr, *lblCaixa = nullptr, *lblData = nullptr, *lblValor = nullptr, *lblLote = nullptr,
           *lblTaxa = nullptr, *lblNome = nullptr, *lblNDias = nullptr;
    QLineEdit *edtAutorizacao = nullptr, *edtParcelas = nullptr, *edtModalidade = nullptr;

protected:
    void FormShow() override;

private:
    bool eventFilter(QObject *o, QEvent *e) override;
};

class TFormFinancCtRegistroVenda : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormFinancCtRegistroVenda(QWidget *parent = nullptr);

    void btnPesquisarClick();
    // F6: completes the current line through the "Lançamento" dialog.
    void btnF6Click();
    // F7: registers every completed line in one transaction.
    void btnF7Click();
    void edtCodigoExit();

    TEditDate *edtDt1 = nullptr, *edtDt2 = nullptr;
    QComboBox *cbxOrdem = nullptr, *cbxFiltro = nullptr;
    QLineEdit *edtCodigo = nullptr;
    QLabel *lblCodigo = nullptr, *lblUsuario = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QWidget *pnlFiltro = nullptr;
    tGrade *grid = nullptr;

protected:
    bool FormCloseQuery() override;

private:
    bool eventFilter(QObject *o, QEvent *e) override;
    void limpaResultado();
};

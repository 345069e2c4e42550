// "Itens em Promoção": the promotions by period, end date, product or all,
// with cancellation (F3), extension of those ending on one day (F2) and the
// receipt-roll print mark (F6).
#pragma once

#include "frame/forms/ControlesDaTela.h"
#include "frame/forms/FormConfRelat.h"

#include <QDateTime>

class TFormEstRelatItensPromocao : public TFormConfRelat2
{
    Q_OBJECT
public:
    explicit TFormEstRelatItensPromocao(QWidget *parent = nullptr);

    void boxOpChange();
    void edtCodigoExit();
    void btnProcessarClick();
    void btnF3Click();
    void btnF2Click();
    void btnF6Click();
    void btnPrintClick();
    void novo();
    bool EtapaResultado() const { return resultado_; }
    // The plan of the list (the number before the first "."), 0 without tables.
    int PlanoEscolhido() const;

    QLabel *lblTabela, *lblRegistro;
    QComboBox *boxTabela, *boxOp;
    TEditDate *edtDt1, *edtDt2;
    QLineEdit *edtHr1, *edtHr2, *edtCodigo;
    QLabel *lblDt1, *lblDt2, *lblCodigo, *edtNome, *lblNotaF6;
    QPushButton *btnProcessar, *btnPrint, *btnF3, *btnF2, *btnF6;
    TDbGrid *dbGrid;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    void pesquisa(int produtoAposLer);
    void filtros(bool ativos);
    int produtoAtual() const;
    bool tabelas_ = false;
    bool resultado_ = false;
    int opcaoPesquisada_ = 0;
    QDateTime inicio_, fim_;
    QString horaFinal_;
};

// "Assistente para Prorrogação": the new end of the promotions.
class TFormEstPromocao_Prorrogacao : public TFormConfRelat
{
    Q_OBJECT
public:
    explicit TFormEstPromocao_Prorrogacao(QWidget *parent = nullptr);
    TEditDate *edtDt;
    QLineEdit *edtHora;
    bool Confirmado() const { return confirmado_; }
    QDateTime NovoFim() const;

protected:
    void ProcessarRelat() override;

private:
    bool confirmado_ = false;
};

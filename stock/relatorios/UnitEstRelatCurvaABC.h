// "Relatório de Curva ABC" and its limits dialog "Configuração de Curva ABC".
#pragma once

#include "stock/posting/CurvaABC.h"

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesTela.h"

class TFormEstRelatCurvaABC : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormEstRelatCurvaABC(QWidget *parent = nullptr);

    void boxTipoCurvaClick();
    void boxOpClick();
    void edtCodExit();
    void btnIncFiltroClick();
    void btnDelFiltroClick();
    void btlLimpaFiltroClick();
    // A blank time is left; another is read or refused.
    bool ValidaHora(QLineEdit *hora);
    void btnOKClick();
    void btnPesquisarClick();
    // 0 all, 1 classed, 2 "A", 3 "B", 4 "C".
    void Imprime(int opcao);
    void btnGravarCurvaClick();
    // "Filial": the branch choice, then the analysis again when a result is open.
    void ToolButton5Click();

    const ResultadoCurva &Resultado() const { return resultado_; }
    QString TotalVendido, TotalQuant, TotalLucro, TotalCusto;
    // the footer: "Total Vendido:", "Total Quant:", "Total Lucro:" (not for
    // suppliers) and "Total Custo:" of the result shown
    QLabel *lblTotais = nullptr;

    QComboBox *boxTipoCurva, *BoxCurvaABC, *boxOp;
    TEditDate *edtDt1, *edtDt2;
    QLineEdit *edtH1, *edtH2, *edtCod, *edtDescricao;
    QLabel *lblCod, *edtNome;
    QPushButton *btnIncFiltro, *btnGravarCurva, *ToolButton5;
    tGrade *gFiltro;

protected:
    void FormShow() override;
    void tQryAfterOpen() override;

private:
    QString tituloImpressao() const;
    void mostraTotais(bool comLucro);
    ResultadoCurva resultado_;
};

class TFormConfigCurvaABC : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormConfigCurvaABC(QChar letra, QWidget *parent = nullptr);
    void btnOKClick();
    QLineEdit *edtA, *edtB, *edtC;

protected:
    void FormShow() override;

private:
    QChar letra_;
};

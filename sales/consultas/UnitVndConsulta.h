// "Vendas": the counter sales of a period with their coupon, NFC-e and cash
// data; several rows may be selected (Ctrl) for the operations on them.
#pragma once

#include "sales/documento/ConsultaVendas.h"

#include "frame/dataforms/FormConsultaModulos.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TEditDate;
class TEditNum;

class TFormVndConsulta : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormVndConsulta(QWidget *parent = nullptr);

    // Opens the consult modally on one customer (the customer register's
    // coupons): the period is left to the user.
    static void AbrirCliente(int cliente);

    void PreencheBoxSeries();
    void boxFiltroClick();
    void edtRespExit();
    void boxPosicaoChange();
    void btnPesquisarClick();
    void btnPrintClick();
    void flagSelecionarTodosClick();
    // The statement of the filters as they stand.
    SqlConsulta qryPesq(bool analitico);
    ParametrosConsultaVendas Parametros() const;
    // The kind chosen in boxFiltro.
    FiltroConsultaVendas Filtro() const;
    // The filter kind's item index (-1 when the kind is not offered).
    int IndiceFiltro(FiltroConsultaVendas f) const;
    // Sale codes of the selected rows, in the grid's order.
    QList<int> VendasSelecionadas() const;
    QString TituloImpressao() const;

    // The period of the last search.
    static QDate InicioPesquisa();
    static QDate FimPesquisa();

    QComboBox *boxPeriodo, *boxPosicao, *boxPosicaoNFCe, *boxFiltro;
    TEditDate *edtDt1, *edtDt2;
    QLabel *lblTitle, *edtNome, *lblFlagSelecionarTodos, *lblDicaSelecao;
    QLineEdit *edtResp;
    TEditNum *edtValor1, *edtValor2;
    QComboBox *boxSeries;
    QCheckBox *cbFiltraDesasociado, *flagSelecionarTodos;
    QPushButton *btnPesquisar;

protected:
    void FormShow() override;
    void tQryAfterOpen() override;
    void novo() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QList<FiltroConsultaVendas> kinds_;  // the kind of each boxFiltro item
};

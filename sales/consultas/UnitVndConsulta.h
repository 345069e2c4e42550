// "Vendas": the counter sales of a period with their coupon, NFC-e and cash
// data; several rows may be selected (Ctrl) for the operations on them.
#pragma once

#include "sales/documento/ConsultaVendas.h"
#include "sales/documento/NotaVendas.h"

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesTela.h"

#include <QDate>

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
    QString TituloAnalitico() const;

    // ---- operations on the selected sale
    // The current row, after the one-sale selection rule ("Para esta função
    // selecione apenas uma venda.", "Selecione pelo menos uma venda da lista.").
    VendaParaNota UmaVenda() const;
    VendaParaNota Linha(int linhaDataSet) const;
    // The selected rows in the grid's order.
    QList<VendaParaNota> LinhasSelecionadas() const;
    void btnF6Click();
    void Venda1Click();
    void mReimpressaoCarneClick();
    void mReimpressaoDuplicataClick();
    void btnCancelarClick();
    void btnTrocaCliClick();
    void btnEntregaClick();
    void btnRelatdeCustosClick();
    void btnAnaliticoClick();
    // ---- NFC-e
    void CopiarChaveNFe1Click();
    void GerarArquivoNFe1Click();
    void Inutilizao1Click();
    void CancelarNFe1Click();
    void GerarCSVdeXML1Click();
    void mCupomDanfeNFCeClick();
    void btnAtuStatusNFCeClick();
    void btnRefazLivroSaidaClick();
    // ---- the fiscal note from the selected sales
    void btnNfeClick();
    NFCeConsultaVendas &NFCe() { return nfce_; }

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
    QPushButton *btnPesquisar, *btnImprimir, *btnCancelar, *btnTrocaCli, *btnEntrega, *btnRelatdeCustos, *btnNfe,
        *btnOperacoesNFCe, *btnAtuStatusNFCe, *btnRefazLivroSaida, *btnAnalitico;
    QMenu *popupOp, *popupNFCe;

protected:
    void FormShow() override;
    void tQryAfterOpen() override;
    void novo() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QList<FiltroConsultaVendas> kinds_;  // the kind of each boxFiltro item
    QWidget *operacoes = nullptr;        // the row of the operation buttons
    NFCeConsultaVendas nfce_;
};

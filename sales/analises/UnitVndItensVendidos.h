// "Itens Vendidos": every product sold in a period given to the minute, net
// of the customer returns, with its margins, stock and last purchase. The
// rules and the SQL are in VendasAnalise.h; the screen declares the filters
// and shows the result.
#pragma once

#include "sales/documento/VendasAnalise.h"

#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/ControlesTela.h"

#include <memory>

class TFormRelatGraficos;

class TFormVndItensVendidos : public TFormConsultaModulos
{
    Q_OBJECT
public:
    explicit TFormVndItensVendidos(QWidget *parent = nullptr);

    void boxOpClick();
    // The typed code looked up in the register of the chosen option.
    void edtCodExit();
    // "Natureza do Pedido:" only while the origin is "Atacado".
    void boxOrigemVndChange();
    void btnCtrlLClick();
    void btnIncFiltroClick();
    void btnDelFiltroClick();
    void btlLimpaFiltroClick();
    void btnPesquisarClick();
    // option position -> clause, as the search uses it
    ClausulaSql checkFiltro(int posicao) const { return filtro_.clausula(posicao); }
    const FiltroItensVendidos &Filtro() const { return filtro_; }
    const ItensVendidos &UltimaPesquisa() const { return pesquisa_; }

    // The print button: the report title and totals, then the print menu.
    void btnPrintClick();
    QString TituloRelatorio() const;
    void mRelatPrintClick();
    // A listing grouped by "GRUPO", "FABRIC", "FORNEC", "RESP", "VENDOR",
    // "FUNARIO_SERV", "LINHA", "COLECAO" or "ARTIGO".
    void RelatGroup(const QString &chave);
    void EmitirCMV1Click();
    // The deposit file into `pasta` (asked for when empty); the file written.
    QString mCsvItensDepoClick(const QString &pasta = {});
    void Etiquetas1Click();
    // The hourly chart of the period, built and not shown / shown.
    std::unique_ptr<TFormRelatGraficos> GraficoHoras();
    void btnGraficoClick();

    QMenu *popupOp;
    QPushButton *btnGrafico, *btnCtrlL;

    TEditDate *edtD1, *edtD2;
    QLineEdit *edtH1, *edtH2, *edtCod, *edtDescricao, *edtNCaixa;
    QDoubleSpinBox *edtValor1, *edtValor2, *edtQuant;
    QComboBox *boxOp, *boxModelo, *BoxTribICM, *BoxTribPis, *boxRegItem, *boxOrigemVnd, *boxNatureza;
    QLabel *lblCod, *edtNome, *lblRegItem, *lblOrigemVnd, *lblNatureza;
    QLineEdit *pkCod;   // hidden: the purchase code of "NF-Compra"
    QCheckBox *boxAgrupGradeCor;
    QTableWidget *gFiltro;

protected:
    void FormShow() override;
    void tQryAfterOpen() override;

private:
    void mostraFiltros();
    void escondeCustos();
    FiltroItensVendidos filtro_;
    ParametrosItensVendidos par_;
    ItensVendidos pesquisa_;
};

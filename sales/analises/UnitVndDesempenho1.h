// "Análise do Desempenho de Vendas": a period's sales and returns grouped by
// product group, customer, salesperson, branch, supplier, maker or
// representative, with the totals bar, the chart, the subgroups of a group,
// the listing and the spreadsheet export. The rules and the SQL are in
// DesempenhoVendas.h.
#pragma once

#include "sales/analises/DesempenhoTela.h"
#include "frame/forms/ControlesTela.h"

class QChartView;

class TFormVndDesempenho1 : public TFormDesempenhoTela
{
    Q_OBJECT
public:
    explicit TFormVndDesempenho1(QWidget *parent = nullptr);
    ~TFormVndDesempenho1() override;

    void btnPesquisarClick();
    void ConsultaNova() override;
    void novo() override;
    // Ctrl+click on a result title: ordered by that column, again descending.
    void gridGrupoTitleClick(int coluna);
    // Plain click on a title of either grid: the field choice, when the user
    // may choose; a change is kept as the grid's layout.
    void TitleClick(TDbGrid *grid, tPosicaoCamposGrid &pos);
    // The mouse released on a grid or its titles (a column widened, moved
    // or clicked): the grid's layout is kept while its data is open.
    void GridMouseUp(TDbGrid *grid, tPosicaoCamposGrid &pos);
    void gridGrupoDblClick();
    void ajustaGrids(bool mostra);
    void btnPrintListagemClick();
    // Asks for the file unless `arquivo` is given; the name written.
    QString btnExportarClick(const QString &arquivo = {});

    const TotaisDesempenho &Totais() const { return totais_; }
    // The listing's title and totals, of the group list or of the subgroup list.
    QString TituloListagem(bool subgrupos) const;
    static QString TotaisListagem(bool subgrupos);
    QString TituloExportacao() const;
    QString TextoTotal(const QString &nome) const;

    TEditDate *edtDt1, *edtDt2;
    QLineEdit *edtH1, *edtH2;
    QComboBox *boxFator;
    QPushButton *btnPrintListagem;
    QFrame *pnlTitleSubgrupo;
    QLabel *lblTitleSubgrupo;
    TDbGrid *gridGrupo, *gridSub;
    QChartView *graficoPesq, *graficoPesq2;

protected:
    QWidget *primeiroCampo() const override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    ParametrosDesempenho parametros() const;
    void mostraTotais();
    void mostraGrafico(QChartView *grafico, TDataSet &ds, const QString &titulo, bool pizza, bool pontos = false);
    void tQry1AfterOpen(TDataSet &ds);

    TotaisDesempenho totais_;
    bool custoVisivel_ = false, selecaoCampos_ = false, aplicandoLayout_ = false;
    QList<QLabel *> totaisLbl_;
    QMap<QString, QLabel *> valoresLbl_;
};

/*
 * Searches the sales performance of a period and shows it as a grid with a chart and a bar of
 * totals; a double click on a group opens its subgroups in a second grid and chart.
 * btnPesquisarClick checks the screen and passes the parameters to pesquisa, and ConsultaNova does
 * the querying from par_, also when a title click changes the order. tQry1 holds the result and
 * tQry2 the subgroups, and the grids, charts, listing and export all read from them. The column
 * layouts are kept per user by pos1_ and pos2_; aplicandoLayout_ is raised while the code itself
 * rearranges a grid, so that this is not saved as a move by the user. novo closes both queries and
 * returns the screen to its starting state.
 */
#include "sales/analises/UnitVndDesempenho1.h"

#include "sales/analises/FiltroAnaliseTela.h"

#include "frame/config/Config.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/datareports/ExportaExcel.h"
#include "frame/datareports/Totaliza.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPieSeries>
#include <QPushButton>
#include <QSplitter>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {

// A time box as typed; empty gives an invalid time.
QTime LeHora(const QLineEdit *e)
{
    QString t = e->text();
    // Only the separator and blanks left means that nothing was typed.
    if (t.remove(QLatin1Char(':')).trimmed().isEmpty()) return {};
    // displayText keeps the blank positions that text() drops, so they can be filled with zeros:
    // "08:  " becomes "08:00".
    QString s = e->displayText();
    s.replace(QLatin1Char(' '), QLatin1Char('0'));
    const QTime h = QTime::fromString(s, QStringLiteral("HH:mm"));
    if (!h.isValid()) Aviso(QStringLiteral("A hora informada é inválida."));
    return h;
}

// The series on the chart over the names along the bottom and the values
// (two decimals) up the left, without a legend.
void comEixos(QChart *c, QAbstractSeries *s, const QStringList &nomes)
{
    // The series and both axes must belong to the chart before attachAxis can link them, so the
    // attaching comes last.
    c->addSeries(s);
    auto *x = new QBarCategoryAxis;
    x->append(nomes);
    auto *y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%.2f"));
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);
    s->attachAxis(x);
    s->attachAxis(y);
    c->legend()->hide();
}

} // namespace

TFormVndDesempenho1::TFormVndDesempenho1(QWidget *parent) : TFormDesempenhoTela(parent)
{
    setObjectName(QStringLiteral("FormVndDesempenho1"));
    setWindowTitle(QStringLiteral("Análise do Desempenho de Vendas"));
    auto *raiz = new QVBoxLayout(this);

    // criaPainelTopo comes first because pnlTop is the parent of the controls made below it.
    auto *g = new QGridLayout(criaPainelTopo());
    g->addWidget(new QLabel(QStringLiteral("Data Inicial/Final:"), pnlTop), 0, 0);
    auto *datas = new QHBoxLayout;
    edtDt1 = NovoControle<TEditDate>(pnlTop, "edtDt1");
    edtH1 = NovoEditHora(pnlTop, "edtH1");
    edtDt2 = NovoControle<TEditDate>(pnlTop, "edtDt2");
    edtH2 = NovoEditHora(pnlTop, "edtH2");
    for (QWidget *w : std::initializer_list<QWidget *>{edtDt1, edtH1, edtDt2, edtH2}) datas->addWidget(w);
    g->addLayout(datas, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Fator Contribuição:"), pnlTop), 0, 4);
    boxFator = NovaLista(pnlTop, "boxFator", {QStringLiteral("Quantidade"), QStringLiteral("Valor")});
    // The factor starts as "Valor"; index 0, "Quantidade", is what the queries test for.
    boxFator->setCurrentIndex(1);
    g->addWidget(boxFator, 0, 5);

    criaRegistroItens(pnlTop);
    g->addWidget(lblRegItem, 1, 0);
    g->addWidget(boxRegItem, 1, 1);
    criaAgrupamento(pnlTop);
    g->addWidget(lblOp, 1, 2);
    g->addWidget(boxOp, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Filtro:"), pnlTop), 1, 4);
    criaFiltro(pnlTop);
    g->addWidget(BoxFiltro, 1, 5);
    g->addWidget(lblFiltro, 2, 0);
    g->addWidget(criaEdtFiltro(pnlTop), 2, 1);
    g->addWidget(EdtFiltroNome, 2, 2, 1, 2);
    g->addLayout(criaCaixasIgnorar(pnlTop), 3, 0, 1, 6);
    btnPesquisar = criaBotao(pnlTop, "btnPesquisar", QStringLiteral("Pesquisar"));
    g->addWidget(btnPesquisar, 2, 5);
    raiz->addWidget(pnlTop);

    // the result with its chart, the subgroups with theirs
    auto *divisor = new QSplitter(Qt::Vertical, this);
    // ajustaGrids finds the splitter by this name.
    divisor->setObjectName(QStringLiteral("divisor"));
    auto *cima = new QSplitter(Qt::Horizontal, divisor);
    gridGrupo = NovoControle<TDbGrid>(cima, "gridGrupo");
    // Each grid keeps one query for the life of the form; the queries are closed and reopened
    // under it.
    gridGrupo->SetDataSet(&tQry1);
    graficoPesq = new QChartView(new QChart, cima);
    graficoPesq->setObjectName(QStringLiteral("graficoPesq"));
    graficoPesq->setMinimumWidth(280);
    auto *baixo = new QWidget(divisor);
    auto *bl = new QVBoxLayout(baixo);
    bl->setContentsMargins(0, 0, 0, 0);
    pnlTitleSubgrupo = NovoControle<QFrame>(baixo, "pnlTitleSubgrupo");
    auto *tl = new QHBoxLayout(pnlTitleSubgrupo);
    lblTitleSubgrupo = NovoRotulo(pnlTitleSubgrupo, "lblTitleSubgrupo", QStringLiteral("Subgrupos"));
    tl->addWidget(lblTitleSubgrupo);
    bl->addWidget(pnlTitleSubgrupo);
    auto *sub = new QSplitter(Qt::Horizontal, baixo);
    gridSub = NovoControle<TDbGrid>(sub, "gridSub");
    gridSub->SetDataSet(&tQry2);
    graficoPesq2 = new QChartView(new QChart, sub);
    graficoPesq2->setObjectName(QStringLiteral("graficoPesq2"));
    bl->addWidget(sub);
    raiz->addWidget(divisor, 1);

    // totals bar and buttons
    auto *rodape = new QHBoxLayout;
    // The first text of each pair is the key under which mostraTotais and TextoTotal find the
    // value label. It also ends the object names, and names ending in "Custo" are the ones hidden
    // from users who may not see costs.
    const QList<QPair<QString, QString>> totais = {
        {QStringLiteral("Vendas"), QStringLiteral("| Vendas:")},    {QStringLiteral("Itens"), QStringLiteral("Itens:")},
        {QStringLiteral("Custo"), QStringLiteral("Custo:")},        {QStringLiteral("Valor"), QStringLiteral("Valor:")},
        {QStringLiteral("MkpVenda"), QStringLiteral("Mkp. Venda:")}, {QStringLiteral("MkpCusto"), QStringLiteral("Mkp. Custo:")},
        {QStringLiteral("MItens"), QStringLiteral("M.Itens:")},     {QStringLiteral("VlMedio"), QStringLiteral("Vl.Médio:")},
        {QStringLiteral("Devolucoes"), QStringLiteral("Devoluções:")}};
    for (const auto &[nome, texto] : totais) {
        auto *r = new QLabel(texto, this);
        auto *v = new QLabel(this);
        r->setObjectName(QStringLiteral("lblTit") + nome);
        v->setObjectName(QStringLiteral("lblTot") + nome);
        rodape->addWidget(r);
        rodape->addWidget(v);
        // The title and the value are both listed here to be shown or hidden together; valoresLbl_
        // holds only the labels whose text changes.
        totaisLbl_ << r << v;
        valoresLbl_.insert(nome, v);
    }
    rodape->addStretch();
    btnFilial = criaBotao(this, "btnFilial", QStringLiteral("Filial"));
    btnPrintListagem = criaBotao(this, "btnPrintListagem", QStringLiteral("Listagem"));
    btnExportar = criaBotao(this, "btnExportar", QStringLiteral("Exportar"));
    for (QWidget *w : std::initializer_list<QWidget *>{btnFilial, btnPrintListagem, btnExportar}) rodape->addWidget(w);
    raiz->addLayout(rodape);

    AoClicarProtegido(btnPesquisar, [this] { btnPesquisarClick(); });
    AoClicarProtegido(btnFilial, [this] { btnFilialClick(); });
    AoClicarProtegido(btnPrintListagem, [this] { btnPrintListagemClick(); });
    AoClicarProtegido(btnExportar, [this] { btnExportarClick(); });
    // With Ctrl a title click sorts the result; a plain click, connected below for both grids,
    // opens the choice of fields.
    connect(gridGrupo, &TDbGrid::tituloCtrlClicado, this, [this](int c) { ExecutaProtegido([this, c] { gridGrupoTitleClick(c); }); });
    // pos points to a member of the form, so the handlers can keep the pointer after the loop
    // ends.
    for (auto [grid, pos] : {std::pair{gridGrupo, &pos1_}, std::pair{gridSub, &pos2_}}) {
        connect(grid, &TDbGrid::tituloClicado, this, [this, grid, pos] { ExecutaProtegido([this, grid, pos] { TitleClick(grid, *pos); }); });
        // a column moved by the user is the layout from then on
        connect(grid->horizontalHeader(), &QHeaderView::sectionMoved, this, [this, grid, pos] {
            // Carregar and Recarrega can move sections too; without this test, applying a saved
            // layout would save it again halfway through.
            if (!aplicandoLayout_) ExecutaProtegido([this, grid, pos] { GridMouseUp(grid, *pos); });
        });
        // a width dragged on the titles ends with the mouse released there
        grid->viewport()->installEventFilter(this);
        // Mouse events reach the viewports, not the grid or the header themselves, so eventFilter
        // is installed on and compares against the viewports.
        grid->horizontalHeader()->viewport()->installEventFilter(this);
    }
    connect(gridGrupo, &QAbstractItemView::doubleClicked, this, [this] { ExecutaProtegido([this] { gridGrupoDblClick(); }); });

    // User code 1 may choose the fields without the access right being checked.
    selecaoCampos_ = SessaoAtual().codUsuario == 1 || ChecaAcesso(QStringLiteral("nOutSelectFieldCon"));
    // The sense is inverted: this right takes the cost away, so the cost is visible when the right
    // is denied.
    custoVisivel_ = DireitoNegado(SessaoAtual().direitos, QStringLiteral("nOutDesabCustoProd"));
    // Each layout gets its own identifier, grid and user before anything loads or saves it.
    pos1_.SetId(QStringLiteral("DESEPVE1"));
    pos1_.SetGrid(gridGrupo);
    pos1_.SetCodUser(SessaoAtual().codUsuario);
    pos2_.SetId(QStringLiteral("DESEPVE2"));
    pos2_.SetGrid(gridSub);
    pos2_.SetCodUser(SessaoAtual().codUsuario);
    SetAutoAjuste(true);
    edtDt1->SetData(QDate::currentDate());
    edtDt2->SetData(QDate::currentDate());
    preparaFiltros(this, QStringLiteral("Grupo/Subgrupo"), tConfig::Est_Artigo());
    // Last, because it touches the labels, grids, charts and date boxes created above.
    novo();
}

// the grids go before the queries they show
TFormVndDesempenho1::~TFormVndDesempenho1()
{
    // Members are destroyed before QWidget deletes its children, so without this the grids would
    // still point to queries already gone. Deleting a child also takes it off its parent's list,
    // so it is not deleted twice.
    delete gridGrupo;
    delete gridSub;
}

QWidget *TFormVndDesempenho1::primeiroCampo() const { return edtDt1; }

// Gives the filters only; btnPesquisarClick adds the start and the end of the period.
ParametrosDesempenho TFormVndDesempenho1::parametros() const
{
    ParametrosDesempenho p;
    leFiltros(p, this);
    return p;
}

void TFormVndDesempenho1::btnPesquisarClick()
{
    VerificaEdits({edtDt1, edtDt2, edtFiltro}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), BoxFiltro->currentText()});
    QTime h1 = LeHora(edtH1), h2 = LeHora(edtH2);
    // The times count only as a pair. With 08:00 at the start and the end left empty, both are
    // replaced and the search covers 00:00 to 23:59.
    if (!h1.isValid() || !h2.isValid()) {
        h1 = QTime(0, 0);
        h2 = QTime(23, 59);
    }
    ParametrosDesempenho p = parametros();
    p.inicio = QDateTime(edtDt1->Data(), h1);
    p.fim = QDateTime(edtDt2->Data(), h2);
    // The validity test comes before the comparison, which has no meaning for an invalid date.
    if (!p.inicio.isValid() || !p.fim.isValid()) Aviso(QStringLiteral("Informe a data inicial e a data final."));
    if (p.inicio > p.fim) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    pesquisa(p);
}

// Runs the search in par_ with the current order. It builds the work table, takes the totals,
// opens the result, then fills the grid, the chart and the totals bar, and applies the saved
// layouts last. It works from par_ and not from the filter boxes, so sorting repeats the same
// search; only the factor is read from the screen.
void TFormVndDesempenho1::ConsultaNova()
{
    const QString tabela = MontaAnDesemp(par_);
    totais_ = TotaisPeriodoDesempenho(tabela);
    // The factor decides whether the contribution is measured by quantity or by value.
    const bool porQuantidade = boxFator->currentIndex() == 0;
    const ClausulaSql r = ResultadoDesempenho(par_, tabela, porQuantidade, custoVisivel_, ordem_);
    MsgStatus(QStringLiteral("Aguarde..."));
    tQry1.Close();
    SQL_Consulta(r.texto, r.params, &tQry1, 60);
    tQry1AfterOpen(tQry1);
    // For this grouping the totals are taken from the rows just opened and replace those read from
    // the work table above.
    if (par_.agrupamento == AgrupamentoDesempenho::Representante) totais_ = TotaisDoResultadoDesempenho(tQry1);
    gridGrupo->Recarrega();
    const bool grupo = par_.agrupamento == AgrupamentoDesempenho::Grupo;
    // Groups are drawn as bars; the other groupings as a pie.
    mostraGrafico(graficoPesq, tQry1,
                  (grupo ? QStringLiteral("Análise de Vendas por Grupo (") : QStringLiteral("Análise de Vendas por Vendedor (")) +
                      boxFator->currentText() + QStringLiteral(")"),
                  !grupo);
    mostraTotais();
    tQry1.First();
    // The saved layouts are applied after tQry1AfterOpen, which makes the fields visible again on
    // each opening. The flag keeps the resulting column moves from being saved.
    aplicandoLayout_ = true;
    pos1_.Carregar();
    if (tQry2.Active()) pos2_.Carregar();
    aplicandoLayout_ = false;
}

// Gives titles, formats and visibility to the fields of either query. It must run after each
// opening, before the grid is reloaded to show them. FindField is tested throughout because the
// columns depend on the grouping and on the right to see costs.
void TFormVndDesempenho1::tQry1AfterOpen(TDataSet &ds)
{
    const bool grupo = par_.agrupamento == AgrupamentoDesempenho::Grupo;
    static const QList<QPair<const char *, const char *>> titulos = {
        {"VENDAS", "Vendas"},       {"DEVOLUCOES", "Devoluções"}, {"MixItens", "Mix Itens"}, {"QUANT", "Itens"},
        {"venda_vista", "Vendas a vista"}, {"Lucro", "Lucro"},     {"MKP_VENDA", "Mkp.Venda"}, {"MKP_CUSTO", "Mkp.Custo"},
        {"MITENS", "M.Itens"},      {"VLMEDIO", "Vl.Médio"},     {"FATOR", "Contribuição"}, {"Custo", "Custo"},
        {"Valor", "Valor"},         {"Fantasia", "Fantasia"},    {"codigo", "Código"}};
    for (const auto &[campo, titulo] : titulos)
        if (TField *f = ds.FindField(QString::fromLatin1(campo))) f->SetDisplayLabel(QString::fromUtf8(titulo));
    // Everything is shown first and the exceptions are hidden at the end; in the other order this
    // loop would bring them back.
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).SetVisible(true);
    // "Descrição" is used only for the main result by group; the subgroups in tQry2 keep "Nome".
    if (TField *f = ds.FindField(QStringLiteral("NOME")))
        f->SetDisplayLabel(&ds == &tQry1 && grupo ? QStringLiteral("Descrição") : QStringLiteral("Nome"));
    for (const char *c : {"MKP_VENDA", "MKP_CUSTO", "venda_vista"})
        if (TField *f = ds.FindField(QString::fromLatin1(c))) f->SetDisplayFormat(QStringLiteral("0.00%"));
    for (const char *c : {"MITENS", "VLMEDIO"})
        if (TField *f = ds.FindField(QString::fromLatin1(c))) f->SetDisplayFormat(QStringLiteral("0.00"));
    if (TField *f = ds.FindField(QStringLiteral("FATOR"))) f->SetDisplayFormat(QStringLiteral("0.0000%"));
    for (const char *c : {"Valor", "Lucro", "Custo"})
        if (TField *f = ds.FindField(QString::fromLatin1(c))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    for (const char *c : {"pesol", "pesob", "Clientes", "MixItens"})
        if (TField *f = ds.FindField(QString::fromLatin1(c))) f->SetVisible(false);
}

// Redraws a chart from the rows of ds: a line with labelled points when pontos is set, whatever
// pizza says, else a pie or bars. It walks through the whole query and afterwards puts back the
// record that was current.
void TFormVndDesempenho1::mostraGrafico(QChartView *grafico, TDataSet &ds, const QString &titulo, bool pizza, bool pontos)
{
    QChart *c = grafico->chart();
    c->removeAllSeries();
    // removeAxis hands the axis back to the caller, so it is deleted here; otherwise each redraw
    // would leave two axes behind.
    for (QAbstractAxis *a : c->axes()) {
        c->removeAxis(a);
        delete a;
    }
    c->setTitle(titulo);
    TField *nome = ds.FindField(QStringLiteral("NOME")), *valor = ds.FindField(QStringLiteral("VALOR"));
    // Without a name or a value column the chart stays empty, with only its title.
    if (!nome || !valor) return;
    const int linha = ds.RecNo();
    if (pontos) {
        // the subgroups: one point each, named with its share of the whole
        double total = 0;
        // A first pass for the total, since each label needs its share of the whole. With 100 and
        // 300 the total is 400 and the shares are 25 and 75; a total of 0 gives shares of 0
        // instead of a division by zero.
        for (ds.First(); !ds.Eof(); ds.Next()) total += valor->AsFloat();
        auto *s = new QLineSeries;
        QStringList nomes;
        int i = 0;
        for (ds.First(); !ds.Eof(); ds.Next(), ++i) {
            // The points stand at 0, 1, 2 and so on, which is where the category axis centres its
            // names, so point and name must advance together.
            s->append(i, valor->AsFloat());
            nomes << nome->AsString().trimmed() + QStringLiteral("\n") +
                         CurrToStr2(Currency::fromDouble(total ? valor->AsFloat() * 100 / total : 0), 2) + QStringLiteral("%");
        }
        s->setPointsVisible(true);
        s->setPointLabelsVisible(true);
        s->setPointLabelsFormat(QStringLiteral("@yPoint"));
        comEixos(c, s, nomes);
    } else if (pizza) {
        auto *s = new QPieSeries;
        // A slice cannot stand for a zero or negative amount, so such rows are left out of the pie
        // though they remain in the grid.
        for (ds.First(); !ds.Eof(); ds.Next())
            if (valor->AsFloat() > 0) s->append(nome->AsString().trimmed(), valor->AsFloat());
        c->addSeries(s);
        c->legend()->setAlignment(Qt::AlignRight);
        // Shown explicitly because comEixos hides the legend, and the same chart may have held
        // bars before.
        c->legend()->show();
    } else {
        auto *conjunto = new QBarSet(QStringLiteral("Valor"));
        QStringList nomes;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            *conjunto << valor->AsFloat();
            nomes << nome->AsString().trimmed();
        }
        auto *s = new QBarSeries;
        s->append(conjunto);
        comEixos(c, s, nomes);
    }
    // The loops leave the query past its last row; the grid and the double click depend on the
    // current record.
    ds.SetRecNo(linha);
}

// An unknown name gives an empty text.
QString TFormVndDesempenho1::TextoTotal(const QString &nome) const
{
    const QLabel *l = valoresLbl_.value(nome);
    return l ? l->text() : QString();
}

void TFormVndDesempenho1::mostraTotais()
{
    const TextosTotaisDesempenho x = TextosTotais(totais_);
    const QMap<QString, QString> textos = {{QStringLiteral("Vendas"), x.vendas},     {QStringLiteral("Itens"), x.itens},
                                           {QStringLiteral("Custo"), x.custo},       {QStringLiteral("Valor"), x.valor},
                                           {QStringLiteral("MkpVenda"), x.mkpVenda}, {QStringLiteral("MkpCusto"), x.mkpCusto},
                                           {QStringLiteral("MItens"), x.mItens},     {QStringLiteral("VlMedio"), x.vlMedio},
                                           {QStringLiteral("Devolucoes"), x.devolucoes}};
    // Each key here must be among the names listed in the constructor, because value() gives null
    // for any other and the result is used without a test.
    for (auto it = textos.begin(); it != textos.end(); ++it) valoresLbl_.value(it.key())->setText(it.value());
    for (QLabel *l : totaisLbl_) {
        // The ending matches the title and value labels of both "Custo" and "MkpCusto", but not
        // "MkpVenda". This loop also shows again the labels that novo had hidden.
        l->setVisible(!l->objectName().endsWith(QLatin1String("Custo")) || custoVisivel_);
    }
}

void TFormVndDesempenho1::novo()
{
    for (QLabel *l : totaisLbl_) l->setVisible(false);
    // Closed before the reloads, so the grids are redrawn empty.
    tQry1.Close();
    tQry2.Close();
    gridGrupo->Recarrega();
    gridSub->Recarrega();
    graficoPesq->chart()->removeAllSeries();
    graficoPesq->chart()->setTitle({});
    // Hides the subgroup panel, so its old chart is not visible until the next double click
    // redraws it.
    ajustaGrids(false);
    pnlTop->setEnabled(true);
    resultado_ = false;
    edtDt1->setFocus();
}

void TFormVndDesempenho1::gridGrupoTitleClick(int coluna)
{
    // The column number is used directly as a field index, so it must lie within the fields of the
    // open query.
    if (!tQry1.Active() || coluna < 0 || coluna >= tQry1.FieldCount()) return;
    // the field goes with the statement reopened: its name and title first
    const QString campo = tQry1.Fields(coluna).FieldName();
    // The old mark is cut off so that marks do not pile up: "Valor »" becomes "Valor" before a new
    // one is added.
    const QString rotulo = tQry1.Fields(coluna).DisplayLabel().remove(QStringLiteral(" »")).remove(QStringLiteral(" «"));
    ordem_ = OrdemPorColuna(ordem_, campo);
    ConsultaNova();
    MsgStatus();
    // The mark is set after ConsultaNova because reopening gives the fields their plain titles
    // again. If the field is no longer in the result, no mark is shown.
    if (TField *g = tQry1.FindField(campo))
        g->SetDisplayLabel(rotulo + (OrdemDescendente(ordem_) ? QStringLiteral(" «") : QStringLiteral(" »")));
    gridGrupo->Recarrega();
}

void TFormVndDesempenho1::TitleClick(TDbGrid *grid, tPosicaoCamposGrid &pos)
{
    TDataSet *ds = grid->DataSet();
    // Without the right to choose fields a click on a title does nothing.
    if (!selecaoCampos_ || !ds || !ds->Active()) return;
    // When the choice is not confirmed, nothing is reloaded or saved.
    if (!TFormConsultaDispFields::Executa(*ds)) return;
    MsgStatusEscopo fecha(QStringLiteral("Aguarde..."));
    aplicandoLayout_ = true;
    grid->Recarrega();
    aplicandoLayout_ = false;
    // Saved once, after the flag is lowered, with the grid already showing the chosen fields.
    pos.Salvar();
}

// Stores the grid's current columns, after a column is moved or the mouse is released. With the
// query closed there is no result layout to keep, and the saved one is left alone.
void TFormVndDesempenho1::GridMouseUp(TDbGrid *grid, tPosicaoCamposGrid &pos)
{
    if (grid->DataSet() && grid->DataSet()->Active()) pos.Salvar();
}

bool TFormVndDesempenho1::eventFilter(QObject *objeto, QEvent *evento)
{
    // A release over the cells saves as well, since a width drag may end there. The event is only
    // observed and still goes on to its usual handling below.
    if (evento->type() == QEvent::MouseButtonRelease)
        for (auto [grid, pos] : {std::pair{gridGrupo, &pos1_}, std::pair{gridSub, &pos2_}})
            if (objeto == grid->viewport() || objeto == grid->horizontalHeader()->viewport())
                ExecutaProtegido([this, grid, pos] { GridMouseUp(grid, *pos); });
    return TFormPadrao::eventFilter(objeto, evento);
}

void TFormVndDesempenho1::ajustaGrids(bool mostra)
{
    for (QWidget *w : std::initializer_list<QWidget *>{pnlTitleSubgrupo, gridSub, graficoPesq2}) w->setVisible(mostra);
    // the result and the subgroups share the height
    if (auto *divisor = findChild<QSplitter *>(QStringLiteral("divisor")); divisor && mostra) {
        // The lower half takes the odd pixel, so the two always add up to the height: 501 is split
        // into 250 and 251.
        const int h = divisor->height();
        divisor->setSizes({h / 2, h - h / 2});
    }
}

void TFormVndDesempenho1::gridGrupoDblClick()
{
    // Only groups have subgroups, and par_ tells how the rows on screen were grouped.
    if (!tQry1.Active() || tQry1.RecordCount() == 0 || par_.agrupamento != AgrupamentoDesempenho::Grupo) return;
    // Name and code come from the current record of tQry1, which is why mostraGrafico has to
    // restore it.
    const QString nome = tQry1.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
    // par_ carries over the period and filters of the last search, so the subgroups cover the same
    // sales as the group's row.
    const ClausulaSql c = SubgruposDesempenho(par_, tQry1.FieldByName(QStringLiteral("CODIGO")).AsLargeInt(),
                                              boxFator->currentIndex() == 0);
    tQry2.Close();
    SQL_Consulta(c.texto, c.params, &tQry2, 60);
    tQry1AfterOpen(tQry2);
    gridSub->Recarrega();
    // The title set here is also the start of the subgroup listing's title in TituloListagem.
    mostraGrafico(graficoPesq2, tQry2, QStringLiteral("Análise de Vendas do Grupo ") + nome, false, true);
    lblTitleSubgrupo->setText(QStringLiteral("Subgrupos de ") + nome);
    aplicandoLayout_ = true;
    pos2_.Carregar();
    aplicandoLayout_ = false;
    ajustaGrids(true);
}

QString TFormVndDesempenho1::TituloListagem(bool subgrupos) const
{
    QString t = subgrupos ? graficoPesq2->chart()->title() + QStringLiteral(" entre ") + edtDt1->Texto() + QStringLiteral(" a ") +
                                edtDt2->Texto()
                          : QStringLiteral("Análise do Desempenho de Vendas entre ") + edtDt1->Texto() + QStringLiteral(" a ") +
                                edtDt2->Texto();
    // Index 0 of the filter list adds no line; any other adds one such as "Filtro por Grupo:
    // 12.NOME".
    if (BoxFiltro->currentIndex() > 0)
        t += QStringLiteral("\nFiltro por ") + BoxFiltro->currentText() + QStringLiteral(": ") + edtFiltro->text() +
             QStringLiteral(".") + EdtFiltroNome->text();
    // isVisibleTo asks whether the box would show once the form is shown, so the answer does not
    // depend on the form being on screen.
    if (boxRegItem->isVisibleTo(this)) t += QStringLiteral("\nRegistro de Item: ") + boxRegItem->currentText();
    return t;
}

// Lists the columns to be totalled. A name followed by "|" and an expression is worked out from
// the sums and not added up: 120 items over 50 sales and 10 returns give 120 / 40 = 3.00 for
// MITENS.
QString TFormVndDesempenho1::TotaisListagem(bool subgrupos)
{
    const QString mascara = QStringLiteral("'#,###,##0.00'");
    QString t = QStringLiteral("VENDAS;DEVOLUCOES;QUANT;CUSTO;VALOR;LUCRO;PESOL;PESOB;MITENS|FORMATNUMERIC(") + mascara +
                QStringLiteral(",SUM(QUANT)/SUM(VENDAS - DEVOLUCOES));") + QStringLiteral("VLMEDIO|FORMATNUMERIC(") + mascara +
                QStringLiteral(",SUM(VALOR)/SUM(VENDAS - DEVOLUCOES));MIXITENS");
    if (subgrupos) t += QStringLiteral(";VALOR;");
    return t;
}

QString TFormVndDesempenho1::TituloExportacao() const
{
    return windowTitle() + QStringLiteral("\nPeríodo ") + edtDt1->Texto() + QStringLiteral(" e ") + edtDt2->Texto() +
           QStringLiteral(" :: Fator ") + boxFator->currentText() + QStringLiteral("/") + boxOp->currentText();
}

void TFormVndDesempenho1::btnPrintListagemClick()
{
    if (!tQry1.Active()) return;
    bool subgrupos = false;
    // The choice is offered only while a subgroup query is open; otherwise the main result is
    // printed directly.
    if (tQry2.Active()) {
        const int op = EscolheOpcao(QStringLiteral("Opção da Listagem"),
                                    {QStringLiteral("1. Emissão de Grupo"), QStringLiteral("2. Emissão de Subgrupo")}, 0);
        // A negative answer means that no option was chosen, so nothing is printed.
        if (op < 0) return;
        subgrupos = op == 1;
    }
    struct Limpa
    {
        // The export title is set outside this form, so it is cleared on every way out, including
        // an exception; otherwise a later export could carry this title.
        ~Limpa() { SQL_ExportaExcelDefineTitulo({}); }
    } limpa;
    SQL_ExportaExcelDefineTitulo(TituloExportacao());
    if (subgrupos)
        SQL_Totaliza(TituloListagem(true), tQry2, TotaisListagem(true));
    else
        SQL_Totaliza(TituloListagem(false), tQry1, TotaisListagem(false), {}, QStringLiteral("MKP_VENDA;MKP_CUSTO"));
}

// Exports the main result only, never the subgroups. It returns the text that SQL_ExportaExcel
// puts in gravado, or an empty one when there is no open result or no file name.
QString TFormVndDesempenho1::btnExportarClick(const QString &arquivo)
{
    if (!tQry1.Active()) return {};
    const QString nome = arquivoExportacao(arquivo);
    if (nome.isEmpty()) return {};
    QString gravado;
    SQL_ExportaExcel(tQry1, TituloExportacao(), NomeExportacaoAnalise(nome), &gravado);
    return gravado;
}

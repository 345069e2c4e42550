/*
 * Drives the purchase manager window through two states: parameter entry, and results with the
 * header locked. A search checks dates and filter, lets gestor_ compute, then opens three queries
 * whose SQL and parameters are kept in sql_ and params_, so that sorting, editing a product or
 * printing can run them again. Products picked from the results go to lista_, a working list that
 * survives a new search and can be saved, printed or exported to a quotation or an order.
 * emResultado_ holds the state, while aplicando_ keeps header changes made by the code from being
 * saved as the user's layout.
 */
#include "purchasing/gestor/UnitCompraGestor.h"

#include "purchasing/documento/Cotacoes.h"
#include "purchasing/documento/PedidoCompraCo.h"
#include "purchasing/documento/PedidosCompra.h"
#include "purchasing/historico/UnitCompraHistoricoCusto.h"

#include "registers/produtos/DialogosEstoque.h"
#include "registers/produtos/UnitRegEstoque.h"
#include "stock/consulta/UnitEstHistorico.h"
#include "stock/dialogos/TelasEstoque.h"
#include "stock/posting/ItemCorrente.h"
#include "stock/posting/Pesquisa.h"

#include "frame/app/FormPrin.h"
#include "frame/config/Config.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using P = ParametroSql;

// The hooks that open the quotation and order screens. Being a local static, it is built on first
// use, so SetTelas can run at any point of start-up; SelectDestino tests the hook it needs before
// calling it.
TFormCompraGestor::Telas &telas()
{
    static TFormCompraGestor::Telas t;
    return t;
}

const QString kQuant = QStringLiteral("###,###,##0.000");
const QString kDinheiro = QStringLiteral("###,###,##0.00");
const QString kTituloLista = QStringLiteral("Lista de Itens - Gestor de Compras");
const QStringList kCaptions{QStringLiteral("Sugestão de Compra"), QStringLiteral("Itens Estocados"),
                            QStringLiteral("Itens não Apurados"), QStringLiteral("Lista")};

// Caption, format (empty: keep the product's) and which lists show it.
struct Coluna
{
    const char *campo;
    const char *titulo;
    const QString *formato;
    bool sugestao, estocados, naoApurados;
};

// PEDIDO has two rows because its heading differs: "Em Pedido" in the suggestion and stocked
// lists, "Em pedido" in the third. The flags of the two rows do not overlap, so a list applies
// just one of them.
const Coluna kColunas[] = {
    {"ULTVND", "Últ.Venda", nullptr, true, false, false},     {"VENDA", "Qt.Vendida", &kQuant, true, false, false},
    {"ESTOQUE", "Em Estoque", &kQuant, true, true, false},    {"PEDIDO", "Em Pedido", &kQuant, true, true, false},
    {"FATOR", "Fator", &kQuant, true, true, false},           {"SUGESTAO", "Sugestão", &kQuant, true, true, false},
    {"REPOSICAO", "Reposição", &kQuant, true, false, false},  {"CUSTOU", "Custo", nullptr, true, true, false},
    {"VENDAU", "Venda", nullptr, true, true, false},          {"CUSTO", "Custo Aprox.", &kDinheiro, true, false, false},
    {"MEDIA", "Média Dária", &kQuant, true, false, false},    {"QUANTMAX", "Quant. Max", &kQuant, true, true, false},
    {"CURVA_ABC", "Curva ABC", nullptr, true, true, false},   {"TOTAL", "Total Qnt.", &kQuant, false, true, false},
    {"SOBRA", "Sobra", &kQuant, false, true, false},          {"QUANTL", "Qt. Loja", &kQuant, false, false, true},
    {"QUANTD", "Qt. Depósito", &kQuant, false, false, true},  {"PEDIDO", "Em pedido", &kQuant, false, false, true},
};

// Picks the flag for a tab. Whatever is neither the suggestion nor the stocked tab falls to
// naoApurados, so it is meant for the three query tabs and not for abaLista.
bool daLista(const Coluna &c, int aba)
{
    return aba == TFormCompraGestor::abaSugestao ? c.sugestao : aba == TFormCompraGestor::abaEstocados ? c.estocados : c.naoApurados;
}

QString textoQuant(Currency v) { return CurrToStr2(v, 3); }

}  // namespace

void TFormCompraGestor::SetTelas(Telas t) { telas() = std::move(t); }

// --- list-line dialog -------------------------------------------------------------

TFormCompraGestor_EditarLista::TFormCompraGestor_EditarLista(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormCompraGestor_EditarLista"));
    setWindowTitle(QStringLiteral("Gestor de Compras - Lista de Processamento"));
    auto *f = new QFormLayout(pnlCampos());
    pnlCodigo = NovoPainel(pnlCampos(), "pnlCodigo", 80);
    pnlDescricao = NovoPainel(pnlCampos(), "pnlDescricao", 320);
    edtQuantidade = NovoControle<TEditNum>(pnlCampos(), "edtQuantidade");
    // Three decimals here and two in the unit price are the scales Linha() rounds to and
    // imprimeLista declares for its table.
    edtQuantidade->SetDecimais(3);
    edtQuantidade->SetNegativo(false);
    edtQuantidade->setMaxLength(14);
    edtUnitario = NovoControle<TEditNum>(pnlCampos(), "edtUnitario");
    edtUnitario->SetDecimais(2);
    edtUnitario->SetNegativo(false);
    pnlTotal = NovoPainel(pnlCampos(), "pnlTotal", 120);
    f->addRow(QStringLiteral("Código:"), pnlCodigo);
    f->addRow(QStringLiteral("Descrição:"), pnlDescricao);
    f->addRow(QStringLiteral("Quantidade:"), edtQuantidade);
    f->addRow(QStringLiteral("Unitário:"), edtUnitario);
    f->addRow(QStringLiteral("Total:"), pnlTotal);
    for (TEditNum *e : {edtQuantidade, edtUnitario})
        connect(e, &QLineEdit::editingFinished, this, [this] { AtuTotal(); });
}

// Works on a copy of the line, so the caller's object is not touched. The weights are read from
// the product register whatever the line carried, and become zero when the code is not there;
// Linha() later returns them with the edited amounts.
void TFormCompraGestor_EditarLista::Carrega(const LinhaListaGestor &linha)
{
    linha_ = linha;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT pesol, pesob FROM estoque WHERE codigo = :c"), {P{QStringLiteral("c"), linha.codigo}}, &q);
    linha_.pesol = q.IsEmpty() ? Currency() : q.Fields(0).AsCurrency();
    linha_.pesob = q.IsEmpty() ? Currency() : q.Fields(1).AsCurrency();
    pnlCodigo->setText(QString::number(linha.codigo));
    pnlDescricao->setText(linha.nome.trimmed());
    edtQuantidade->SetValor(linha.quant);
    edtUnitario->SetValor(linha.unitario);
    AtuTotal();
}

// Starts from the stored line, which keeps code, name and weights, and replaces just the two
// editable amounts. AtuTotal goes through here too, so the total shown comes from the same rounded
// figures that reach the list.
LinhaListaGestor TFormCompraGestor_EditarLista::Linha() const
{
    LinhaListaGestor l = linha_;
    l.quant = edtQuantidade->Valor().rounded(3);
    l.unitario = edtUnitario->Valor().rounded(2);
    return l;
}

void TFormCompraGestor_EditarLista::AtuTotal() { pnlTotal->setText(CurrToStr2(Linha().subtotal(), 2)); }

void TFormCompraGestor_EditarLista::ProcessarRelat()
{
    confirmado_ = true;
    accept();
}

// --- export assistant ---------------------------------------------------------------

TFormCompraGestor_ExportarPedido::TFormCompraGestor_ExportarPedido(DestinoExportacao destino, QWidget *parent)
    : TFormConfRelat2(parent), destino_(destino)
{
    setObjectName(QStringLiteral("FormCompraGestor_ExportarPedido"));
    setWindowTitle(QStringLiteral("Gestor de Compras"));
    const bool pedido = destino == DestinoExportacao::Pedido;
    auto *lay = new QVBoxLayout(pnlCampos());
    lay->addWidget(NovoRotulo(pnlCampos(), "lblTitulo",
                              pedido ? QStringLiteral("Assistente para Exportação de Pedido.")
                                     : QStringLiteral("Assistente para Exportação de Cotação.")));
    rbtNovo = NovoControle<QRadioButton>(pnlCampos(), "rbtNovo");
    rbtNovo->setText(pedido ? QStringLiteral("&1. Gerar um novo pedido.") : QStringLiteral("&1. Gerar nova cotação."));
    rbtExistente = NovoControle<QRadioButton>(pnlCampos(), "rbtExistente");
    rbtExistente->setText(pedido ? QStringLiteral("&2. Selecionar um pedido já cadastrado.")
                                 : QStringLiteral("&2. Selecionar cotação já cadastrada."));
    rbtNovo->setChecked(true);
    lay->addWidget(rbtNovo);
    lay->addWidget(rbtExistente);
    auto *f = new QFormLayout;
    edtNumero = NovoEditDigitos(pnlCampos(), "edtNumero", 6);
    pnlInfo = NovoPainel(pnlCampos(), "pnlInfo", 260);
    pnlValor = NovoPainel(pnlCampos(), "pnlValor", 100);
    pnlPosicao = NovoPainel(pnlCampos(), "pnlPosicao", 100);
    f->addRow(QStringLiteral("Informe o Número:"), edtNumero);
    f->addRow(pedido ? QStringLiteral("Fornecedor:") : QStringLiteral("Observação:"), pnlInfo);
    // The quotation query brings no value, but the panel is hidden and not left out, because
    // OpcaoChange and edtNumeroExit clear the three panels for both destinations.
    if (pedido) f->addRow(QStringLiteral("Valor:"), pnlValor);
    else pnlValor->hide();
    f->addRow(QStringLiteral("Posição:"), pnlPosicao);
    lay->addLayout(f);
    // One connection covers both options: the buttons share a parent and are exclusive, so
    // choosing either of them toggles this one.
    connect(rbtExistente, &QRadioButton::toggled, this, [this] { OpcaoChange(); });
    AoSairProtegido(edtNumero, [this] { edtNumeroExit(); });
    OpcaoChange();
}

// With a new document the number and what was found for it are wiped, so nothing of an earlier
// choice stays on screen.
void TFormCompraGestor_ExportarPedido::OpcaoChange()
{
    const bool existente = rbtExistente->isChecked();
    AcessarEnabled({edtNumero, pnlInfo, pnlValor, pnlPosicao}, existente);
    if (!existente) {
        edtNumero->clear();
        for (QLabel *l : {pnlInfo, pnlValor, pnlPosicao}) l->clear();
    }
}

// Looks the typed number up so that the user can recognise the document. The panels are cleared
// first, so a blank, zero or unknown number leaves nothing of the previous one. This is
// information only: ProcessarRelat makes its own check.
void TFormCompraGestor_ExportarPedido::edtNumeroExit()
{
    for (QLabel *l : {pnlInfo, pnlValor, pnlPosicao}) l->clear();
    const int n = edtNumero->text().toInt();
    if (n <= 0) return;
    TQuery q;
    if (destino_ == DestinoExportacao::Cotacao) {
        SQL_Consulta(QStringLiteral("SELECT obs, posicao FROM cotacao WHERE codigo = :n"), {P{QStringLiteral("n"), n}}, &q);
        // The next lines read the first row, so they count on Aviso not returning. Many warnings
        // below are used in the same way.
        if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
        pnlInfo->setText(q.Fields(0).AsString().trimmed());
        pnlPosicao->setText(TextoPosicaoCotacao(q.Fields(1).AsString()));
    } else {
        SQL_Consulta(QStringLiteral("SELECT c.nome, p.total, p.posicao FROM pedido p LEFT JOIN cliente c ON c.codigo = p.fornec "
                                    "WHERE p.codigo = :n"),
                     {P{QStringLiteral("n"), n}}, &q);
        if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
        pnlInfo->setText(q.Fields(0).AsString().trimmed());
        pnlValor->setText(CurrToStr2(q.Fields(1).AsCurrency(), 2));
        pnlPosicao->setText(TextoPosicaoPedido(q.Fields(2).AsString().trimmed()));
    }
}

// The document is checked before numero_ and confirmado_ are set, so an exception from that check
// leaves the dialog unconfirmed. The result is the chosen number, or -1 for a new document.
void TFormCompraGestor_ExportarPedido::ProcessarRelat()
{
    if (rbtExistente->isChecked()) {
        VerificaEdits({edtNumero}, {QStringLiteral("Número")});
        const int n = edtNumero->text().toInt();
        ChecaDocumentoExportacao(destino_, n);
        numero_ = n;
    } else {
        numero_ = -1;
    }
    confirmado_ = true;
    accept();
}

// --- the manager ------------------------------------------------------------------

TFormCompraGestor::TFormCompraGestor(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormCompraGestor"));
    setWindowTitle(QStringLiteral("Módulo de Apoio"));
    SetAutoAjuste(true);
    auto *lay = new QVBoxLayout(this);

    lay->addWidget(NovoRotulo(this, "lblTitulo", QStringLiteral("Gestão de Compras")));
    pnlCab = NovoControle<QWidget>(this, "pnlCab");
    auto *g = new QGridLayout(pnlCab);
    g->setContentsMargins(0, 0, 0, 0);
    edtDtInicial = NovoControle<TEditDate>(pnlCab, "edtDtInicial");
    edtDtFinal = NovoControle<TEditDate>(pnlCab, "edtDtFinal");
    edtDtLimite = NovoControle<TEditDate>(pnlCab, "edtDtLimite");
    for (TEditDate *d : {edtDtInicial, edtDtFinal, edtDtLimite}) d->setMaximumWidth(100);
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(edtDtInicial);
    periodo->addWidget(new QLabel(QStringLiteral("a"), pnlCab));
    periodo->addWidget(edtDtFinal);
    auto *ajudaPeriodo = NovoBotaoProtegido(pnlCab, "btnAjudaPeriodo", QStringLiteral("?"), [] {
        Alo(QStringLiteral("Através deste período será efetivado um cálculo da média diária de venda, que permitirá a sugestão "
                           "de itens a serem adquiridos."));
    });
    ajudaPeriodo->setMaximumWidth(24);
    periodo->addWidget(ajudaPeriodo);
    lblDias = NovoRotulo(pnlCab, "lblDias");
    periodo->addWidget(lblDias);
    periodo->addStretch();
    g->addWidget(new QLabel(QStringLiteral("Período Inicial/Final:"), pnlCab), 0, 0);
    g->addLayout(periodo, 0, 1);
    auto *limite = new QHBoxLayout;
    limite->addWidget(edtDtLimite);
    QPushButton *ajudaLimite = NovoBotaoProtegido(pnlCab, "btnAjudaLimite", QStringLiteral("?"), [] {
        Alo(QStringLiteral("Informe neste campo a data em que o cálculo de reposição terá de se basear para permanência do "
                           "estoque."));
    });
    ajudaLimite->setMaximumWidth(24);
    limite->addWidget(ajudaLimite);
    lblDiasLimite = NovoRotulo(pnlCab, "lblDiasLimite");
    limite->addWidget(lblDiasLimite);
    limite->addStretch();
    g->addWidget(new QLabel(QStringLiteral("Data Limite do Estoque:"), pnlCab), 1, 0);
    g->addLayout(limite, 1, 1);
    // The positions of these five entries are fixed: filtro() maps them by number and FormShow
    // picks 0, 3 or 4. Optional filters are appended after them in FormShow.
    boxFiltro = NovaLista(pnlCab, "boxFiltro",
                          {QStringLiteral("Nenhum"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo"), QStringLiteral("Código Item"),
                           QStringLiteral("Descrição")});
    auto *filtroLinha = new QHBoxLayout;
    filtroLinha->addWidget(boxFiltro);
    lblCodigo = NovoRotulo(pnlCab, "lblCodigo");
    boxFiltro->setMinimumWidth(140);
    edtCodigo = NovoEdit(pnlCab, "edtCodigo", 8);
    edtCodigo->setMaximumWidth(160);
    pnlNome = NovoPainel(pnlCab, "pnlNome", 260);
    edtDescricao = NovoEdit(pnlCab, "edtDescricao", 40);
    edtDescricao->setMinimumWidth(260);
    filtroLinha->addWidget(lblCodigo);
    filtroLinha->addWidget(edtCodigo);
    filtroLinha->addWidget(pnlNome);
    filtroLinha->addWidget(edtDescricao);
    btnPesquisar = NovoBotaoProtegido(pnlCab, "btnPesquisar", QStringLiteral("Pesquisar"), [this] { btnPesquisarClick(); });
    filtroLinha->addWidget(btnPesquisar);
    filtroLinha->addStretch();
    g->addWidget(new QLabel(QStringLiteral("Opções de Filtro:"), pnlCab), 2, 0);
    g->addLayout(filtroLinha, 2, 1);
    lay->addWidget(pnlCab);

    pgcResultado = NovoControle<QTabWidget>(this, "pgcResultado");
    // Names, layout ids and kCaptions follow the tab order, so index a means the same list in
    // grids_, listas_, layouts_, sql_, params_ and ordem_.
    const char *nomesGrade[] = {"gridSugestao", "gridEstocados", "gridNaoApurados"};
    const char *ids[] = {"GECO_1", "GECO_2", "GECO_3"};
    for (int a = 0; a < 3; ++a) {
        listas_[a] = new TQuery;
        grids_[a] = NovoControle<TDbGrid>(this, nomesGrade[a]);
        grids_[a]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        pgcResultado->addTab(grids_[a], kCaptions[a]);
        layouts_[a].SetId(QString::fromLatin1(ids[a]));
        layouts_[a].SetGrid(grids_[a]);
        TDbGrid *grid = grids_[a];
        // Saves the layout when the user moves or resizes a column. Attaching a query or loading a
        // layout can send the same signals and would overwrite the saved layout, so aplicando_
        // blocks those, and Active() blocks the ones that come with no result open.
        auto salva = [this, a] {
            if (!aplicando_ && listas_[a]->Active()) ExecutaProtegido([this, a] { layouts_[a].Salvar(); });
        };
        connect(grid->horizontalHeader(), &QHeaderView::sectionMoved, this, salva);
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, salva);
        // The grid reports a position among the visible columns, so it is translated to a field
        // name. An out-of-range position gives an empty name from value(), which gridTitleClick
        // ignores.
        connect(grid, &TDbGrid::tituloClicado, this, [this, a](int coluna) {
            ExecutaProtegido([this, a, coluna] { gridTitleClick(a, Grid(a)->CamposVisiveis().value(coluna), false); });
        });
        connect(grid, &TDbGrid::tituloCtrlClicado, this, [this, a](int coluna) {
            ExecutaProtegido([this, a, coluna] { gridTitleClick(a, Grid(a)->CamposVisiveis().value(coluna), true); });
        });
        // The third list gets neither the colours nor the double-click, which is why the legend is
        // hidden on its tab.
        if (a != abaNaoApurados) {
            // Red wins over blue, since the order test comes first. With QUANTM 10, ESTOQUE 10 and
            // PEDIDO 0 the cell is blue; with PEDIDO 5 it is red. With QUANTM 0 and no order the
            // default colour stays. Values come from the row being painted, not from the current
            // record, and a field the query lacks counts as zero.
            grid->SetCorCelula([](const TDataSet &ds, int linha, const TField &) -> QColor {
                const auto valor = [&](const char *campo) {
                    const TField *f = ds.FindField(QString::fromLatin1(campo));
                    return f ? Currency::fromVariant(ds.Bruto(linha, f->Index())) : Currency();
                };
                if (valor("PEDIDO") > Currency()) return QColor(Qt::red);
                const Currency m = valor("QUANTM");
                if (m > Currency() && valor("ESTOQUE") <= m) return QColor(Qt::blue);
                return QColor();
            });
            connect(grid, &QAbstractItemView::doubleClicked, this, [this, a](const QModelIndex &i) {
                ExecutaProtegido([this, a, i] { gridDblClick(a, Grid(a)->CamposVisiveis().value(i.column())); });
            });
        }
    }
    auto *paginaLista = new QWidget(this);
    auto *ll = new QVBoxLayout(paginaLista);
    auto *barraLista = new QHBoxLayout;
    barraLista->addWidget(NovoBotaoProtegido(paginaLista, "btnSalvarLista", QStringLiteral("Salvar"), [this] { btnSalvarListaClick(); }));
    barraLista->addWidget(NovoBotaoProtegido(paginaLista, "btnAbrirLista", QStringLiteral("Abrir"), [this] { btnAbrirListaClick(); }));
    barraLista->addWidget(NovoBotaoProtegido(paginaLista, "btnExcluirLinha", QStringLiteral("Excluir Linha"), [this] { btnExcluirLinhaClick(); }));
    barraLista->addWidget(NovoBotaoProtegido(paginaLista, "btnEditarLinha", QStringLiteral("Editar Linha"), [this] { btnEditarLinhaClick(); }));
    barraLista->addWidget(NovoBotaoProtegido(paginaLista, "btnLimparLista", QStringLiteral("Limpar Lista"), [this] { btnLimparListaClick(); }));
    barraLista->addWidget(NovoBotaoProtegido(paginaLista, "btnExportarCotacao", QStringLiteral("Exportar para Cotação"),
                                [this] { SelectDestino(DestinoExportacao::Cotacao); }));
    barraLista->addWidget(NovoBotaoProtegido(paginaLista, "btnExportarPedido", QStringLiteral("Exportar para Pedido"),
                                [this] { SelectDestino(DestinoExportacao::Pedido); }));
    barraLista->addStretch();
    ll->addLayout(barraLista);
    gradeLista = NovoControle<tGrade>(paginaLista, "gradeLista");
    gradeLista->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Quantidade"),
                            QStringLiteral("Unitário"), QStringLiteral("Subtotal"), QStringLiteral("Peso Liquido"),
                            QStringLiteral("ST Peso Liq."), QStringLiteral("Peso Bruto"), QStringLiteral("ST P.Bruto")});
    gradeLista->SetLarguras({60, 320, 90, 90, 90, 90, 90, 90, 90});
    gradeLista->ExpandirColuna(lDescricao);
    gradeLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ll->addWidget(gradeLista, 1);
    lblTotalLista = NovoRotulo(paginaLista, "lblTotalLista", QStringLiteral("--"));
    ll->addWidget(lblTotalLista);
    // Added after the three grids so that its index is abaLista, the value the methods compare the
    // current tab with.
    pgcResultado->addTab(paginaLista, kCaptions[abaLista]);
    lay->addWidget(pgcResultado, 1);
    lblLegenda = NovoRotulo(this, "lblLegenda",
                            QStringLiteral("Legenda: <span style=\"color:red\">Itens em Pedido</span> "
                                           "<span style=\"color:blue\">Quant. Mínima Atingida</span>"));
    lay->addWidget(lblLegenda);
    connect(pgcResultado, &QTabWidget::currentChanged, this, [this](int aba) { lblLegenda->setVisible(aba != abaNaoApurados); });

    auto *barra = new QHBoxLayout;
    barra->addWidget(NovoBotaoProtegido(this, "btnF2", QStringLiteral("F2.Filtro"), [this] { btnF2Click(); }));
    barra->addWidget(NovoBotaoProtegido(this, "btnF4", QStringLiteral("F4.Editar"), [this] { btnF4Click(); }));
    barra->addWidget(NovoBotaoProtegido(this, "btnF5", QStringLiteral("F5.Histórico Custo"), [this] { btnF5Click(); }));
    barra->addWidget(NovoBotaoProtegido(this, "btnF6", QStringLiteral("F6.Estatística"), [this] { btnF6Click(); }));
    barra->addWidget(NovoBotaoProtegido(this, "btnHistMov", QStringLiteral("Histórico Mov."), [this] { btnHistMovClick(); }));
    barra->addWidget(NovoBotaoProtegido(this, "btnF11", QStringLiteral("F11.Lista"), [this] { btnF11Click(); }));
    barra->addWidget(NovoBotaoProtegido(this, "btnListarTodos", QStringLiteral("Listar Todos"), [this] { btnListarTodosClick(); }));
    barra->addWidget(NovoBotaoProtegido(this, "btnPrint", QStringLiteral("Imprimir"), [this] { btnPrintClick(); }));
    // FormShow finds this button and btnSaldo by object name, so a renaming has to be done in both
    // places.
    barra->addWidget(NovoBotaoProtegido(this, "btnCtrlL", QStringLiteral("Ctrl+L.Filial"), [this] { btnCtrlLClick(); }));
    barra->addWidget(NovoBotaoProtegido(this, "btnSaldo", QStringLiteral("Saldo"), [this] { btnSaldoClick(); }));
    barra->addStretch();
    barra->addWidget(NovoBotaoProtegido(this, "btnFechar", QStringLiteral("Fechar"), [this] { btnFecharClick(); }));
    lay->addLayout(barra);

    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { ExecutaProtegido([this] { boxFiltroChange(); }); });
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
    resize(1100, 640);
}

TFormCompraGestor::~TFormCompraGestor()
{
    // The form owns the queries, while the grids are child widgets destroyed after this body. Each
    // grid is detached first, or it would be left pointing at a deleted query.
    for (int a = 0; a < 3; ++a) {
        grids_[a]->SetDataSet(nullptr);
        delete listas_[a];
    }
}

void TFormCompraGestor::FormShow()
{
    TFormPadrao::FormShow();
    const int usuario = SessaoAtual().codUsuario;
    for (tPosicaoCamposGrid &l : layouts_) l.SetCodUser(usuario);
    // The optional filters go after the five fixed ones and their positions are remembered: with
    // both on, Fornecedor is 5 and Fabricante 6; with Fabricante alone it is 5. The test for a
    // negative index stops a second FormShow from adding them again.
    if (tConfig::Est_InfoFornecItem() && indiceFornec_ < 0) {
        boxFiltro->addItem(QStringLiteral("Fornecedor"));
        indiceFornec_ = boxFiltro->count() - 1;
    }
    if (tConfig::Est_InfoFabricItem() && indiceFabric_ < 0) {
        boxFiltro->addItem(QStringLiteral("Fabricante"));
        indiceFabric_ = boxFiltro->count() - 1;
    }
    Controle(QStringLiteral("btnCtrlL"))->setVisible(SessaoAtual().variasFiliais);
    Controle(QStringLiteral("btnSaldo"))
        ->setVisible(tConfig::EST_LOTE() || tConfig::EST_QUANTLOC() || tConfig::Est_GradeCor() || SessaoAtual().variasFiliais);
    // Starting values: the last 60 days up to today, and stock to last until 30 days ahead. They
    // pass the date checks of btnPesquisarClick as they are.
    const QDate hoje = QDate::currentDate();
    edtDtInicial->SetData(hoje.addDays(-60));
    edtDtFinal->SetData(hoje);
    edtDtLimite->SetData(hoje.addDays(30));
    const bool descricao = localizar_ > 0 && !descricaoInicial_.trimmed().isEmpty();
    boxFiltro->setCurrentIndex(descricao ? 4 : localizar_ > 0 ? 3 : 0);
    // Called by hand because setCurrentIndex sends no signal when the index does not change. It
    // clears the filter fields, so the description has to be set after it.
    boxFiltroChange();
    if (descricao) edtDescricao->setText(descricaoInicial_.trimmed());
    AtuCaptionMultiAnalise();
    voltaParametros();
}

// While results are shown, closing the window only steps back to the parameters and a second close
// is needed to leave. Esc and the Fechar button step back first too.
bool TFormCompraGestor::FormCloseQuery()
{
    if (!emResultado_) return true;
    voltaParametros();
    return false;
}

bool TFormCompraGestor::FormKeyDown(int tecla, Qt::KeyboardModifiers modificadores)
{
    if (tecla == Qt::Key_Escape && modificadores == Qt::NoModifier && emResultado_) {
        ExecutaProtegido([this] { voltaParametros(); });
        return true;
    }
    return TFormPadrao::FormKeyDown(tecla, modificadores);
}

void TFormCompraGestor::btnFecharClick()
{
    if (emResultado_) voltaParametros();
    else close();
}

// Returns to the parameter state; a new search also passes through here before computing. The
// grids let go of the queries before these are closed, and sort orders and quick filter are
// dropped. lista_ is left alone, so products can be gathered over several searches.
void TFormCompraGestor::voltaParametros()
{
    for (int a = 0; a < 3; ++a) {
        grids_[a]->SetDataSet(nullptr);
        listas_[a]->Close();
        ordem_[a].clear();
    }
    filtroRapido_.clear();
    filtrado_ = false;
    emResultado_ = false;
    pnlCab->setEnabled(true);
    atuCaptions();
    edtDtInicial->setFocus();
}

// The optional entries are compared first because their positions depend on the configuration; the
// fixed ones then follow by number, with position 0 meaning no filter.
FiltroGestor TFormCompraGestor::filtro() const
{
    const int i = boxFiltro->currentIndex();
    if (i == indiceFornec_) return FiltroGestor::Fornecedor;
    if (i == indiceFabric_) return FiltroGestor::Fabricante;
    switch (i) {
    case 1: return FiltroGestor::Grupo;
    case 2: return FiltroGestor::Subgrupo;
    case 3: return FiltroGestor::Produto;
    case 4: return FiltroGestor::Descricao;
    default: return FiltroGestor::Nenhum;
    }
}

// Clears the filter fields so that a code typed for one kind is not taken for another, then shows
// just those the kind needs. btnPesquisarClick relies on this visibility to know which fields to
// require and read.
void TFormCompraGestor::boxFiltroChange()
{
    edtCodigo->clear();
    pnlNome->clear();
    edtDescricao->clear();
    const FiltroGestor f = filtro();
    lblCodigo->setText(boxFiltro->currentText() + u':');
    lblCodigo->setVisible(f != FiltroGestor::Nenhum);
    edtDescricao->setVisible(f == FiltroGestor::Descricao);
    const bool codigo = f != FiltroGestor::Nenhum && f != FiltroGestor::Descricao;
    edtCodigo->setVisible(codigo);
    pnlNome->setVisible(codigo);
    // A product can be searched by a text longer than its code; edtCodigoExit then swaps it for
    // the code found.
    edtCodigo->setMaxLength(f == FiltroGestor::Produto ? 30 : 8);
}

// Resolves the typed text when the field is left. A product goes through est_PesquisaItem and is
// then read from CheckCadEstoque(); a failed search empties the field, so no unresolved text
// remains. The other kinds use the browser of their model, with suppliers and manufacturers
// sharing tPessoa.
void TFormCompraGestor::edtCodigoExit()
{
    const QString texto = edtCodigo->text().trimmed();
    pnlNome->clear();
    if (texto.isEmpty()) return;
    const FiltroGestor f = filtro();
    if (f == FiltroGestor::Produto) {
        if (!est_PesquisaItem(texto, true) || CheckCadEstoque().codigo <= 0) {
            edtCodigo->clear();
            return;
        }
        edtCodigo->setText(QString::number(CheckCadEstoque().codigo));
        pnlNome->setText(CheckCadEstoque().nome);
        return;
    }
    const char *modelo = f == FiltroGestor::Grupo ? "tGrupo" : f == FiltroGestor::Subgrupo ? "tSubgrupo" : "tPessoa";
    TTabela *m = Dados().Modelo(QString::fromLatin1(modelo));
    if (!m) return;
    // The restriction has to stay alive until SQL_Browser returns, which is why it is held outside
    // the ifs. It limits the people offered to codes that some product names as supplier or
    // manufacturer.
    std::unique_ptr<RestricaoConsulta> r;
    if (f == FiltroGestor::Fornecedor)
        r = std::make_unique<RestricaoConsulta>(QStringLiteral(" WHERE ( cliente.codigo IN ( SELECT fornec FROM estoque ) ) "));
    else if (f == FiltroGestor::Fabricante)
        r = std::make_unique<RestricaoConsulta>(QStringLiteral(" WHERE ( cliente.codigo IN ( SELECT fabric FROM estoque ) ) "));
    SQL_Browser(*m, texto, QStringLiteral("CODIGO;NOME"), {edtCodigo, pnlNome});
}

// Checks the input, asks for confirmation, hands the parameters to gestor_ and opens the three
// lists. The checks and the question come before anything is computed, so a refusal leaves the
// user at the parameters.
void TFormCompraGestor::btnPesquisarClick()
{
    ConfirmaControleAtivo();
    QList<QWidget *> campos{edtDtInicial, edtDtFinal, edtDtLimite};
    QStringList rotulos{QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Data Limite")};
    if (edtCodigo->isVisible()) {
        campos << edtCodigo;
        rotulos << boxFiltro->currentText();
    }
    if (edtDescricao->isVisible()) {
        campos << edtDescricao;
        rotulos << boxFiltro->currentText();
    }
    VerificaEdits(campos, rotulos);
    ParametrosGestor p;
    p.inicio = edtDtInicial->Data();
    p.fim = edtDtFinal->Data();
    p.limite = edtDtLimite->Data();
    if (!p.inicio.isValid() || !p.fim.isValid() || !p.limite.isValid()) Aviso(QStringLiteral("Data inválida."));
    const QDate hoje = QDate::currentDate();
    // The period counts the distance between its dates, while the limit also counts today, so the
    // starting values show 60 dia(s) and 31 dia(s). Both labels are set before the order of the
    // dates is checked and can show a negative number beside the warning.
    lblDias->setText(QString::number(p.inicio.daysTo(p.fim)) + QStringLiteral(" dia(s)"));
    lblDiasLimite->setText(QString::number(hoje.daysTo(p.limite) + 1) + QStringLiteral(" dia(s)"));
    if (p.inicio > p.fim) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    if (hoje >= p.limite) Aviso(QStringLiteral("Data Limite não pode ser menor ou igual a data atual."));
    if (p.fim > hoje) Aviso(QStringLiteral("Data final não pode ser maior que data atual."));
    if (!pergunta(QStringLiteral("Dados OK?"))) return;
    p.filtro = filtro();
    // A filter field not in use gives 0 or an empty text; toLongLong also gives 0 for text that is
    // not a number.
    p.codigo = edtCodigo->isVisible() ? edtCodigo->text().trimmed().toLongLong() : 0;
    p.descricao = edtDescricao->isVisible() ? edtDescricao->text().trimmed() : QString();
    p.filialAtual = FiltraFilialAtual();
    p.codfil = SessaoAtual().codFilial;
    p.hoje = hoje;
    codigoFiltro_ = p.codigo;
    nomeFiltro_ = pnlNome->text();
    voltaParametros();
    gestor_.Consulta(p);
    abreListas();
    // Set once the lists are open, so a search that ends in an exception leaves the window in the
    // parameter state.
    emResultado_ = true;
    pnlCab->setEnabled(false);
    pgcResultado->setCurrentIndex(abaSugestao);
    grids_[abaSugestao]->setFocus();
    // The product the window was opened for is sought in tab order, and the first list holding it
    // is shown. When none does, the results stay open and only the warning appears.
    if (localizar_ > 0) {
        const int codigo = localizar_;
        for (int a = 0; a < 3; ++a)
            if (listas_[a]->Locate(QStringLiteral("CODIGO"), codigo)) {
                pgcResultado->setCurrentIndex(a);
                grids_[a]->Recarrega();
                return;
            }
        Aviso(QStringLiteral("Registro de código ") + QString::number(codigo) + QStringLiteral(" não encontrado."));
    }
}

void TFormCompraGestor::abreListas()
{
    const ConsultaGestor c[3] = {gestor_.ListaSugestao(), gestor_.ListaEstocados(), gestor_.ListaNaoApurados()};
    const QString passos[3] = {QStringLiteral("Aguarde, disponibilizando a informação..."),
                               QStringLiteral("Disponibilizando os Itens Estocados..."),
                               QStringLiteral("Disponibilizando itens não apurados...")};
    MsgStatusEscopo limpa;
    for (int a = 0; a < 3; ++a) {
        MsgStatus(passos[a]);
        sql_[a] = c[a].sql;
        params_[a] = c[a].params;
        ordem_[a].clear();
        abreLista(a);
    }
    atuCaptions();
}

// Opens or reopens one list. A chosen order replaces the final ORDER BY, sought from the end
// because the outer one comes last in the text; without any, the order is simply appended. sql_
// itself is not changed, so each sort starts from the same text.
void TFormCompraGestor::abreLista(int aba, const QString &ordem)
{
    TQuery &q = *listas_[aba];
    QString sql = sql_[aba];
    if (!ordem.isEmpty()) {
        const int i = sql.lastIndexOf(QLatin1String(" ORDER BY "));
        if (i >= 0) sql = sql.left(i);
        sql += ordem;
    }
    // The grid lets go before the query closes, and gets it back only after configuraCampos has
    // set labels, formats and visibility.
    grids_[aba]->SetDataSet(nullptr);
    q.Close();
    SQL_Consulta(sql, params_[aba], &q, 600);
    configuraCampos(aba);
    aplicando_ = true;
    grids_[aba]->SetDataSet(&q);
    aplicaLayout(aba);
    aplicando_ = false;
    // Hidden rows belong to the grid, not to the query, so a reopened list has to be filtered
    // again.
    if (filtrado_) aplicaFiltroRapido();
}

// Later steps override earlier ones: first the product model's field settings, then kColunas, then
// the special cases. Fields are looked up one by one and skipped when missing, since the three
// queries need not return the same columns.
void TFormCompraGestor::configuraCampos(int aba)
{
    TQuery &q = *listas_[aba];
    if (TTabela *m = Dados().Modelo(QStringLiteral("tEstoque"))) SQL_CopiaCampos(*m, q);
    for (const Coluna &c : kColunas) {
        if (!daLista(c, aba)) continue;
        if (TField *f = q.FindField(QString::fromLatin1(c.campo))) {
            f->SetDisplayLabel(QString::fromUtf8(c.titulo));
            if (c.formato) f->SetDisplayFormat(*c.formato);
            f->SetVisible(true);
        }
    }
    const struct
    {
        const char *campo, *titulo;
        int largura;
    } basicos[] = {{"CODIGO", "Código", 7}, {"NOME", "Descrição", 40}, {"UN", "Un.", 4}, {"ULTVENDA", "Preço Últ.Venda", 0}};
    for (const auto &b : basicos)
        if (TField *f = q.FindField(QString::fromLatin1(b.campo))) {
            f->SetDisplayLabel(QString::fromUtf8(b.titulo));
            if (b.largura > 0) f->SetDisplayWidth(b.largura);
        }
    if (TField *f = q.FindField(QStringLiteral("ULTVENDA"))) f->SetDisplayFormat(kDinheiro);
    // In this list VENDA and CUSTO are labelled as plain price and cost, while the suggestion list
    // uses VENDA for the quantity sold and CUSTO for the approximate cost. btnF11Click also takes
    // the unit cost from CUSTO here.
    if (aba == abaNaoApurados) {
        if (TField *f = q.FindField(QStringLiteral("VENDA"))) f->SetDisplayLabel(QStringLiteral("Venda"));
        if (TField *f = q.FindField(QStringLiteral("CUSTO"))) f->SetDisplayLabel(QStringLiteral("Custo"));
    }
    // The field takes over the settings of the product's custo field. That replaces what kColunas
    // had set, so the label is set again afterwards; VENDAU below gets the same treatment from
    // venda.
    if (TField *f = q.FindField(QStringLiteral("CUSTOU"))) {
        if (TTabela *m = Dados().Modelo(QStringLiteral("tEstoque")); m && m->TemPropriedades(QStringLiteral("custo")))
            f->Propriedades() = m->Propriedades(QStringLiteral("custo"));
        f->SetDisplayLabel(QStringLiteral("Custo"));
    }
    if (TField *f = q.FindField(QStringLiteral("VENDAU"))) {
        if (TTabela *m = Dados().Modelo(QStringLiteral("tEstoque")); m && m->TemPropriedades(QStringLiteral("venda")))
            f->Propriedades() = m->Propriedades(QStringLiteral("venda"));
        f->SetDisplayLabel(QStringLiteral("Venda"));
    }
    if (TField *f = q.FindField(QStringLiteral("LUCRO"))) {
        f->SetDisplayLabel(QStringLiteral("Lucro Atual"));
        f->SetDisplayFormat(QStringLiteral("##0.00%"));
        f->SetVisible(true);
    }
    const struct
    {
        const char *campo, *titulo;
    } ocultos[] = {{"CODBAR", "Cód. Barras"},        {"CODFORNEC", "Cód.Fornecedor"}, {"CODFABRIC", "Cód.Fabricante"},
                   {"FORNECEDOR", "Fornecedor"},     {"FABRICANTE", "Fabricante"}};
    // These fields start hidden but stay in the query with a label: CODBAR, for one, is read by
    // the quick filter whether or not it is shown.
    for (const auto &o : ocultos)
        if (TField *f = q.FindField(QString::fromLatin1(o.campo))) {
            f->SetDisplayLabel(QString::fromUtf8(o.titulo));
            f->SetVisible(false);
        }
    // Has to run after the kColunas pass, which made QUANTMAX visible for this list. A hidden
    // QUANTM can still be read by the colour test.
    if (aba == abaEstocados)
        for (const char *c : {"QUANTM", "QUANTMAX"})
            if (TField *f = q.FindField(QString::fromLatin1(c))) f->SetVisible(false);
    if (aba != abaEstocados)
        if (TField *f = q.FindField(QStringLiteral("CODAUX3"))) {
            const QString rotulo = LeConfig(QStringLiteral("EstDescCodAux3")).trimmed();
            if (!rotulo.isEmpty()) f->SetDisplayLabel(rotulo);
        }
}

// Loads the saved columns with saving blocked. The earlier value is put back, and not simply
// false, because abreLista calls this inside its own blocked stretch, while btnF4Click calls it
// alone.
void TFormCompraGestor::aplicaLayout(int aba)
{
    const bool antes = aplicando_;
    aplicando_ = true;
    layouts_[aba].Carregar();
    aplicando_ = antes;
}

// Puts the row count in the tab titles, for instance "Sugestão de Compra (12)"; a closed or empty
// list shows the bare title. tituloImpressao prints the tab's text, so changes here reach the
// printed heading.
void TFormCompraGestor::atuCaptions()
{
    for (int a = 0; a < 3; ++a) {
        const int n = listas_[a]->Active() ? LinhasVisiveis(a) : 0;
        pgcResultado->setTabText(a, n > 0 ? kCaptions[a] + QStringLiteral(" (%1)").arg(n) : kCaptions[a]);
    }
    pgcResultado->setTabText(abaLista, lista_.isEmpty() ? kCaptions[abaLista] : QStringLiteral("Lista (%1)").arg(lista_.size()));
}

// Counts what the user sees. With a quick filter the grid rows have to be counted, because
// filtering hides rows and leaves the query's record count unchanged.
int TFormCompraGestor::LinhasVisiveis(int aba) const
{
    const TQuery &q = *listas_[aba];
    if (!q.Active()) return 0;
    if (!filtrado_) return q.RecordCount();
    int n = 0;
    for (int r = 0; r < grids_[aba]->Modelo()->rowCount(); ++r)
        if (!grids_[aba]->isRowHidden(r)) ++n;
    return n;
}

// Filters the three lists at once without going back to the database, hiding the rows
// PassaFiltroRapido rejects by name, code or bar code. A column the list lacks is passed as empty
// or 0.
void TFormCompraGestor::aplicaFiltroRapido()
{
    for (int a = 0; a < 3; ++a) {
        TQuery &q = *listas_[a];
        TDbGrid *g = grids_[a];
        if (!q.Active()) continue;
        const TField *nome = q.FindField(QStringLiteral("NOME"));
        const TField *codigo = q.FindField(QStringLiteral("CODIGO"));
        const TField *codbar = q.FindField(QStringLiteral("CODBAR"));
        for (int r = 0; r < g->Modelo()->rowCount(); ++r) {
            // Grid rows and data set rows can differ, so values are read at the mapped row and the
            // hiding is done at the grid row.
            const int d = g->Modelo()->LinhaDoDataSet(r);
            const bool passa = PassaFiltroRapido(filtroRapido_, nome ? q.Bruto(d, nome->Index()).toString() : QString(),
                                                 codigo ? q.Bruto(d, codigo->Index()).toLongLong() : 0,
                                                 codbar ? q.Bruto(d, codbar->Index()).toString() : QString());
            g->setRowHidden(r, !passa);
        }
    }
    atuCaptions();
}

// The text stays in force, also for reopened lists, until voltaParametros() clears it. It is
// edited in a local copy, so cancelling keeps the filter that was there.
void TFormCompraGestor::btnF2Click()
{
    if (!emResultado_) Aviso(QStringLiteral("Consulta não efetuada para aplicação de filtro."));
    QString texto = filtroRapido_;
    if (!InputQuery(QStringLiteral("Pesquisar"), QStringLiteral("Pesquisar por:"), texto)) Aviso(QStringLiteral("Pesquisa abortada."));
    filtroRapido_ = texto;
    filtrado_ = true;
    aplicaFiltroRapido();
}

int TFormCompraGestor::abaAtual() const { return pgcResultado->currentIndex(); }

// Gives the product the buttons act on, from the current record of the current tab's query. The
// working list is refused first, because its tab index lies past the end of listas_. A list whose
// rows are all hidden by the quick filter counts as empty. histMov changes just the wording of the
// warning.
int TFormCompraGestor::produtoSelecionado(bool histMov)
{
    const int a = abaAtual();
    if (a == abaLista) Aviso(QStringLiteral("Função indisponível no momento."));
    TQuery &q = *listas_[a];
    if (!q.Active() || q.IsEmpty() || LinhasVisiveis(a) == 0)
        Aviso(histMov ? QStringLiteral("Registro não encontrado!") : QStringLiteral("Registro não selecionado ou inválido."));
    return q.FieldByName(QStringLiteral("CODIGO")).AsInteger();
}

void TFormCompraGestor::btnF4Click()
{
    const int codigo = produtoSelecionado();
    const int a = abaAtual();
    AbrirForm<TFormRegEstoque>(codigo, true);
    // Taken before reopening: if the edited product has left the list, the cursor goes back to
    // this row number.
    const int linha = listas_[a]->RecNo();
    abreLista(a, ordem_[a]);
    if (!listas_[a]->Locate(QStringLiteral("CODIGO"), codigo)) listas_[a]->SetRecNo(linha);
    grids_[a]->Recarrega();
    for (int o = 0; o < 3; ++o)
        if (listas_[o]->Active()) aplicaLayout(o);
}

void TFormCompraGestor::btnF5Click()
{
    const int codigo = produtoSelecionado();
    // Declared outside the guarded block, so the window is destroyed only when the method returns;
    // btnHistMovClick does the same.
    std::unique_ptr<TFormCompraHistoricoCusto> f;
    ExecutaProtegido([&] {
        f = std::make_unique<TFormCompraHistoricoCusto>(this);
        f->SetProduto(codigo, QDate(), false);
        Dialogos::Executa(*f);
    });
}

void TFormCompraGestor::btnF6Click() { AbrirForm<TFormEstEstatist>(produtoSelecionado()); }

void TFormCompraGestor::btnHistMovClick()
{
    const int codigo = produtoSelecionado(true);
    std::unique_ptr<TFormEstHistorico> f;
    ExecutaProtegido([&] {
        f = std::make_unique<TFormEstHistorico>(this);
        TFormEstHistorico::Vinculo v;
        v.codigo = codigo;
        v.filial = SessaoAtual().codFilial;
        v.periodoInformado = true;
        f->SetVinculo(v);
        // The period comes from the last search and not from the date fields, so it is the one the
        // lists were computed for.
        f->edtDt1->SetData(gestor_.parametros().inicio);
        f->edtDt2->SetData(gestor_.parametros().fim);
        Dialogos::Executa(*f);
    });
}

void TFormCompraGestor::btnSaldoClick() { est_MostraSaldoItem(produtoSelecionado()); }

// An open result may no longer fit the branches chosen, so it is thrown away and made again. That
// goes through btnPesquisarClick with its checks and its question; answering no leaves the user at
// the parameters.
void TFormCompraGestor::btnCtrlLClick()
{
    if (!SessaoAtual().variasFiliais) return;
    if (auto *prin = qobject_cast<TFormPrin *>(TFormPadrao::JanelaPrincipal())) prin->nUtlFilExecute();
    AtuCaptionMultiAnalise();
    if (emResultado_) {
        voltaParametros();
        btnPesquisarClick();
    }
}

// Opens the detail behind a quantity: the stock columns lead to the product's inventory, PEDIDO to
// its orders in position A or P, and a double-click on another column does nothing.
void TFormCompraGestor::gridDblClick(int aba, const QString &campo)
{
    TQuery &q = *listas_[aba];
    if (!q.Active() || q.IsEmpty()) return;
    const QString c = campo.toUpper();
    const int codigo = q.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    if (c == QLatin1String("QUANTL") || c == QLatin1String("QUANTD") || c == QLatin1String("ESTOQUE")) {
        est_MostraInventarioItem(codigo);
        return;
    }
    if (c != QLatin1String("PEDIDO")) return;
    TQuery p;
    // The quantity is in units: 5 packs with factor 12 show as 60. An order holding the product in
    // two lines appears twice, and the left join keeps orders whose supplier is missing from
    // cliente.
    SQL_Consulta(QStringLiteral("SELECT pd.codigo AS CODIGO, pd.emissao AS EMISSAO, i.quant * i.fator AS QUANT, %1 AS FORNECEDOR, "
                                "pd.entrega AS ENTREGA FROM pedido pd INNER JOIN ipedido i ON i.codigo = pd.codigo "
                                "LEFT JOIN cliente c ON c.codigo = pd.fornec "
                                "WHERE pd.posicao IN ('A', 'P') AND i.codprod = :p ORDER BY pd.emissao, pd.codigo")
                     .arg(Dialeto::concatena({Dialeto::comoTexto(QStringLiteral("pd.fornec")), QStringLiteral("'.'"),
                                              QStringLiteral("c.nome")})),
                 {P{QStringLiteral("p"), codigo}}, &p);
    if (p.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    if (TTabela *m = Dados().Modelo(QStringLiteral("tPedido"))) SQL_CopiaCampos(*m, p);
    p.FieldByName(QStringLiteral("QUANT")).SetDisplayFormat(kQuant);
    const QString titulo = QStringLiteral("Pedidos de Compra em ABERTO de \"") + QString::number(codigo) + u'.' +
                           q.FieldByName(QStringLiteral("NOME")).AsString().trimmed() + QStringLiteral("\" entre ") +
                           gestor_.parametros().inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
                           gestor_.parametros().fim.toString(QStringLiteral("dd/MM/yyyy"));
    SQL_Totaliza(titulo, p, QStringLiteral("QUANT;TOTAL"));
}

// A plain click opens the choice of fields; with Ctrl the list is sorted by the column. Both need
// the access right, except for user 1. Sorting runs the query again, while the choice of fields
// works on the open one.
void TFormCompraGestor::gridTitleClick(int aba, const QString &campo, bool ctrl)
{
    if (campo.isEmpty() || !listas_[aba]->Active()) return;
    if (SessaoAtual().codUsuario != 1 && !ChecaAcesso(QStringLiteral("nOutSelectFieldCon"))) return;
    if (ctrl) {
        QString ordem = QStringLiteral(" ORDER BY ") + campo;
        // Repeated clicks on one column alternate the direction: for NOME the order is " ORDER BY
        // NOME", then " ORDER BY NOME DESC ", then the first again. The trailing space is part of
        // what endsWith tests.
        if (ordem_[aba].startsWith(ordem) && !ordem_[aba].endsWith(QLatin1String(" DESC "))) ordem += QStringLiteral(" DESC ");
        ordem_[aba] = ordem;
        abreLista(aba, ordem);
        return;
    }
    if (!TFormConsultaDispFields::Executa(*listas_[aba])) return;
    // Reloading can send header signals, so saving is blocked and then done once, with the new
    // columns in place.
    aplicando_ = true;
    grids_[aba]->Recarrega();
    aplicando_ = false;
    layouts_[aba].Salvar();
    if (filtrado_) aplicaFiltroRapido();
}

// --- working list ---------------------------------------------------------------------

void TFormCompraGestor::EditaLista(const LinhaListaGestor &linha, bool mostrar)
{
    // The dialog also serves as the loader: with mostrar false it is not shown, but Carrega still
    // brings the weights and Linha() the rounding. linha may be an element of lista_ itself; the
    // dialog holds a copy, so that reference is not read once lista_ changes.
    TFormCompraGestor_EditarLista d(this);
    d.Carrega(linha);
    if (mostrar) {
        Dialogos::Executa(d);
        if (!d.Confirmado()) return;
    }
    IncluiNaLista(lista_, d.Linha());
    atuLista();
}

// Rebuilds the grid from lista_ and has to follow each change to it. Grid rows count from 1, and
// the selected one is kept while it exists: after deleting the last of 5 lines, row 5 is out of
// range and row 1 is selected. The ST columns are quantity times unit weight, so 2.5 x 1.250 gives
// 3.125.
void TFormCompraGestor::atuLista()
{
    const int atual = gradeLista->Row();
    gradeLista->Limpar();
    for (const LinhaListaGestor &l : lista_)
        gradeLista->Adicionar({QString::number(l.codigo), l.nome, textoQuant(l.quant), CurrToStr2(l.unitario, 2),
                               CurrToStr2(l.subtotal(), 2), CurrToStr2(l.pesol, 3), textoQuant((l.quant * l.pesol).rounded(3)),
                               CurrToStr2(l.pesob, 3), textoQuant((l.quant * l.pesob).rounded(3))});
    if (!lista_.isEmpty()) gradeLista->SetRow(atual >= 1 && atual <= lista_.size() ? atual : 1);
    lblTotalLista->setText(TotalLista(lista_));
    atuCaptions();
}

QString TFormCompraGestor::TotalListaTexto() const { return lblTotalLista->text(); }

// Offers the selected product for the working list. From the suggestion list the quantity is
// SUGESTAO when the cursor stands on that column and REPOSICAO otherwise, also when no cell is
// current. The other two lists propose no quantity. The weights are not set here, since Carrega
// reads them.
void TFormCompraGestor::btnF11Click()
{
    const int a = abaAtual();
    const int codigo = produtoSelecionado();
    TQuery &q = *listas_[a];
    LinhaListaGestor l;
    l.codigo = codigo;
    l.nome = q.FieldByName(QStringLiteral("NOME")).AsString();
    if (a == abaSugestao) {
        l.unitario = q.FieldByName(QStringLiteral("CUSTOU")).AsCurrency();
        const QString coluna = grids_[a]->CamposVisiveis().value(grids_[a]->currentIndex().column()).toUpper();
        l.quant = q.FieldByName(coluna == QLatin1String("SUGESTAO") ? QStringLiteral("SUGESTAO") : QStringLiteral("REPOSICAO"))
                      .AsCurrency();
    } else {
        l.unitario = q.FieldByName(a == abaEstocados ? QStringLiteral("CUSTOU") : QStringLiteral("CUSTO")).AsCurrency();
    }
    // the register's name, without the base-date mark of recent products
    TQuery n;
    if (SQL_Consulta(QStringLiteral("SELECT nome FROM estoque WHERE codigo = :c"), {P{QStringLiteral("c"), codigo}}, &n) > 0)
        l.nome = n.Fields(0).AsString().trimmed();
    EditaLista(l, true);
}

// Sends the suggestion list to the working list without the dialog. It walks the query and not the
// grid, so rows hidden by the quick filter go too. As Carrega is not involved, name and weights
// are read here for each product.
void TFormCompraGestor::btnListarTodosClick()
{
    if (abaAtual() != abaSugestao) Aviso(QStringLiteral("Função indisponível para essa lista."));
    TQuery &q = *listas_[abaSugestao];
    if (!q.Active() || q.IsEmpty()) Aviso(QStringLiteral("Registro não selecionado ou inválido."));
    if (!pergunta(QStringLiteral("Deseja enviar todos os itens para a Lista ? ::ATENÇÃO::  Os itens com unidade de medida UN "
                                 "terão as quantidade arredondadas.")))
        return;
    MsgStatusEscopo status;
    MsgStatus(QStringLiteral("Aguarde processando..."));
    const int codigo = q.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    TQuery n;
    for (q.First(); !q.Eof(); q.Next()) {
        LinhaListaGestor l;
        l.codigo = q.FieldByName(QStringLiteral("CODIGO")).AsInteger();
        // QuantidadeListarTodos receives the unit of measure because the rounding depends on it. A
        // result of zero or less leaves the product out of the list.
        l.quant = QuantidadeListarTodos(q.FieldByName(QStringLiteral("REPOSICAO")).AsCurrency(),
                                        q.FieldByName(QStringLiteral("UN")).AsString());
        if (l.quant <= Currency()) continue;
        l.unitario = q.FieldByName(QStringLiteral("CUSTOU")).AsCurrency();
        SQL_Consulta(QStringLiteral("SELECT nome, pesol, pesob FROM estoque WHERE codigo = :c"), {P{QStringLiteral("c"), l.codigo}}, &n);
        if (!n.IsEmpty()) {
            l.nome = n.Fields(0).AsString().trimmed();
            l.pesol = n.Fields(1).AsCurrency();
            l.pesob = n.Fields(2).AsCurrency();
        }
        IncluiNaLista(lista_, l);
    }
    q.Locate(QStringLiteral("CODIGO"), codigo);
    atuLista();
}

void TFormCompraGestor::btnEditarLinhaClick()
{
    if (lista_.isEmpty()) Aviso(QStringLiteral("Registro não selecionado ou inválido."));
    // Grid rows count from 1 and list positions from 0. The clamp keeps the index inside the list:
    // with 3 lines, row 0 gives index 0 and row 5 gives index 2.
    const int r = std::clamp(gradeLista->Row(), 1, int(lista_.size())) - 1;
    EditaLista(lista_[r], true);
}

void TFormCompraGestor::btnExcluirLinhaClick()
{
    if (lista_.isEmpty()) Aviso(QStringLiteral("Registro não selecionado ou inválido."));
    if (!pergunta(QStringLiteral("Confirma exclusão do item na lista?"))) return;
    const int r = std::clamp(gradeLista->Row(), 1, int(lista_.size())) - 1;
    lista_.removeAt(r);
    atuLista();
}

void TFormCompraGestor::btnLimparListaClick()
{
    if (!pergunta(QStringLiteral("Deseja limpar a lista?\nObs.: Todos os registros serão apagados."))) return;
    lista_.clear();
    atuLista();
}

void TFormCompraGestor::btnSalvarListaClick()
{
    if (lista_.isEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    const QString arquivo = Dialogos::SelecionaArquivoSalvar(kTituloLista, QStringLiteral("Arquivos texto (*.txt);;Todos (*)"));
    if (arquivo.isEmpty()) return;
    if (QFileInfo::exists(arquivo) && !pergunta(QStringLiteral("Há um arquivo com este nome.\nConfirma substituição?"))) return;
    {
        MsgStatusEscopo status;
        MsgStatus(QStringLiteral("Aguarde, salvando..."));
        GravaArquivoLista(arquivo, lista_);
    }
    Alo(QStringLiteral("Processo concluído."));
}

void TFormCompraGestor::btnAbrirListaClick()
{
    // Reading a file replaces lista_ as a whole, so a list in progress has to be cleared by the
    // user first.
    if (!lista_.isEmpty()) Aviso(QStringLiteral("Não é possível abrir arquivo com lista preenchida."));
    const QString arquivo = Dialogos::SelecionaArquivo(kTituloLista, QStringLiteral("Arquivos texto (*.txt);;Todos (*)"));
    if (arquivo.isEmpty()) return;
    MsgStatusEscopo status;
    MsgStatus(QStringLiteral("Aguarde, processando..."));
    lista_ = LeArquivoLista(arquivo);
    atuLista();
}

// Exports the working list: PreparaExportacaoGestor sets it against the items of the chosen
// document, then the quotation or order screen opens through its hook and gets the number. For a
// new document, -1, there are no existing items to compare.
void TFormCompraGestor::SelectDestino(DestinoExportacao destino)
{
    if (lista_.isEmpty()) Aviso(QStringLiteral("Item em lista não informado."));
    TFormCompraGestor_ExportarPedido d(destino, this);
    Dialogos::Executa(d);
    // closed without "Processar": a new document, as option 1
    const int numero = d.Confirmado() ? d.Numero() : -1;
    const bool cotacao = destino == DestinoExportacao::Cotacao;
    if (cotacao ? !telas().cotacao : !telas().pedido) Aviso(QStringLiteral("Função indisponível neste momento."));
    const QList<QPair<int, QString>> existentes = numero > 0 ? ItensDocumentoExportacao(destino, numero) : QList<QPair<int, QString>>();
    // Empties the shared list of pending items however the method is left, also by an exception.
    // This happens after the screen's hook returns, so the screen has to take the items before
    // that.
    struct Libera
    {
        ~Libera() { ListaItensPedidoTemp().clear(); }
    } libera;
    // Decides what to do with a repeated product. Only the second and third options alter the
    // outcome; the first, or whatever other value the choice returns, means Ignorar.
    PreparaExportacaoGestor(lista_, existentes, [](const LinhaListaGestor &l) {
        const int o = EscolheOpcao(QStringLiteral("Ocorrência de Item ") + QString::number(l.codigo) + u'.' + l.nome,
                                   {QStringLiteral("&1. Ignorar"), QStringLiteral("&2. Substituir"), QStringLiteral("&3. Adicionar")}, 0);
        return o == 1 ? OcorrenciaItem::Substituir : o == 2 ? OcorrenciaItem::Adicionar : OcorrenciaItem::Ignorar;
    });
    if (cotacao) {
        telas().cotacao(numero);
        return;
    }
    // A search by supplier or manufacturer passes its code on as the order's supplier; both kinds
    // of code come from cliente. With another filter, or once the results are closed, 0 is passed.
    const FiltroGestor f = gestor_.parametros().filtro;
    const int fornecedor = emResultado_ && (f == FiltroGestor::Fornecedor || f == FiltroGestor::Fabricante)
                               ? int(gestor_.parametros().codigo)
                               : 0;
    telas().pedido(numero, fornecedor);
}

// --- prints -------------------------------------------------------------------------

QString TFormCompraGestor::textoFiltro() const
{
    return TextoFiltroGestor(gestor_.parametros().filtro, boxFiltro->itemText(boxFiltro->currentIndex()), codigoFiltro_, nomeFiltro_,
                             gestor_.parametros().descricao);
}

// Uses the dates of the last search, so the heading fits the printed data even if the date fields
// were changed since. The second line carries the tab's title and the filter.
QString TFormCompraGestor::tituloImpressao(const QString &agrupamento) const
{
    const ParametrosGestor &p = gestor_.parametros();
    const QString formato = QStringLiteral("dd/MM/yyyy");
    return QStringLiteral("Gestor de Compras - Período: ") + p.inicio.toString(formato) + QStringLiteral(" a ") +
           p.fim.toString(formato) + agrupamento + QStringLiteral(" - Data Limite do Estoque: ") + p.limite.toString(formato) +
           u'\n' + pgcResultado->tabText(abaAtual()).trimmed() + QStringLiteral(" | Opções de Filtro: ") + textoFiltro();
}

// With neither suppliers nor manufacturers configured the plain listing is printed at once.
// Otherwise a menu chooses the number given to Imprime: 0 plain, 1 by supplier, 2 by manufacturer,
// 3 and 4 the extra listings, which are offered only in this menu.
void TFormCompraGestor::btnPrintClick()
{
    const bool fornec = tConfig::Est_InfoFornecItem(), fabric = tConfig::Est_InfoFabricItem();
    if (!fornec && !fabric) {
        Imprime(0);
        return;
    }
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("popupImpressao"));
    menu.addAction(QStringLiteral("Listagem (Sem Agrupamento)"), this, [this] { ExecutaProtegido([this] { Imprime(0); }); });
    if (fornec) menu.addAction(QStringLiteral("Agrupado por Fornecedor"), this, [this] { ExecutaProtegido([this] { Imprime(1); }); });
    if (fabric) menu.addAction(QStringLiteral("Agrupado por Fabricante"), this, [this] { ExecutaProtegido([this] { Imprime(2); }); });
    menu.addAction(QStringLiteral("Não Apurados com Mov. Interna"), this, [this] { ExecutaProtegido([this] { Imprime(3); }); });
    menu.addAction(QStringLiteral("Itens Recentes no Não Apurados"), this, [this] { ExecutaProtegido([this] { Imprime(4); }); });
    menu.exec(QCursor::pos());
}

// Options 3 and 4 run their own queries whatever the current tab, and need just a search made by
// gestor_, even if its lists were closed since. Options 0 to 2 print the current tab, with a
// routine apart for the working list.
void TFormCompraGestor::Imprime(int opcao)
{
    const QString formato = QStringLiteral("dd/MM/yyyy");
    const ParametrosGestor &p = gestor_.parametros();
    if (opcao >= 3) {
        if (!gestor_.consultado()) Aviso(QStringLiteral("Consulta não efetuada."));
        const ConsultaGestor c = opcao == 3 ? gestor_.ListaNaoApuradosMovInterna() : gestor_.ListaRecentesNaoApurados();
        TQuery q;
        if (SQL_Consulta(c.sql, c.params, &q, 600) == 0) Aviso(QStringLiteral("Registro não encontrado."));
        QString titulo;
        if (opcao == 3) {
            titulo = QStringLiteral("Gestor de Compras - Período: ") + p.inicio.toString(formato) + QStringLiteral(" a ") +
                     p.fim.toString(formato) + QStringLiteral(" - Data Limite do Estoque: ") + p.limite.toString(formato) + u'\n' +
                     QStringLiteral(" Listagem de itens que tiveram Mov. Interna ") + QStringLiteral(" | Opções de Filtro: ") +
                     textoFiltro();
            const struct
            {
                const char *campo, *titulo;
            } t[] = {{"NOME", "Nome"}, {"UN", "Un"}, {"QUANTMOV", "Qt. Movimentada"}};
            for (const auto &x : t)
                if (TField *f = q.FindField(QString::fromLatin1(x.campo))) f->SetDisplayLabel(QString::fromUtf8(x.titulo));
        } else {
            // Field settings come from the third list when it is open. The heading starts 30 days
            // before the period, so a search from 31/03 reads 01/03.
            if (listas_[abaNaoApurados]->Active()) SQL_CopiaCampos(*listas_[abaNaoApurados], q);
            titulo = QStringLiteral("Gestor de Compras - Itens Recentes no Não Apurados \n Período: ") +
                     p.inicio.addDays(-30).toString(formato) + QStringLiteral(" a ") + p.fim.toString(formato) +
                     QStringLiteral(" - Data Limite do Estoque: ") + p.limite.toString(formato) + QStringLiteral("\n Opções de Filtro: ") +
                     textoFiltro();
        }
        SQL_Totaliza(titulo, q);
        return;
    }
    const int a = abaAtual();
    if (a == abaLista) {
        imprimeLista(opcao);
        return;
    }
    if (!listas_[a]->Active()) Aviso(QStringLiteral("Consulta não efetuada."));
    QString sql = sql_[a];
    if (!ordem_[a].isEmpty()) {
        const int i = sql.lastIndexOf(QLatin1String(" ORDER BY "));
        if (i >= 0) sql = sql.left(i) + ordem_[a];
    }
    if (opcao > 0) {
        const int i = sql.lastIndexOf(QLatin1String("ORDER BY "));
        // Group name and code go in front of the order in use, so that the rows of a group come
        // together. By supplier, " ORDER BY NOME" becomes " ORDER BY  f.nome, e.fornec, NOME"; the
        // 9 is the length of "ORDER BY ". This needs the aliases e, f and b in the lists' SQL.
        if (i >= 0) sql.insert(i + 9, opcao == 1 ? QStringLiteral(" f.nome, e.fornec, ") : QStringLiteral(" b.nome, e.fabric, "));
    }
    TQuery q;
    if (SQL_Consulta(sql, params_[a], &q, 600) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    SQL_CopiaCampos(*listas_[a], q);
    const QString agrupa = opcao == 1 ? QStringLiteral(" - Agrup. por Fornecedor") : opcao == 2 ? QStringLiteral(" - Agrup. por Fabricante") : QString();
    const QString grupos = opcao == 1 ? QStringLiteral("codfornec|fornecedor;") : opcao == 2 ? QStringLiteral("codfabric|Fabricante;") : QString();
    SQL_Totaliza(tituloImpressao(agrupa), q, QString(), grupos);
}

// Prints the list held in memory by writing it to a temporary table and joining that to the
// product register. Names, weights, supplier and manufacturer are therefore the register's current
// ones, and a code missing from estoque drops out of the print through the inner join.
void TFormCompraGestor::imprimeLista(int agrupamento)
{
    if (lista_.isEmpty()) Aviso(QStringLiteral("Registro em lista não encontrado."));
    const QString tabela = SQL_NomeTabelaTemp() + QStringLiteral("_listaGestorCompra");
    SQL_Executa(Dialeto::criaTemporaria(tabela, QStringLiteral("codigo NUMERIC(6), quant NUMERIC(14,3), unitario NUMERIC(12,2)")));
    // Drops the table on each way out, exceptions included. It is declared before q, and locals
    // are destroyed in reverse order, so the query is gone before its table is.
    struct Apaga
    {
        QString t;
        ~Apaga() { SQL_Executa(QStringLiteral("DROP TABLE IF EXISTS ") + t, false); }
    } apaga{tabela};
    for (const LinhaListaGestor &l : lista_)
        SQL_Executa(QStringLiteral("INSERT INTO %1 (codigo, quant, unitario) VALUES (:c, :q, :u)").arg(tabela),
                    {P{QStringLiteral("c"), l.codigo}, P{QStringLiteral("q"), QVariant::fromValue(l.quant)},
                     P{QStringLiteral("u"), QVariant::fromValue(l.unitario)}});
    // The code after the name keeps two suppliers of the same name apart; without it their
    // products would be mixed by e.nome.
    const QString ordem = agrupamento == 1   ? QStringLiteral(" ORDER BY f.nome, e.fornec, e.nome ")
                          : agrupamento == 2 ? QStringLiteral(" ORDER BY b.nome, e.fabric, e.nome ")
                                             : QStringLiteral(" ORDER BY e.nome ");
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT t.codigo AS codigo, e.nome AS nome, t.quant AS quant, t.unitario AS unitario, "
                                "t.quant * t.unitario AS Subtotal, t.quant * e.pesol AS PesoL, t.quant * e.pesob AS PesoB, "
                                "e.fornec AS fornec, f.nome AS Fornecedor, e.fabric AS fabric, b.nome AS Fabricante "
                                "FROM %1 t INNER JOIN estoque e ON e.codigo = t.codigo LEFT JOIN cliente f ON f.codigo = e.fornec "
                                "LEFT JOIN cliente b ON b.codigo = e.fabric")
                         .arg(tabela) +
                     ordem,
                 &q);
    TField &sub = q.FieldByName(QStringLiteral("Subtotal"));
    sub.SetDisplayLabel(QStringLiteral("Subtotal"));
    sub.SetDisplayFormat(kDinheiro);
    q.FieldByName(QStringLiteral("quant")).SetDisplayFormat(kQuant);
    for (const char *c : {"PesoL", "PesoB"}) q.FieldByName(QString::fromLatin1(c)).SetDisplayFormat(kQuant);
    const QString grupo = agrupamento == 1 ? QStringLiteral("fornec|Fornecedor") : agrupamento == 2 ? QStringLiteral("fabric|Fabricante") : QString();
    SQL_Totaliza(QStringLiteral("Lista de Itens para Processamento em Gestor de Compras"), q, QStringLiteral("pesol;pesob"), grupo,
                 QStringLiteral("fornec;Fornecedor;fabric;Fabricante"));
}

/*
 * Runs the stock search dialog, whose result lives in the shared query Dados().tQry1 that the
 * grid, the detail panel and the row actions read. A search fixes its parameters in paginada_,
 * then reads row keys first and their columns after, a page at a time, joining later or earlier
 * pages on as the user scrolls. inicio_, carregadas_, fimLido_ and inicioIncerto_ say which
 * stretch of the whole result is in memory, while a zero-delay timer fetches the total. Editing,
 * deleting, sorting and similar-item lookups set a one-time field and run btnPesqClick again.
 */
#include "stock/pesquisa/FuncoesEstPesquisa.h"

#include "stock/pesquisa/FuncoesEstPesquisaFiltro.h"
#include "stock/dialogos/ImagemItem.h"
#include "stock/posting/Lotes.h"
#include "stock/dialogos/SaldoGradeCor.h"

#include "frame/config/Config.h"
#include "frame/controls/DbGrid.h"
#include "frame/core/Conversoes.h"
#include "frame/dataforms/ConfCor.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "registers/produtos/DialogosEstoque.h"
#include "registers/produtos/UnitRegEstoque.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The flag is kept apart from the list because an empty list is a valid result: with no price
// table in at_planove the query still runs once and not at each call. The cache is shared by the
// dialogs of the process, and aplicaExibicao reads the list directly to title the price columns.
QList<tTabela> g_tabelas;
bool g_tabelasCarregadas = false;

QPushButton *botao(QWidget *pai, QLayout *l, const char *nome, const QString &texto, const QString &dica = QString())
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    // In a Qt dialog an auto-default button can be pressed by Enter; switching this off leaves
    // Enter to the grid and the search field.
    b->setAutoDefault(false);
    if (!dica.isEmpty()) b->setToolTip(dica);
    l->addWidget(b);
    return b;
}

// One denied right is enough to refuse, and the execution mode has to be 1 or 3 as well. FormShow
// uses the answer to show or hide F3, F4 and F5 together.
bool registroLiberado()
{
    const QString &d = SessaoAtual().direitos;
    for (const char *n : {"nCad", "nCadEst", "nCadEstCad"})
        if (DireitoNegado(d, QLatin1String(n))) return false;
    const int modo = SessaoAtual().modoExecucao;
    return modo == 1 || modo == 3;
}

} // namespace

// Handed out by reference so that a caller can switch it on before a search; parametros copies the
// value into the search's parameters. The variable is process-wide, hence the resets when the
// dialog closes or is destroyed.
bool &PesquisaIncluiInativos()
{
    static bool v = false;
    return v;
}

// Written by Selecionar with the chosen row and emptied by the next btnPesqClick that gets as far
// as reading rows, so a bookmark positions one search and not the ones after it.
MarcaPesquisaEstoque &UltimaPesquisaRegistro()
{
    static MarcaPesquisaEstoque v;
    return v;
}

// The reference is to the cache itself, so LimpaTabelasPesquisa empties what a caller still holds.
// The fields are read by position, which ties the loop to the column order of the SELECT.
const QList<tTabela> &carregaTabelas()
{
    if (g_tabelasCarregadas) return g_tabelas;
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT codigo, nome, descacresi FROM at_planove WHERE tabpreco = '1' ORDER BY codigo"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        g_tabelas << tTabela{q.Fields(0).AsInteger(), q.Fields(1).AsString().trimmed(), q.Fields(2).AsCurrency()};
    g_tabelasCarregadas = true;
    return g_tabelas;
}

// Both are reset together: clearing the list alone would leave carregaTabelas returning an empty
// list without asking the database again.
void LimpaTabelasPesquisa()
{
    g_tabelas.clear();
    g_tabelasCarregadas = false;
}

TFormFuncoesEstPesquisa::TFormFuncoesEstPesquisa(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormFuncoesEstPesquisa"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    auto *raiz = new QVBoxLayout(this);

    lblTitle_ = NovoRotulo(this, "lblTitle", QStringLiteral("Acesso ao Estoque"));
    raiz->addWidget(lblTitle_);

    auto *topo = new QHBoxLayout;
    lblPesq_ = NovoRotulo(this, "lblPesq", QStringLiteral("Descrição:"));
    edtPesq_ = NovoControle<QLineEdit>(this, "edtPesq");
    edtPesq_->setMaxLength(40);
    topo->addWidget(lblPesq_);
    topo->addWidget(edtPesq_, 1);
    auto *btnPesq = botao(this, topo, "btnPesq", QStringLiteral("Pesquisar"));
    cbConsultaRapida_ = NovaCaixa(this, "cbConsultaRapida", QStringLiteral("Consulta Rápida"));
    topo->addWidget(cbConsultaRapida_);
    raiz->addLayout(topo);

    pnlTitleFiltro_ = NovoControle<QWidget>(this, "pnlTitleFiltro");
    auto *lf = new QHBoxLayout(pnlTitleFiltro_);
    lf->addWidget(new QLabel(QStringLiteral("Filtro ativado - Atenção para as Condições!"), pnlTitleFiltro_));
    lblDescFiltro_ = NovoRotulo(pnlTitleFiltro_, "lblDescFiltro");
    lf->addWidget(lblDescFiltro_, 1);
    raiz->addWidget(pnlTitleFiltro_);

    auto *barra = new QHBoxLayout;
    auto *btnPrim = botao(this, barra, "btnPrimeiro", QStringLiteral("|<"), QStringLiteral("Primeiro Registro"));
    auto *btnAnt = botao(this, barra, "btnAnterior", QStringLiteral("<"), QStringLiteral("Registro Anterior"));
    auto *btnProx = botao(this, barra, "btnProximo", QStringLiteral(">"), QStringLiteral("Próximo Registro"));
    auto *btnUlt = botao(this, barra, "btnUltimo", QStringLiteral(">|"), QStringLiteral("Último Registro"));
    btnF3_ = botao(this, barra, "btnF3", QStringLiteral("F3 - Apagar"));
    btnF4_ = botao(this, barra, "btnF4", QStringLiteral("F4 - Editar"));
    btnF5_ = botao(this, barra, "btnF5", QStringLiteral("F5 - Incluir"));
    auto *btnF8 = botao(this, barra, "btnF8", QStringLiteral("F8 - Visualizar Imagem"));
    btnF11_ = botao(this, barra, "btnF11", QStringLiteral("F11 - Selecionar fabricante para itens Acabados."));
    btnCtrlE_ = botao(this, barra, "btnCtrlE", QStringLiteral("Ctrl+E - Saldo em estoque nas Filiais."));
    auto *btnF9 = botao(this, barra, "btnF9", QStringLiteral("F9 - Visualizar Similares"));
    raiz->addLayout(barra);

    auto *barra2 = new QHBoxLayout;
    btnF6_ = botao(this, barra2, "btnF6", QStringLiteral("Selecionar"), QStringLiteral("F6 - Confirma seleção do registro."));
    auto *btnF10 = botao(this, barra2, "btnF10", QStringLiteral("Observação"), QStringLiteral("F10 - Exibe a observação do item."));
    auto *btnFechar = botao(this, barra2, "btnFechar", QStringLiteral("Fechar"), QStringLiteral("Esc - Encerrar"));
    auto *btnFiltro = botao(this, barra2, "btnFiltro", QStringLiteral("Filtro"),
                            QStringLiteral("Ctrl+F4 - Ativa parâmetros para filtro na consulta."));
    barra2->addStretch(1);
    raiz->addLayout(barra2);

    grid_ = NovoControle<TDbGrid>(this, "dbGrid");
    // Keys typed on the grid must not open a cell editor: FormKeyDown takes letters and digits
    // there as the start of a new search, and Enter as the choice of the row.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    raiz->addWidget(grid_, 1);

    auto *det = new QHBoxLayout;
    det->addWidget(new QLabel(QStringLiteral("Detalhamento"), this));
    imagem_ = NovoRotulo(this, "imgItem");
    imagem_->setFixedSize(96, 96);
    imagem_->setScaledContents(true);
    det->addWidget(imagem_);
    descComp_ = NovoRotulo(this, "lblDescComp");
    det->addWidget(descComp_, 1);
    det->addWidget(new QLabel(QStringLiteral("Observação:"), this));
    obs_ = NovoControle<QPlainTextEdit>(this, "memoObs");
    obs_->setReadOnly(true);
    obs_->setMaximumHeight(60);
    det->addWidget(obs_, 1);
    lblUltCompra_ = NovoRotulo(this, "lblUltCompra");
    lblUltVenda_ = NovoRotulo(this, "lblUltVenda");
    det->addWidget(new QLabel(QStringLiteral("Últ. Compra:"), this));
    det->addWidget(lblUltCompra_);
    det->addWidget(new QLabel(QStringLiteral("Últ. Venda:"), this));
    det->addWidget(lblUltVenda_);
    raiz->addLayout(det);

    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("StatusBar"));
    raiz->addWidget(status_);

    AoClicarProtegido(btnPesq, this, &TFormFuncoesEstPesquisa::btnPesqClick);
    AoClicarProtegido(btnF6_, this, &TFormFuncoesEstPesquisa::Selecionar);
    AoClicarProtegido(btnF3_, this, &TFormFuncoesEstPesquisa::Apagar);
    AoClicarProtegido(btnF4_, this, &TFormFuncoesEstPesquisa::Editar);
    AoClicarProtegido(btnF5_, this, &TFormFuncoesEstPesquisa::Incluir);
    AoClicarProtegido(btnF8, this, &TFormFuncoesEstPesquisa::Imagem);
    AoClicarProtegido(btnF9, this, &TFormFuncoesEstPesquisa::Similares);
    AoClicarProtegido(btnF10, this, &TFormFuncoesEstPesquisa::Observacao);
    AoClicarProtegido(btnF11_, this, &TFormFuncoesEstPesquisa::FabricanteAcabados);
    AoClicarProtegido(btnCtrlE_, this, &TFormFuncoesEstPesquisa::SaldoFiliais);
    AoClicarProtegido(btnFiltro, this, &TFormFuncoesEstPesquisa::Filtro);
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    TQuery &q = Dados().tQry1;
    // The member pointer lets next and previous share one path: move the query, redraw the grid,
    // refresh the detail panel. q refers to the shared query and not to a local, so the copies of
    // this lambda kept in the connections stay usable after the constructor returns.
    auto move = [this, &q](void (TDataSet::*m)()) {
        if (!q.Active()) return;
        (q.*m)();
        grid_->Recarrega();
        detalhe();
    };
    AoClicarProtegido(btnPrim, [this] { Primeiro(); });
    AoClicarProtegido(btnUlt, [this] { Ultimo(); });
    connect(btnProx, &QPushButton::clicked, this, [move] { move(&TDataSet::Next); });
    connect(btnAnt, &QPushButton::clicked, this, [this, move] {
        // On the first row held, the page before it is read first. LinhasAnteriores keeps the same
        // row current under a higher number: with 40 rows put in front, row 1 becomes row 41 and
        // Prior then lands on row 40.
        if (Dados().tQry1.RecNo() == 1) ExecutaProtegido([this] { LinhasAnteriores(); });
        move(&TDataSet::Prior);
    });
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this] {
        // A double click follows the visibility of the select button, so a dialog opened with that
        // button hidden does not return a row this way.
        if (btnF6_->isVisible()) ExecutaProtegido([this] { Selecionar(); });
    });
    connect(grid_, &TDbGrid::linhaAlterada, this, [this] {
        // the next page comes in as the grid reaches the last row read
        const TQuery &q = Dados().tQry1;
        // The earlier page is asked for just when inicio_ is above 0, that is, when the result has
        // rows in front of the first one held. After a search read from the top inicio_ is 0 and
        // row 1 triggers nothing.
        if (q.Active() && q.RecNo() >= q.RecordCount()) ExecutaProtegido([this] { MaisLinhas(); });
        else if (q.Active() && q.RecNo() == 1 && inicio_ > 0) ExecutaProtegido([this] { LinhasAnteriores(); });
        detalhe();
    });
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int valor) {
        const QScrollBar *barra = grid_->verticalScrollBar();
        // Reading starts one page step before the bottom, so the rows can be there when the user
        // arrives: with a maximum of 200 and a step of 20, from 180 on. Once fimLido_ is set,
        // MaisLinhas returns before any query, so repeated scroll signals do not reach the
        // database.
        if (valor >= barra->maximum() - barra->pageStep()) ExecutaProtegido([this] { MaisLinhas(); });
        else if (valor == barra->minimum() && inicio_ > 0) ExecutaProtegido([this] { LinhasAnteriores(); });
    });
    connect(grid_, &TDbGrid::tituloCtrlClicado, this, [this](int coluna) {
        TQuery &q = Dados().tQry1;
        if (!q.Active() || coluna < 0 || coluna >= q.FieldCount()) return;
        if (DireitoNegado(SessaoAtual().direitos, QStringLiteral("nOutSelectFieldCon"))) return;
        // The name is copied before the search runs again, because that search refills tQry1 and
        // the field at this index may then be another one.
        const QString campo = q.Fields(coluna).FieldName();
        ExecutaProtegido([this, campo] { OrdenaPorCampo(campo); });
    });

    connect(grid_, &TDbGrid::tituloClicado, this, [this](int) {
        if (DireitoNegado(SessaoAtual().direitos, QStringLiteral("nOutSelectFieldCon"))) return;
        ExecutaProtegido([this] { SelecionaCampos(); });
    });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] {
        if (Dados().tQry1.Active()) ExecutaProtegido([this] { layout_.Salvar(); });
    });

    // the count of a search, apart from its first page
    contagem_ = new QTimer(this);
    contagem_->setSingleShot(true);
    // A zero interval fires when control is back in the event loop, so the count query does not
    // hold up the first page. As the timer is single-shot, starting it again before it fires
    // replaces the pending request and does not add a second count.
    contagem_->setInterval(0);
    connect(contagem_, &QTimer::timeout, this, [this] { ExecutaProtegido([this] { contaAgora(); }); });

    // creation
    layout_.SetId(QStringLiteral("ConsultaModularEst_") + grid_->objectName());
    layout_.SetGrid(grid_);
    layout_.SetCodUser(SessaoAtual().codUsuario);
    // read once: every search reloads the grid
    layout_.SetMantemLido(true);
    btnF11_->setVisible(tConfig::Liga(QStringLiteral("Dav_EmbalagemProdAcab")));
    btnCtrlE_->setVisible(SessaoAtual().variasFiliais);
    // Zero counts as a usable answer here; the conditional colours are skipped just for a negative
    // one.
    const int cores = SQL_CarregaConfCor(QStringLiteral("ESTOQUE"));
    if (cores >= 0) SQL_CorCondicional(*grid_, cores);
    AtualizaFiltro();
}

// A lookup's dialog ends with it, shown or not (a pre-search that finds
// one row never opens the window): the switch set for this lookup alone
// does not reach the next one.
TFormFuncoesEstPesquisa::~TFormFuncoesEstPesquisa() { PesquisaIncluiInativos() = false; }

void TFormFuncoesEstPesquisa::SetTextoPesquisa(const QString &texto) { edtPesq_->setText(texto); }
QString TFormFuncoesEstPesquisa::TextoPesquisa() const { return edtPesq_->text(); }
void TFormFuncoesEstPesquisa::SetSelecionarVisivel(bool visivel) { btnF6_->setVisible(visivel); }
QString TFormFuncoesEstPesquisa::Status() const { return status_->currentMessage(); }

void TFormFuncoesEstPesquisa::Executa() { Dialogos::Executa(*this); }

void TFormFuncoesEstPesquisa::FormShow()
{
    TFormPadrao::FormShow();
    const bool reg = registroLiberado();
    btnF3_->setVisible(reg);
    btnF4_->setVisible(reg);
    btnF5_->setVisible(reg);
    // The similar group and the sort order belong to one search; clearing them here keeps values
    // left from before out of the next search of this dialog.
    similar_ = 0;
    ordem_.clear();
    AtualizaFiltro();
    const bool rapida = tConfig::Liga(QStringLiteral("AtivaPesqRapidaConsModular"));
    cbConsultaRapida_->setVisible(rapida);
    // With the option off the hidden box must also be unticked, because parametros reads isChecked
    // whether or not the user can see the box.
    cbConsultaRapida_->setChecked(rapida);
    if (QWidget *p = JanelaPrincipal()) {
        const int w = p->width() - qRound(p->width() / 8.0);
        const int h = p->height() - qRound(p->width() / 7.0);
        resize(std::max(width(), w), std::max(height(), h));
    }
    detalhe();
    // A search may have run before the window is shown. With rows already there the grid gets the
    // focus, so that Enter can choose at once; otherwise the user starts in the text field.
    TQuery &q = Dados().tQry1;
    if (q.Active() && !q.IsEmpty()) grid_->setFocus();
    else edtPesq_->setFocus();
}

// Closing takes two steps while a list is open: the first attempt empties it and returns false,
// which keeps the window, and the second finds the query closed and lets the window go. After
// Selecionar the window closes at once and tQry1 stays open on the chosen row.
bool TFormFuncoesEstPesquisa::FormCloseQuery()
{
    TQuery &q = Dados().tQry1;
    // a count still to come is of a list no longer shown
    contagem_->stop();
    if (selecionado_ || !q.Active()) {
        PesquisaIncluiInativos() = false;
        return true;
    }
    // the first Esc only empties the list
    q.Close();
    grid_->Recarrega();
    imagem_->clear();
    status_->clearMessage();
    edtPesq_->clear();
    edtPesq_->setFocus();
    return false;
}

bool TFormFuncoesEstPesquisa::FormKeyDown(int tecla, Qt::KeyboardModifiers mods)
{
    // Keys of the numeric keypad arrive with KeypadModifier set; dropping it lets the keypad's
    // Enter and digits pass the comparisons with NoModifier below.
    mods &= ~Qt::KeypadModifier;
    TQuery &q = Dados().tQry1;
    if (tecla == Qt::Key_F4 && mods == Qt::ControlModifier) {
        Filtro();
        return true;
    }
    if (focusWidget() == grid_) {
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && mods == Qt::NoModifier) {
            if (q.Active() && !q.IsEmpty() && !btnF6_->isHidden()) {
                // RecordCount is the number of rows held in memory. With one row the choice is
                // unambiguous and no question is asked; with two or more the user confirms first.
                // Enter is consumed in either case and does not go on to the base form.
                if (q.RecordCount() == 1 || pergunta(QStringLiteral("Confirma seleção?"))) Selecionar();
            }
            return true;
        }
        if (tecla == Qt::Key_P && mods == Qt::ControlModifier) {
            if (q.Active() && q.RecordCount() == 1 && !btnF6_->isHidden()) Similares();
            return true;
        }
        const bool letra = tecla >= Qt::Key_A && tecla <= Qt::Key_Z;
        const bool digito = tecla >= Qt::Key_0 && tecla <= Qt::Key_9;
        if ((letra || digito || tecla == Qt::Key_Percent) && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
            // Qt's codes for A to Z, 0 to 9 and % equal their character codes, so the key converts
            // directly to text. The character replaces the old text and the cursor goes behind it,
            // so the next keys continue the word: typing 12 on the grid puts the 1 here and the
            // field itself receives the 2.
            edtPesq_->setText(QString(QChar(tecla)).toUpper());
            edtPesq_->setFocus();
            edtPesq_->setCursorPosition(int(edtPesq_->text().size()));
            return true;
        }
    }
    return TFormPadrao::FormKeyDown(tecla, mods);
}

// Copies the settings and dialog state a search depends on into one value, so that later pages,
// counts and bookmark reads follow the state the search began with, even if a box is ticked or a
// setting changes in between. btnPesqClick adds the plan, price tables, barcode parts, order and
// balance table afterwards.
ParametrosPesquisaEstoque TFormFuncoesEstPesquisa::parametros(const QString &t)
{
    ParametrosPesquisaEstoque p;
    const Sessao &s = SessaoAtual();
    EstadoPesquisa &estado = EstadoDaPesquisa();
    p.texto = t;
    p.dialogoAtivo = isVisible();
    p.codigoExato = estado.pesquisaCodigoExato;
    p.consultaRapida = cbConsultaRapida_->isChecked();
    p.incluiInativos = PesquisaIncluiInativos();
    p.filtroAuxiliar = filtroAuxiliar_;
    // A stored 0 is searched as mode 3; other values pass unchanged.
    p.modoCodificacao = s.inicio.ecfCodificacaoItem == 0 ? 3 : s.inicio.ecfCodificacaoItem;
    p.exibeEan = tConfig::Liga(QStringLiteral("Est_exibeEanConAux"));
    p.embalagemPorItem = tConfig::EstEmbalagemPorItem();
    p.codAux = tConfig::EstCodAux();
    p.modoExecucao = s.modoExecucao;
    p.filial = s.codFilial;
    // 0 means no row limit. A negative setting is raised to 0 and so counts as no limit too, which
    // is what the tests for limite > 0 in the page code expect.
    p.limite = std::max(0, tConfig::Inteiro(QStringLiteral("DatabasePacketRecords")));
    p.similar = similar_;
    p.filtroAcabados = tConfig::Liga(QStringLiteral("Dav_EmbalagemProdAcab"));
    p.fabricanteAcabado = fabricanteAcabado_;
    p.filtro = est_FiltroPesquisa();
    p.compraCustoPorFilial = tConfig::CompraCustoPorFilial();
    p.gradeCor = tConfig::Est_GradeCor();
    p.tabelaEstoque = SQL_TabelaEstoque();
    p.camposCatalogo = catalogo_;
    return p;
}

// The stages build on each other: plan, barcode and column catalogue feed the parameters, the
// balance table completes them, and then the rows can be read. The two guard objects work in their
// destructors, thus also when a stage throws, and in reverse order of declaration: fim brings the
// grid into line with the query first, then soEsta drops contada_ and volta_.
void TFormFuncoesEstPesquisa::btnPesqClick()
{
    // the count kept for a sort and the row to go back to hold for this
    // search alone, however it ends
    struct SoEsta
    {
        TFormFuncoesEstPesquisa *f;
        ~SoEsta()
        {
            f->contada_.reset();
            f->volta_ = MarcaPesquisaEstoque{};
        }
    } soEsta{this};
    VerificaEdits({edtPesq_}, {QStringLiteral("Descrição")});
    TQuery &q = Dados().tQry1;
    // Copied because fim empties ordem_ at the end of the run: a chosen order holds for one
    // search, and the next one starts without it unless OrdenaPorCampo sets it again.
    const QString ordem = ordem_;
    // however the search ends, the grid shows tQry1 as it is (reloaded
    // here unless the search already gave the grid its rows)
    struct Fim
    {
        TFormFuncoesEstPesquisa *f;
        bool mostrado = false;
        ~Fim()
        {
            f->ordem_.clear();
            if (!mostrado) f->grid_->Recarrega();
            // The layout arranges columns, so it is loaded after the grid has taken them from the
            // query, and not at all when the query is closed.
            if (Dados().tQry1.Active()) f->layout_.Carregar();
        }
    } fim{this};
    const Sessao &s = SessaoAtual();
    EstadoPesquisa &estado = EstadoDaPesquisa();

    // plan
    Currency perc;
    int plano = 0;
    if (tConfig::AtTabPreco() && estado.planoVendaAtual > 0) {
        plano = estado.planoVendaAtual;
        carregaTabelas();
        TQuery pl;
        pl.SetSQL(QStringLiteral("SELECT descacresi, nome FROM at_planove WHERE codigo = :c"));
        pl.Param(QStringLiteral("c"), plano);
        pl.Open();
        if (!pl.IsEmpty()) {
            perc = pl.Fields(0).AsCurrency().rounded(4);
            // A negative percentage is a discount and is kept just when both maximum-discount
            // settings are above zero. With -5 and either setting at 0 the percentage becomes 0,
            // while a surcharge of 5 passes unchanged. The plan number stays in force in both
            // cases.
            if (perc < Currency(0) && !(s.inicio.pdvDescMaxVnd > Currency(0) && s.inicio.pdvDescMaxItem > Currency(0))) perc = Currency(0);
            if (!perc.isZero())
                lblTitle_->setText(QStringLiteral("Preço Tabelado :: %1 | %2").arg(plano, 2, 10, QLatin1Char('0')).arg(pl.Fields(1).AsString().trimmed()));
        }
    }
    const QString t = edtPesq_->text().trimmed();
    // Has to come before parametros, which copies the flag into the search. Under this option,
    // with item coding 1 or 3, a request for an exact code is dropped for this run.
    if (tConfig::Liga(QStringLiteral("BarRestLancamentoSimplificado")) && (s.inicio.ecfCodificacaoItem == 1 || s.inicio.ecfCodificacaoItem == 3))
        estado.pesquisaCodigoExato = false;

    // size/colour barcode
    int produto = 0, grade = 0, cor = 0;
    if (tConfig::Est_GradeCor()) {
        // The decoded barcode lives in shared state, so it is zeroed first: a text that the reader
        // does not recognise must not inherit the product, grid and colour of an earlier barcode.
        codBarGradeCor().codigo = codBarGradeCor().grade = codBarGradeCor().cor = 0;
        est_LeCodBarGradeCor(t);
        produto = codBarGradeCor().codigo;
        grade = codBarGradeCor().grade;
        cor = codBarGradeCor().cor;
    }

    // The condition 1 = 0 returns no row but still describes the columns, which is what is wanted
    // here. The names are read once per dialog and kept in upper case for camposCatalogo.
    if (catalogo_.isEmpty()) {
        TQuery c;
        c.SetSQL(QStringLiteral("SELECT * FROM estoque WHERE 1 = 0"));
        c.Open();
        for (int i = 0; i < c.FieldCount(); ++i) catalogo_ << c.Fields(i).FieldName().toUpper();
    }
    ParametrosPesquisaEstoque p = parametros(t);
    p.plano = plano;
    p.percentualPlano = perc;
    // Price tables that are already loaded go along even without a plan. aplicaExibicao titles the
    // price columns from the same list, so the two stay in step.
    if (plano > 0) p.tabelas = carregaTabelas();
    else if (g_tabelasCarregadas) p.tabelas = g_tabelas;
    p.produtoGrade = produto;
    p.grade = grade;
    p.cor = cor;
    p.ordem = ordem;

    // balance work table
    const bool todas = s.variasFiliais && tConfig::Liga(QStringLiteral("Est_exibeQuantConAuxTotFil"));
    // The temporary table is built when grid and colour, lots or the quantities of all branches
    // are in use. Otherwise tabelaSaldo stays unset and the search is put together without it.
    if (tConfig::Est_GradeCor() || tConfig::EST_LOTE() || todas) {
        const QString nome = SQL_NomeTabelaTemp() + QStringLiteral("_estqt");
        const SqlPesquisaEstoque sal = est_MontaSaldoPesquisa(todas, s.codFilial, produto, grade, cor);
        // PostgreSQL prepares no CREATE TABLE ... AS: the few whole numbers
        // of this statement (branch, product, grid, colour, all the
        // program's own) go into its text
        QString texto = sal.sql;
        // The \b ends the match where the name ends, so a parameter called c would not also
        // replace the start of :cor. Going through toLongLong means that nothing but digits and a
        // sign can enter the statement text.
        for (const ParametroSql &par : sal.params)
            texto.replace(QRegularExpression(QStringLiteral(":%1\\b").arg(par.first)), QString::number(par.second.toLongLong()));
        SQL_Executa(Dialeto::criaTemporariaComo(nome, texto));
        p.tabelaSaldo = nome;
    }

    // Both requests hold for one search and are cleared once parametros has copied them into p;
    // clearing them any earlier would lose them.
    estado.pesquisaCodigoExato = false;
    similar_ = 0;
    // the keys of the rows shown first, then their columns, a page at a
    // time, in the user's order when one is chosen
    if (!ordem.isEmpty()) GuardarDadosInfo();
    // From here on pages and counts are read with this copy of the parameters. The paging methods
    // test the pointer first and do nothing while no search has set it.
    paginada_ = std::make_unique<ParametrosPesquisaEstoque>(p);
    // std::exchange empties the stored bookmark as it is read. volta_, set by Editar and Apagar,
    // takes precedence over the bookmark of the last selection, which is used up all the same.
    MarcaPesquisaEstoque marca = std::exchange(UltimaPesquisaRegistro(), MarcaPesquisaEstoque{});
    if (volta_.Valida()) marca = std::exchange(volta_, MarcaPesquisaEstoque{});
    // carregaEm reads directly around the marked row, but refuses when there is a row limit or the
    // row is not in the result. The search then starts from the top and the row is looked for
    // among the pages.
    if (!marca.Valida() || !carregaEm(marca)) {
        carregaPagina(Pagina::Nova);
        if (marca.Valida()) {
            // under a row limit, the rows up to the bookmark's
            carregaAte([&q, &marca] { return q.RecordCount() >= marca.linha; });
            // The row number alone proves nothing, since rows may have been added or removed, so
            // the product there has to match too. A bookmark at row 30 for product 812 is accepted
            // just when row 30 still shows product 812.
            if (marca.linha <= q.RecordCount() && marcaDaLinha(marca.linha).chave.codigo == marca.chave.codigo) {
                q.SetRecNo(marca.linha);
            } else {
                // the product may have moved (a new name puts it elsewhere):
                // under the row limit its pages are read until it is found
                bool achou = false;
                const auto procura = [&q, &marca, &achou] { return achou = q.Locate(QStringLiteral("CODIGO"), marca.chave.codigo); };
                if (p.limite > 0) carregaAte(procura);
                else procura();
                if (!achou) q.First();
            }
        }
    }
    estado.ultimaPesquisaTexto.clear();
    // Titles, formats and visibility are put on the fields before the grid takes the query, so it
    // is filled with them in place. Setting mostrado then tells fim that no further reload is
    // needed.
    aplicaExibicao();
    grid_->SetDataSet(&q);
    fim.mostrado = true;

    if (isVisible()) {
        if (q.IsEmpty()) edtPesq_->setFocus();
        else grid_->setFocus();
        mostraTotal();
    }
    detalhe();
}

void TFormFuncoesEstPesquisa::mostraTotal()
{
    if (!isVisible()) return;
    const TQuery &q = Dados().tQry1;
    if (!totalConhecido_ || !q.Active() || q.IsEmpty() || !paginada_) {
        status_->clearMessage();
        return;
    }
    const int limite = paginada_->limite;
    // The total was cut at the limit, so a total equal to it may hide further rows and is worded
    // as the first rows listed. With a limit of 100 and 250 matches total_ is 100; with 80 matches
    // it is 80 and the plain wording is used.
    if (limite > 0 && total_ == limite)
        status_->showMessage(QStringLiteral(" Listado primeiros %1 Registro(s).").arg(limite));
    else
        status_->showMessage(QStringLiteral(" %1 Registro(s).").arg(total_));
}

// The old total is declared unknown at once, so that mostraTotal clears the status bar and does
// not show the figure of another search while the timer is pending.
void TFormFuncoesEstPesquisa::pedeContagem()
{
    totalConhecido_ = false;
    total_ = 0;
    contagem_->start();
}

// Settles what the page reads had to leave open: the total, and through it the place of the rows
// held. It returns early when the total is already known, so a late timer runs no second count.
void TFormFuncoesEstPesquisa::contaAgora()
{
    contagem_->stop();
    if (!paginada_ || totalConhecido_) return;
    const int limite = paginada_->limite;
    const int total = conta();
    total_ = limite > 0 ? std::min(total, limite) : total;
    totalConhecido_ = true;
    // the rows read count at least (the rows may have changed meanwhile)
    total_ = std::max(total_, inicioIncerto_ ? carregadas_ : inicio_ + carregadas_);
    // With 230 rows counted and the last 50 of them held, inicio_ becomes 180 and from then on is
    // exact.
    if (inicioIncerto_ && fimLido_) {
        // the last rows are read: their place comes from the count
        inicio_ = std::max(0, total_ - carregadas_);
        inicioIncerto_ = false;
    } else if (inicioIncerto_) {
        // The start is still an estimate. It is kept at 1 or more, so that earlier pages can still
        // be asked for, and low enough to leave at least one row after those held: with 230
        // counted and 99 held the highest value is 130.
        inicio_ = std::clamp(inicio_, 1, std::max(1, total_ - carregadas_ - 1));
    } else if (inicio_ + carregadas_ >= total_) {
        // The start is exact here, so a count that reaches no further than the rows held means
        // that nothing is left to read.
        fimLido_ = true;
    }
    mostraTotal();
}

// Returns the keys in result order whichever way they were read. A backward read gives the row
// nearest the starting point first, so k is walked from its end, and for the same reason primeira
// comes from row n - 1 and ultima from row 0. With no rows, primeira and ultima stay as the caller
// passed them.
QList<ChavePesquisaEstoque> TFormFuncoesEstPesquisa::leChaves(int quantas, const PosicaoPesquisaEstoque *depois, bool reverso,
                                                               PosicaoPesquisaEstoque &primeira, PosicaoPesquisaEstoque &ultima)
{
    // A null depois starts at the edge of the result: the top when reading forward, the bottom
    // when reversed, which is how Ultimo gets the last page.
    const SqlPesquisaEstoque sql = est_MontaChavesPesquisa(*paginada_, quantas, depois, reverso);
    TQuery k;
    SQL_Consulta(sql.sql, sql.params, &k, 60);
    // The product code is read by position as column 0, so the key query has to keep it first. The
    // barcode is looked up by name, and just when the query joins it; otherwise that part of the
    // key stays empty.
    const int cEan = sql.joinEan ? k.FieldByName(QStringLiteral("EAN")).Index() : -1;
    const int n = k.RecordCount();
    QList<ChavePesquisaEstoque> r;
    r.reserve(n);
    // backwards the rows come last first
    for (int j = 0; j < n; ++j) {
        const int i = reverso ? n - 1 - j : j;
        r << ChavePesquisaEstoque{int(k.Bruto(i, 0).toLongLong()), cEan < 0 ? QString() : k.Bruto(i, cEan).toString()};
    }
    if (n > 0) {
        primeira = est_PosicaoDaChave(k, reverso ? n - 1 : 0);
        ultima = est_PosicaoDaChave(k, reverso ? 0 : n - 1);
    }
    return r;
}

// Nova and Primeira start again at the top and replace the rows of tQry1, while Seguinte reads on
// from ultimaChave_ and adds to them. Nova alone decides about the total; Primeira goes back to
// the top of the same search and keeps what is known. For Seguinte, false means that no rows were
// added, which ends the loop in carregaAte.
bool TFormFuncoesEstPesquisa::carregaPagina(Pagina modo)
{
    TQuery &q = Dados().tQry1;
    const bool acrescenta = modo == Pagina::Seguinte;
    if (!paginada_ || (acrescenta && (fimLido_ || !q.Active()))) return false;
    const int limite = paginada_->limite;
    if (!acrescenta) {
        inicio_ = carregadas_ = 0;
        inicioIncerto_ = false;
        fimLido_ = false;
    }
    // no row past the row limit
    const int fim = inicio_ + carregadas_;
    // Under a limit the last page is shortened. Supposing pages of 50 rows and a limit of 120, the
    // third read finds fim at 100 and asks for 20 keys.
    const int quantas = limite > 0 ? std::min(int(kLinhasPorPagina), limite - fim) : int(kLinhasPorPagina);
    if (quantas <= 0) {
        fimLido_ = true;
        return false;
    }
    PosicaoPesquisaEstoque primeira, ultima;
    const QList<ChavePesquisaEstoque> pagina = leChaves(quantas, acrescenta ? &ultimaChave_ : nullptr, false, primeira, ultima);
    const SqlPesquisaEstoque sql = est_MontaPaginaPesquisa(*paginada_, pagina, kLinhasPorPagina);
    // An empty page has no positions to offer, so the old boundary keys stay and still point at
    // rows that were read.
    if (!pagina.isEmpty()) {
        if (!acrescenta) primeiraChave_ = primeira;
        ultimaChave_ = ultima;
    }
    carregadas_ += int(pagina.size());
    // Fewer keys than asked for means that the result is used up. A result that ends exactly on a
    // page boundary is not noticed here; the next read, which comes back empty, or the count then
    // sets the flag.
    if (pagina.size() < quantas || (limite > 0 && inicio_ + carregadas_ >= limite)) fimLido_ = true;
    if (modo == Pagina::Nova) {
        // counted once for the whole search: a first page that holds every
        // row counts them, the same search sorted again keeps its count, any
        // other is counted apart
        totalConhecido_ = false;
        contagem_->stop();
        if (fimLido_) {
            total_ = carregadas_;
            totalConhecido_ = true;
        } else if (contada_) {
            // The order does not change how many rows match, so it is emptied before the
            // comparison, as OrdenaPorCampo did when it stored contada_. A difference in any other
            // compared parameter makes the kept count unusable.
            ParametrosPesquisaEstoque semOrdem = *paginada_;
            semOrdem.ordem.clear();
            if (semOrdem == contada_->first) {
                total_ = limite > 0 ? std::min(contada_->second, limite) : contada_->second;
                totalConhecido_ = true;
            }
        }
        if (!totalConhecido_) pedeContagem();
    } else if (inicioIncerto_ && fimLido_ && totalConhecido_) {
        // the end reached: these rows are the last of the count
        inicio_ = std::max(0, total_ - carregadas_);
        inicioIncerto_ = false;
    }
    if (!acrescenta) {
        ultimoSql_ = sql.sql;
        SQL_Consulta(sql.sql, sql.params, &q, 60);
        return true;
    }
    if (pagina.isEmpty()) {
        // the rows changed meanwhile: nothing more to read
        if (totalConhecido_ && !inicioIncerto_) total_ = inicio_ + carregadas_;
        return false;
    }
    TQuery mais;
    SQL_Consulta(sql.sql, sql.params, &mais, 60);
    const int linha = q.RecNo();
    q.AcrescentaLinhas(mais);
    // The new rows go in behind the existing ones, so the old number still means the same row;
    // setting it again keeps the user's place whatever adding the rows did to the cursor.
    if (linha > 0) q.SetRecNo(linha);
    // During a search the grid may not be attached to tQry1 yet. It is told about added rows just
    // when it already shows this query; otherwise btnPesqClick hands it the whole query at the
    // end.
    if (grid_->DataSet() == &q) grid_->LinhasAcrescentadas();
    return true;
}

int TFormFuncoesEstPesquisa::conta() const
{
    const SqlPesquisaEstoque c = est_MontaContagemPesquisa(*paginada_);
    TQuery k;
    SQL_Consulta(c.sql, c.params, &k, 60);
    return k.IsEmpty() ? 0 : int(k.Fields(0).AsInteger());
}

// linha counts from 1 within the rows held, while the mark stores the place in the whole result:
// with inicio_ at 180, row 5 is marked as 185. Bruto counts rows from 0, hence linha - 1. A closed
// query or a row out of range gives an empty mark, which Apagar relies on when it removes a lone
// row.
MarcaPesquisaEstoque TFormFuncoesEstPesquisa::marcaDaLinha(int linha) const
{
    const TQuery &q = Dados().tQry1;
    MarcaPesquisaEstoque r;
    const TField *codigo = q.FindField(QStringLiteral("CODIGO"));
    if (!q.Active() || !codigo || linha < 1 || linha > q.RecordCount()) return r;
    r.linha = inicio_ + linha;
    r.chave.codigo = int(q.Bruto(linha - 1, codigo->Index()).toLongLong());
    // the barcode tells a product's rows apart only with the barcode column
    if (paginada_ && paginada_->exibeEan)
        if (const TField *ean = q.FindField(QStringLiteral("EAN"))) r.chave.ean = q.Bruto(linha - 1, ean->Index()).toString();
    return r;
}

// Opens the search at the marked row without reading what lies above it. The row's sort position
// is the boundary for two key reads, one backward and one forward, and the row itself is then
// added to the end of the first. A false result comes before any paging field is changed, so the
// caller can go on to read from the top.
bool TFormFuncoesEstPesquisa::carregaEm(const MarcaPesquisaEstoque &marca)
{
    TQuery &q = Dados().tQry1;
    if (!paginada_ || paginada_->limite > 0) return false;
    // the row's sort key in this search: none when it is not in the result
    const SqlPesquisaEstoque k = est_MontaChaveDaLinhaPesquisa(*paginada_, marca.chave);
    TQuery qk;
    SQL_Consulta(k.sql, k.params, &qk, 60);
    if (qk.IsEmpty()) return false;
    const PosicaoPesquisaEstoque alvo = est_PosicaoDaChave(qk, 0);
    const int cEan = k.joinEan ? qk.FieldByName(QStringLiteral("EAN")).Index() : -1;
    const ChavePesquisaEstoque chave{int(qk.Bruto(0, 0).toLongLong()), cEan < 0 ? QString() : qk.Bruto(0, cEan).toString()};
    // the page that ends at the row, then the one after it
    PosicaoPesquisaEstoque primeira, ultima, primeiraDepois, ultimaDepois;
    QList<ChavePesquisaEstoque> antes = leChaves(kLinhasPorPagina - 1, &alvo, true, primeira, ultima);
    const QList<ChavePesquisaEstoque> depois = leChaves(kLinhasPorPagina, &alvo, false, primeiraDepois, ultimaDepois);
    // With no neighbour on one side, the marked row itself is the boundary from which further
    // reading on that side starts.
    primeiraChave_ = antes.isEmpty() ? alvo : primeira;
    ultimaChave_ = depois.isEmpty() ? alvo : ultimaDepois;
    antes << chave;
    const int linha = int(antes.size());
    carregadas_ = int(antes.size() + depois.size());
    // where these rows are in the result: from the start when it was
    // reached, else about where the bookmark's number says (the rows may
    // have moved since) until the count, or a page read back to the start,
    // settles it
    fimLido_ = depois.size() < kLinhasPorPagina;
    // antes includes the marked row by now, so a full page means that the backward read was not
    // cut short and rows may remain in front. Supposing pages of 50 and a bookmark at 120, inicio_
    // is estimated at 70. A shorter page proves that the start was reached, and inicio_ is exactly
    // 0.
    inicioIncerto_ = antes.size() == kLinhasPorPagina;
    inicio_ = inicioIncerto_ ? std::max(1, marca.linha - linha) : 0;
    contagem_->stop();
    totalConhecido_ = false;
    if (!inicioIncerto_ && fimLido_) {
        // every row is here
        total_ = carregadas_;
        totalConhecido_ = true;
    } else {
        pedeContagem();
    }
    // antes ends with the marked row, so that row is the last one in tQry1 until the second half
    // is added behind it. This is why SetRecNo(linha), with linha taken from the size of antes,
    // lands on it.
    const SqlPesquisaEstoque pagina = est_MontaPaginaPesquisa(*paginada_, antes, kLinhasPorPagina);
    ultimoSql_ = pagina.sql;
    SQL_Consulta(pagina.sql, pagina.params, &q, 60);
    if (!depois.isEmpty()) {
        const SqlPesquisaEstoque seguinte = est_MontaPaginaPesquisa(*paginada_, depois, kLinhasPorPagina);
        TQuery mais;
        SQL_Consulta(seguinte.sql, seguinte.params, &mais, 60);
        q.AcrescentaLinhas(mais);
    }
    q.SetRecNo(linha);
    return true;
}

// Reads the page in front of primeiraChave_ and puts it before the rows held. With an exact start
// no more than inicio_ rows are asked for. With an estimated one a full page is requested, and
// getting fewer rows back shows that the start has been reached.
bool TFormFuncoesEstPesquisa::LinhasAnteriores()
{
    TQuery &q = Dados().tQry1;
    if (!paginada_ || inicio_ <= 0 || !q.Active() || q.IsEmpty()) return false;
    PosicaoPesquisaEstoque primeira, ultima;
    const int quantas = inicioIncerto_ ? int(kLinhasPorPagina) : std::min(inicio_, int(kLinhasPorPagina));
    const QList<ChavePesquisaEstoque> pagina = leChaves(quantas, &primeiraChave_, true, primeira, ultima);
    if (pagina.isEmpty()) {
        // the rows changed meanwhile: these are the first
        inicio_ = 0;
        inicioIncerto_ = false;
        return false;
    }
    const SqlPesquisaEstoque sql = est_MontaPaginaPesquisa(*paginada_, pagina, kLinhasPorPagina);
    TQuery antes;
    SQL_Consulta(sql.sql, sql.params, &antes, 60);
    // Rows placed in front push the current one down, so its new number is worked out before they
    // are added: row 3 with 50 rows in front becomes row 53.
    const int linha = q.RecNo() + antes.RecordCount();
    if (!q.AntepoeLinhas(antes)) return false;
    primeiraChave_ = primeira;
    if (inicioIncerto_ && pagina.size() < quantas) {
        // the start reached
        inicio_ = 0;
        inicioIncerto_ = false;
    } else {
        // While the start is an estimate it is held at 1 or more, because 0 means that nothing
        // precedes the rows held. Letting a low estimate fall to 0 would stop the reading of
        // earlier pages before the true start.
        inicio_ = std::max(inicioIncerto_ ? 1 : 0, inicio_ - int(pagina.size()));
    }
    carregadas_ += int(pagina.size());
    q.SetRecNo(linha);
    if (grid_->DataSet() == &q) grid_->Recarrega();
    return true;
}

// Without a limit the rows in between are skipped: the last page replaces those held, and the ones
// before it come back through LinhasAnteriores. With a limit the end is a place counted from the
// top, so the pages are read one after another up to it.
void TFormFuncoesEstPesquisa::Ultimo()
{
    TQuery &q = Dados().tQry1;
    if (!q.Active()) return;
    if (paginada_ && !fimLido_) {
        if (paginada_->limite > 0) {
            // the end is the limit's row: the pages up to it
            carregaAte([] { return false; });
        } else {
            // the last page, read backwards from the end
            PosicaoPesquisaEstoque primeira, ultima;
            const QList<ChavePesquisaEstoque> pagina = leChaves(kLinhasPorPagina, nullptr, true, primeira, ultima);
            const SqlPesquisaEstoque sql = est_MontaPaginaPesquisa(*paginada_, pagina, kLinhasPorPagina);
            SQL_Consulta(sql.sql, sql.params, &q, 60);
            carregadas_ = int(pagina.size());
            fimLido_ = true;
            // the place of the last rows: from the count, or settled when it comes
            if (pagina.size() < kLinhasPorPagina) {
                inicio_ = 0;
                inicioIncerto_ = false;
                if (!totalConhecido_) {
                    contagem_->stop();
                    total_ = carregadas_;
                    totalConhecido_ = true;
                    mostraTotal();
                }
            } else if (totalConhecido_) {
                inicio_ = std::max(0, total_ - carregadas_);
                inicioIncerto_ = false;
            } else {
                // The value 1 is no real position. It keeps inicio_ above 0, so that earlier pages
                // can be asked for, until contaAgora or a backward read that reaches the start
                // gives the true one.
                inicio_ = 1;
                inicioIncerto_ = true;
            }
            primeiraChave_ = primeira;
            ultimaChave_ = ultima;
        }
    }
    q.Last();
    grid_->Recarrega();
    detalhe();
}

void TFormFuncoesEstPesquisa::Primeiro()
{
    TQuery &q = Dados().tQry1;
    if (!q.Active()) return;
    // When rows in front are not in memory the first page is read anew and replaces the rows held.
    // With inicio_ at 0 the first row is already there and no query is needed.
    if (inicio_ > 0) carregaPagina(Pagina::Primeira);
    q.First();
    grid_->Recarrega();
    detalhe();
}

// basta is tested first, so nothing is read when it already holds. A condition that stays false
// reads pages up to the end or the row limit, as Ultimo wants. The condition may also act: the one
// in btnPesqClick calls Locate, which leaves the query on the row it finds.
void TFormFuncoesEstPesquisa::carregaAte(const std::function<bool()> &basta)
{
    while (!basta() && carregaPagina(Pagina::Seguinte)) {
    }
}

bool TFormFuncoesEstPesquisa::MaisLinhas() { return carregaPagina(Pagina::Seguinte); }

void TFormFuncoesEstPesquisa::aplicaExibicao()
{
    TQuery &q = Dados().tQry1;
    // the product register's display (titles, money formats) for the same-named columns
    if (TTabela *catalogo = Dados().Modelo(QStringLiteral("tEstoque"))) SQL_CopiaCampos(*catalogo, q);
    // Undoes the visibility brought over from the register's fields before the exceptions below
    // are applied; in the reverse order the hidden columns would show again.
    for (int i = 0; i < q.FieldCount(); ++i) q.Fields(i).SetVisible(true);
    auto campo = [&q](const char *n) { return q.FindField(QLatin1String(n)); };
    // These columns are hidden and not left out of the result, because other methods read them:
    // detalhe takes OBS_ITEM and Similares takes SIMILAR.
    for (const char *n : {"DESCPLANO", "DESCITEM", "QUANTM", "MULTIPLO", "DESCMAXITEM", "ALIQICM", "CUSTOANT", "ICMS_SAI",
                          "FLAGPROMOCAO", "VENDAPADRAO", "OBS_ITEM", "SIMILAR", "DESCACRESPLANEMB", "GRADE", "COR"})
        if (TField *f = campo(n)) f->SetVisible(false);
    if (TField *f = campo("LOTE")) f->SetVisible(tConfig::EST_LOTE());
    if (TField *f = campo("EAN")) f->SetDisplayLabel(QStringLiteral("Cód.Barras"));
    if (TField *f = campo("FATOREAN")) f->SetDisplayLabel(QStringLiteral("Fator(EAN)"));
    if (TField *f = campo("UNEAN")) f->SetDisplayLabel(QStringLiteral("Un.(EAN)"));
    if (TField *f = campo("DESCGRADE")) { f->SetDisplayLabel(QStringLiteral("Grade")); f->SetVisible(tConfig::Est_GradeCor()); }
    if (TField *f = campo("DESCCOR")) { f->SetDisplayLabel(QStringLiteral("Cor")); f->SetVisible(tConfig::Est_GradeCor()); }
    const bool deposito = tConfig::EST_ESTOQUEDEPOSITO();
    const bool quant = tConfig::Liga(QStringLiteral("Est_exibeQuantConAux"));
    if (!campo("QTL1")) {
        if (TField *f = campo("QTL")) { f->SetDisplayLabel(QStringLiteral("Qt.Loja")); f->SetVisible(deposito && quant); }
        if (TField *f = campo("QTD")) { f->SetDisplayLabel(QStringLiteral("Qt.Depósito")); f->SetVisible(deposito && quant); }
    }
    // QT and the pair QTL and QTD exclude each other here: the pair is for installations with a
    // deposit, QT for those without, and with Est_exibeQuantConAux off this code shows neither.
    if (TField *f = campo("QT")) { f->SetDisplayLabel(QStringLiteral("Quantidade")); f->SetVisible(quant && !deposito); }
    // a price table's column is money shown as the sale price is
    const TField *venda = campo("VENDA");
    const QString formatoVenda = venda && !venda->Propriedades().displayFormat.isEmpty() ? venda->Propriedades().displayFormat
                                                                                         : QStringLiteral("#,##0.00");
    // Each price column is found by the code of its table, so the name of table 3 goes to
    // PRECO_TABELA_3. A table without a column in this result is passed over.
    for (const tTabela &tb : std::as_const(g_tabelas))
        if (TField *f = q.FindField(QStringLiteral("PRECO_TABELA_%1").arg(tb.codigo))) {
            f->SetDisplayLabel(tb.nome);
            f->SetDisplayFormat(formatoVenda);
            if (venda) f->Propriedades().alignment = venda->Propriedades().alignment;
        }
    // campoOrdem_ is filled just while OrdenaPorCampo runs its search, so the mark is put on the
    // column being sorted: « for ascending, » for descending.
    if (!campoOrdem_.isEmpty())
        if (TField *f = q.FindField(campoOrdem_)) f->SetDisplayLabel(f->DisplayLabel() + (ordemDesc_ ? QStringLiteral(" »") : QStringLiteral(" «")));
}

// Fills the panel from the current row of tQry1, so it has to be called after the row has moved.
// Without a row the texts and the picture are cleared, or they would go on describing the former
// item.
void TFormFuncoesEstPesquisa::detalhe()
{
    TQuery &q = Dados().tQry1;
    if (!q.Active() || q.IsEmpty()) {
        descComp_->clear();
        obs_->clear();
        lblUltCompra_->clear();
        lblUltVenda_->clear();
        imagem_->clear();
        return;
    }
    // The columns of the result vary with the settings, so a missing one gives an empty text and
    // not an error.
    auto txt = [&q](const char *n) {
        const TField *f = q.FindField(QLatin1String(n));
        return f ? f->DisplayText().trimmed() : QString();
    };
    descComp_->setText(txt("DESCCOMP"));
    obs_->setPlainText(txt("OBS_ITEM"));
    lblUltVenda_->setText(txt("DTULTVE"));
    lblUltCompra_->setText(txt("DTULTCO"));
    const QString arq = est_ArquivoImagemItem(codigoAtual());
    if (arq.isEmpty()) imagem_->clear();
    else imagem_->setPixmap(QPixmap(arq));
}

// 0 stands for no product, whether the query is closed or empty or has no CODIGO column.
int TFormFuncoesEstPesquisa::codigoAtual() const
{
    const TQuery &q = Dados().tQry1;
    if (!q.Active() || q.IsEmpty()) return 0;
    const TField *f = q.FindField(QStringLiteral("CODIGO"));
    return f ? f->AsInteger() : 0;
}

bool TFormFuncoesEstPesquisa::vazio() const
{
    const TQuery &q = Dados().tQry1;
    return !q.Active() || q.IsEmpty();
}

// The bookmark is taken while tQry1 still stands on the chosen row, and selecionado_ is set before
// close: without it FormCloseQuery would take the close for a first Esc, empty the list and keep
// the window open.
void TFormFuncoesEstPesquisa::Selecionar()
{
    if (vazio()) return;
    EstadoDaPesquisa().ultimaPesquisaTexto = edtPesq_->text();
    UltimaPesquisaRegistro() = marcaDaLinha(Dados().tQry1.RecNo());
    selecionado_ = true;
    close();
}

void TFormFuncoesEstPesquisa::Apagar()
{
    if (vazio()) Aviso(QStringLiteral("Registro não selecionado."));
    const int codigo = codigoAtual();
    if (!pergunta(QStringLiteral("Confirma exclusão do item?\nCódigo: %1").arg(codigo))) return;
    // a product still referred to by the ledger, a balance or a document keeps its row
    const int usos = SQL_Consulta(QStringLiteral("SELECT 1 FROM razaloja WHERE codigo = :c UNION ALL "
                                                 "SELECT 1 FROM estqt WHERE codprod = :c AND (COALESCE(qtl, 0) <> 0 OR COALESCE(qtd, 0) <> 0) "
                                                 "UNION ALL SELECT 1 FROM fc_nfi WHERE codprod = :c"),
                                  {{QStringLiteral("c"), codigo}}, &Dados().tQry5, 60);
    // The number of rows found is already in usos, so the shared query is released before the test
    // and the delete.
    Dados().tQry5.Close();
    if (usos > 0)
        Aviso(QStringLiteral("Não é possível excluir o item.\nHá movimentação, saldo ou documento vinculado a ele."));
    MsgStatus(QStringLiteral("Aguarde, efetuando exclusão..."));
    // the search comes back on the row that takes this one's place: the
    // next one, or the one before at the end
    TQuery &q = Dados().tQry1;
    // The last row held need not be the last of the result, so the next page is read first.
    // Otherwise the row before would be taken as the neighbour although a following one exists.
    if (q.RecNo() == q.RecordCount()) MaisLinhas();
    const int atual = q.RecNo();
    MarcaPesquisaEstoque vizinha = marcaDaLinha(atual < q.RecordCount() ? atual + 1 : atual - 1);
    // Rows behind the deleted one move up by one: with row 5 removed, the old row 6 becomes row 5,
    // so its mark is lowered to match. The row before keeps its number.
    if (atual < q.RecordCount()) vizinha.linha -= 1;
    int apagados = 0;
    {
        TransacaoSql tr;
        // the database may refuse the delete itself: that is reported below, not raised
        apagados = SQL_Executa(QStringLiteral("DELETE FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, false, 60);
        tr.Confirma();
    }
    MsgStatus();
    if (apagados <= 0) Aviso(QStringLiteral("Não foi possível confirmar a exclusão do registro."));
    // The mark had to be taken before the delete, while the neighbour could be placed by the old
    // row numbers. It is handed over here because btnPesqClick uses it and clears it in the same
    // run.
    volta_ = vizinha;
    btnPesqClick();
    if (!q.IsEmpty()) grid_->Recarrega();
}

void TFormFuncoesEstPesquisa::Editar()
{
    if (vazio()) Aviso(QStringLiteral("Registro não encontrado."));
    const int codigo = codigoAtual();
    // Taken before the register form opens, because tQry1 is shared and need not still stand on
    // this row afterwards.
    const MarcaPesquisaEstoque marca = marcaDaLinha(Dados().tQry1.RecNo());
    {
        TFormRegEstoque f(this);
        f.SetTag(codigo);
        Dialogos::Executa(f);
    }
    // back on the product, wherever its new name puts it
    volta_ = marca;
    btnPesqClick();
    TQuery &q = Dados().tQry1;
    // After the change the product may no longer match the search, so the current row is compared
    // with the edited code before the grid is reloaded once more.
    if (q.Active() && q.FindField(QStringLiteral("CODIGO")) && q.FieldByName(QStringLiteral("CODIGO")).AsInteger() == codigo) grid_->Recarrega();
}

void TFormFuncoesEstPesquisa::Incluir()
{
    {
        TFormRegEstoque f(this);
        f.SetTag(-1);
        Dialogos::Executa(f);
    }
    const int novo = TFormReg::getUltValorChavePri().toInt();
    if (novo > 0) {
        // The code is searched for with at least six digits, so product 42 is entered as 000042.
        // With a last key of 0 or less the list stays as it was.
        edtPesq_->setText(QStringLiteral("%1").arg(novo, 6, 10, QLatin1Char('0')));
        btnPesqClick();
    }
}

void TFormFuncoesEstPesquisa::Imagem()
{
    if (vazio()) Aviso(QStringLiteral("Registro não selecionado."));
    if (est_ArquivoImagemItem(codigoAtual()).isEmpty()) Aviso(QStringLiteral("Não foi encontrado imagem/foto vinculado ao item."));
    TFormRegEstoque_Imagem f(this);
    f.SetTag(codigoAtual());
    Dialogos::Executa(f);
}

// The group number is read from SIMILAR as text; a missing column, a blank or a text that is not a
// number gives 0, which counts as no group. similar_ is passed on to the search started here, and
// btnPesqClick then sets it back to 0.
void TFormFuncoesEstPesquisa::Similares()
{
    if (vazio()) Aviso(QStringLiteral("Registro não selecionado."));
    const TField *f = Dados().tQry1.FindField(QStringLiteral("SIMILAR"));
    const int grupo = f ? f->AsString().trimmed().toInt() : 0;
    if (grupo == 0) Aviso(QStringLiteral("Registro não tem produtos similares!"));
    similar_ = grupo;
    btnPesqClick();
}

void TFormFuncoesEstPesquisa::Observacao()
{
    if (vazio()) Aviso(QStringLiteral("Registro de observação não encontrado."));
    TQuery &q5 = Dados().tQry5;
    SQL_Consulta(QStringLiteral("SELECT o.obs FROM obs o WHERE o.codigo = ( SELECT obs FROM estoque WHERE codigo = :c )"),
                 {{QStringLiteral("c"), codigoAtual()}}, &q5, 60);
    const QString texto = q5.IsEmpty() ? QString() : q5.Fields(0).AsString().trimmed();
    // texto is a copy, so the shared query can be closed before either message is shown.
    q5.Close();
    if (texto.isEmpty()) Aviso(QStringLiteral("Registro de observação não encontrado."));
    Alo(texto);
}

// The former choice is dropped before the list opens, so leaving the list without choosing removes
// the manufacturer from the search. A new choice is shown in the label at once, but takes effect
// with the next search, when parametros passes it on.
void TFormFuncoesEstPesquisa::FabricanteAcabados()
{
    fabricanteAcabado_ = 0;
    nomeFabricanteAcabado_.clear();
    TQuery &q5 = Dados().tQry5;
    SQL_Consulta(QStringLiteral(" SELECT DISTINCT f.codigo , f.nome FROM cliente f  INNER JOIN estoque e ON e.fabric = f.codigo "
                                "AND e.tipo = '04' ORDER BY f.nome "),
                 &q5, 60);
    if (SQL_ExibeConsulta(q5, QStringLiteral("Fabricantes")) && !q5.IsEmpty()) {
        fabricanteAcabado_ = q5.Fields(0).AsInteger();
        nomeFabricanteAcabado_ = q5.Fields(1).AsString().trimmed();
    }
    q5.Close();
    lblPesq_->setText(fabricanteAcabado_ > 0 ? QStringLiteral("Descrição (%1):").arg(nomeFabricanteAcabado_) : QStringLiteral("Descrição:"));
    edtPesq_->setFocus();
}

void TFormFuncoesEstPesquisa::SaldoFiliais()
{
    if (vazio()) Aviso(QStringLiteral("Registro não selecionado."));
    TFormRegEstoque_SaldoGradeCor f(this);
    f.SetTag(codigoAtual());
    // The test for null lets the form open even when it has no control of that name.
    if (QWidget *h = f.Controle(QStringLiteral("btnF5"))) h->setVisible(false);
    Dialogos::Executa(f);
}

// Closing the filter form does not start a search. parametros reads est_FiltroPesquisa at the next
// one, so the banner can already describe the new conditions while the rows on screen still follow
// the former ones.
void TFormFuncoesEstPesquisa::Filtro()
{
    {
        TFormFuncoesEstPesquisa_Filtro f(this);
        Dialogos::Executa(f);
    }
    AtualizaFiltro();
    edtPesq_->setFocus();
}

void TFormFuncoesEstPesquisa::AtualizaFiltro()
{
    const tEst_FiltroPesquisa &f = est_FiltroPesquisa();
    pnlTitleFiltro_->setVisible(f.Ativo);
    lblDescFiltro_->setText(f.Ativo ? est_TextoFiltroPesquisa(f) : QString());
}

void TFormFuncoesEstPesquisa::OrdenaPorCampo(const QString &campo)
{
    TQuery &q = Dados().tQry1;
    if (!q.Active()) return;
    const QString f = campo.toUpper();
    for (const char *n : {"QTD_1", "QTL_1", "OBS_ITEM", "QTD1", "QTL1"})
        if (f == QLatin1String(n)) Aviso(QStringLiteral("Não é possível ordenar pelo campo %1!").arg(f));
    // only a column of the result may be named in the clause
    if (!q.FindField(f)) return;
    const QString clausula = QStringLiteral(" ORDER BY ") + f;
    // the same column again, after a search sorted up by it, sorts it down
    const bool desc = paginada_ && paginada_->ordem == clausula;
    // The direction follows from the order text of the last search: a first click on NOME gives
    // ORDER BY NOME, a second finds that very text in paginada_ and adds DESC, and a third no
    // longer matches and sorts up again. The comparison is exact, spaces included, so the clause
    // has to be built the same way each time.
    ordem_ = clausula + (desc ? QStringLiteral(" DESC ") : QString());
    campoOrdem_ = f;
    ordemDesc_ = desc;
    if (paginada_ && totalConhecido_) {
        ParametrosPesquisaEstoque semOrdem = *paginada_;
        semOrdem.ordem.clear();
        contada_ = std::make_unique<std::pair<ParametrosPesquisaEstoque, int>>(std::move(semOrdem), total_);
    }
    btnPesqClick();
    // Cleared once the titles are set, so that a later search, which does not keep this order,
    // does not mark the column.
    campoOrdem_.clear();
}

void TFormFuncoesEstPesquisa::SelecionaCampos()
{
    TQuery &q = Dados().tQry1;
    if (!q.Active()) return;
    if (!TFormConsultaDispFields::Executa(q)) return;
    MsgStatus(QStringLiteral("Aguarde..."));
    // The grid takes the new choice of columns before the layout is saved, so what is stored is
    // what the user now sees.
    grid_->Recarrega();
    layout_.Salvar();
    MsgStatus();
}

// Has to run before the first search that needs the dialog or the packaging choice, since it
// installs both callbacks. They capture nothing and look up the main window at each call, so
// registration itself does not depend on that window.
void RegistraPesquisaEstoque()
{
    SetFabricaDialogoPesquisa([] { return std::make_unique<TFormFuncoesEstPesquisa>(TFormPadrao::JanelaPrincipal()); });
    SetEscolhaEmbalagem([](const QString &vinculo, bool porCodigoBarras, Currency acrescimo, tEmbalagemEscolhida &escolha) {
        TFormRegEstoque_EmbalagemSelect f(TFormPadrao::JanelaPrincipal());
        f.SetParametros(vinculo,
                        porCodigoBarras ? TFormRegEstoque_EmbalagemSelect::PorCodigoBarras : TFormRegEstoque_EmbalagemSelect::PorVinculo,
                        acrescimo);
        Dialogos::Executa(f);
        if (!f.Escolhido()) return false;
        const auto &e = f.Escolhida();
        // The members are filled by position, so this list has to follow the order in which
        // tEmbalagemEscolhida declares them. When nothing was chosen the callback has already
        // returned false and escolha keeps its former content.
        escolha = {e.codigo, e.nome, e.preco, e.fator, e.un, e.ean};
        return true;
    });
}

/*
 * Builds the sales search form, turns its edits into a statement and offers printing, cancelling,
 * NFC-e and fiscal note operations on the rows found. A search goes from Parametros through
 * qryPesq to ConsultaSQL, and tQryAfterOpen then dresses the columns; the analytic listing takes
 * the same path but goes to the printer instead of the grid. Operations read the grid selection
 * back through Linha, which copies one row into a VendaParaNota, and those that change data
 * refresh the query afterwards. The filter combo and kinds_ must stay parallel, because an index
 * in one is used directly in the other.
 */
#include "sales/consultas/UnitVndConsulta.h"

#include "sales/consultas/UnitRelatVndVenda.h"
#include "sales/documento/Cancelamento.h"
#include "sales/documento/Receber.h"
#include "sales/documento/Venda.h"
#include "sales/documento/VendasVarejo.h"
#include "sales/pedidos/ImpressaoAtacado.h"
#include "sales/pedidos/UnitVndEntregasCaixa.h"
#include "sales/wholesale/UnitVndAlteraCliVendor.h"

#include "fiscal/NfeHandoff.h"
#include "fiscal/UnitFisco_NfReg.h"
#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "stock/motivos/InfoMotivo.h"

#include "frame/forms/Construcao.h"
#include "frame/controls/BotaoMenu.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Transacao.h"
#include "frame/forms/AbrirForm.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"
#include "frame/db/EmTransacao.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

using F = FiltroConsultaVendas;

// Period of the last statement built by qryPesq, kept at file scope and so shared by all instances
// of the form and still there after one closes. Both dates are null until the first statement is
// built.
QDate inicioPesquisa, fimPesquisa;

// The presence of the NFC-e folder under the application directory is the switch that FormShow
// uses for the NFC-e period, menu and status button.
bool pastaNFCe() { return QDir(DiretorioAplicacao() + QStringLiteral("/NFC-e")).exists(); }

// The kinds that show the code and its name; the code alone; the range.
bool comNome(F f)
{
    // A kind found neither here nor in soCodigo (Nenhum, FaixaValores, Serie) takes no code at
    // all, so boxFiltroClick hides edtResp for it. A new kind falls into that group until it is
    // added to one of the two helpers.
    switch (f) {
    case F::Cliente: case F::Dependente: case F::Operador: case F::Mercadoria: case F::Ecf: case F::Vendedor:
    case F::PlanoVenda: case F::Representante: case F::Servico: case F::Segmento: case F::SegmentoRepresentante:
        return true;
    default:
        return false;
    }
}
bool soCodigo(F f) { return f == F::NumeroVenda || f == F::Caixa || f == F::Dav; }

} // namespace

// These give back what qryPesq recorded, not what the date edits hold now; the two differ once the
// user changes a date without searching again.
QDate TFormVndConsulta::InicioPesquisa() { return inicioPesquisa; }
QDate TFormVndConsulta::FimPesquisa() { return fimPesquisa; }

// Creates the controls, then the menus and connections, and only at the end puts the filter in its
// first state. The order matters: boxFiltroClick touches the label, the edits and boxSeries, so
// they all have to exist by then.
TFormVndConsulta::TFormVndConsulta(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormVndConsulta"));
    setWindowTitle(QStringLiteral("Vendas"));
    SetExibeF6(true);
    SetTabelaCores(QString());
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    const auto combo = [p](const char *nome, const QStringList &itens) {
        auto *b = new QComboBox(p);
        b->setObjectName(QString::fromLatin1(nome));
        b->addItems(itens);
        return b;
    };
    // The position of an item here is its meaning: Parametros reads index 1 as the NFC-e
    // processing date and anything else as the emission date.
    boxPeriodo = combo("boxPeriodo", {QStringLiteral("Emissão"), QStringLiteral("Proc. da NFC-e")});
    edtDt1 = NovoControle<TEditDate>(p, "edtDt1");
    edtDt2 = NovoControle<TEditDate>(p, "edtDt2");
    // Parametros casts the index of this combo and of boxPosicaoNFCe straight to their enums, so
    // the items must keep the enum's order; inserting one in the middle would shift the meaning of
    // those after it.
    boxPosicao = combo("boxPosicao", {QStringLiteral("Geral"), QStringLiteral("Confirmadas"), QStringLiteral("Canceladas")});
    boxPosicaoNFCe = combo("boxPosicaoNFCe", {QStringLiteral("Geral"), QStringLiteral("Em contingência"), QStringLiteral("Autorizada"),
                                              QStringLiteral("Cancelada"), QStringLiteral("Inutilizada"), QStringLiteral("A Processar")});
    boxFiltro = combo("boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Cliente"), QStringLiteral("Dependente"),
                                    QStringLiteral("Nº Venda"), QStringLiteral("Faixa de Valores"), QStringLiteral("Operador"),
                                    QStringLiteral("Mercadoria"), QStringLiteral("ECF"), QStringLiteral("Caixa"), QStringLiteral("Dav")});
    // One entry per item of boxFiltro, in the same order: index 3 is "Nº Venda" in the combo and
    // NumeroVenda here. Filtro and IndiceFiltro translate between the two by position alone.
    kinds_ = {F::Nenhum, F::Cliente, F::Dependente, F::NumeroVenda, F::FaixaValores, F::Operador, F::Mercadoria, F::Ecf, F::Caixa, F::Dav};
    // Adds the text and its kind together or neither, which keeps the two lists in step whatever
    // the configuration. The ten fixed items take 0 to 9, so "Plano de Venda" lands on 11 when the
    // seller filter is on and on 10 when it is off; look a kind up with IndiceFiltro, never by a
    // fixed number.
    const auto acrescenta = [this](bool condicao, const QString &texto, F kind) {
        if (!condicao) return;
        boxFiltro->addItem(texto);
        kinds_ << kind;
    };
    acrescenta(tConfig::ecf_Vendor(), QStringLiteral("Vendedor"), F::Vendedor);
    acrescenta(tConfig::MODATACADO() || tConfig::PlanoVendaAtivo(), QStringLiteral("Plano de Venda"), F::PlanoVenda);
    acrescenta(tConfig::AtPedInfoRep(), QStringLiteral("Representante"), F::Representante);
    acrescenta(tConfig::ServCtrl() != 0, tConfig::RotuloServCtrlPlural(), F::Servico);
    acrescenta(true, QStringLiteral("Série"), F::Serie);
    acrescenta(true, QStringLiteral("Segmento"), F::Segmento);
    acrescenta(true, QStringLiteral("Segmento(Representante)"), F::SegmentoRepresentante);
    lblTitle = NovoRotulo(p, "lblTitle", QStringLiteral("Cliente (0 - Geral):"));
    edtResp = NovoEdit(p, "edtResp");
    edtResp->setMaxLength(7);
    // Digits only, and at most seven of them, so the conversion to a number in Parametros cannot
    // overflow on what the user types.
    edtResp->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtResp));
    edtNome = NovoRotulo(p, "edtNome");
    edtNome->setFrameShape(QFrame::Panel);
    edtNome->setMinimumWidth(200);
    edtValor1 = NovoEditMoeda(p, "edtValor1");
    edtValor2 = NovoEditMoeda(p, "edtValor2");
    boxSeries = NovoControle<QComboBox>(p, "boxSeries");
    cbFiltraDesasociado = new QCheckBox(p);
    cbFiltraDesasociado->setObjectName(QStringLiteral("cbFiltraDesasociado"));
    cbFiltraDesasociado->setToolTip(QStringLiteral("Desconsiderar as séries desassociadas da NFC-e."));
    btnPesquisar = NovoBotao(p, "btnPesquisar", QStringLiteral("Pesquisar"));

    g->addWidget(new QLabel(QStringLiteral("Período:"), p), 0, 0);
    g->addWidget(boxPeriodo, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Data Inicial:"), p), 0, 2);
    g->addWidget(edtDt1, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Data Final:"), p), 0, 4);
    g->addWidget(edtDt2, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Situação Venda:"), p), 0, 6);
    g->addWidget(boxPosicao, 0, 7);
    g->addWidget(new QLabel(QStringLiteral("Situação NFC-e:"), p), 0, 8);
    g->addWidget(boxPosicaoNFCe, 0, 9);
    g->addWidget(cbFiltraDesasociado, 0, 10);
    g->addWidget(new QLabel(QStringLiteral("Filtro:"), p), 1, 0);
    g->addWidget(boxFiltro, 1, 1);
    auto *linha = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{lblTitle, edtResp, edtNome, edtValor1, edtValor2, boxSeries, btnPesquisar})
        linha->addWidget(w);
    linha->addStretch();
    g->addLayout(linha, 1, 2, 1, 9);

    // the selection for the fiscal note, beside the grid's navigation
    QWidget *nav = Controle("toolBar_Nav");
    flagSelecionarTodos = new QCheckBox(nav);
    flagSelecionarTodos->setObjectName(QStringLiteral("flagSelecionarTodos"));
    lblFlagSelecionarTodos = NovoRotulo(nav, "lblFlagSelecionarTodos", QStringLiteral("Selecionar todos para NF-e."));
    lblDicaSelecao = NovoRotulo(nav, "lblDicaSelecao", QStringLiteral("Use Ctrl para selecionar varios registros para NF-e."));
    if (QLayout *l = nav->layout())
        for (QWidget *w : std::initializer_list<QWidget *>{flagSelecionarTodos, lblFlagSelecionarTodos, lblDicaSelecao})
            l->addWidget(w);
    flagSelecionarTodos->hide();
    lblFlagSelecionarTodos->hide();

    // the operations on the selected sales, on a row of their own below the
    // navigation (beside it the form would not fit a 1366-pixel screen),
    // shown while it is
    operacoes = NovoControle<QWidget>(this, "toolBar_Operacoes");
    auto *linhaOperacoes = new QHBoxLayout(operacoes);
    linhaOperacoes->setContentsMargins(0, 0, 0, 0);
    // Position 1 puts the row right after the first widget of the form's main layout. If that
    // layout is not a box layout, the row is still created but stays outside it.
    if (auto *principal = qobject_cast<QBoxLayout *>(layout())) principal->insertWidget(1, operacoes);
    // isHidden tells whether the bar itself was hidden; isVisible would be false for every child
    // while the form has not been shown yet, and the operations would start hidden. The event
    // filter installed next keeps the two bars in step afterwards.
    operacoes->setVisible(!nav->isHidden());
    nav->installEventFilter(this);
    const auto botao = [this, linhaOperacoes](const char *nome, const QString &texto, const QString &dica) {
        return NovoBotaoDeBarra(operacoes, linhaOperacoes, nome, texto, dica);
    };
    btnImprimir = botao("btnImprimir", QStringLiteral("Comprovantes"), QStringLiteral("Comprovantes/Reimpressão"));
    btnCancelar = botao("btnCancelar", QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    btnTrocaCli = botao("btnTrocaCli", QStringLiteral("Cliente/Vendedor"), QStringLiteral("Permite o ajuste do Cliente/Vendedor."));
    btnEntrega = botao("btnEntrega", QStringLiteral("Entrega"), QStringLiteral("Visualização dos dados para entrega."));
    btnRelatdeCustos = botao("btnRelatdeCustos", QStringLiteral("Custos"), QStringLiteral("Relatório de Comparativo de Custo da Venda."));
    btnAnalitico = botao("btnAnalitico", QStringLiteral("Analítico"), QStringLiteral("Listagem analítica das vendas."));
    btnNfe = botao("btnNfe", QStringLiteral("NF-e"), QStringLiteral("Vincular venda a Nota Fiscal."));
    btnOperacoesNFCe = botao("btnOperacoesNFCe", QStringLiteral("NFC-e"), QStringLiteral("Operações destinadas a NFC-e."));
    btnAtuStatusNFCe = botao("btnAtuStatusNFCe", QStringLiteral("Status NFC-e"), QStringLiteral("Atualiza o Status dos registros NFC-e"));
    btnRefazLivroSaida = botao("btnRefazLivroSaida", QStringLiteral("Livro de Saída"),
                               QStringLiteral("Recompor Livro de Saída dos registros NFC-e (Sem verificação do Status)."));
    linhaOperacoes->addStretch();
    // A name found in this list of rights takes the button away. The semicolons on both sides make
    // it match a whole entry, not the beginning of a longer one.
    btnTrocaCli->setVisible(!SessaoAtual().direitos.contains(QLatin1String(";nOutTrocaVendorVnd;")));
    // Offered to user code 1 only; the handler itself does not test the user again.
    btnRefazLivroSaida->setVisible(SessaoAtual().codUsuario == 1);
    btnEntrega->setVisible(tConfig::Liga(QStringLiteral("Ecf_Entrega")) && !SessaoAtual().direitos.contains(QLatin1String(";nVndEntregasPdv;")));
    // Creates a menu action whose handler runs inside ExecutaProtegido, as the buttons do through
    // AoClicarProtegido. The action is returned so that a caller can hide it according to the
    // configuration.
    const auto item = [this](QMenu *menu, const char *nome, const QString &texto, void (TFormVndConsulta::*metodo)()) {
        QAction *a = menu->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, [this, metodo] { ExecutaProtegido([this, metodo] { (this->*metodo)(); }); });
        return a;
    };
    popupOp = new QMenu(this);
    popupOp->setObjectName(QStringLiteral("popupOp"));
    item(popupOp, "Venda1", QStringLiteral("Venda"), &TFormVndConsulta::Venda1Click);
    item(popupOp, "mCupomDanfeNFCe", QStringLiteral("DANFE NFC-e"), &TFormVndConsulta::mCupomDanfeNFCeClick);
    item(popupOp, "mReimpressaoCarne", QStringLiteral("Carnê"), &TFormVndConsulta::mReimpressaoCarneClick)
        ->setVisible(tConfig::EcfEmitirCarne());
    item(popupOp, "mReimpressaoDuplicata", QStringLiteral("Duplicata"), &TFormVndConsulta::mReimpressaoDuplicataClick)
        ->setVisible(tConfig::EcfEmitirDuplicata());
    popupNFCe = new QMenu(this);
    popupNFCe->setObjectName(QStringLiteral("popupNFCe"));
    if (auto *b = qobject_cast<TBotaoMenu *>(btnOperacoesNFCe)) b->SetMenu(popupNFCe);
    if (auto *b = qobject_cast<TBotaoMenu *>(btnImprimir)) b->SetMenu(popupOp);
    item(popupNFCe, "CopiarChaveNFe1", QStringLiteral("Copiar chave NFC-e"), &TFormVndConsulta::CopiarChaveNFe1Click);
    item(popupNFCe, "GerarArquivoNFe1", QStringLiteral("Processar NFC-e"), &TFormVndConsulta::GerarArquivoNFe1Click);
    item(popupNFCe, "Inutilizao1", QStringLiteral("Inutilização de venda"), &TFormVndConsulta::Inutilizao1Click);
    item(popupNFCe, "CancelarNFe1", QStringLiteral("Cancelamento NFC-e"), &TFormVndConsulta::CancelarNFe1Click);
    item(popupNFCe, "GerarCSVdeXML1", QStringLiteral("Gerar CSV de XML"), &TFormVndConsulta::GerarCSVdeXML1Click);
    connect(btnImprimir, &QPushButton::clicked, this, [this] { popupOp->popup(QCursor::pos()); });
    connect(btnOperacoesNFCe, &QPushButton::clicked, this, [this] { popupNFCe->popup(QCursor::pos()); });
    AoClicarProtegido(btnCancelar, this, &TFormVndConsulta::btnCancelarClick);
    AoClicarProtegido(btnTrocaCli, this, &TFormVndConsulta::btnTrocaCliClick);
    AoClicarProtegido(btnEntrega, this, &TFormVndConsulta::btnEntregaClick);
    AoClicarProtegido(btnRelatdeCustos, this, &TFormVndConsulta::btnRelatdeCustosClick);
    AoClicarProtegido(btnAnalitico, this, &TFormVndConsulta::btnAnaliticoClick);
    AoClicarProtegido(btnNfe, this, &TFormVndConsulta::btnNfeClick);
    AoClicarProtegido(btnAtuStatusNFCe, this, &TFormVndConsulta::btnAtuStatusNFCeClick);
    AoClicarProtegido(btnRefazLivroSaida, this, &TFormVndConsulta::btnRefazLivroSaidaClick);

    dbGrid()->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Extended selection lets Ctrl and Shift mark several sales for one fiscal note; the
    // operations meant for a single sale go through UmaVenda, which refuses more than one row.
    dbGrid()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Colours by the row being painted, read with Bruto, and not by the current record. The
    // cancelled test comes first, so a cancelled sale whose cStat is 000 is red and not dark cyan.
    // A column the statement does not bring is skipped, and an invalid QColor means no colour of
    // its own.
    dbGrid()->SetCorCelula([](const TDataSet &ds, int linha, const TField &) {
        const TField *c = ds.FindField(QStringLiteral("cancelado"));
        if (c && !ds.Bruto(linha, c->Index()).toString().trimmed().isEmpty()) return QColor(Qt::red);
        const TField *s = ds.FindField(QStringLiteral("cStat"));
        if (s && ds.Bruto(linha, s->Index()).toString().trimmed() == QLatin1String("000")) return QColor(Qt::darkCyan);
        return QColor();
    });

    AoClicarProtegido(btnPesquisar, [this] { btnPesquisarClick(); });
    QPushButton *print = Controle<QPushButton>("btnPrint");
    // Drops the connections already made from this button's click to the form. Without this, one
    // click would run the earlier handler as well as btnPrintClick below, which calls the base's
    // printing itself.
    disconnect(print, &QPushButton::clicked, this, nullptr);
    AoClicarProtegido(print, [this] { btnPrintClick(); });
    connect(Controle<QPushButton>("btnF6"), &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroClick(); });
    connect(boxPosicao, &QComboBox::currentIndexChanged, this, [this] { boxPosicaoChange(); });
    AoSairProtegido(edtResp, [this] { edtRespExit(); });
    // Connected to clicked, not toggled, so that a setChecked from code leaves the grid's
    // selection alone. Code that wants the selection to follow calls flagSelecionarTodosClick
    // itself.
    connect(flagSelecionarTodos, &QCheckBox::clicked, this, [this] { flagSelecionarTodosClick(); });
    lblFlagSelecionarTodos->installEventFilter(this);

    PreencheBoxSeries();
    boxFiltro->setCurrentIndex(0);
    // Called by hand because index 0 was already current: setting it again emits no change signal,
    // and the edits of the other kinds would all be showing.
    boxFiltroClick();
}

// Opens the consult already set to one client, as a modal dialog living on the stack. No search is
// run here; the user still presses the search button.
void TFormVndConsulta::AbrirCliente(int cliente)
{
    TFormVndConsulta f(TFormPadrao::JanelaPrincipal());
    f.DesativarUltDados();
    f.boxFiltro->setCurrentIndex(f.IndiceFiltro(F::Cliente));
    f.boxFiltroClick();
    // Has to come after the filter is set, because boxFiltroClick clears the code and the name.
    f.edtResp->setText(QString::number(cliente));
    // The user never leaves the edit here, so the name lookup is called directly. It runs
    // protected so that a failed lookup does not keep the form from opening.
    ExecutaProtegido([&f] { f.edtRespExit(); });
    Dialogos::Executa(f);
}

void TFormVndConsulta::FormShow()
{
    const bool nfce = pastaNFCe();
    // Without the NFC-e folder only the emission date remains, and Parametros can then never see
    // index 1. The count test makes a second show harmless, when the item is already gone.
    if (!nfce && boxPeriodo->count() > 1) boxPeriodo->removeItem(1);
    const QString &direitos = SessaoAtual().direitos;
    Controle<QPushButton>("btnPrint")->setVisible(!DireitoNegado(direitos, QStringLiteral("nPrintPermConsultaVenda")));
    btnAnalitico->setVisible(!DireitoNegado(direitos, QStringLiteral("nPrintPermListAnaliticaVendas")));
    btnOperacoesNFCe->setVisible(nfce);
    btnAtuStatusNFCe->setVisible(nfce);
    btnRelatdeCustos->setVisible(direitos.contains(QLatin1String(";nOutDesabCustoProd;")) &&
                                 AcessoPermitido(QStringLiteral("nOutVisualizarCompCustoDav")));
    // the filter set by AbrirCliente stays; the base restores the last one otherwise
    const int filtro = boxFiltro->currentIndex();
    // Saved along with the index because putting the filter back fires boxFiltroClick, which
    // empties both edits; that is also why the texts are written after setCurrentIndex below.
    const QString codigo = edtResp->text(), nome = edtNome->text();
    TFormConsultaModulos::FormShow();
    if (boxFiltro->currentIndex() != filtro) {
        boxFiltro->setCurrentIndex(filtro);
        edtResp->setText(codigo);
        edtNome->setText(nome);
    }
}

// Takes "select all" away until there are rows to select; tQryAfterOpen shows it again when a
// query opens.
void TFormVndConsulta::novo()
{
    flagSelecionarTodos->hide();
    lblFlagSelecionarTodos->hide();
}

void TFormVndConsulta::PreencheBoxSeries()
{
    boxSeries->clear();
    boxSeries->addItems(SeriesNFCe());
    // An empty list leaves the combo at -1, with an empty text that Parametros turns into series
    // 0.
    boxSeries->setCurrentIndex(boxSeries->count() > 0 ? 0 : -1);
}

// An index outside the list, such as -1 when the combo has no current item, counts as no filter.
FiltroConsultaVendas TFormVndConsulta::Filtro() const { return kinds_.value(boxFiltro->currentIndex(), F::Nenhum); }

// Gives -1 for a kind the configuration left out, which leaves the combo with no current item and
// so, through Filtro, with no filter.
int TFormVndConsulta::IndiceFiltro(FiltroConsultaVendas f) const { return static_cast<int>(kinds_.indexOf(f)); }

// Clears the values of the previous kind before showing the controls of the new one, so that a
// client's code is never read as, say, a product's. Anything that sets the filter and a code from
// program code must set the filter first.
void TFormVndConsulta::boxFiltroClick()
{
    const F f = Filtro();
    lblTitle->setText(boxFiltro->currentText().trimmed() + QStringLiteral(":"));
    edtValor1->SetValor(Currency(0));
    edtValor2->SetValor(Currency(0));
    edtResp->clear();
    edtNome->clear();
    const bool codigo = comNome(f) || soCodigo(f);
    lblTitle->setVisible(f != F::Nenhum && f != F::Caixa);
    edtResp->setVisible(codigo);
    edtNome->setVisible(comNome(f));
    edtValor1->setVisible(f == F::FaixaValores);
    edtValor2->setVisible(f == F::FaixaValores);
    boxSeries->setVisible(f == F::Serie);
}

// The NFC-e situation can only be combined with the general sale situation. Choosing confirmed or
// cancelled sales resets it and disables the combo, and Parametros takes a disabled combo as
// Geral.
void TFormVndConsulta::boxPosicaoChange()
{
    const bool geral = boxPosicao->currentIndex() == 0;
    if (!geral) boxPosicaoNFCe->setCurrentIndex(0);
    boxPosicaoNFCe->setEnabled(geral);
}

// Looks up the typed code in the table that belongs to the filter and lets SQL_Browser fill the
// code and name edits. Kinds with no table, such as a sale number or a Dav, leave through the
// default case with the code as typed.
void TFormVndConsulta::edtRespExit()
{
    if (edtResp->text().trimmed().isEmpty()) return;
    const char *modelo = nullptr;
    QString restricao;
    switch (Filtro()) {
    case F::Vendedor: modelo = "tFunario"; break;
    case F::PlanoVenda: modelo = "tPlanove"; break;
    case F::Servico:
        modelo = "tItemSe";
        // The restrictions narrow the lookup to records that are in use: services and
        // representatives found in at_pedido, clients that have at least one sale.
        restricao = QStringLiteral(" WHERE (itemse.codigo in (SELECT distinct itemse FROM at_pedido))");
        break;
    case F::Representante:
        modelo = "tPessoa";
        restricao = QStringLiteral(" WHERE (cliente.codigo in (SELECT reptante FROM at_pedido)) ");
        break;
    case F::Segmento:
    case F::SegmentoRepresentante: modelo = "tCliSegto"; break;
    case F::Cliente:
        modelo = "tPessoa";
        restricao = QStringLiteral(" WHERE ( cliente.codigo IN ( SELECT resp FROM venda ) ) ");
        break;
    case F::Dependente: modelo = "tClidep"; break;
    case F::Operador: modelo = "tUsers"; break;
    case F::Mercadoria: modelo = "tEstoque"; break;
    default: return;
    }
    TTabela *m = Dados().Modelo(QString::fromLatin1(modelo));
    if (!m) return;
    // The second column goes to edtNome; for services the descriptive column is MODELO, for the
    // other tables NOME.
    const QString campos = Filtro() == F::Servico ? QStringLiteral("CODIGO;MODELO") : QStringLiteral("CODIGO;NOME");
    // Needs a name and has to live until SQL_Browser returns; an unnamed temporary would end with
    // its own line, before the lookup runs. For kinds without a restriction the text is empty.
    RestricaoConsulta r(restricao);
    SQL_Browser(*m, edtResp->text(), campos, {edtResp, edtNome});
}

// Starts from the current general parameters and overwrites those the form controls; fields not
// assigned here keep the value they came with. The values are read from the controls at each call,
// nothing is cached.
ParametrosConsultaVendas TFormVndConsulta::Parametros() const
{
    ParametrosConsultaVendas p = ParametrosConsultaVendasAtuais();
    p.inicio = edtDt1->Data();
    p.fim = edtDt2->Data();
    p.periodo = boxPeriodo->currentIndex() == 1 ? PeriodoConsultaVendas::ProcNFCe : PeriodoConsultaVendas::Emissao;
    // qMax turns the -1 of a combo without a current item into 0, the general situation, so that
    // the cast never produces a negative enum value.
    p.situacao = static_cast<SituacaoConsultaVendas>(qMax(0, boxPosicao->currentIndex()));
    p.nfce = boxPosicaoNFCe->isEnabled() ? static_cast<SituacaoNFCeConsulta>(qMax(0, boxPosicaoNFCe->currentIndex()))
                                         : SituacaoNFCeConsulta::Geral;
    p.filtro = Filtro();
    // An empty edit converts to 0, and leading zeros drop out: "0012" filters by 12.
    p.codigo = edtResp->text().trimmed().toLongLong();
    p.valor1 = edtValor1->Valor();
    p.valor2 = edtValor2->Valor();
    p.serie = boxSeries->currentText().trimmed().toInt();
    p.filtraDesassociado = cbFiltraDesasociado->isChecked();
    return p;
}

// The one place where the statement is built, for both the grid and the analytic listing. It
// stores the period after the edits have been checked, so a refused search leaves the previous
// period in place for GerarCSVdeXML1Click.
SqlConsulta TFormVndConsulta::qryPesq(bool analitico)
{
    // Edits and captions are paired by position. The last two both take the filter's text, since
    // the code edit and the series combo serve different filters.
    VerificaEdits({edtDt1, edtDt2, edtResp, boxSeries},
                  {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), boxFiltro->currentText(), boxFiltro->currentText()});
    const ParametrosConsultaVendas p = Parametros();
    inicioPesquisa = p.inicio;
    fimPesquisa = p.fim;
    return SqlConsultaVendas(p, analitico);
}

void TFormVndConsulta::btnPesquisarClick()
{
    const SqlConsulta q = qryPesq(false);
    ConsultaSQL(q.sql, true, q.params);
}

// The base runs first and the labels, hidden columns and formats are applied over its result.
// These belong to the fields of the opened query, so they are set at each opening.
void TFormVndConsulta::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    RotulaCampos(tQry, {{"NUMERO_DAV", "Número Dav"},      {"UF", "Estado"},          {"VALORTOT", "Total"},
                        {"NF", "Nota Fiscal"},             {"Situacao", "Situação Venda"}, {"NCaixa", "Cx."},
                        {"Funario", "Cód.Vendedor"},       {"reptante", "Cód.Representante"}, {"ReptanteNome", "Representante"},
                        {"nomePlanove", "Plano de Venda"}, {"Chv_Nfe", "Chave NFC-e"}, {"nfce_dh", "Dt./Hora NFC-e"},
                        {"cStat", "Status NFC-e"},         {"nProt_nfce", "Nª Protocolo NFC-e"}, {"xmotivo", "Situação NFC-e"}});
    // Hidden, but still needed in the statement: Linha reads Resp, UF, cancelado and nProt_nfce
    // from here, and the row colours depend on cancelado.
    OcultaCampos(tQry, {"Resp", "naocontribuinte", "UF", "DescAcresVenda", "ENTREGA", "cancelado", "Funario", "nomePlanove",
                        "nProt_nfce"});
    FormataCampos(tQry, {"Valor", "DescAcres", "DescAcresVenda", "VALORTOT"}, QStringLiteral("#,##0.00"));
    // New rows start with the box unmarked. setChecked does not emit clicked, so the grid's
    // selection is not touched.
    flagSelecionarTodos->setChecked(false);
    flagSelecionarTodos->show();
    lblFlagSelecionarTodos->show();
}

bool TFormVndConsulta::eventFilter(QObject *objeto, QEvent *evento)
{
    // Hiding the whole window also sends Hide to the bar, but then isHidden stays false and the
    // operations row is left as it was. The event is not consumed and goes on to the base.
    if (objeto == Controle("toolBar_Nav") && (evento->type() == QEvent::Show || evento->type() == QEvent::Hide))
        operacoes->setVisible(!static_cast<QWidget *>(objeto)->isHidden());
    // Makes the label work as the text of the checkbox. The handler is called by hand because
    // changing the mark from code does not emit clicked.
    if (objeto == lblFlagSelecionarTodos && evento->type() == QEvent::MouseButtonRelease) {
        flagSelecionarTodos->setChecked(!flagSelecionarTodos->isChecked());
        flagSelecionarTodosClick();
        return true;
    }
    return TFormConsultaModulos::eventFilter(objeto, evento);
}

void TFormVndConsulta::flagSelecionarTodosClick()
{
    if (flagSelecionarTodos->isChecked())
        dbGrid()->selectAll();
    else
        dbGrid()->clearSelection();
}

// Gives the codes of the marked sales in the order seen on screen. With no row marked it falls
// back to the current record, unlike LinhasSelecionadas, which gives an empty list; an empty or
// closed query gives an empty list in both.
QList<int> TFormVndConsulta::VendasSelecionadas() const
{
    QList<int> r;
    if (!tQry.Active() || tQry.IsEmpty()) return r;
    const TField *c = tQry.FindField(QStringLiteral("Codigo"));
    QList<int> linhas;
    if (QItemSelectionModel *s = dbGrid()->selectionModel())
        for (const QModelIndex &i : s->selectedRows())
            linhas << dbGrid()->Modelo()->LinhaDoDataSet(i.row());
    // The selection model promises no order, and the dataset's order may differ from the grid's.
    // If the grid shows dataset rows 4, 0 and 2 from top to bottom and the bottom and top ones are
    // marked, the list may arrive as 2, 4 and is sorted to 4, 2.
    std::sort(linhas.begin(), linhas.end(), [this](int a, int b) {
        return dbGrid()->Modelo()->LinhaDoModelo(a) < dbGrid()->Modelo()->LinhaDoModelo(b);
    });
    for (int l : linhas)
        r << tQry.Bruto(l, c->Index()).toInt();
    if (r.isEmpty()) r << tQry.FieldByName(QStringLiteral("Codigo")).AsInteger();
    return r;
}

// Title of the grid's printout. The filter's details come after " :: ", so code 12 with the name
// LOJA ends in " :: 12 - LOJA". The range appears only when its first value is above zero; values
// of another kind cannot leak in, because boxFiltroClick resets them.
QString TFormVndConsulta::TituloImpressao() const
{
    QString t = QStringLiteral("Relação de Vendas entre ") + edtDt1->Data().toString(QStringLiteral("dd/MM/yyyy")) +
                QStringLiteral(" e ") + edtDt2->Data().toString(QStringLiteral("dd/MM/yyyy")) +
                QStringLiteral(" - Posição das Vendas: ") + boxPosicao->currentText() + QStringLiteral("\n\rFiltro: ") +
                boxFiltro->currentText();
    if (Filtro() != F::Nenhum) {
        t += QStringLiteral(" :: ");
        if (edtValor1->Valor() > Currency(0))
            t += CurrToStr2(edtValor1->Valor()) + QStringLiteral(" a ") + CurrToStr2(edtValor2->Valor());
        if (!edtResp->text().trimmed().isEmpty()) t += edtResp->text().trimmed();
        if (!edtNome->text().trimmed().isEmpty()) t += QStringLiteral(" - ") + edtNome->text().trimmed();
    }
    return t;
}

QString TFormVndConsulta::TituloAnalitico() const
{
    QString t = QStringLiteral("Listagem Analítica de Vendas entre ") + edtDt1->Data().toString(QStringLiteral("dd/MM/yyyy")) +
                QStringLiteral(" a ") + edtDt2->Data().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - Sit. ") +
                boxPosicao->currentText() + QStringLiteral(" - Filtro: ") + boxFiltro->currentText().trimmed() + QStringLiteral(" ");
    // Goes by which controls the filter shows, not by whether they are filled. Code 12 with the
    // name LOJA becomes "12.LOJA".
    if (!edtResp->isHidden()) t += edtResp->text().trimmed() + QStringLiteral(".") + edtNome->text().trimmed();
    if (!edtValor1->isHidden()) t += CurrToStr2(edtValor1->Valor()) + QStringLiteral(" a ") + CurrToStr2(edtValor2->Valor());
    return t;
}

// The title and the columns to total have to be set before the base prints, since it is the base
// that builds the report.
void TFormVndConsulta::btnPrintClick()
{
    SetTituloRelatorio(TituloImpressao());
    SetCamposTotais(QStringLiteral("Valor;DescAcres;ValorTot"));
    TFormConsultaModulos::btnPrintClick();
}

// ---- operations on the selected sale ----------------------------------------------------

VendaParaNota TFormVndConsulta::Linha(int l) const
{
    // A column the query does not have reads as empty text, which the conversions below turn into
    // 0. Callers therefore see 0 or an empty text and not an error.
    const auto txt = [this, l](const char *c) {
        const TField *f = tQry.FindField(QString::fromLatin1(c));
        return f ? tQry.Bruto(l, f->Index()).toString().trimmed() : QString();
    };
    VendaParaNota v;
    v.venda = txt("Codigo").toInt();
    v.numero = txt("CodOff").toInt();
    v.serie = txt("nfce_ser").toInt();
    v.modelo = txt("Modelo");
    v.chave = txt("Chv_Nfe");
    v.protocolo = txt("nProt_nfce");
    v.cstat = txt("cStat");
    // Any non-blank content in the column counts as cancelled, the same test that paints the row
    // red.
    v.cancelada = !txt("cancelado").isEmpty();
    v.resp = txt("Resp").toInt();
    v.uf = txt("UF");
    return v;
}

// The marked rows as records, top to bottom. Grid rows are sorted before being translated, so the
// result keeps the screen order even when the grid is ordered differently from the dataset.
QList<VendaParaNota> TFormVndConsulta::LinhasSelecionadas() const
{
    QList<VendaParaNota> r;
    if (!tQry.Active() || tQry.IsEmpty()) return r;
    QList<int> modelo;
    if (QItemSelectionModel *s = dbGrid()->selectionModel())
        for (const QModelIndex &i : s->selectedRows())
            modelo << i.row();
    std::sort(modelo.begin(), modelo.end());
    for (int m : modelo)
        r << Linha(dbGrid()->Modelo()->LinhaDoDataSet(m));
    return r;
}

// Gate for the operations on a single sale. It relies on Aviso leaving by exception: first() below
// is only valid with exactly one record in the list, and callers use the result without testing
// it.
VendaParaNota TFormVndConsulta::UmaVenda() const
{
    const QList<VendaParaNota> s = LinhasSelecionadas();
    if (s.size() > 1) Aviso(QStringLiteral("Para esta função selecione apenas uma venda."));
    if (s.isEmpty()) Aviso(QStringLiteral("Selecione pelo menos uma venda da lista."));
    return s.first();
}

void TFormVndConsulta::btnF6Click() { AbrirVendaOuPedido(UmaVenda().venda); }

void TFormVndConsulta::Venda1Click() { ImprimirComprovanteVenda(UmaVenda().venda); }

void TFormVndConsulta::mReimpressaoCarneClick()
{
    const int venda = UmaVenda().venda;
    // The shared query carries the data from AbreCarneVenda to ImprimirCarne, so nothing in
    // between may use tQry1. A result of 0 means there is no debt to print.
    TQuery &q = Dados().tQry1;
    if (AbreCarneVenda(venda, q) == 0) Aviso(QStringLiteral("Registro de débito para a venda selecionada não encontrado."));
    ImprimirCarne(q, true);
}

void TFormVndConsulta::mReimpressaoDuplicataClick() { ImprimirDuplicataVenda(UmaVenda().venda, true); }

// Asks for a supervisor, checks that this supervisor holds the cancelling right, and asks for the
// reason, all before anything is changed. A refusal at any of these steps leaves through Aviso.
void TFormVndConsulta::btnCancelarClick()
{
    if (!tQry.Active() || tQry.IsEmpty()) return;
    const VendaParaNota v = UmaVenda();
    const int supervisor = ve_LiberacaoSupervisor(QStringLiteral("Cancelamento de Venda."));
    if (supervisor < 1) Aviso(QStringLiteral("Acesso de supervisão não liberado."));
    if (!AcessoPermitido(QStringLiteral("nSuperCancelarVenda"), supervisor)) Aviso(QStringLiteral("Supervisor não autorizado a cancelar venda"));
    SolicitaMotivo(v.venda, QStringLiteral("VENDA"));
    nfce_.CancelaNFCeDaVenda(v);
    if (v.cancelada) Aviso(QStringLiteral("Registro de venda já cancelado."));
    MsgStatus(QStringLiteral("Aguarde..."));
    MsgStatusEscopo limpa;
    // The reason and the cancellation are written in the same transaction, so one is not kept
    // without the other. The reason was asked for earlier, which keeps the transaction from
    // waiting on the user. The NFC-e step above lies outside it.
    EmTransacao([&] {
        GravaMotivo();
        CancelarVendaPedido(v.venda, supervisor, QString());
    });
    refreshInterno();
}

void TFormVndConsulta::btnTrocaCliClick()
{
    AbrirForm<TFormVndAlteraCliVendor>(UmaVenda().venda, true);
    refreshInterno();
}

void TFormVndConsulta::btnEntregaClick()
{
    const VendaParaNota v = UmaVenda();
    // Refreshes on every way out, the Aviso below included. The refresh is protected because an
    // exception escaping a destructor ends the program.
    struct Atualiza { TFormVndConsulta *f; ~Atualiza() { ExecutaProtegido([this] { f->refreshInterno(); }); } } atualiza{this};
    if (tQry.FieldByName(QStringLiteral("Situacao")).AsString().trimmed() == QLatin1String("Cancelado"))
        Aviso(QStringLiteral("A venda está cancelada!"));
    AbreUtilitarioEntregaCaixa(v.venda);
}

// ---- NFC-e --------------------------------------------------------------------------------

void TFormVndConsulta::CopiarChaveNFe1Click() { QGuiApplication::clipboard()->setText(UmaVenda().chave); }

// The sale is resolved before the question, so the user is not asked to confirm when no single
// sale is marked.
void TFormVndConsulta::GerarArquivoNFe1Click()
{
    const VendaParaNota v = UmaVenda();
    if (!pergunta(QStringLiteral("Este comando processará a NFC-e selecionada.\nDeseja continuar?"))) return;
    MsgStatusEscopo limpa;
    nfce_.AtuStatusNFCe(v.venda);
    refreshInterno();
}

void TFormVndConsulta::Inutilizao1Click()
{
    const VendaParaNota v = UmaVenda();
    MsgStatusEscopo limpa;
    nfce_.InutilizarNFCe(v.venda);
    refreshInterno();
}

void TFormVndConsulta::CancelarNFe1Click()
{
    if (!tQry.Active() || tQry.IsEmpty()) return;
    const VendaParaNota v = UmaVenda();
    // Starts as false at each click, so a release given for one sale is not carried to the next.
    bool liberado = false;
    nfce_.CancelarNFCe(v, liberado);
    refreshInterno();
}

void TFormVndConsulta::mCupomDanfeNFCeClick()
{
    const VendaParaNota v = UmaVenda();
    MsgStatus(QStringLiteral("Aguarde DANFE NFC-e..."));
    MsgStatusEscopo limpa;
    nfce_.Servico().EmitirDanfce(v.chave);
}

// Works on all the rows of the query, whatever is marked in the grid. The connection is required
// before the rows are gathered, so without it nothing starts.
void TFormVndConsulta::btnAtuStatusNFCeClick()
{
    if (!pergunta(QStringLiteral("Este comando atualiza o Status dos registros NFC-e em consulta.\nDeseja continuar?"))) return;
    NFCeConsultaVendas::ExigeInternet();
    QList<VendaParaNota> linhas;
    // These are dataset rows, counted from 0, so Linha takes them directly with no translation
    // from the grid.
    for (int l = 0; l < tQry.RecordCount(); ++l)
        linhas << Linha(l);
    MsgStatus(QStringLiteral("Aguarde..."));
    // Clears the status line and refreshes the grid even if the update stops halfway, so rows
    // already updated show their new state.
    struct Fim { TFormVndConsulta *f; ~Fim() { MsgStatus(); ExecutaProtegido([this] { f->refreshInterno(); }); } } fim{this};
    // The service works on the VendaNFCe part of each record, hence the conversion to a new list.
    // The callback shows the progress, for example "Processando 3 de 20...".
    nfce_.AtualizaStatus(QList<VendaNFCe>(linhas.cbegin(), linhas.cend()), [](int n, int total) {
        MsgStatus(QStringLiteral("Processando ") + QString::number(n) + QStringLiteral(" de ") + QString::number(total) + QStringLiteral("..."));
    });
}

// Like the status update, this takes all the rows of the query and not the marked ones, and clears
// the status and refreshes on every way out.
void TFormVndConsulta::btnRefazLivroSaidaClick()
{
    QList<VendaNFCe> linhas;
    for (int l = 0; l < tQry.RecordCount(); ++l)
        linhas << Linha(l);
    MsgStatus(QStringLiteral("Aguarde..."));
    struct Fim { TFormVndConsulta *f; ~Fim() { MsgStatus(); ExecutaProtegido([this] { f->refreshInterno(); }); } } fim{this};
    nfce_.RefazLivroSaida(linhas, [](int n, int total) {
        MsgStatus(QStringLiteral("Processando ") + QString::number(n) + QStringLiteral(" de ") + QString::number(total) + QStringLiteral("..."));
    });
}

// Uses the period of the last statement built, not the dates on screen, so the list matches the
// last search or analytic listing. The result stays in the shared tQry1, which SQL_Totaliza then
// shows.
void TFormVndConsulta::GerarCSVdeXML1Click()
{
    TQuery &q = Dados().tQry1;
    XmlsFaltantesNFCe(DiretorioAplicacao() + QStringLiteral("/xmlsUtil"), DiretorioAplicacao() + QStringLiteral("/csvxmls.csv"),
                      InicioPesquisa(), FimPesquisa(), q);
    SQL_Totaliza(QStringLiteral(" Lista de arquivos xmls faltantes "), q);
}

// ---- the fiscal note ----------------------------------------------------------------------

void TFormVndConsulta::btnNfeClick()
{
    const QList<VendaParaNota> selecionadas = LinhasSelecionadas();
    if (selecionadas.isEmpty()) Aviso(QStringLiteral("Selecione pelo menos uma venda da lista."));
    if (!tQry.Active() || tQry.IsEmpty()) Aviso(QStringLiteral("Registro não selecionado."));
    // Declared before the form so that it is destroyed after it: the grid is refreshed once the
    // note's form is gone.
    struct Atualiza { TFormVndConsulta *f; ~Atualiza() { ExecutaProtegido([this] { f->refreshInterno(); }); } } atualiza{this};
    // Done before the shared note data is cleared, so sales that cannot be joined leave that data
    // as it was.
    const NotaDeVendas nota = PreparaNotaDeVendas(selecionadas, nfce_);
    CodAnexos.clear();
    fisco_IniciaNfeItens();
    for (const ItemNotaVenda &i : nota.itens)
        fisco_AddNfeItem(i.produto, i.cfop, 0, i.quant, i.unitario, i.desconto, Currency(0), i.acrescimo);
    NfeNota.Operacao = QStringLiteral("S");
    NfeNota.Natureza = QStringLiteral("VENDA");
    NfeNota.CodPessoa = nota.cliente;
    NfeNota.ObsContribuinte = nota.obs;
    TFormFisco_NfReg f(TFormPadrao::JanelaPrincipal());
    // the registered operation types stay off for this note only (the form
    // puts the setting back when it goes)
    UsaOperacoesNfe = false;
    // Ties each sale to the note being made; it has to happen before the dialog runs, while the
    // user has not yet acted on the note.
    for (int v : nota.vendas)
        f.incReferencia(v, QStringLiteral("V"));
    f.edtEmissao->SetData(QDate::currentDate());
    f.edtDtSaida->SetData(QDate::currentDate());
    f.SetTag(0);
    Dialogos::Executa(f);
}

// Takes the current record and not the selection, so it works with several rows marked, or none,
// and reports on that one sale.
void TFormVndConsulta::btnRelatdeCustosClick()
{
    if (!tQry.Active() || tQry.IsEmpty()) return;
    ImprimirComparativoCustoVenda(tQry.FieldByName(QStringLiteral("Codigo")).AsInteger());
}

// Builds a new statement from the filters on screen, so no search is needed first and the listing
// can differ from the grid if the filters changed since. The title reads the same controls and
// therefore agrees with the listing.
void TFormVndConsulta::btnAnaliticoClick()
{
    const SqlConsulta s = qryPesq(true);
    ImprimirListagemAnaliticaVendas(s, TituloAnalitico());
}

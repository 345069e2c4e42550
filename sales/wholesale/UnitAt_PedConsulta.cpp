/*
 * Lists wholesale orders by period and filters and starts the actions on them, from editing and
 * printing to closing, billing and cancelling. LeFiltro turns the controls into a FiltroPedidos,
 * EfetuaConsulta opens tQry from it, and tQryAfterOpen dresses the columns. Actions on one order
 * call UmPedidoSelecionado first, which moves tQry to the selected row; texto() and inteiro() then
 * read that row. Others work on the selected rows or on the whole list. Actions run inside
 * ExecutaProtegido, since Aviso and Abort end them by leaving the method, and those that change
 * orders usually finish with refreshInterno.
 */
#include "sales/wholesale/UnitAt_PedConsulta.h"

#include "sales/documento/DadosConsultaPedidos.h"

#include "sales/documento/Cancelamento.h"
#include "sales/documento/Carga.h"
#include "sales/documento/Receber.h"
#include "sales/documento/Venda.h"
#include "sales/wholesale/NotaPedido.h"
#include "sales/wholesale/PedidosExternos.h"
#include "sales/wholesale/UnitAt_PedFinal.h"
#include "sales/wholesale/UnitAt_PedLancto.h"
#include "sales/wholesale/UnitAt_PedFaturamento.h"
#include "sales/wholesale/UnitVndAlteraCliVendor.h"

#include "finance/rotinas/UnitBoleto.h"
#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "frame/db/ErroBanco.h"
#include "frame/app/FormPrin.h"
#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/controls/BotaoMenu.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Dados.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/TextosCampos.h"
#include "frame/messages/Mensagens.h"
#include "frame/net/Ftp.h"
#include "frame/session/Sessao.h"
#include "frame/db/EmTransacao.h"
#include "registers/labels/Etiq.h"
#include "registers/labels/UnitEtiq_Avulso.h"
#include "stock/motivos/InfoMotivo.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QToolButton>

namespace {

const QString kIndisponivel = QStringLiteral("Função indisponível neste momento.");

// Installed through SetCancelamentoDevolucao; while it is empty, CancelarPedido refuses an order
// that has returns.
CancelamentoDevolucao g_cancelaDevolucao;

QToolButton *ferramenta(QWidget *p, QLayout *lay, const char *nome, const QString &texto, const QString &dica)
{
    auto *b = new TFerramentaMenu(p);   // its menu, where it has one, is its child for a screen reader
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolTip(dica);
    lay->addWidget(b);
    return b;
}

// Pads with zeros on the left without cutting: zeros(37, 4) gives "0037" and zeros(12345, 4) gives
// "12345".
QString zeros(int n, int largura) { return QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0')); }

// The order's branch is the program's while an action changes the order;
// the branch and the cached return flag come back on every way out.
struct FilialDoPedido
{
    // The present branch and flag are copied in the initialiser list, before troca() or
    // SetDev_SemCupom() changes them. With desligaSemCupom false the flag is neither changed nor
    // written back.
    FilialDoPedido(int filial, bool desligaSemCupom)
        : anterior(SessaoAtual().codFilial), semCupom(tConfig::dev_SemCupom()), restauraSemCupom(desligaSemCupom)
    {
        troca(filial);
        if (desligaSemCupom) tConfig::SetDev_SemCupom(false);
    }
    ~FilialDoPedido()
    {
        // The branch goes back first and the flag last, so the saved flag is the value that
        // remains after the branch has been loaded.
        troca(anterior);
        if (restauraSemCupom) tConfig::SetDev_SemCupom(semCupom);
    }
    static void troca(int filial)
    {
        // A branch of 0, which inteiro() gives when the field is missing, keeps the current one.
        // Loading is also skipped when the order already belongs to the session's branch, so the
        // destructor then has nothing to reload.
        if (filial <= 0 || filial == SessaoAtual().codFilial) return;
        // The session's number and the data loaded in tAmbiente change together; changing only one
        // would mix two branches.
        SessaoAtual().codFilial = filial;
        tAmbiente::Instancia().CarregaFilial(filial);
    }
    int anterior;
    bool semCupom, restauraSemCupom;
};

} // namespace

void SetCancelamentoDevolucao(CancelamentoDevolucao f) { g_cancelaDevolucao = std::move(f); }

void at_ImprimirPedido(int codigo, bool visualizar) { ImprimirPedidoAtacado(codigo, visualizar); }


// ---- screen --------------------------------------------------------------------

TFormAt_PedConsulta::TFormAt_PedConsulta(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormAt_PedConsulta"));
    atualizaCaption();
    SetExibeF5(true);
    SetExibeF6(true);
    SetTabelaCores(QStringLiteral("AT_PEDIDO"));
    QFrame *pn = pnlTop();
    auto *g = new QGridLayout(pn);
    boxPeriodo = NovaLista(pn, "boxPeriodo", {QStringLiteral("Emissão"), QStringLiteral("Entrega")});
    edtDt1 = NovoControle<TEditDate>(pn, "edtDt1");
    edtDt2 = NovoControle<TEditDate>(pn, "edtDt2");
    edtDt1->SetData(QDate::currentDate());
    edtDt2->SetData(QDate::currentDate());
    // LeFiltro passes the index of this list, and of the three below, straight into FiltroPedidos,
    // so a new or moved entry changes what the query receives.
    boxPosicao = NovaLista(pn, "boxPosicao", {QStringLiteral("Geral"), QStringLiteral("Aberto"), QStringLiteral("Externo"),
                                          QStringLiteral("Fechado"), QStringLiteral("Faturado"), QStringLiteral("Cancelado")});
    boxEntrega = NovaLista(pn, "boxEntrega", {QStringLiteral("Geral"), QStringLiteral("A Entregar"), QStringLiteral("Não Entregar"),
                                          QStringLiteral("Realizado"), QStringLiteral("Vazio")});
    BoxModalidade = NovaLista(pn, "BoxModalidade", {QStringLiteral("Geral"), QStringLiteral("Vista"), QStringLiteral("Prazo")});
    BoxNatureza = NovaLista(pn, "BoxNatureza", {QStringLiteral("Geral"), QStringLiteral("Faturamento"), QStringLiteral("Bonificação"),
                                            QStringLiteral("Outros")});
    // The positions are a contract with the constants of FiltroPedidos and with the index lists in
    // boxFiltroClick: 1 is Cliente, 4 Romaneio, 13 Plano de Venda. Insert nothing in the middle
    // without changing those too.
    boxFiltro = NovaLista(pn, "boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Cliente"), QStringLiteral("Vendedor"), QStringLiteral("Faixa de Valores"),
                       QStringLiteral("Romaneio"), QStringLiteral("Nota Fiscal"), QStringLiteral("Nº Pedido"), QStringLiteral("Operador"),
                       QStringLiteral("Supervisor"), QStringLiteral("Item"), QStringLiteral("Descrição (Item)"),
                       QStringLiteral("Fabricante"), QStringLiteral("Bairro"), QStringLiteral("Plano de Venda")});
    // The optional entry goes last so that the fixed positions do not move. With 14 fixed entries
    // it gets index 14, which is kept because the code elsewhere recognises it by this index and
    // not by a constant.
    if (tConfig::Liga(QStringLiteral("AtPedInfoRep"))) {
        boxFiltro->addItem(QStringLiteral("Representante"));
        indiceRepresentante_ = boxFiltro->count() - 1;
    }
    boxPeriodo->setToolTip(QStringLiteral("Período por data de emissão ou de entrega"));
    boxPosicao->setToolTip(QStringLiteral("Posição"));
    boxEntrega->setToolTip(QStringLiteral("Entrega"));
    BoxModalidade->setToolTip(QStringLiteral("Modalidade"));
    BoxNatureza->setToolTip(QStringLiteral("Natureza"));
    boxFiltro->setToolTip(QStringLiteral("Filtro"));
    lblCodigo = NovoRotulo(pn, "lblCodigo");
    edtCodigo = NovoEdit(pn, "edtCodigo");
    edtCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edtCodigo));
    edtCodNome = NovoRotulo(pn, "edtCodNome");
    edtV1 = NovoControle<TEditNum>(pn, "edtV1");
    edtV2 = NovoControle<TEditNum>(pn, "edtV2");
    edtDescricao = NovoEdit(pn, "edtDescricao");
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), pn);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    // each list of the filter row under its caption, which names it
    int col = 0;
    const std::pair<QWidget *, const char *> filtros[] = {
        {boxPeriodo, "Período:"}, {edtDt1, "Data Inicial:"}, {edtDt2, "Data Final:"}, {boxPosicao, "Posição:"},
        {boxEntrega, "Entrega:"}, {BoxModalidade, "Modalidade:"}, {BoxNatureza, "Natureza:"}, {boxFiltro, "Filtro:"}};
    for (const auto &[w, legenda] : filtros) {
        auto *rotulo = new QLabel(QString::fromUtf8(legenda), pn);
        rotulo->setBuddy(w);
        g->addWidget(rotulo, 0, col);
        g->addWidget(w, 1, col++);
    }
    col = 0;
    for (QWidget *w : std::initializer_list<QWidget *>{lblCodigo, edtCodigo, edtCodNome, edtV1, edtV2, edtDescricao, btnPesquisar})
        g->addWidget(w, 2, col++);

    auto *barra = new QHBoxLayout;
    if (auto *l = qobject_cast<QBoxLayout *>(layout())) l->insertLayout(1, barra);
    btnCtrlL = ferramenta(this, barra, "btnCtrlL", QStringLiteral("Filial"), QStringLiteral("Ctrl+L - Alternar entre Filiais."));
    btnEmit = ferramenta(this, barra, "btnEmit", QStringLiteral("Emitir"), QStringLiteral("Emitir pedido selecionado."));
    btnTrocaCliVnd = ferramenta(this, barra, "btnTrocaCliVnd", QStringLiteral("Cliente/Vendedor"), QStringLiteral("Troca Cliente/Vendedor"));
    btnPrintBoleto = ferramenta(this, barra, "btnPrintBoleto", QStringLiteral("Boletos"), QStringLiteral("Imprimir Boletos"));
    btnEtiq = ferramenta(this, barra, "btnEtiq", QStringLiteral("Etiquetas"), QString());
    ToolButton9 = ferramenta(this, barra, "ToolButton9", QStringLiteral("Operações"), QString());
    ToolButton7 = ferramenta(this, barra, "ToolButton7", QStringLiteral(".REQ"), QStringLiteral("Exporta Pedido para Movimentação Interna"));
    mFechto = ferramenta(this, barra, "mFechto", QStringLiteral("Fechamento"), QStringLiteral("Fechamento do Pedido."));
    btnNfe = ferramenta(this, barra, "btnNfe", QStringLiteral("NF-e"), QStringLiteral("Vincular Pedido a Nota Fiscal."));
    btnCancelar = ferramenta(this, barra, "btnCancelar", QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    barra->addStretch();
    btnCtrlL->setVisible(SessaoAtual().variasFiliais);
    btnTrocaCliVnd->setVisible(tConfig::Liga(QStringLiteral("At_AlterVendPed")));

    popupOp = new QMenu(this);
    popupOp->setObjectName(QStringLiteral("popupOp"));
    // Adds a menu entry whose action runs inside ExecutaProtegido, because the actions stop by
    // exception (Abort raises EAbort) and an exception must not leave a Qt slot. The function is
    // copied into the connection, since the argument is gone by the time the entry is used.
    auto acao = [this](QMenu *m, const QString &texto, std::function<void()> f) {
        QAction *a = m->addAction(texto);
        connect(a, &QAction::triggered, this, [f] { ExecutaProtegido(f); });
        return a;
    };
    mReajustaData = acao(popupOp, QStringLiteral("Reajustar Data de Entrega"), [this] { ReajustaDataEntrega(); });
    mStatusEntrega = acao(popupOp, QStringLiteral("Atualizar status de Entrega"), [this] { AtualizaStatusEntrega(); });
    // Decided once, when the screen is built; atualizaMenus does not revisit it.
    mStatusEntrega->setVisible(AcessoPermitido(QStringLiteral("nOutAtAtuEntregaPed")));
    acao(popupOp, QStringLiteral("Alterar Natureza"), [this] { AlteraNatureza(); });
    popupOp->addSeparator();
    acao(popupOp, QStringLiteral("Alterar Filial de Pedido Externo"), [this] { AlteraFilialExterno(); });
    acao(popupOp, QStringLiteral("Checar Restrição de Vendas Externas"), [this] { ConfirmaExternos(true); });
    acao(popupOp, QStringLiteral("Confirmar Pedidos de Vendas Externas"), [this] { ConfirmaExternos(false); });
    popupOp->addSeparator();
    acao(popupOp, QStringLiteral("Faturamento"), [this] { Faturamento(); });
    mFechtoLote = acao(popupOp, QStringLiteral("Fechamento Em Lote"), [this] { FechamentoEmLote(); });
    popupPrint = new QMenu(this);
    popupPrint->setObjectName(QStringLiteral("popupPrint"));
    acao(popupPrint, QStringLiteral("Pedido(s) Selecionado(s)"), [this] { ImprimirSelecionados(); });
    acao(popupPrint, QStringLiteral("Todos Listados"), [this] { ImprimirListados(); });
    mCarne = acao(popupPrint, QStringLiteral("Carnê"), [this] { ImprimirCarne(); });
    mCarne->setVisible(tConfig::Liga(QStringLiteral("EcfEmitirCarne")));
    // The current order may have changed since the last time, so the state of the entries is
    // worked out again just before a menu opens.
    for (QMenu *m : {popupOp, popupPrint}) connect(m, &QMenu::aboutToShow, this, [this] { atualizaMenus(); });
    ToolButton9->setMenu(popupOp);
    ToolButton9->setPopupMode(QToolButton::InstantPopup);
    btnEmit->setMenu(popupPrint);
    btnEmit->setPopupMode(QToolButton::InstantPopup);
    atualizaMenus();

    // The same protection as for menu entries, for the buttons.
    auto liga = [this](QAbstractButton *b, std::function<void()> f) {
        connect(b, &QAbstractButton::clicked, this, [f] { ExecutaProtegido(f); });
    };
    liga(btnPesquisar, [this] { EfetuaConsulta(); });
    liga(btnCtrlL, [this] { TrocaFilial(); });
    liga(btnTrocaCliVnd, [this] { TrocaClienteVendedor(); });
    liga(btnPrintBoleto, [this] { ImprimirBoletos(); });
    liga(btnEtiq, [this] { EtiquetaPedido(); });
    liga(ToolButton7, [this] { ExportaPedidoREQ(); });
    liga(mFechto, [this] { FechamentoPedido(); });
    liga(btnNfe, [this] { VincularNotaFiscal(); });
    liga(btnCancelar, [this] { CancelarPedido(); });
    // The F5, F6 and print buttons are looked up by name, and one that is not found is simply
    // skipped.
    if (auto *b = Controle<QPushButton>(QStringLiteral("btnF5"))) {
        b->setToolTip(QStringLiteral("F5 - Novo"));
        liga(b, [this] { btnF5Click(); });
    }
    if (auto *b = Controle<QPushButton>(QStringLiteral("btnF6"))) {
        b->setToolTip(QStringLiteral("F6 - Visualizar"));
        liga(b, [this] { btnF6Click(); });
    }
    if (auto *b = Controle<QPushButton>(QStringLiteral("btnPrint"))) {
        b->setVisible(AcessoPermitido(QStringLiteral("nPrintPermPedidosAtacado")));
        // Removes the connections the button already had; otherwise a click would run them as well
        // as the protected call below.
        disconnect(b, nullptr, nullptr, nullptr);
        liga(b, [this] { btnPrintClick2(); });
    }
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroClick(); });
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
    dbGrid()->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbGrid()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Colours a cell by the position of its order: A blue, X dark green, V purple, C red. Other
    // positions, F among them, return an invalid colour, meaning no colour of their own. The field
    // is tested because a result may lack it.
    dbGrid()->SetCorCelula([](const TDataSet &ds, int, const TField &) {
        const TField *c = ds.FindField(QStringLiteral("posicao"));
        const QString pos = c ? c->AsString().trimmed() : QString();
        if (pos == QLatin1String("A")) return QColor(Qt::blue);
        if (pos == QLatin1String("X")) return QColor(Qt::darkGreen);
        if (pos == QLatin1String("V")) return QColor(128, 0, 128);
        if (pos == QLatin1String("C")) return QColor(Qt::red);
        return QColor();
    });
    // Puts the filter fields in the state that matches the first entry; setting up the list
    // emitted no change for this form to react to.
    boxFiltroClick();
}

// Opens the screen already filtered by one customer. To be called before FormShow, which otherwise
// sets the filter back to the first entry; filtroPreDefinido_ prevents that.
void TFormAt_PedConsulta::PreFiltraCliente(int cliente)
{
    DesativarUltDados();
    SetExibeF5(false);
    filtroPreDefinido_ = true;
    boxFiltro->setCurrentIndex(FiltroPedidos::Cliente);
    // Called explicitly because the index signal does not come when the index was already the
    // same. It clears edtCodigo, so the customer's number has to be set after it.
    boxFiltroClick();
    edtCodigo->setText(QString::number(cliente));
    edtCodigoExit();
}

void TFormAt_PedConsulta::FormShow()
{
    TFormConsultaModulos::FormShow();
    if (!filtroPreDefinido_) boxFiltro->setCurrentIndex(0);
    dbGrid()->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void TFormAt_PedConsulta::atualizaMenus()
{
    // Looks at the current record of tQry, not at the selected rows, so ReajustaDataEntrega tests
    // the position again after it has moved to the selection.
    const bool aberto = tQry.Active() && !tQry.IsEmpty() && texto("posicao") == QLatin1String("A");
    mReajustaData->setEnabled(aberto);
    mFechtoLote->setVisible(tConfig::Liga(QStringLiteral("AtFechamentoEmLote")));
}

// Shows just the fields the chosen filter uses. It empties them all first, so that a value typed
// for one filter cannot reach the query or the report title under another.
void TFormAt_PedConsulta::boxFiltroClick()
{
    const int f = boxFiltro->currentIndex();
    // The index is also tested for >= 0, so that an empty list does not match an
    // indiceRepresentante_ that was not set.
    const bool rep = f == indiceRepresentante_ && f >= 0;
    edtCodigo->clear();
    edtCodNome->clear();
    edtV1->SetValor(Currency(0));
    edtV2->SetValor(Currency(0));
    edtDescricao->clear();
    lblCodigo->setText(boxFiltro->currentText() + QStringLiteral(":"));
    lblCodigo->setVisible(f != FiltroPedidos::Nenhum);
    static const QList<int> comCodigo{1, 2, 4, 5, 6, 7, 8, 9, 11, 13};
    // These are the filters with a number except 5 and 6, note and order number, which have no
    // name to look up.
    static const QList<int> comNome{1, 2, 4, 7, 8, 9, 11, 13};
    edtCodigo->setVisible(comCodigo.contains(f) || rep);
    edtCodNome->setVisible(comNome.contains(f) || rep);
    edtV1->setVisible(f == FiltroPedidos::FaixaValores);
    edtV2->setVisible(f == FiltroPedidos::FaixaValores);
    // The neighbourhood filter shares the text field with the item description.
    edtDescricao->setVisible(f == FiltroPedidos::DescricaoItem || f == FiltroPedidos::Bairro);
}

void TFormAt_PedConsulta::edtCodigoExit()
{
    const int f = boxFiltro->currentIndex();
    const int cod = StrToInt2(edtCodigo->text());
    edtCodNome->clear();
    // An empty or zero code only clears the name and does not look anything up.
    if (cod <= 0) return;
    edtCodNome->setText(at_NomeDoCodigoFiltro(f, f == indiceRepresentante_ && f >= 0, cod));
}

FiltroPedidos TFormAt_PedConsulta::LeFiltro() const
{
    FiltroPedidos f;
    f.porEntrega = boxPeriodo->currentIndex() == 1;
    f.dt1 = edtDt1->Data();
    f.dt2 = edtDt2->Data();
    f.posicao = boxPosicao->currentIndex();
    f.entrega = boxEntrega->currentIndex();
    f.modalidade = BoxModalidade->currentIndex();
    f.natureza = BoxNatureza->currentIndex();
    // The optional entry has a position in the list that depends on the configuration, so it is
    // translated to the constant; the other entries already have the index the constant expects.
    f.filtro = boxFiltro->currentIndex() == indiceRepresentante_ && indiceRepresentante_ >= 0 ? FiltroPedidos::Representante
                                                                                             : boxFiltro->currentIndex();
    f.codigo = StrToInt2(edtCodigo->text());
    f.v1 = edtV1->Valor();
    f.v2 = edtV2->Valor();
    f.texto = edtDescricao->text().trimmed();
    f.freteNoPedido = tConfig::Liga(QStringLiteral("AtFreteNoPedido"));
    // Without this access the user is held to the session's branch. Otherwise filialRestrita keeps
    // its initial value, which tQryAfterOpen compares with 0 to mean no restriction.
    if (!AcessoPermitido(QStringLiteral("nOutVisualizarOutrasFiliais"))) f.filialRestrita = SessaoAtual().codFilial;
    f.filialAtual = SessaoAtual().codFilial;
    return f;
}

void TFormAt_PedConsulta::EfetuaConsulta()
{
    QList<QWidget *> edits{edtDt1, edtDt2};
    QStringList nomes{QStringLiteral("Data Inicial"), QStringLiteral("Data Final")};
    // A field is required only if the chosen filter shows it. isVisibleTo(this) asks whether it
    // would be visible with the form, so the answer is right even while the form itself is not on
    // screen.
    if (edtCodigo->isVisibleTo(this)) { edits << edtCodigo; nomes << QStringLiteral("Código"); }
    if (edtDescricao->isVisibleTo(this)) { edits << edtDescricao; nomes << QStringLiteral("Descrição"); }
    VerificaEdits(edits, nomes);
    // Equal dates pass, which gives a period of one day.
    if (edtDt1->Data() > edtDt2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    QList<QPair<QString, QVariant>> p;
    const FiltroPedidos f = LeFiltro();
    const QString sql = SqlConsultaPedidos(f, p);
    QString titulo = QStringLiteral("Listagem de Pedidos entre ") + edtDt1->Data().toString(QStringLiteral("dd/MM/yyyy")) +
                     QStringLiteral(" e ") + edtDt2->Data().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - Posição: ") +
                     boxPosicao->currentText() + QStringLiteral(" - Natureza: ") + BoxNatureza->currentText() +
                     QStringLiteral("\n\rFiltro: ") + boxFiltro->currentText();
    // Adds the filter's values to the report title: customer 25 named Silva gives "Cliente :: 25 -
    // Silva". A value range is written only when its first value is above zero.
    if (boxFiltro->currentIndex() > 0) {
        titulo += QStringLiteral(" :: ");
        if (!edtCodigo->text().isEmpty()) titulo += edtCodigo->text();
        if (!edtCodNome->text().isEmpty()) titulo += QStringLiteral(" - ") + edtCodNome->text();
        if (!edtDescricao->text().isEmpty()) titulo += QStringLiteral(" - ") + edtDescricao->text();
        if (edtV1->Valor() > Currency(0)) titulo += CurrToStr2(edtV1->Valor()) + QStringLiteral(" a ") + CurrToStr2(edtV2->Valor());
    }
    // Title, totals and hidden columns are set before ConsultaSQL, which opens the result they
    // apply to.
    SetTituloRelatorio(titulo);
    SetCamposTotais(QStringLiteral("DESCACRES;VALOR;AT_PESOL;AT_PESOB"));
    SetCamposOcultos(QStringLiteral("codfil"));
    SetPermiteResultadoVazio(true);
    ConsultaSQL(sql, true, p);
}

void TFormAt_PedConsulta::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    // Sets label and visibility of a column if the result has it. An empty text keeps the label as
    // it is. Hidden columns stay in the result, and the actions depend on that: they read CODPK,
    // codfil and Natureza from it.
    auto rotulo = [this](const char *campo, const QString &texto, bool visivel = true) {
        if (TField *c = tQry.FindField(QString::fromLatin1(campo))) {
            if (!texto.isEmpty()) c->SetDisplayLabel(texto);
            c->SetVisible(visivel);
        }
    };
    rotulo("CODPK", QStringLiteral("Id.Venda"), false);
    rotulo("CODIGO", QStringLiteral("Número"));
    rotulo("DATA", QStringLiteral("Emissão"));
    rotulo("dtEntrega", QStringLiteral("Dt.Entrega"));
    rotulo("dtStatus", QStringLiteral("Gravação"));
    rotulo("posicao", QStringLiteral("Posição"));
    rotulo("PlanoV", QStringLiteral("Plano de Venda"));
    rotulo("Estado", QString(), false);
    rotulo("resp", QStringLiteral("Cód.Cliente"), false);
    rotulo("endereco", QStringLiteral("Endereço"));
    rotulo("DESCACRES", QStringLiteral("Desc./Acrésc."));
    rotulo("VALOR", QStringLiteral("Valor"));
    rotulo("NotaFisco", QStringLiteral("Nota Fiscal"));
    rotulo("Usuario", QStringLiteral("Usuário"));
    rotulo("codfil", QStringLiteral("Cód.Filial"), false);
    rotulo("Natureza", QString(), false);
    // The branch column is of use only when rows of several branches can appear: more than one
    // branch exists and the user is not held to his own.
    rotulo("Filial", QString(), SessaoAtual().variasFiliais && LeFiltro().filialRestrita == 0);
    rotulo("saidaNF", QStringLiteral("Saída NF"));
    rotulo("ordEmbarque", QStringLiteral("Ord. Embarque"));
    rotulo("ObsCli", QStringLiteral("Observação"));
    rotulo("Especie", QStringLiteral("Espécie"));
    rotulo("Numeracao", QStringLiteral("Numeração"));
    rotulo("at_pesob", QStringLiteral("Peso Bruto"));
    rotulo("at_pesol", QStringLiteral("Peso Líquido"));
    ExibeComoData(tQry, {"DATA", "dtEntrega", "dtStatus", "saidaNF"});
    tQry.Propriedades(QStringLiteral("PlanoV")).displayWidth = 25;
    // These change only the text shown in the grid. The actions go on comparing the stored
    // letters, such as "A" or "X", through texto().
    tQry.Propriedades(QStringLiteral("posicao")).onGetText = TextoPosicao();
    tQry.Propriedades(QStringLiteral("Entrega")).onGetText = TextoEntregaPedido();
    tQry.Propriedades(QStringLiteral("Natureza")).onGetText = TextoNaturezaPedido();
    tQry.Propriedades(QStringLiteral("VALOR")).displayFormat = QStringLiteral("#,##0.00");
    tQry.Propriedades(QStringLiteral("DESCACRES")).displayFormat = QStringLiteral("#,##0.00");
    if (auto *barra = findChild<QStatusBar *>(QStringLiteral("BarraStatus")))
        if (auto *contagem = barra->findChild<QLabel *>()) contagem->setText(TextoStatus());
    atualizaMenus();
}

QString TFormAt_PedConsulta::TextoStatus() const
{
    Currency total;
    const int atual = tQry.RecNo();
    // Summing walks the cursor of the query, which a const method could not do without the cast.
    auto &q = const_cast<TQuery &>(tQry);
    for (q.First(); !q.Eof(); q.Next()) total += q.FieldByName(QStringLiteral("VALOR")).AsCurrency();
    if (atual > 0) q.SetRecNo(1);
    return QStringLiteral(" Total de ") + CurrToStr2(total) + QStringLiteral(" em ") + QString::number(tQry.RecordCount()) +
           QStringLiteral(" Registro(s).");
}

QString TFormAt_PedConsulta::texto(const char *campo) const
{
    // A missing field gives an empty text here and 0 in inteiro(), so the callers compare without
    // testing for null. A missing codfil, for example, makes FilialDoPedido keep the current
    // branch.
    const TField *c = tQry.FindField(QString::fromLatin1(campo));
    return c ? c->AsString().trimmed() : QString();
}

int TFormAt_PedConsulta::inteiro(const char *campo) const
{
    const TField *c = tQry.FindField(QString::fromLatin1(campo));
    return c ? c->AsInteger() : 0;
}

// ---- selection -----------------------------------------------------------------

QList<int> TFormAt_PedConsulta::LinhasSelecionadas() const
{
    QList<int> linhas;
    if (!tQry.Active() || tQry.IsEmpty()) return linhas;
    // Grid rows are translated to data set rows by the model, as the two need not be the same. The
    // results count from 0, while SetRecNo counts from 1; hence the l + 1 in the callers.
    if (auto *sel = dbGrid()->selectionModel())
        for (const QModelIndex &i : sel->selectedRows()) linhas << dbGrid()->Modelo()->LinhaDoDataSet(i.row());
    // The selection comes in the order of clicking; sorted, the orders are handled in the order of
    // the result.
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

// Demands exactly one selected row and moves tQry to it. Single-order actions must call this
// before texto() or inteiro(), which would otherwise read whichever record was current.
void TFormAt_PedConsulta::UmPedidoSelecionado()
{
    const QList<int> linhas = LinhasSelecionadas();
    if (linhas.size() > 1) Aviso(QStringLiteral("Para esta função selecione apenas um pedido."));
    if (linhas.isEmpty()) Aviso(QStringLiteral("Selecione pelo menos um pedido da lista."));
    tQry.SetRecNo(linhas.first() + 1);
}

// Collects CODPK of the listed orders, regardless of selection, whose position letter occurs in
// `posicoes`: "X" takes the external ones, "AV" would take A and V, and an empty text takes the
// whole list.
QList<int> TFormAt_PedConsulta::CodigosListados(const QString &posicoes) const
{
    QList<int> codigos;
    if (!tQry.Active()) return codigos;
    auto &q = const_cast<TQuery &>(tQry);
    const int atual = q.RecNo();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString pos = q.FieldByName(QStringLiteral("posicao")).AsString().trimmed();
        // The test for an empty pos is needed because contains() is true for an empty string,
        // which would let in orders without a position.
        if (posicoes.isEmpty() || (!pos.isEmpty() && posicoes.contains(pos))) codigos << q.FieldByName(QStringLiteral("CODPK")).AsInteger();
    }
    // Puts the cursor back, so the caller's current order is unchanged.
    if (atual > 0) q.SetRecNo(atual);
    return codigos;
}

// ---- actions -------------------------------------------------------------------

void TFormAt_PedConsulta::btnF5Click()
{
    TFormAt_PedLancto f(this);
    // Tag 0 opens the entry screen without an existing order; btnF6Click passes the CODPK of one
    // instead.
    f.SetTag(0);
    Dialogos::Executa(f);
}

void TFormAt_PedConsulta::btnF6Click()
{
    UmPedidoSelecionado();
    {
        // Declared before the screen, so it is destroyed after it: the whole life of the screen
        // runs under the order's branch. The block ends before the refresh, which therefore runs
        // under the user's branch again.
        FilialDoPedido filial(inteiro("codfil"), false);
        TFormAt_PedLancto f(this);
        f.SetTag(inteiro("CODPK"));
        Dialogos::Executa(f);
    }
    refreshInterno();
}

void TFormAt_PedConsulta::AtualizaStatusEntrega()
{
    const QList<int> linhas = LinhasSelecionadas();
    if (linhas.isEmpty()) Aviso(QStringLiteral("Selecione pelo menos um pedido da lista."));
    // The option offered first comes from the current record, although the choice will apply to
    // all selected orders: S offers the second, F the third, other values the first.
    const QString atual = texto("Entrega");
    const int padrao = atual == QLatin1String("S") ? 1 : atual == QLatin1String("F") ? 2 : 0;
    const int r = EscolheOpcao(QStringLiteral("Status da Entrega"),
                               {QStringLiteral("&1.Não Entregar"), QStringLiteral("&2.Aguardando"), QStringLiteral("&3.Efetuado"),
                                QStringLiteral("&4.Em Trânsito")},
                               padrao);
    if (r < 0) Aviso(QStringLiteral("Solicitação abortada."));
    // Keeps r within the four letters indexed below.
    if (r > 3) Aviso(QStringLiteral("Opção desconhecida."));
    if (!MsgPergunta(QStringLiteral("Confirma atualização do status de entrega?"))) Abort();
    // The codes are gathered by moving the cursor first, and the update then gets the list in one
    // call.
    QList<int> codigos;
    for (int l : linhas) {
        tQry.SetRecNo(l + 1);
        codigos << inteiro("CODPK");
    }
    // The option's index picks the stored letter: 0 gives N, 1 gives S, 2 gives F and 3 gives T.
    // The options above must stay in this order.
    at_MarcaEntregaPedidos(codigos, QString(QLatin1Char("NSFT"[r])));
    refreshInterno();
}

void TFormAt_PedConsulta::AlteraNatureza()
{
    UmPedidoSelecionado();
    const int codigo = inteiro("CODPK");
    const QString atual = texto("Natureza");
    const int padrao = atual == QLatin1String("B") ? 1 : atual == QLatin1String("O") ? 2 : 0;
    const int r = EscolheOpcao(QStringLiteral("Alteração da Natureza do Pedido"),
                               {QStringLiteral("&1.Faturamento"), QStringLiteral("&2.Bonificação"), QStringLiteral("&3.Outros")}, padrao);
    if (r < 0) Aviso(QStringLiteral("Solicitação abortada pelo usuário."));
    if (!MsgPergunta(QStringLiteral("Confirma alteração da natureza do pedido?"))) Abort();
    // Stops before the letter is picked, since the text below has only the indexes 0 to 2 for a
    // choice.
    if (r > 2) Aviso(QStringLiteral("Natureza inválida ou não tratada."));
    EmTransacao([&] {
        // Option 0 stores F, 1 stores B and 2 stores O, the same letters that chose `padrao`
        // above.
        at_MarcaTipoPedido(codigo, QString(QLatin1Char("FBO"[r])));
    });
    refreshInterno();
    Alo(QStringLiteral("Concluído."));
}

void TFormAt_PedConsulta::ReajustaDataEntrega()
{
    UmPedidoSelecionado();
    // The menu entry is enabled by the current record, which may differ from the row selected; a
    // selected order that is not open ends the action without a message.
    if (texto("posicao") != QLatin1String("A")) Abort();
    TFormAt_PedDataEntrega f(this);
    f.SetTag(inteiro("CODPK"));
    Dialogos::Executa(f);
    refreshInterno();
}

void TFormAt_PedConsulta::AlteraFilialExterno()
{
    UmPedidoSelecionado();
    if (texto("posicao") != QLatin1String("X"))
        Aviso(QStringLiteral("Alteração de filial esté disponível somente a Pedido Externo."));
    const int codigo = inteiro("CODPK");
    TQuery filiais;
    at_FiliaisDaConsulta(filiais);
    if (!SQL_ExibeConsulta(filiais, QStringLiteral("Filiais")) || filiais.IsEmpty()) Abort();
    // The list leaves its cursor on the branch that was picked, so the code is read from the
    // current row.
    const int filial = filiais.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    if (filial <= 0) Abort();
    if (!MsgPergunta(QStringLiteral("Confirma alteração?"))) Abort();
    // Number of orders changed. Zero sends the user the refusal below, since the position tested
    // above is the one on screen and the update may have found another.
    int n = 0;
    EmTransacao([&] { n = at_AlteraFilialPedidoExterno(codigo, filial); });
    refreshInterno();
    if (n > 0)
        Alo(QStringLiteral("Alteração realizada com sucesso."));
    else
        Aviso(QStringLiteral("Não foi possível efetuar a solicitação.\nA alteração está disponível somente para Pedido Externo."));
}

void TFormAt_PedConsulta::TrocaClienteVendedor()
{
    UmPedidoSelecionado();
    // An order with a linked note is refused whatever its position.
    if (!texto("NotaFisco").isEmpty())
        Aviso(QStringLiteral("Não é possível realizar a alteração do registro.\nExiste uma Nota Fiscal vinculada ao pedido."));
    const QString pos = texto("posicao");
    if (pos == QLatin1String("X")) Aviso(QStringLiteral("Não é possível realizar a alteração em pedidos EXTERNOS."));
    // A supervisor is asked for only when the order is closed and the setting is on; the tests run
    // from left to right, so the dialog does not open otherwise. A result of 0 or less counts as
    // no release.
    if (pos == QLatin1String("F") && tConfig::Liga(QStringLiteral("At_AlterVendPedFechadoSUP")) &&
        LiberacaoSupervisor(QStringLiteral("Alteração de Cliente/Vendedor em pedido n° ") + zeros(inteiro("CODIGO"), 4) +
                            QStringLiteral(".")) <= 0)
        Aviso(QStringLiteral("Operação abortada.\nSupervisor não informado."));
    TFormVndAlteraCliVendor f(this);
    f.SetTag(inteiro("CODPK"));
    Dialogos::Executa(f);
    refreshInterno();
}

void TFormAt_PedConsulta::ConfirmaExternos(bool soChecar)
{
    // Takes the external orders of the whole list, not the selected ones.
    const QList<int> codigos = CodigosListados(QStringLiteral("X"));
    ConfirmaPedidosExternos(codigos, soChecar, [this] {
        try {
            // An aborted refresh is swallowed here, so that it does not interrupt the routine that
            // calls this function back.
            refreshInterno();
        } catch (const EAbort &) {
        }
    });
}

void TFormAt_PedConsulta::Faturamento()
{
    TFormAt_PedFaturamento f(this);
    bool outros = false;
    // Goes through the whole list: orders in position A or V are handed to the billing screen, and
    // one in another position only raises the notice below. With no A or V at all, the action
    // stops before the screen opens.
    for (tQry.First(); !tQry.Eof(); tQry.Next()) {
        const QString pos = texto("posicao");
        if (pos == QLatin1String("A") || pos == QLatin1String("V"))
            f.Pedidos << inteiro("CODPK");
        else
            outros = true;
    }
    if (f.Pedidos.isEmpty()) Aviso(QStringLiteral("Não há registro de Pedido em Aberto para Faturamento."));
    if (outros)
        Alo(QStringLiteral("Há registro de Pedidos sem ser em posição Aberto na consulta.\n"
                           "Somente os Pedidos em Posição Aberto podem ser faturados."));
    f.SetConsulta(this);
    Dialogos::Executa(f);
    refreshInterno();
}

void TFormAt_PedConsulta::FechamentoEmLote()
{
    TFormAt_PedFechtoEmLote f(this);
    // The codes are listed beforehand because the loop itself moves the cursor of tQry.
    for (int codigo : CodigosListados(QStringLiteral("V"))) {
        tQry.Locate(QStringLiteral("CODPK"), codigo);
        const QString nota = texto("NotaFisco");
        ve_CarregaPedido(codigo);
        // The order has just been loaded again, and its fresh position decides: one that has left
        // position V since the list was opened is not added.
        if (ve_Venda().posicao.trimmed() == QLatin1String("V")) f.AdicionaPedidoCarregado(nota);
    }
    if (f.Linhas() == 0) Aviso(QStringLiteral("Não Pedidos possíveis para esta função!"));
    f.SetConsulta(this);
    Dialogos::Executa(f);
    refreshInterno();
}

void TFormAt_PedConsulta::fecharPed(int codigo, bool aborta)
{
    // With aborta true the access check is asked to abort by itself; with false a missing access
    // just returns to the caller.
    if (!ChecaAcesso(QStringLiteral("nOutAtFechtoPed"), aborta)) return;
    {
        TFormAt_PedFinal f(this);
        f.SetTag(codigo);
        Dialogos::Executa(f);
    }
    try {
        // The closing screen has ended by now, so a refresh that fails must not look to the caller
        // like a failed closing.
        refreshInterno();
    } catch (...) {
    }
}

void TFormAt_PedConsulta::FechamentoPedido()
{
    UmPedidoSelecionado();
    if (texto("posicao") == QLatin1String("X")) Aviso(QStringLiteral("Não é possível fechar um chamado externo. "));
    const int codigo = inteiro("CODPK");
    // With this setting on, an order that is in no shipping list cannot be closed. The query is
    // made only when the setting asks for it.
    if (tConfig::Liga(QStringLiteral("AtTravarSemRomaneio")) &&
        !at_PedidoEmRomaneio(codigo))
        Aviso(QStringLiteral("Não permitido pedido sem vinculo de romaneio"));
    // Turns the flag behind dev_SemCupom off as well while the order is closed. It lives to the
    // end of the method, so the refresh inside fecharPed also runs under the order's branch.
    FilialDoPedido filial(inteiro("codfil"), true);
    fecharPed(codigo, true);
}

void TFormAt_PedConsulta::VincularNotaFiscal()
{
    UmPedidoSelecionado();
    if (texto("posicao") == QLatin1String("C")) Aviso(QStringLiteral("Não é possível vincular pedido cancelado!"));
    GerarNfe(inteiro("CODPK"), true, Currency(0));
    refreshInterno();
}

int TFormAt_PedConsulta::GerarNfe(int codigo, bool interativo, Currency reducao)
{
    return GerarNfePedido(codigo, interativo, reducao);
}

void TFormAt_PedConsulta::CancelarPedido()
{
    UmPedidoSelecionado();
    const QString pos = texto("posicao");
    if (pos == QLatin1String("C")) Aviso(QStringLiteral("Registro já cancelado."));
    // Both numbers are kept from the selected row: CODPK identifies the order in the calls, CODIGO
    // is the number shown to the user and given with the reason.
    const int codigo = inteiro("CODPK");
    const int codOff = inteiro("CODIGO");
    {
        FilialDoPedido filial(inteiro("codfil"), false);
        int supervisor = 0;
        // Orders in position F, V, X or A need a supervisor, whose number is passed on to
        // CancelarVendaPedido. Other positions need just a confirmation and go on with supervisor
        // 0. The test for an empty pos matters because contains() accepts an empty text.
        if (!pos.isEmpty() && QStringLiteral("F;V;X;A").contains(pos)) {
            supervisor = LiberacaoSupervisor(QStringLiteral("Cancelamento de Pedido de Venda n° ") + zeros(codOff, 4) +
                                             QStringLiteral("."));
            if (supervisor <= 0) Aviso(QStringLiteral("Operação abortada.\nSupervisor não informado."));
        } else if (!MsgPergunta(QStringLiteral("Confirma o cancelamento do Pedido?\nObs.: A operação não poderá ser desfeita."))) {
            Abort();
        }
        TransacaoSql tr;
        try {
            // Asked before anything is cancelled: refusing to give a reason aborts here, and
            // CancelarVendaPedido and GravaMotivo below both use the reason given.
            if (!SolicitaMotivo(codOff, QStringLiteral("AT_PEDIDO"))) Abort();
            // every return made on the order goes with it
            TQuery dev;
            at_DevolucoesDoPedido(codigo, dev);
            // Returns exist but their cancelling routine is not installed: the action stops here,
            // as calling the empty function would throw.
            if (!dev.IsEmpty() && !g_cancelaDevolucao) Aviso(kIndisponivel);
            for (dev.First(); !dev.Eof(); dev.Next())
                g_cancelaDevolucao(dev.FieldByName(QStringLiteral("codigo")).AsInteger(),
                                   dev.FieldByName(QStringLiteral("resp")).AsInteger(), 1);
            CancelarVendaPedido(codigo, supervisor, InfoMotivo().Motivo);
            GravaMotivo();
            // Checks the result before the commit; a failed check throws, and the handler below
            // undoes returns, order and reason together.
            if (!ChecarCancelamentoVenda(codigo))
                throw std::runtime_error("Ocorreu um erro ao validar o cancelamento da venda.");
            tr.Confirma();
        } catch (const EAbort &) {
            // The user gave up or was already told why, so the exception goes on without a second
            // message and Confirma() is not reached.
            throw;
        } catch (const std::runtime_error &e) {
            // Rolled back before the message, so that the transaction is not held open while the
            // user reads it.
            tr.Cancela(true);
            // the reason for the user (never a server's text with the row's
            // values): shown here, the failure then ends the action
            MsgErro(MensagemParaUsuario(e));
            Abort();
        }
    }
    // Reached only after the commit and with the user's branch restored. Slips already sent to the
    // bank need the user to tell the bank.
    if (at_PedidoTemBoletoRemetido(codigo))
        Alo(QStringLiteral("Foram cancelados boletos que estavam com a remessa EMITIDA.\n"
                           " Favor verificar e informar ao banco o cancelamento desses boletos."));
    refreshInterno();
}

void TFormAt_PedConsulta::ExportaPedidoREQ()
{
    UmPedidoSelecionado();
    const QString origem = soNumero(LeConfig(QStringLiteral("SincCgcOrigem")));
    if (origem.isEmpty())
        Aviso(QStringLiteral("Não foi encontrada configuração do CNPJ de integrasão do FTP.\nPor favor contacte o suporte."));
    const int codOff = inteiro("CODIGO");
    // The name joins the digits of the branch's CNPJ and the order number, so files of different
    // branches or orders do not overwrite each other; order 37 ends in "_37.REQ".
    const QString arquivo = ComBarra(DiretorioTemp()) + QStringLiteral("pedatacado") +
                            soNumero(tAmbiente::Instancia().GetFilial().GetCNPJ()) + QStringLiteral("_") +
                            QString::number(codOff) + QStringLiteral(".REQ");
    if (!GerarArquivoPedidoREQ(arquivo, codOff)) return;
    bool enviado = false;
    try {
        // Sending is tried only when connected. An exception leaves `enviado` false and falls
        // through, so that the connection is closed below in each case and the user gets the
        // failure message.
        enviado = FtpConectado() && FtpEnvia({arquivo}, PastaFtpCliente(origem));
    } catch (const EAbort &) {
    } catch (const std::exception &) {
    }
    FtpDesconecta();
    // Aviso does not return, so the failure text below is reached only when nothing was sent.
    // Their order matters.
    if (enviado) Aviso(QStringLiteral("Itens do pedido enviado com sucesso!"));
    Aviso(QStringLiteral("Falha ao enviar o arquivo.\nVerifique a conexão com a internet e tente novamente."));
}

void TFormAt_PedConsulta::ImprimirSelecionados()
{
    const QList<int> linhas = LinhasSelecionadas();
    if (linhas.isEmpty()) Aviso(QStringLiteral("Selecione pelo menos um pedido da lista."));
    // The codes are collected before the first print, so printing does not depend on where the
    // cursor of tQry stands.
    QList<int> codigos;
    for (int l : linhas) {
        tQry.SetRecNo(l + 1);
        codigos << inteiro("CODPK");
    }
    for (int c : codigos) at_ImprimirPedido(c, true);
}

void TFormAt_PedConsulta::ImprimirListados()
{
    if (!MsgPergunta(QStringLiteral("Confirma emissão dos pedidos listados?\nObs.: Será impresso diretamente na Impressora, sem "
                                    "visualização.")))
        Abort();
    // Prints straight to the printer (false), unlike ImprimirSelecionados, which previews each
    // order; hence the question first.
    for (int c : CodigosListados(QString())) at_ImprimirPedido(c, false);
}

void TFormAt_PedConsulta::ImprimirCarne()
{
    UmPedidoSelecionado();
    TQuery q;
    at_ReceberBoletosPedido(inteiro("CODPK"), q);
    // Without receivables Aviso ends the action. Below, the :: calls the free function of the same
    // name; without it the method would hide that function.
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro de débito para o pedido selecionado não encontrado."));
    ::ImprimirCarne(q, true);
}

void TFormAt_PedConsulta::ImprimirBoletos()
{
    UmPedidoSelecionado();
    TQuery q;
    at_BoletosDoPedido(inteiro("CODPK"), q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Não existem boletos emitido para esse pedido."));
    // Each slip is reprinted by itself, identified by its bank number together with the account.
    for (q.First(); !q.Eof(); q.Next())
        ReimprimirBoleto(q.FieldByName(QStringLiteral("nossonumero")).AsString().trimmed(),
                         q.FieldByName(QStringLiteral("conta")).AsString().trimmed());
}

void TFormAt_PedConsulta::EtiquetaPedido()
{
    UmPedidoSelecionado();
    TQuery q;
    at_ItensEtiquetaPedido(inteiro("CODPK"), q);
    // The items are queued first, with the quantity as a whole number, and the label screen opened
    // afterwards works on that queue. This runs without changing the order, so the list is not
    // refreshed.
    for (q.First(); !q.Eof(); q.Next())
        Etiq_AdicionaRegistroPre(q.FieldByName(QStringLiteral("codigo")).AsInteger(),
                                 int(q.FieldByName(QStringLiteral("quant")).AsCurrency().toInt()),
                                 q.FieldByName(QStringLiteral("nome")).AsString().trimmed(),
                                 q.FieldByName(QStringLiteral("grade")).AsInteger(), q.FieldByName(QStringLiteral("cor")).AsInteger());
    TFormEtiq_Avulso f(this);
    f.SetTag(3);
    Dialogos::Executa(f);
}

void TFormAt_PedConsulta::btnPrintClick2() { btnPrintClick(); }

void TFormAt_PedConsulta::TrocaFilial()
{
    // The button is hidden when there is only one branch, and then nothing is switched.
    if (!btnCtrlL->isVisible()) return;
    if (auto *prin = qobject_cast<TFormPrin *>(TFormPadrao::JanelaPrincipal())) prin->nUtlFilExecute();
    atualizaCaption();
    // An open result was made for the former branch, as LeFiltro puts the session's branch into
    // the query, so it is run again. Without a result there is nothing to renew.
    if (EmResultado()) EfetuaConsulta();
}

void TFormAt_PedConsulta::atualizaCaption()
{
    // Taken from the session and tAmbiente at the moment of the call. The temporary switch in
    // FilialDoPedido does not call this, so the title keeps the user's branch during an action.
    setWindowTitle(QStringLiteral("Pedidos de Venda - Filial: ") + QString::number(SessaoAtual().codFilial) + QStringLiteral(".") +
                   tAmbiente::Instancia().GetFilial().GetNome().trimmed());
}

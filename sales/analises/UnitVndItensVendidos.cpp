/*
 * Searches the items sold in a period under a list of declared filters and feeds the grid, the
 * prints, a deposit file, labels and an hourly chart from that one search. filtro_ holds the
 * options and the declared lines, and a position in boxOp is the same position in filtro_.
 * btnPesquisarClick fills the parameters, stores them in par_ and the built query in pesquisa_,
 * then opens tQry, whose fields tQryAfterOpen formats. The outputs require tQry to be open and
 * take their SQL from pesquisa_ or par_. RelatGroup and Etiquetas1Click also borrow the shared
 * query Dados().tQry1.
 */
#include "sales/analises/UnitVndItensVendidos.h"

#include "sales/analises/FiltroAnaliseTela.h"
#include "sales/analises/UnitRelatGraficos.h"
#include "sales/documento/ItensVendidosSaidas.h"

#include "fiscal/nfe/Tributos.h"

#include "registers/labels/UnitEtiq_Avulso.h"

#include "frame/app/FormPrin.h"
#include "frame/config/Config.h"
#include "frame/db/Dados.h"

#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

namespace {

// Numeric box from 0 to 999999 with three decimals, used for the minimum quantity and for both
// margin bounds. Zero is its starting value, and a zero minimum quantity is left out of the report
// title.
QDoubleSpinBox *Faixa(QWidget *p, const char *nome)
{
    auto *e = new QDoubleSpinBox(p);
    e->setObjectName(QString::fromLatin1(nome));
    e->setDecimals(3);
    e->setRange(0, 999999);
    return e;
}

// A time box read as typed; an empty box gives `padrao`.
QTime LeHora(const QLineEdit *e, QTime padrao)
{
    // The colon is removed before testing for emptiness because a box with nothing typed may still
    // return its separator. The time itself is read from displayText, which keeps blanks in their
    // places: " 8:3 " becomes "08:30", while "8 :  " becomes "80:00" and is refused.
    QString t = e->text();
    if (t.remove(QLatin1Char(':')).trimmed().isEmpty()) return padrao;
    QString s = e->displayText();
    s.replace(QLatin1Char(' '), QLatin1Char('0'));
    const QTime h = QTime::fromString(s, QStringLiteral("HH:mm"));
    // Callers use the returned time at once, so this counts on Aviso not coming back; an invalid
    // QTime must not reach the search period.
    if (!h.isValid())
        Aviso(QStringLiteral("Hora informada está inválida: \"%1\".\nVerifique e tente novamente.").arg(e->displayText()));
    return h;
}

// Leaving a time box: its blanks become zeros; an unreadable time is told
// and the focus goes back to the box.
void SaiHora(QLineEdit *e)
{
    QString t = e->text();
    // An empty box is left empty here; btnPesquisarClick fills in the whole day when it finds one.
    if (t.remove(QLatin1Char(':')).trimmed().isEmpty()) return;
    QString s = e->displayText();
    s.replace(QLatin1Char(' '), QLatin1Char('0'));
    const QTime h = QTime::fromString(s, QStringLiteral("HH:mm"));
    if (!h.isValid()) {
        // MsgAlerta is followed by an explicit return, so the text the user typed stays in the box
        // to be corrected.
        MsgAlerta(QStringLiteral("Hora informada está inválida: \"%1\".\nVerifique e tente novamente.").arg(e->displayText()));
        e->setFocus();
        return;
    }
    e->setText(h.toString(QStringLiteral("HH:mm")));
}

} // namespace

// The order matters: filter options first, because boxOp is loaded from them; then the controls;
// then the connections, so that filling the lists triggers no handler; then the first state by
// direct calls; and last the print menu and the toolbar button.
TFormVndItensVendidos::TFormVndItensVendidos(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormVndItensVendidos"));
    setWindowTitle(QStringLiteral("Itens Vendidos"));
    tQry.CampoChave = QStringLiteral("codprod");
    SetTituloRelatorio(QStringLiteral("Itens Vendidos"));
    // Totals for the time before any print; btnPrintClick and mRelatPrintClick replace them with a
    // list that depends on the number of days searched.
    SetCamposTotais(QStringLiteral("qtv;vnd;custo;LucroB"));
    // the options the settings offer, each at the position it gets here
    if (tConfig::UsaVendedor()) filtro_.adicionaOpcao(QStringLiteral("Vendedor"));
    if (tConfig::Est_InfoFornecItem()) filtro_.adicionaOpcao(QStringLiteral("Fornecedor"));
    if (tConfig::Est_InfoFabricItem()) filtro_.adicionaOpcao(QStringLiteral("Fabricante"));
    if (tConfig::AtPedInfoRep()) filtro_.adicionaOpcao(QStringLiteral("Representante"));
    if (tConfig::Est_Artigo())
        for (const char *o : {"Linha", "Artigo", "Coleção"}) filtro_.adicionaOpcao(QString::fromUtf8(o));
    // Two handlers look these texts up: boxOpClick recognises the margin options by name, and
    // btnPesquisarClick asks filtro_ for the positions of Grade and Cor. A renamed option must be
    // changed there too.
    for (const char *o : {"Mrg.Lucro", "Mrg.Venda", "Grade", "Cor"}) filtro_.adicionaOpcao(QString::fromUtf8(o));
    if (tConfig::MODATACADO()) filtro_.adicionaOpcao(QStringLiteral("Rota"));
    if (tConfig::Servico()) {
        filtro_.adicionaOpcao(QStringLiteral("Funcionário Serv."));
        if (tConfig::ServCtrl() == 1) filtro_.adicionaOpcao(QStringLiteral("Veículo"));
        if (tConfig::ServCtrl() == 2) filtro_.adicionaOpcao(QStringLiteral("Animal"));
    }

    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    auto rotulo = [p](const QString &texto, const char *nome = nullptr) {
        auto *l = new QLabel(texto, p);
        if (nome) l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    auto *datas = new QHBoxLayout;
    datas->addWidget(rotulo(QStringLiteral("Data Hora Inicial/Final:")));
    edtD1 = NovoControle<TEditDate>(p, "edtD1");
    edtD1->setAccessibleName(QStringLiteral("Data Inicial"));
    datas->addWidget(edtD1);
    edtH1 = NovoEditHora(p, "edtH1");
    edtH1->setAccessibleName(QStringLiteral("Hora Inicial"));
    datas->addWidget(edtH1);
    datas->addWidget(rotulo(QStringLiteral("a")));
    edtD2 = NovoControle<TEditDate>(p, "edtD2");
    edtD2->setAccessibleName(QStringLiteral("Data Final"));
    datas->addWidget(edtD2);
    edtH2 = NovoEditHora(p, "edtH2");
    edtH2->setAccessibleName(QStringLiteral("Hora Final"));
    datas->addWidget(edtH2);
    datas->addSpacing(12);
    datas->addWidget(rotulo(QStringLiteral("Qt. Mínima:")));
    edtQuant = Faixa(p, "edtQuant");
    datas->addWidget(edtQuant);
    btnCtrlL = new QPushButton(QStringLiteral("Filial"), p);
    btnCtrlL->setObjectName(QStringLiteral("btnCtrlL"));
    btnCtrlL->setVisible(SessaoAtual().variasFiliais);
    datas->addWidget(btnCtrlL);
    datas->addStretch();
    g->addLayout(datas, 0, 0, 1, 8);

    // the search parameters, closed up left to right, "Pesquisar" after the last one shown
    auto *combos = new QHBoxLayout;
    combos->setSpacing(6);
    // Adds a label and its list to the row and returns the list. The caption without its colon
    // becomes the accessible name. The label pointer is handed back just for those lists that are
    // shown and hidden together with their label.
    auto combo = [&](const QString &texto, const char *nome, const char *nomeRotulo, QLabel **lbl) {
        QLabel *l = rotulo(texto, nomeRotulo);
        auto *b = new QComboBox(p);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAccessibleName(QString(texto).remove(QLatin1Char(':')));
        l->setBuddy(b);
        combos->addWidget(l);
        combos->addWidget(b);
        if (lbl) *lbl = l;
        return b;
    };
    // The two tax lists stay empty here; FormShow fills them.
    BoxTribICM = combo(QStringLiteral("Tributação ICMS:"), "BoxTribICM", nullptr, nullptr);
    BoxTribPis = combo(QStringLiteral("Trib. PIS/COFINS:"), "BoxTribPis", nullptr, nullptr);
    boxRegItem = combo(QStringLiteral("Registro Itens:"), "boxRegItem", "lblRegItem", &lblRegItem);
    boxRegItem->addItems({QStringLiteral("Geral"), QStringLiteral("Itens"), QStringLiteral("Serviços")});
    boxOrigemVnd = combo(QStringLiteral("Origem da Venda:"), "boxOrigemVnd", "lblOrigemVnd", &lblOrigemVnd);
    boxOrigemVnd->addItems({QStringLiteral("Geral"), QStringLiteral("Varejo"), QStringLiteral("Atacado")});
    boxNatureza = combo(QStringLiteral("Natureza do Pedido:"), "boxNatureza", "lblNatureza", &lblNatureza);
    boxNatureza->addItems({QStringLiteral("Geral"), QStringLiteral("Faturamento"), QStringLiteral("Bonificação "), QStringLiteral("Outros")});
    // The explicit hidden state also carries meaning: btnPesquisarClick tests isHidden to tell
    // that a parameter is not offered, and leaves it out or resets it.
    for (QWidget *w : std::initializer_list<QWidget *>{lblRegItem, boxRegItem}) w->setVisible(tConfig::Servico());
    for (QWidget *w : std::initializer_list<QWidget *>{lblOrigemVnd, boxOrigemVnd}) w->setVisible(tConfig::MODATACADO());
    auto *pesquisar = new QPushButton(QStringLiteral("Pesquisar"), p);
    pesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    combos->addWidget(pesquisar);
    combos->addStretch();
    g->addLayout(combos, 1, 0, 1, 8);

    g->addWidget(rotulo(QStringLiteral("Filtro:")), 2, 0);
    boxOp = NovoControle<QComboBox>(p, "boxOp");
    boxOp->setAccessibleName(QStringLiteral("Filtro"));
    // Loaded straight from filtro_, so the list index can be stored as the line's position in
    // btnIncFiltroClick.
    boxOp->addItems(filtro_.opcoes());
    g->addWidget(boxOp, 2, 1);
    lblCod = NovoRotulo(p, "lblCod");
    g->addWidget(lblCod, 2, 2);
    auto *valor = new QHBoxLayout;
    edtCod = NovoEdit(p, "edtCod");
    edtCod->setAccessibleName(QStringLiteral("Código do filtro"));
    edtCod->setMaximumWidth(90);
    // Up to six digits and nothing else; an empty box is also accepted.
    edtCod->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edtCod));
    valor->addWidget(edtCod);
    edtNome = NovoRotulo(p, "edtNome");
    edtNome->setFrameShape(QFrame::StyledPanel);
    edtNome->setMinimumWidth(220);
    valor->addWidget(edtNome, 1);
    // Stays hidden: edtCodExit passes it to the lookup beside the visible code, and
    // btnIncFiltroClick stores its text as the key of the filter line.
    pkCod = NovoEdit(p, "pkCod");
    pkCod->hide();
    edtDescricao = NovoEdit(p, "edtDescricao");
    edtDescricao->setAccessibleName(QStringLiteral("Descrição do filtro"));
    valor->addWidget(edtDescricao, 1);
    edtNCaixa = NovoEdit(p, "edtNCaixa");
    edtNCaixa->setAccessibleName(QStringLiteral("Número do caixa"));
    edtNCaixa->setMaxLength(40);
    // The pattern allows nine digits, a tighter limit than the maximum length set before it.
    edtNCaixa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtNCaixa));
    valor->addWidget(edtNCaixa);
    boxModelo = NovoControle<QComboBox>(p, "boxModelo");
    boxModelo->setAccessibleName(QStringLiteral("Modelo de Nota"));
    boxModelo->addItems({QStringLiteral("55"), QStringLiteral("65")});
    valor->addWidget(boxModelo);
    edtValor1 = Faixa(p, "edtValor1");
    edtValor1->setAccessibleName(QStringLiteral("Faixa inicial"));
    edtValor2 = Faixa(p, "edtValor2");
    edtValor2->setAccessibleName(QStringLiteral("Faixa final"));
    valor->addWidget(edtValor1);
    valor->addWidget(edtValor2);
    valor->addStretch();
    // the value boxes change with the option: their place keeps its width
    auto *pnlValor = NovoControle<QWidget>(p, "pnlValor");
    pnlValor->setLayout(valor);
    valor->setContentsMargins(0, 0, 0, 0);
    pnlValor->setMinimumWidth(380);
    g->addWidget(pnlValor, 2, 3, 1, 3);
    auto *inc = new QPushButton(QStringLiteral("Incluir"), p);
    // boxOpClick finds the button by this name to show or hide it.
    inc->setObjectName(QStringLiteral("btnIncFiltro"));
    auto *del = new QPushButton(QStringLiteral("Apagar"), p);
    del->setObjectName(QStringLiteral("btnDelFiltro"));
    auto *limpa = new QPushButton(QStringLiteral("Limpar"), p);
    limpa->setObjectName(QStringLiteral("btlLimpaFiltro"));
    g->addWidget(inc, 2, 6);
    g->addWidget(del, 3, 6);
    g->addWidget(limpa, 4, 6);
    gFiltro = new QTableWidget(0, 2, p);
    gFiltro->setObjectName(QStringLiteral("gFiltro"));
    gFiltro->setAccessibleName(QStringLiteral("Filtros declarados"));
    gFiltro->setHorizontalHeaderLabels({QStringLiteral("Filtro"), QStringLiteral("Descrição")});
    gFiltro->horizontalHeader()->setStretchLastSection(true);
    // Read-only and selected by whole rows, because the table is just a picture of filtro_: a row
    // number is used as an index into its lines.
    gFiltro->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gFiltro->setSelectionBehavior(QAbstractItemView::SelectRows);
    gFiltro->setMaximumHeight(110);
    gFiltro->verticalHeader()->hide();
    g->addWidget(gFiltro, 3, 0, 2, 6);
    boxAgrupGradeCor = NovaCaixa(p, "boxAgrupGradeCor", QStringLiteral("Discriminar Grade/Cor."));
    boxAgrupGradeCor->setVisible(tConfig::Est_GradeCor());
    g->addWidget(boxAgrupGradeCor, 5, 0, 1, 3);
    g->setColumnStretch(7, 1);

    connect(boxOp, &QComboBox::currentIndexChanged, this, [this] { boxOpClick(); });
    connect(boxOrigemVnd, &QComboBox::currentIndexChanged, this, [this] { boxOrigemVndChange(); });
    AoSairProtegido(edtCod, [this] { edtCodExit(); });
    AoSairProtegido(edtH1, [this] { SaiHora(edtH1); });
    AoSairProtegido(edtH2, [this] { SaiHora(edtH2); });
    AoClicarProtegido(inc, [this] { btnIncFiltroClick(); });
    AoClicarProtegido(del, [this] { btnDelFiltroClick(); });
    AoClicarProtegido(limpa, [this] { btlLimpaFiltroClick(); });
    AoClicarProtegido(pesquisar, [this] { btnPesquisarClick(); });
    AoClicarProtegido(btnCtrlL, [this] { btnCtrlLClick(); });
    edtD1->SetData(QDate::currentDate());
    edtD2->SetData(QDate::currentDate());
    // No signal has come from the lists since they were connected, so both handlers are called
    // once to hide the boxes that do not suit the first options.
    boxOpClick();
    boxOrigemVndChange();

    // the print menu over the result
    popupOp = new QMenu(this);
    popupOp->setObjectName(QStringLiteral("popupOp"));
    // The action is held by value inside the connection, since the menu entry lives on after this
    // helper returns. ExecutaProtegido wraps the run, as for the buttons.
    auto item = [this](const char *nome, const QString &texto, std::function<void()> f) {
        QAction *a = popupOp->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, [f] { ExecutaProtegido(f); });
        return a;
    };
    item("mRelatPrint", QStringLiteral("Emitir Listagem"), [this] { mRelatPrintClick(); });
    popupOp->addSeparator();
    // Object names for the grouping entries. A key without a name here still gets a working entry,
    // with an empty object name, because value returns a null pointer and fromLatin1 turns that
    // into an empty string.
    const QMap<QString, const char *> nomes = {
        {QStringLiteral("GRUPO"), "mRelatAgrupGrupo"},     {QStringLiteral("FABRIC"), "mRelatAgrupFabric"},
        {QStringLiteral("FORNEC"), "mRelatAgrupFornec"},   {QStringLiteral("RESP"), "mRelatAgrupCliente"},
        {QStringLiteral("VENDOR"), "mRelatAgrupVendor"},   {QStringLiteral("FUNARIO_SERV"), "AgrupadoporFuncionrioServio1"},
        {QStringLiteral("LINHA"), "mRelatAgrupLinha"},     {QStringLiteral("COLECAO"), "mRelatAgrupColecao"},
        {QStringLiteral("ARTIGO"), "mRelatAgrupArtigo"}};
    const bool artigo = tConfig::Est_Artigo();
    for (const AgrupamentoItens &ag : AgrupamentosItens()) {
        const QString chave = ag.chave;
        // Maker, supplier, salesperson and the line, collection and article groupings depend on
        // the settings; a key not tested here is always offered. A new grouping that depends on a
        // setting needs its own test.
        if ((chave == u"FABRIC" && !tConfig::Est_InfoFabricItem()) || (chave == u"FORNEC" && !tConfig::Est_InfoFornecItem()) ||
            (chave == u"VENDOR" && !tConfig::UsaVendedor()) ||
            ((chave == u"LINHA" || chave == u"COLECAO" || chave == u"ARTIGO") && !artigo))
            continue;
        item(nomes.value(chave), ag.menu, [this, chave] { RelatGroup(chave); });
    }
    item("EmitirCMV1", QStringLiteral("Emitir CMV sintético"), [this] { EmitirCMV1Click(); });
    popupOp->addSeparator();
    item("mCsvItensDepo", QStringLiteral("Gerar arquivo de itens para Depósito"), [this] { mCsvItensDepoClick(); });
    item("Etiquetas1", QStringLiteral("Etiquetas"), [this] { Etiquetas1Click(); });
    if (auto *print = Controle<QPushButton>(QStringLiteral("btnPrint"))) {
        // Takes away the inherited click action on this form, so that the button opens the menu
        // through this class's btnPrintClick and does not print at once.
        disconnect(print, &QPushButton::clicked, this, nullptr);
        AoClicarProtegido(print, [this] { btnPrintClick(); });
        print->setVisible(ChecaAcesso(QStringLiteral("nPrintPermItensVendidos")));
    }
    QWidget *nav = Controle(QStringLiteral("toolBar_Nav"));
    btnGrafico = new QPushButton(QStringLiteral("Gráfico"), nav);
    btnGrafico->setObjectName(QStringLiteral("btnGrafico"));
    btnGrafico->setToolTip(QStringLiteral("Gerar gráfico de vendas por hora."));
    if (nav && nav->layout()) nav->layout()->addWidget(btnGrafico);
    AoClicarProtegido(btnGrafico, [this] { btnGraficoClick(); });
}

// Shows the entry boxes that suit the chosen option and empties what was typed for the previous
// one. With "Fabricante", for example, the code and name boxes appear; with "Mrg.Venda", the two
// range boxes do.
void TFormVndItensVendidos::boxOpClick()
{
    const int pos = boxOp->currentIndex();
    const QString op = boxOp->currentText();
    // The margin options are known by text because their positions move with the settings; the
    // fixed options are known by their constants.
    const bool margem = op == QLatin1String("Mrg.Lucro") || op == QLatin1String("Mrg.Venda");
    // Worked out by exclusion, so an option added later gets the code and name boxes unless it is
    // named here.
    const bool codigo = pos != FiltroNenhum && pos != FiltroDescricao && pos != FiltroNumCaixa && pos != FiltroModeloNota && !margem;
    lblCod->setText(op + QStringLiteral(":"));
    lblCod->setVisible(pos != FiltroNenhum);
    edtCod->setVisible(codigo);
    edtNome->setVisible(codigo);
    edtDescricao->setVisible(pos == FiltroDescricao);
    edtNCaixa->setVisible(pos == FiltroNumCaixa);
    boxModelo->setVisible(pos == FiltroModeloNota);
    edtValor1->setVisible(margem);
    edtValor2->setVisible(margem);
    if (auto *b = findChild<QPushButton *>(QStringLiteral("btnIncFiltro"))) b->setVisible(pos != FiltroNenhum);
    // Without this, a code or key looked up under one option could be declared under another. The
    // zeroed range also means a line that is not a margin filter carries two zeros.
    edtCod->clear();
    edtNome->clear();
    pkCod->clear();
    edtDescricao->clear();
    edtNCaixa->clear();
    edtValor1->setValue(0);
    edtValor2->setValue(0);
}

void TFormVndItensVendidos::edtCodExit()
{
    if (edtCod->isHidden()) return;
    const int pos = boxOp->currentIndex();
    // Also covers index -1, which a list without a selection gives.
    if (pos <= FiltroNenhum) return;
    // Receives the visible code, the name label and the hidden key box, so code, name and key come
    // from a single lookup.
    ProcuraFiltroItensVendidos(boxOp->currentText(), edtCod, edtNome, pkCod);
}

void TFormVndItensVendidos::boxOrigemVndChange()
{
    // isHidden reads the box's own state. isVisible would be false for it while the form is not
    // yet on screen, as when the constructor makes this call.
    const bool atacado = !boxOrigemVnd->isHidden() && boxOrigemVnd->currentText() == QLatin1String("Atacado");
    lblNatureza->setVisible(atacado);
    boxNatureza->setVisible(atacado);
}

void TFormVndItensVendidos::btnCtrlLClick()
{
    // The branch choice belongs to the main window; when that window is not a TFormPrin the step
    // is passed over.
    if (auto *prin = qobject_cast<TFormPrin *>(JanelaPrincipal())) prin->nUtlFilExecute();
    AtuCaptionMultiAnalise();
    // Searches again only over an open result, so changing the branch before the first search does
    // not start one.
    if (tQry.Active()) btnPesquisarClick();
}

void TFormVndItensVendidos::FormShow()
{
    // the tax lists are filled before the base brings back the last values used
    PreencheFiltrosTributos(BoxTribICM, BoxTribPis);
    TFormConsultaModulos::FormShow();
    AtuCaptionMultiAnalise();
    // Done after the base call, so an option brought back from the last use does not stay
    // selected. The handlers are called directly because an unchanged index emits no signal, and
    // the sale origin may have been restored, which decides whether the nature list shows.
    boxOp->setCurrentIndex(FiltroNenhum);
    boxOpClick();
    boxOrigemVndChange();
}

// Builds a line from whichever entry box is showing, so it relies on boxOpClick having set the
// visibility for the current option. filtro_ decides whether the line is accepted, and the table
// is redrawn after that.
void TFormVndItensVendidos::btnIncFiltroClick()
{
    const int pos = boxOp->currentIndex();
    if (pos == FiltroNenhum) return;
    LinhaFiltroItens l;
    l.posicao = pos;
    l.valor1 = Currency::fromDouble(edtValor1->value());
    l.valor2 = Currency::fromDouble(edtValor2->value());
    if (!edtCod->isHidden()) {
        l.descricao = edtCod->text().trimmed();
        // Code 12 with the name AZUL is shown as "12.AZUL". An empty code stays empty and does not
        // become a lone dot, which would no longer look empty to filtro_.
        if (!l.descricao.isEmpty()) l.descricao += QStringLiteral(".") + edtNome->text().trimmed();
        l.chave = pkCod->text().trimmed();
    } else if (!edtNCaixa->isHidden()) {
        l.descricao = edtNCaixa->text();
    } else if (!boxModelo->isHidden()) {
        l.descricao = boxModelo->currentText();
    } else {
        // Margin options also end here; their description box was cleared by boxOpClick, and their
        // content is in valor1 and valor2.
        l.descricao = edtDescricao->text();
    }
    // A non-empty answer is the reason for refusing the line. The clearing and the redraw below
    // are meant for an accepted line.
    const QString recusa = filtro_.inclui(l);
    if (!recusa.isEmpty()) Aviso(recusa);
    edtNCaixa->clear();
    mostraFiltros();
}

void TFormVndItensVendidos::btnDelFiltroClick()
{
    // The row number serves as the index into filtro_, which holds because mostraFiltros writes
    // the lines in order and redraws after each change. It is -1 when no row is current.
    const int linha = gFiltro->currentRow();
    if (filtro_.linhas().isEmpty() || linha < 0) return;
    const auto &l = filtro_.linhas().at(linha);
    if (MsgPergunta(QStringLiteral("Deseja remover o filtro declarado?\n\n    Filtro:  ") + l.filtro + QStringLiteral("\n") +
                    QStringLiteral("    Descrição:  ") + l.descricao)) {
        filtro_.remove(linha);
        mostraFiltros();
    }
    boxOp->setFocus();
}

void TFormVndItensVendidos::btlLimpaFiltroClick()
{
    if (filtro_.linhas().isEmpty()) return;
    if (MsgPergunta(QStringLiteral("Deseja limpar o(s) filtro(s) informado(s) ?"))) {
        filtro_.limpa();
        mostraFiltros();
    }
    boxOp->setFocus();
}

void TFormVndItensVendidos::mostraFiltros()
{
    // Setting the row count first drops the rows of removed lines. setItem hands each new cell to
    // the table, which deletes the one it replaces, so nothing is freed here.
    gFiltro->setRowCount(int(filtro_.linhas().size()));
    int i = 0;
    for (const auto &l : filtro_.linhas()) {
        gFiltro->setItem(i, 0, new QTableWidgetItem(l.filtro));
        gFiltro->setItem(i, 1, new QTableWidgetItem(l.descricao));
        ++i;
    }
}

// Reads and checks the period, builds the parameters, has the query built from them and opens it
// in the grid. Boxes hidden by the settings must not influence the search, which is why several
// reads test isHidden.
void TFormVndItensVendidos::btnPesquisarClick()
{
    VerificaEdits({edtD1, edtD2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    // Both boxes are read before the emptiness test, so an invalid time in one is refused even
    // when the other is empty.
    QTime h1 = LeHora(edtH1, QTime(0, 0)), h2 = LeHora(edtH2, QTime(23, 59));
    // One empty box is enough to search whole days: with 08:00 typed as the start and no end, the
    // search runs from 00:00 to 23:59, and the boxes are rewritten to show it.
    if (edtH1->text().remove(QLatin1Char(':')).trimmed().isEmpty() || edtH2->text().remove(QLatin1Char(':')).trimmed().isEmpty()) {
        h1 = QTime(0, 0);
        h2 = QTime(23, 59);
        edtH1->setText(QStringLiteral("00:00"));
        edtH2->setText(QStringLiteral("23:59"));
    }
    ParametrosItensVendidos par;
    par.inicio = QDateTime(edtD1->Data(), h1);
    par.fim = QDateTime(edtD2->Data(), h2);
    const QString recusa = ValidaPeriodoItensVendidos(par.inicio, par.fim);
    if (!recusa.isEmpty()) Aviso(recusa);
    // a size or colour filter asks for the sizes and colours
    if (filtro_.tem(filtro_.posicao(QStringLiteral("Grade"))) || filtro_.tem(filtro_.posicao(QStringLiteral("Cor"))))
        boxAgrupGradeCor->setChecked(true);
    // The origin text is passed to the search even when the list is hidden, so a value left in it
    // from earlier use is put back to the first entry.
    if (boxOrigemVnd->isHidden()) boxOrigemVnd->setCurrentIndex(0);
    // The chart button is offered for retail sales, or where the origin cannot be chosen; with
    // "Geral" or "Atacado" selected it disappears.
    btnGrafico->setVisible(boxOrigemVnd->isHidden() || boxOrigemVnd->currentText() == QLatin1String("Varejo"));
    par.qtMinima = Currency::fromDouble(edtQuant->value());
    if (BoxTribICM->currentIndex() > 0) par.icms = fisco_CheckCodTributo(BoxTribICM->currentText());
    // Keeps what stands before the first dot: an entry "01.Texto" passes "01". Index 0 in either
    // tax list leaves its parameter unset.
    if (BoxTribPis->currentIndex() > 0) par.piscof = BoxTribPis->currentText().section(QLatin1Char('.'), 0, 0);
    if (!boxRegItem->isHidden()) par.registroItens = boxRegItem->currentText();
    par.origem = boxOrigemVnd->currentText();
    if (!boxNatureza->isHidden()) par.natureza = boxNatureza->currentText();
    par.gradeCor = boxAgrupGradeCor->isChecked();
    par.artigo = tConfig::Est_Artigo();
    par.servico = tConfig::Servico();
    // A pointer to the form's own list, not a copy; par_ keeps the same pointer, so filtro_ must
    // live as long as par_ is used.
    par.filtro = &filtro_;
    pesquisa_ = PesquisaItensVendidos(par);
    // Stored after the query has been built, so if the building fails par_ and pesquisa_ both
    // still describe the previous search.
    par_ = par;
    ConsultaSQL(pesquisa_.resultado.texto, true, pesquisa_.resultado.params);
    // a saved column layout brings back no cost the user may not see
    escondeCustos();
}

// Later steps override earlier ones: formats copied from the register models, visibility reset,
// formats for the calculated columns, titles, the columns hidden at first, and the cost
// restriction at the end so that nothing shows those columns again.
void TFormVndItensVendidos::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    // money, margins, dates, quantities and weights as the registers show them
    TTabela *produto = Dados().Modelo(QStringLiteral("tEstoque")), *razao = Dados().Modelo(QStringLiteral("tRazaLoja"));
    if (produto) SQL_CopiaCampos(*produto, tQry);
    if (razao) SQL_CopiaCampos(*razao, tQry);
    // Clears whatever visibility the copies brought, so that the list of hidden columns below
    // starts from a known state.
    for (int i = 0; i < tQry.FieldCount(); ++i) tQry.Fields(i).SetVisible(true);
    // Gives result columns the display of a model field under another name: vnd, for example, is
    // shown as VALOR of tReceber. A missing model or field leaves the columns as they are, and a
    // width of zero keeps the column's own.
    const auto copia = [this](const char *modelo, const char *origem, std::initializer_list<const char *> campos) {
        TTabela *m = Dados().Modelo(QString::fromLatin1(modelo));
        if (!m || !m->TemPropriedades(QString::fromLatin1(origem))) return;
        const PropriedadesCampo &p = m->Propriedades(QString::fromLatin1(origem));
        for (const char *c : campos)
            if (TField *f = tQry.FindField(QString::fromLatin1(c))) {
                f->SetDisplayFormat(p.displayFormat);
                f->SetOnGetText(p.onGetText);
                if (p.displayWidth > 0) f->SetDisplayWidth(p.displayWidth);
            }
    };
    copia("tReceber", "VALOR", {"vnd", "vndAtu", "custoAtu", "CustoCompra", "LucroB", "vlMedio", "custo"});
    copia("tEstoque", "LUCROVND", {"LucroC", "LucroV"});
    copia("tReceber", "VENCTO", {"EmissaoCompra", "dtEntradaCompra"});
    copia("tEstqt", "QTL", {"qtv", "MedQtvDiario", "MedQtv30Dias", "QUANT"});
    copia("tEstoque", "PESOB", {"PesoBTot"});
    copia("tEstoque", "PESOL", {"PesoLTot"});
    static const QList<QPair<const char *, const char *>> titulos = {
        {"codprod", "Código"},          {"codigoFab1", "Cód.Fabricante-1"}, {"codigoFab2", "Cód.Fabricante-2"},
        {"codigoFab3", "Cód.Fabricante-3"}, {"codbar", "Cód.Barras"},   {"CodGrupo", "Cód.Grupo"},
        {"CodSubgrupo", "Cód.Subgrupo"}, {"Linha", "Cód.Linha"},         {"NomeLinha", "Linha"},
        {"Artigo", "Cód.Artigo"},       {"NomeArtigo", "Artigo"},       {"Colecao", "Cód.Coleção"},
        {"NomeColecao", "Coleção"},     {"qtv", "Qt.Vendido"},          {"MedQtvDiario", "Média Diária"},
        {"MedQtv30Dias", "Qt.Venda Prox.30 Dias"}, {"PesoBTot", "Peso Bruto Tot."}, {"PesoLTot", "Peso Líq. Tot."},
        {"vnd", "Valor"},               {"vlMedio", "Vl.Médio"},        {"LucroB", "Diferença"},
        {"QUANT", "Em Estoque"},        {"vndAtu", "Preço Atual"},      {"custoAtu", "Custo Atual"},
        {"CODFORNEC", "Cód.Fornecedor"}, {"FORNEC", "Fornecedor"},       {"CODFABRIC", "Cód.Fabricante"},
        {"FABRIC", "Fabricante"},       {"LucroC", "Mrg.Custo"},        {"LucroV", "Mrg.Venda"},
        {"DoctoCompra", "Doc.Últ.Compra"}, {"EmissaoCompra", "Emissão Últ.Compra"},
        {"dtEntradaCompra", "Entrada Últ.Compra"}, {"NomeFornec", "Fornecedor Compra"}, {"CustoCompra", "Valor Últ.Compra"},
    };
    for (const auto &[campo, titulo] : titulos)
        if (TField *f = tQry.FindField(QString::fromLatin1(campo))) f->SetDisplayLabel(QString::fromUtf8(titulo));
    // Hidden but still in the result.
    QStringList ocultos{QStringLiteral("FORNEC"), QStringLiteral("FABRIC"), QStringLiteral("vndAtu"), QStringLiteral("custoAtu"),
                        QStringLiteral("DoctoCompra"), QStringLiteral("EmissaoCompra"), QStringLiteral("dtEntradaCompra"),
                        QStringLiteral("NomeFornec"), QStringLiteral("CustoCompra"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo"),
                        QStringLiteral("codbar"), QStringLiteral("CodGrupo"), QStringLiteral("CodSubgrupo"), QStringLiteral("CODFORNEC"),
                        QStringLiteral("CODFABRIC"), QStringLiteral("pesol"), QStringLiteral("PesoLTot"), QStringLiteral("pesob"),
                        QStringLiteral("PesoBTot"), QStringLiteral("MedQtvDiario")};
    if (tConfig::Est_Artigo())
        ocultos << QStringLiteral("Linha") << QStringLiteral("NomeLinha") << QStringLiteral("Artigo") << QStringLiteral("NomeArtigo")
                << QStringLiteral("Colecao") << QStringLiteral("NomeColecao");
    // the service item of the sale: a vehicle or an animal
    const int servCtrl = tConfig::Servico() ? tConfig::ServCtrl() : 0;
    if (servCtrl == 1 || servCtrl == 2) {
        if (TField *f = tQry.FindField(QStringLiteral("CODITEMSE")))
            f->SetDisplayLabel(servCtrl == 1 ? QStringLiteral("Cód. Veículo") : QStringLiteral("Cód. Animal"));
        if (TField *f = tQry.FindField(QStringLiteral("MODELO")))
            f->SetDisplayLabel(servCtrl == 1 ? QStringLiteral("Carro") : QStringLiteral("Nome Animal"));
        ocultos << QStringLiteral("CODITEMSE") << QStringLiteral("MODELO");
    }
    // FindField skips names that this search did not return, so the list can hold columns that
    // depend on the settings.
    for (const QString &c : ocultos)
        if (TField *f = tQry.FindField(c)) f->SetVisible(false);
    escondeCustos();
}

void TFormVndItensVendidos::escondeCustos()
{
    // cost and markup on cost only for those whose rights hold the entry
    if (DireitoNegado(SessaoAtual().direitos, QStringLiteral("nOutDesabCustoProd"))) return;
    // The field is restricted and its grid column hidden as two separate steps. Both are repeated
    // after the search as well as on opening, because a restored layout works on the grid's
    // columns.
    for (const char *c : {"custo", "custoAtu", "CustoCompra", "LucroC"})
        if (TField *f = tQry.FindField(QString::fromLatin1(c))) {
            f->Restringe();
            // A negative number means the grid has no column for this field.
            const int coluna = dbGrid()->Coluna(f->FieldName());
            if (coluna >= 0) dbGrid()->setColumnHidden(coluna, true);
        }
}

// --- prints, files and the hourly chart ------------------------------------------

QString TFormVndItensVendidos::TituloRelatorio() const
{
    // The period is that of the last search, so editing the date boxes afterwards does not change
    // it. EmitirCMV1Click depends on the opening words; keep the two in step.
    QString t = QStringLiteral("Itens Vendidos entre ") + par_.inicio.date().toString(QStringLiteral("dd/MM/yyyy")) +
                QStringLiteral(" a ") + par_.fim.date().toString(QStringLiteral("dd/MM/yyyy"));
    if (!par_.qtMinima.isZero()) t += QStringLiteral(" - Qt. Mínima em Venda: ") + fCurrStr(3, par_.qtMinima);
    if (BoxTribICM->currentIndex() > 0) t += QStringLiteral(" - Tributação ICMS: ") + BoxTribICM->currentText();
    if (BoxTribPis->currentIndex() > 0) t += QStringLiteral(" - PIS/Cofins: ") + BoxTribPis->currentText();
    if (!boxRegItem->isHidden()) t += QStringLiteral(" - Registro de Item: ") + boxRegItem->currentText();
    for (const auto &l : filtro_.linhas())
        t += QStringLiteral("\nFiltro ") + l.filtro + QStringLiteral(" - ") + l.descricao.trimmed();
    return t;
}

// Prepares the title and totals and opens the menu at the cursor. popup returns at once, so the
// print itself happens later, in the action chosen.
void TFormVndItensVendidos::btnPrintClick()
{
    if (!tQry.Active()) return;
    SetTituloRelatorio(TituloRelatorio());
    SetCamposTotais(TotaisRelatorioItens(pesquisa_.dias));
    popupOp->popup(QCursor::pos());
}

void TFormVndItensVendidos::mRelatPrintClick()
{
    SetTituloRelatorio(TituloRelatorio());
    SetCamposTotais(TotaisRelatorioItens(pesquisa_.dias));
    // Empties the groups and hidden columns, so the plain listing carries none set for another
    // print.
    SetCamposGrupos({});
    SetCamposOcultos({});
    // The qualified call reaches the base's print; the unqualified name would just open the menu
    // again.
    TFormConsultaModulos::btnPrintClick();
}

// Prints the last search under one grouping: counts the groups when there is a count query, runs
// the grouped SQL in the shared query, gives it the grid's look and sends it to the printer
// routine.
void TFormVndItensVendidos::RelatGroup(const QString &chave)
{
    const AgrupamentoItens *g = AgrupamentoItensDe(chave);
    // The pointer is used without another test further down, so this relies on Aviso not returning
    // for an unknown key.
    if (!g) Aviso(QStringLiteral("Parâmetro inválido em RelatGroup: '%1'").arg(chave));
    if (!tQry.Active()) return;
    int n = 0;
    const ClausulaSql conta = ContagemItensAgrupados(pesquisa_, *g);
    // An empty clause means the grouping has no count. With 12 groups the subtitle ends in "
    // (12)"; a count of zero adds nothing.
    if (!conta.vazia()) {
        TQuery q;
        SQL_Consulta(conta.texto, conta.params, &q, 60);
        n = q.Fields(0).AsInteger();
    }
    const QString subtitulo = TituloRelatorio() + QStringLiteral("\n") + g->subtitulo +
                              (n > 0 ? QStringLiteral(" (%1)").arg(n) : QString());
    // Closes the shared query and clears the status message on every way out, also when the query
    // or the print throws. It is declared before the message is set, so the message cannot be left
    // behind.
    struct Fim
    {
        ~Fim()
        {
            Dados().tQry1.Close();
            MsgStatus();
        }
    } fim;
    MsgStatus(QStringLiteral("Aguarde, gerando relatório..."));
    TQuery &q = Dados().tQry1;
    q.Close();
    const ClausulaSql r = ResultadoItensAgrupado(pesquisa_, *g);
    SQL_Consulta(r.texto, r.params, &q, 60);
    // Starts with no column visible; the copy from the grid's query then brings back what the
    // screen shows, and the group's code and name are shown explicitly. A column that exists just
    // in the grouped SQL therefore stays out unless it is one of those two.
    for (int i = 0; i < q.FieldCount(); ++i) q.Fields(i).SetVisible(false);
    SQL_CopiaCampos(tQry, q);
    for (const auto &[campo, titulo] : {std::pair{g->codigo, g->tituloCodigo}, std::pair{g->nome, g->tituloNome}})
        if (TField *f = q.FindField(campo)) {
            f->SetVisible(true);
            f->SetDisplayLabel(titulo);
        }
    Imprime(subtitulo, q, TotaisRelatorioItens(pesquisa_.dias), g->grupos, g->codigo + QStringLiteral(";") + g->nome);
}

void TFormVndItensVendidos::EmitirCMV1Click()
{
    if (!tQry.Active()) return;
    const ClausulaSql c = CmvItensVendidos(pesquisa_);
    TQuery q;
    SQL_Consulta(c.texto, c.params, &q, 60);
    SQL_CopiaCampos(tQry, q);
    // Undoes any hidden state copied from the grid, so the columns of this summary all print.
    for (int i = 0; i < q.FieldCount(); ++i) q.Fields(i).SetVisible(true);
    if (TField *f = q.FindField(QStringLiteral("custo"))) f->SetDisplayLabel(QStringLiteral("CMV"));
    QString titulo = TituloRelatorio();
    // The prefix, with its final space, is 15 characters long; cutting it leaves "entre ..." to
    // follow the report's own name.
    if (titulo.startsWith(QStringLiteral("Itens Vendidos "))) titulo = titulo.mid(15);
    Imprime(QStringLiteral(" Relatório de CMV ") + titulo, q);
}

// Returns the full path of the file written, or an empty string when no result is open or the
// folder choice is cancelled. A folder passed by the caller skips the dialog.
QString TFormVndItensVendidos::mCsvItensDepoClick(const QString &pasta)
{
    if (!tQry.Active()) return {};
    const QStringList linhas = LinhasDepositoItens(tQry);
    const QString destino = pasta.isEmpty() ? Dialogos::SelecionaPasta(QStringLiteral("Selecione o diretório")) : pasta;
    if (destino.isEmpty()) return {};
    // A failed write is told here and must not go on to return a path.
    if (!GravaDepositoItens(destino, linhas))
        Aviso(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(NomeArquivoDepositoItens()));
    return QDir(destino).filePath(NomeArquivoDepositoItens());
}

void TFormVndItensVendidos::Etiquetas1Click()
{
    if (!tQry.Active()) return;
    {
        MsgStatusEscopo fim(QStringLiteral("Aguarde..."));
        TQuery &q = Dados().tQry1;
        q.Close();
        // The search runs again into the shared query, which stays open while the label dialog is
        // used. The inner block ends before the dialog starts, so the waiting message does not
        // remain behind it.
        SQL_Consulta(pesquisa_.resultado.texto, pesquisa_.resultado.params, &q, 60);
        SQL_CopiaCampos(tQry, q);
    }
    TFormEtiq_Avulso f(this);
    f.SetTag(34);
    f.SetPeriodo(par_.inicio.date(), par_.fim.date());
    Dialogos::Executa(f);
}

// Prepares the chart window without showing it and hands its ownership to the caller. The chart's
// SQL comes from the last search through par_ and the balance table name in pesquisa_, so a search
// must have been made.
std::unique_ptr<TFormRelatGraficos> TFormVndItensVendidos::GraficoHoras()
{
    auto w = std::make_unique<TFormRelatGraficos>(this);
    const ClausulaSql c = GraficoHorasItensVendidos(par_, pesquisa_.tabelaSaldo);
    SQL_Consulta(c.texto, c.params, &w->tQry, 60);
    QList<HoraVendas> linhas;
    for (w->tQry.First(); !w->tQry.Eof(); w->tQry.Next())
        linhas << HoraVendas{w->tQry.FieldByName(QStringLiteral("coluna")).AsInteger(),
                             w->tQry.FieldByName(QStringLiteral("valor")).AsCurrency(),
                             w->tQry.FieldByName(QStringLiteral("totalQuantidadeVenda")).AsInteger()};
    // The totals, average and peaks come back as ready texts, so the window needs no arithmetic of
    // its own.
    const ResumoHoras r = ResumeHoras(linhas);
    w->edtTotalVendas->setText(r.valor);
    w->edtTotalQuantidadeVendas->setText(r.vendas);
    w->edtMediaVendas->setText(r.media);
    w->edtMaiorPico->setText(r.maiorPico);
    w->edtMenorPico->setText(r.menorPico);
    w->MontaGrafico(QStringLiteral(" Vendas por hora no período de ") + edtD1->Texto() + QStringLiteral(" ") + edtH1->displayText() +
                    QStringLiteral(" a ") + edtD2->Texto() + QStringLiteral(" ") + edtH2->displayText());
    return w;
}

// Builds the chart under a waiting message that ends with the inner block, then runs the window. w
// is declared outside that block so the window outlives the message and is destroyed once the
// dialog returns.
void TFormVndItensVendidos::btnGraficoClick()
{
    if (!tQry.Active()) return;
    std::unique_ptr<TFormRelatGraficos> w;
    {
        MsgStatusEscopo fim(QStringLiteral("Aguarde, gerando relatório..."));
        w = GraficoHoras();
    }
    Dialogos::Executa(*w);
}

/*
 * Edits one purchase order held in the model Pedido and mirrors it in a grid. A typed item goes
 * through edtItemExit, which looks the product up, and edtQuantidadeExit, which works out cost,
 * difference and subtotal, to btnOKClick, which puts it into Pedido and the grid. F4 sends a row
 * back along that path and the collector import walks it line by line, while the two order imports
 * fill Pedido.itens directly. processaF7 saves the model, and ImprimirRelatorio clears the items
 * and prints after the commit. Refusals go through Aviso, and the code after it counts on it not
 * returning.
 */
#include "purchasing/pedidos/UnitCompraPedidoLancto.h"

#include "purchasing/historico/UnitCompraHistoricoCusto.h"
#include "purchasing/pedidos/UnitPesquisaPedidoCompra.h"
#include "purchasing/relatorios/RelatoriosCompra.h"

#include "registers/produtos/DialogosEstoque.h"
#include "stock/posting/Coletor.h"
#include "stock/posting/ItemCorrente.h"
#include "stock/posting/Lotes.h"
#include "stock/posting/Pesquisa.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// The constructor sets this back to false and FormShow reads it, so a caller has to set it between
// creating the form and showing it.
bool PedidoPreCarregado = false;
// Read by processaF7 inside the save and zeroed only in ImprimirRelatorio, after the commit, so
// that a save that fails keeps the link for the next F7.
int EncomendaPendente = 0;

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }
QString dinheiro(Currency v) { return CurrToStr2(v, 2); }
// 2 decimals when whole, else 3
QString quantidade(Currency q) { return q == q.rounded(0) ? CurrToStr2(q, 2) : CurrToStr2(q, 3); }

// Runs the item search as a dialog and gives back its chosen code; btnF6Click takes zero or less
// as nothing chosen.
int pesquisaItemPadrao()
{
    TFormCompraPedidoPesquisaItens f(TFormPadrao::JanelaPrincipal());
    Dialogos::Executa(f);
    return f.CodigoEscolhido();
}

QString escolhePedidoPadrao(bool pedidoVenda) { return EscolheNumeroPedido(pedidoVenda); }

}  // namespace

TFormCompraPedidoLancto::Telas &TFormCompraPedidoLancto::telas()
{
    // A static inside the function is built on first use, so the default screens are in place even
    // when SetTelas was not called.
    static Telas t{pesquisaItemPadrao, escolhePedidoPadrao};
    return t;
}

// A member left empty falls back to its default screen, so telas() has no empty function to call.
// SetTelas({}) therefore restores both defaults.
void TFormCompraPedidoLancto::SetTelas(Telas t)
{
    telas() = {t.pesquisaItem ? t.pesquisaItem : pesquisaItemPadrao, t.escolhePedido ? t.escolhePedido : escolhePedidoPadrao};
}

// Builds the controls and wires them; nothing is loaded here. The settings that hide or lock
// controls are applied in FormShow, which also fills the fields.
TFormCompraPedidoLancto::TFormCompraPedidoLancto(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormCompraPedidoLancto"));
    setWindowTitle(S("Pedido de Compra"));
    PedidoPreCarregado = false;
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    auto *g = new QGridLayout;
    lblNumero = NovoPainel(p, "lblNumero");
    lblEmissao = NovoPainel(p, "lblEmissao");
    lblPosicao = NovoPainel(p, "lblPosicao");
    edtFornecedor = NovoEditDigitos(p, "edtFornecedor", 6);
    lblNomeFornec = NovoPainel(p, "lblNomeFornec");
    edtPrazoEntrega = NovoControle<TEditDate>(p, "edtPrazoEntrega");
    lblSubTotal = NovoPainel(p, "lblSubTotal");
    lblDescAcres = NovoPainel(p, "lblDescAcres");
    lblTotal = NovoPainel(p, "lblTotal");
    edtObs = NovoControle<QPlainTextEdit>(p, "edtObs");
    edtObs->setMaximumHeight(48);
    CampoNaGrade(g, p, "lblRotNumero", S("Número:"), lblNumero, 0, 0);
    CampoNaGrade(g, p, "lblRotEmissao", S("Emissão:"), lblEmissao, 0, 2);
    CampoNaGrade(g, p, "lblRotPosicao", S("Posição:"), lblPosicao, 0, 4);
    CampoNaGrade(g, p, "lblRotFornecedor", S("Fornecedor:"), edtFornecedor, 1, 0);
    g->addWidget(lblNomeFornec, 1, 2, 1, 3);
    CampoNaGrade(g, p, "lblRotPrazo", S("Prazo Entrega:"), edtPrazoEntrega, 1, 5);
    CampoNaGrade(g, p, "lblRotSubTotal", S("SubTotal:"), lblSubTotal, 2, 0);
    CampoNaGrade(g, p, "lblRotDescAcres", S("Desc/Acrés:"), lblDescAcres, 2, 2);
    CampoNaGrade(g, p, "lblRotTotal", S("Total:"), lblTotal, 2, 4);
    CampoNaGrade(g, p, "lblRotObs", S("Observação:"), edtObs, 3, 0, 6);
    lay->addLayout(g);

    auto *linha = new QGridLayout;
    edtItem = NovoEdit(p, "edtItem", 14);
    lblItemNome = NovoPainel(p, "lblItemNome");
    lblUn = NovoPainel(p, "lblUn");
    edtQuantidade = NovoControle<TEditNum>(p, "edtQuantidade");
    edtFator = NovoControle<TEditNum>(p, "edtFator");
    edtFator->SetDecimais(3);
    edtCusto = NovoControle<TEditNum>(p, "edtCusto");
    edtCusto->SetDecimais(2);
    edtDescAcresItem = NovoControle<TEditNum>(p, "edtDescAcresItem");
    edtDescAcresItem->SetDecimais(2);
    // The order of the entries counts: edtQuantidadeExit takes index 1 as a percentage and index 0
    // as an amount of money.
    boxDescAcresItem = NovaLista(p, "boxDescAcresItem", {QStringLiteral("$"), QStringLiteral("%")});
    lblSubtotalItem = NovoPainel(p, "lblSubtotalItem");
    lblCustoAnt = NovoPainel(p, "lblCustoAnt");
    lblCustoAtual = NovoPainel(p, "lblCustoAtual");
    lblVariacao = NovoPainel(p, "lblVariacao");
    auto *btnOK = NovoBotaoProtegido(p, "btnOK", S("Incluir"), [this] { btnOKClick(); });
    const int c = CamposComRotuloAcima(linha, p, 0,
                                       {{"lblRotItem", "Item:", edtItem},
                                        {"lblRotQuantidade", "Quantidade:", edtQuantidade},
                                        {"lblRotFator", "Fator:", edtFator},
                                        {"lblRotCusto", "Custo:", edtCusto},
                                        {"lblRotDescAcresItem", "(-)Desc./Acrés.:", edtDescAcresItem},
                                        {nullptr, nullptr, boxDescAcresItem},
                                        {"lblRotSubtotalItem", "Subtotal:", lblSubtotalItem}});
    linha->addWidget(btnOK, 1, c);
    linha->addWidget(lblItemNome, 2, 0, 1, 3);
    linha->addWidget(NovoRotulo(p, "lblRotUn", S("Un.:")), 2, 3);
    linha->addWidget(lblUn, 2, 4);
    linha->addWidget(NovoRotulo(p, "lblRotCustoAnt", S("Custo Ant.:")), 3, 0);
    linha->addWidget(lblCustoAnt, 3, 1);
    linha->addWidget(NovoRotulo(p, "lblRotCustoAtual", S("Custo Atual:")), 3, 2);
    linha->addWidget(lblCustoAtual, 3, 3);
    linha->addWidget(NovoRotulo(p, "lblRotVariacao", S("Variação:")), 3, 4);
    linha->addWidget(lblVariacao, 3, 5);
    lay->addLayout(linha);

    // The headings follow the order of the enum Coluna, fifteen of each, and so do the widths in
    // FormShow and the cells in IncGrade; a new column has to go into all four places. The two
    // empty headings are cCodCor and cCodGrade, which hold the codes that linhaDoItem compares.
    grid()->SetColunas({S("Código"), LeConfig(QStringLiteral("EstDescCodAux")).trimmed(), S("Descrição"), S("Grade"), S("Cor"),
                        S("Quantidade"), S("Fator"), S("Recebido"), S("A Receber"), S("Unitário"), S("Diferença"), S("Custo"),
                        QString(), QString(), S("Subtotal")});
    memoLogStatus = NovoControle<QPlainTextEdit>(this, "memoLogStatus");
    memoLogStatus->setReadOnly(true);
    memoLogStatus->setMaximumHeight(60);
    if (auto *v = qobject_cast<QVBoxLayout *>(layout())) v->addWidget(memoLogStatus);

    // the buttons of the entry: F1, F2, F4, F6 and the imports (F11)
    auto *barra = new QHBoxLayout;
    NovosBotoesDaBarra(p, barra, {{"btnF1", "F1 - Hist. Custo", [this] { btnF1Click(); }},
                                  {"btnF2", "F2 - Estatística", [this] { btnF2Click(); }},
                                  {"btnF4", "F4 - Editar", [this] { btnF4Click(); }},
                                  {"btnF6", "F6 - Pesquisar", [this] { btnF6Click(); }}});
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("popupOp"));
    // The menu actions are wrapped one by one in ExecutaProtegido because they are plain Qt
    // actions: an import may end in an exception, which must not pass through Qt's signal
    // delivery.
    menu->addAction(S("Importação de Pedido de Compra"), this, [this] { ExecutaProtegido([this] { ImportarPedidoCompra(); }); });
    menu->addAction(S("Importar Pedido de Venda"), this, [this] { ExecutaProtegido([this] { ImportarPedidoVenda(); }); });
    menu->addAction(S("Importar do Coletor de Dados"), this, [this] { ExecutaProtegido([this] { ImportarColetor(); }); });
    auto *f11 = NovoBotao(p, "btnF11", S("F11 - Importações"));
    connect(f11, &QPushButton::clicked, this, [menu] { menu->popup(QCursor::pos()); });
    barra->addWidget(f11);
    barra->addStretch();
    lay->addLayout(barra);

    AoSairProtegido(edtFornecedor, [this] { edtFornecedorExit(); });
    AoSairProtegido(edtItem, [this] { edtItemExit(); });
    // The four numeric edits share one recalculation, since the result of the line depends on all
    // of them together.
    for (TEditNum *e : {edtQuantidade, edtCusto, edtDescAcresItem, edtFator})
        connect(e, &QLineEdit::editingFinished, this, [this] { ExecutaProtegido([this] { edtQuantidadeExit(); }); });
}

// Only the text TRUE, in upper or lower case and with spaces around it ignored, turns the discount
// per item on; an empty setting or another value leaves it off.
bool TFormCompraPedidoLancto::descontoPorItem() const
{
    return LeConfig(QStringLiteral("Compra_DescontoItem")).trimmed().toUpper() == QLatin1String("TRUE");
}

// Applies the settings to the columns and controls, starts a blank entry and then, when Tag()
// holds an order number, loads that order over it. The order of these steps matters: Novo sets
// position and issue date, so it has to come before the load, and the buttons are enabled last,
// from the position that results.
void TFormCompraPedidoLancto::FormShow()
{
    TFormRegLancto::FormShow();
    SetModePrint(true);
    ValorDescAcresItem = Currency();
    const bool desconto = descontoPorItem();
    const bool gradeCor = tConfig::Est_GradeCor();
    // Widths by position in the enum Coluna; -1 keeps a column out of sight while its cells stay
    // readable. The received and to-receive columns start hidden and are opened by IncGrade when a
    // row needs them.
    grid()->SetLarguras({60, 90, 260, gradeCor ? 55 : -1, gradeCor ? 80 : -1, 75, 55, -1, -1, desconto ? 70 : -1,
                         desconto ? 110 : -1, 70, -1, -1, 80});
    grid()->ExpandirColuna(cDescricao);
    for (QWidget *w : std::initializer_list<QWidget *>{lblVariacao, edtDescAcresItem, boxDescAcresItem, lblSubTotal, lblDescAcres})
        w->setVisible(desconto);
    for (const char *n : {"lblRotVariacao", "lblRotDescAcresItem", "lblRotSubTotal", "lblRotDescAcres"})
        if (auto *w = Controle<QWidget>(QLatin1String(n))) w->setVisible(desconto);
    // Without the discount per item the cost comes from the product and cannot be typed;
    // btnOKClick reads this enabled state to choose its message for a zero cost.
    edtCusto->setEnabled(desconto);
    Novo();
    // With a preloaded model the load is skipped, because it would replace what the caller has put
    // in.
    if (Tag() > 0 && !PedidoPreCarregado) {
        TQuery q;
        // Whether movintc has rows for this order is found out first, because Carrega takes it as
        // its third argument.
        SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM movintc WHERE npedido = :n"), {{QStringLiteral("n"), Tag()}}, &q);
        const bool movimentos = !q.IsEmpty() && q.Fields(0).AsInteger() > 0;
        if (!Pedido.Carrega(Tag(), false, movimentos)) Aviso(S("Registro não encontrado."));
        AtuInterface();
    }
    // An empty position counts as open. In other positions removing, editing and saving are
    // switched off, so the order can only be looked at.
    const bool aberto = Pedido.posicao.isEmpty() || Pedido.posicao == QLatin1String("A");
    for (const char *b : {"btnF3", "btnF4", "btnF7"})
        if (auto *w = Controle<QPushButton>(QLatin1String(b))) w->setEnabled(aberto);
}

// Adds one row for an item, with the cells in the order of the enum Coluna. It touches the grid
// only: the caller puts the item into Pedido and refreshes the totals.
void TFormCompraPedidoLancto::IncGrade(const tItemDeCesta_PedidoCo &it)
{
    const Currency dif = it.valorDescAcres;
    // A zero cost shows 0,00 per cent, which avoids a division by zero.
    const QString perc = it.custo.isZero() ? QStringLiteral("0,00") : CurrToStr2((dif * Currency(100) / it.custo).rounded(2), 2);
    const int l = grid()->Adicionar({QString::number(it.codprod), it.codaux, it.nome, it.nomeGrade, it.nomeCor, quantidade(it.quant),
                                     CurrToStr2(it.fator, 3), TextoQuantidadeRecebida(it.recebido),
                                     TextoQuantidadeRecebida(it.AReceber()), dinheiro(it.custo),
                                     dinheiro(dif) + u'[' + perc + S("%]"), dinheiro(it.custo), QString::number(it.cor),
                                     QString::number(it.grade), dinheiro(it.GetValorTotal() + dif)});
    Q_UNUSED(l);
    // The first row with something received opens the two receipt columns, partly at the expense
    // of the description, which is not taken below 60. Later rows find them open and leave the
    // widths alone.
    if (!it.recebido.isZero()) {
        const QList<int> larguras = grid()->LarguraColunas();
        if (larguras.value(cRecebido) <= 0) {
            QList<int> novas = larguras;
            novas[cRecebido] = 70;
            novas[cAReceber] = 70;
            novas[cDescricao] = std::max(60, novas[cDescricao] - 30);
            grid()->SetLarguras(novas);
        }
    }
}

// Rebuilds the grid from the model and refreshes the totals. Items marked as removed stay in
// Pedido.itens but get no row, so a row number is not an index into that list.
void TFormCompraPedidoLancto::AtuGrade()
{
    // The current row is read before Limpar, which would lose it.
    const int atual = grid()->Row();
    grid()->Limpar();
    QList<int> larguras = grid()->LarguraColunas();
    // The receipt columns are hidden again before the rows go in; IncGrade opens them if one of
    // the remaining items has a receipt.
    if (larguras.size() > cAReceber) {
        larguras[cRecebido] = -1;
        larguras[cAReceber] = -1;
        grid()->SetLarguras(larguras);
    }
    for (const auto &it : Pedido.itens)
        if (!it.removido) IncGrade(it);
    // Row 0 is the heading. The old row is kept if it still exists, otherwise the last one is
    // taken: with three items, removing the one in row 3 leaves a RowCount of 3, so the selection
    // goes to row 2.
    if (!grid()->Vazia()) grid()->SetRow(atual > 0 && atual < grid()->RowCount() ? atual : grid()->RowCount() - 1);
    Totalizar();
}

// The difference is added to the items' value, so a discount has to carry a negative sign: items
// of 100,00 with a difference of -5,00 show a total of 95,00.
void TFormCompraPedidoLancto::Totalizar()
{
    lblSubTotal->setText(dinheiro(Pedido.GetValorTotal()) + u' ');
    lblTotal->setText(dinheiro(Pedido.GetValorTotal() + Pedido.GetTotalDescAcres()) + u' ');
    lblDescAcres->setText(dinheiro(Pedido.GetTotalDescAcres()) + u' ');
}

// Writes the whole model to the screen, header first and grid last. What was typed in the header
// but not yet copied to Pedido is overwritten: delivery and remarks reach the model only in
// processaF7.
void TFormCompraPedidoLancto::AtuInterface()
{
    LimparCampos();
    // An order without a number yet is shown as an inclusion, and the receipt log is looked up
    // only for one that has a number.
    lblNumero->setText(Pedido.codigo > 0 ? QString::number(Pedido.codigo) + u' ' : S("Inclusão "));
    lblEmissao->setText(Pedido.emissao.toString(QStringLiteral("dd/MM/yyyy")));
    lblPosicao->setText(TextoPosicaoPedido(Pedido.posicao));
    if (Pedido.fornec > 0) {
        edtFornecedor->setText(QString::number(Pedido.fornec));
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT nome FROM cliente WHERE codigo = :c"), {{QStringLiteral("c"), Pedido.fornec}}, &q);
        lblNomeFornec->setText(u' ' + (q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed()));
    } else {
        lblNomeFornec->clear();
    }
    if (Pedido.entrega.isValid()) edtPrazoEntrega->SetData(Pedido.entrega);
    memoLogStatus->clear();
    if (Pedido.codigo > 0) LogStatusReceb(Pedido.codigo);
    edtObs->setPlainText(Pedido.observ);
    AtuGrade();
}

// limpaLinha comes last because it ends by moving the focus to the item field, ready for typing.
void TFormCompraPedidoLancto::Novo()
{
    // the items stay: a caller may have put them in before the show
    Pedido.emissao = QDate::currentDate();
    Pedido.posicao = QStringLiteral("A");
    AtuInterface();
    limpaLinha();
}

// Appends to the memo without clearing it, so the caller clears it first, as AtuInterface does.
void TFormCompraPedidoLancto::LogStatusReceb(int numero)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT log_status FROM pedido WHERE codigo = :n"), {{QStringLiteral("n"), numero}}, &q, 60);
    if (!q.IsEmpty()) memoLogStatus->appendPlainText(q.Fields(0).AsString().trimmed());
}

// Puts the supplier into the model and shows the name. An empty or non-numeric text becomes 0,
// which clears the supplier without a message.
void TFormCompraPedidoLancto::edtFornecedorExit()
{
    const int codigo = edtFornecedor->text().trimmed().toInt();
    Pedido.fornec = codigo;
    lblNomeFornec->clear();
    if (codigo <= 0) return;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nome FROM cliente WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q);
    if (q.IsEmpty()) {
        // Both the reset and the focus come before Aviso, since nothing after it runs: the model
        // must not keep a code that has no record.
        Pedido.fornec = 0;
        edtFornecedor->setFocus();
        Aviso(S("Registro não encontrado."));
    }
    lblNomeFornec->setText(u' ' + q.Fields(0).AsString().trimmed());
}

// Turns what was typed into a product and fills the line with its defaults: quantity 1, current
// cost, no discount. Values that a caller wants to keep, as F4 and the collector import do, have
// to be set after this call.
void TFormCompraPedidoLancto::edtItemExit()
{
    const QString texto = edtItem->text().trimmed();
    if (texto.isEmpty() || texto == QLatin1String("0")) return;
    tFiltroAuxiliarPesquisa filtro;
    filtro.semCompraInativa = true;
    est_DefineFiltroAuxiliarPesquisa(filtro);
    // The auxiliary filter is set outside this form and would also affect later searches. The
    // destructor clears it on each way out, including an exception from the search.
    struct Limpa
    {
        ~Limpa() { est_DefineFiltroAuxiliarPesquisa({}); }
    } limpa;
    // The search leaves its product in CheckCadEstoque(), so both its answer and a valid code
    // there are required before that record is read.
    if (!est_PesquisaItem(texto, true) || CheckCadEstoque().codigo <= 0) {
        edtItem->clear();
        return;
    }
    const b_CheckCadEstoque &c = CheckCadEstoque();
    // The product's own code replaces the text typed, which may have been a bar code; the other
    // methods read this field with toInt().
    edtItem->setText(QString::number(c.codigo));
    lblItemNome->setText(c.nome);
    lblUn->setText(c.un);
    edtQuantidade->SetDecimais(est_CasasDecimaisQt(c.un));
    edtQuantidade->SetValor(Currency(1));
    // The product's cost is kept apart from the edit, so that the calculation can still compare
    // after another cost has been typed.
    custoAtual_ = c.custo;
    edtCusto->SetValor(c.custo);
    edtDescAcresItem->SetValor(Currency());
    boxDescAcresItem->setCurrentIndex(0);
    // The factor comes from the product only when packaging per item is on, and zero counts as 1.
    // A factor of 12 is shown locked and out of the tab order, while a factor of 1 can be typed
    // over.
    const Currency fator = tConfig::EstEmbalagemPorItem() ? (c.fatorEan.isZero() ? Currency(1) : c.fatorEan) : Currency(1);
    edtFator->SetValor(fator);
    edtFator->setReadOnly(fator != Currency(1));
    edtFator->setFocusPolicy(fator != Currency(1) ? Qt::NoFocus : Qt::StrongFocus);
    lblCustoAnt->setText(dinheiro(c.custoAnt));
    lblCustoAtual->setText(dinheiro(c.custo));
    // Setting values from code does not emit editingFinished, so the line has to be recalculated
    // by hand.
    edtQuantidadeExit();
}

// Recalculates the line from the four numeric edits and the kind of discount. It may run many
// times for the same line, so what it writes back must be valid input for the next run.
void TFormCompraPedidoLancto::edtQuantidadeExit()
{
    const QString item = edtItem->text().trimmed();
    const bool digitado = !item.isEmpty() && item != QLatin1String("0");
    const tLinhaPedido l = CalculaLinhaPedido(edtQuantidade->Valor(), edtCusto->Valor(), custoAtual_, edtFator->Valor(),
                                              edtDescAcresItem->Valor(), boxDescAcresItem->currentIndex() == 1, digitado);
    // When the calculation gives another cost, cost and discount are rewritten together and the
    // list goes back to money. Left on percentage, the amount just written would be read as a
    // percentage at the next exit.
    if (l.custo != edtCusto->Valor()) {
        edtCusto->SetValor(l.custo);
        edtDescAcresItem->SetValor(l.descAcres);
        boxDescAcresItem->setCurrentIndex(0);
    }
    lblSubtotalItem->setText(dinheiro(l.subtotal) + u' ');
    // btnOKClick takes the difference from here and not from the screen; without an item it is
    // zero, so nothing is carried into a later line.
    ValorDescAcresItem = digitado ? l.diferenca : Currency();
    lblVariacao->setText(!l.diferenca.isZero() && digitado
                             ? dinheiro(l.diferenca) + S(" [") + CurrToStr2(l.percentual, 2) + S("%]")
                             : QString());
}

// Finds the first row of a product, or of the product with the same grade and colour when
// porGradeCor is set; -1 if there is none. It searches the cells because removed items shift rows
// against list positions.
int TFormCompraPedidoLancto::linhaDoItem(const tItemDeCesta_PedidoCo &it, bool porGradeCor) const
{
    if (grid()->Vazia()) return -1;
    for (int l = 1; l < grid()->RowCount(); ++l)
        if (grid()->Cells(cCodigo, l).toInt() == it.codprod &&
            (!porGradeCor || (grid()->Cells(cCodGrade, l).toInt() == it.grade && grid()->Cells(cCodCor, l).toInt() == it.cor)))
            return l;
    return -1;
}

// The first figure is the number of the last row with a positive quantity, not a count of such
// rows: quantities 2, 0 and 3 give 3 records and a total of 5,00.
void TFormCompraPedidoLancto::mostraStatus()
{
    Currency total;
    int ultimo = 0;
    if (!grid()->Vazia())
        for (int l = 1; l < grid()->RowCount(); ++l) {
            const Currency q = StrToCurr2(grid()->Cells(cQuantidade, l));
            total += q;
            if (q > Currency()) ultimo = l;
        }
    MsgNotifica(S("Registros: %1, Quantidade de Produtos: %2").arg(ultimo).arg(CurrToStr2(total, 2)));
}

// Readies the edit line for the next item. The stored difference and the product's cost are
// cleared along with the edits, so the next line does not start from this one's values.
void TFormCompraPedidoLancto::limpaLinha()
{
    edtCusto->SetValor(Currency());
    edtFator->SetValor(Currency(1));
    edtFator->setReadOnly(false);
    edtQuantidade->SetValor(Currency(1));
    lblSubtotalItem->setText(QStringLiteral("0,00"));
    lblVariacao->setText(QStringLiteral("0,00"));
    lblCustoAnt->setText(QStringLiteral("0,00"));
    lblCustoAtual->setText(QStringLiteral("0,00"));
    edtDescAcresItem->SetValor(Currency());
    boxDescAcresItem->setCurrentIndex(0);
    ValorDescAcresItem = Currency();
    custoAtual_ = Currency();
    lblItemNome->clear();
    lblUn->clear();
    edtItem->clear();
    edtItem->setFocus();
}

// Checks the line, asks for grades and colours where the product has them, and puts one or more
// items into the order. The checks come before the first change to Pedido, so a refused line
// leaves the order as it was.
void TFormCompraPedidoLancto::btnOKClick()
{
    // The destructor refreshes the totals on the way out, whether the method finishes or a check
    // ends it early.
    struct Totais
    {
        TFormCompraPedidoLancto *f;
        ~Totais() { f->Totalizar(); }
    } totais{this};
    VerificaEdits({edtItem, edtQuantidade, edtFator}, {S("Item"), S("Quantidade"), S("Fator")});
    // without the discount per item the cost is the product's own and cannot
    // be typed here: the person is told where to give it
    if (!edtCusto->isEnabled() && edtCusto->Valor().isZero())
        Aviso(S("O produto não tem custo atual: informe o custo no Cadastro de Produtos (aba Preços) para incluí-lo no "
                "pedido."));
    VerificaEdits({edtCusto}, {S("Custo")});
    const int codigo = edtItem->text().trimmed().toInt();
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nome, codaux1, un, multiplo FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), codigo}},
                 &q);
    if (q.IsEmpty()) Aviso(S("Registro não encontrado."));
    // The quantity has to fit the product's multiplo, read as the fourth column of the query.
    est_ChecaMultiplo(true, edtQuantidade->Valor(), q.Fields(3).AsCurrency());
    tItemDeCesta_PedidoCo base;
    base.codprod = codigo;
    base.nome = q.Fields(0).AsString().trimmed();
    base.codaux = q.Fields(1).AsString().trimmed();
    base.un = q.Fields(2).AsString().trimmed();
    base.quant = edtQuantidade->Valor();
    base.custo = edtCusto->Valor();
    // A factor of zero is stored as 1.
    base.fator = edtFator->Valor().isZero() ? Currency(1) : edtFator->Valor();
    base.valorDescAcres = ValorDescAcresItem;
    // The list is shared and is filled by the request below; entries left from an earlier product
    // would otherwise be added under this one's code.
    gradesCorLancadas().clear();
    if (!est_SolicitaGradeCorComposto(codigo, base.quant)) Aviso(S("Operação não confirmada."));
    QList<tItemDeCesta_PedidoCo> novos;
    // An empty list means the product has no split: one item goes in with the quantity typed.
    // Otherwise each grade and colour becomes an item with its own quantity.
    const bool porGradeCor = !gradesCorLancadas().isEmpty();
    if (porGradeCor)
        for (const b_GradesCorItem &g : gradesCorLancadas()) {
            tItemDeCesta_PedidoCo it = base;
            it.quant = g.quantidade;
            it.grade = g.grade;
            it.cor = g.cor;
            it.nomeGrade = g.nomeGrade;
            it.nomeCor = g.nomeCor;
            novos << it;
        }
    else
        novos << base;
    for (const tItemDeCesta_PedidoCo &it : novos) {
        // The size before the call tells the two outcomes apart: an index below it is an item that
        // was already in the order, an index equal to it is a new one at the end.
        const int antes = int(Pedido.itens.size());
        const int i = IncluiItemPedidoCo(Pedido, it, porGradeCor);
        if (i < antes) {
            const int l = linhaDoItem(it, porGradeCor);
            if (l > 0) {
                // The row of an existing item is updated in place, and its cost becomes the
                // average. A row with a subtotal of 20,00 that receives 3 at 12,00 without
                // difference goes to 56,00; with 5 now in the model, the cost shown is 11,20.
                const Currency sub = StrToCurr2(grid()->Cells(cSubtotal, l)) + (it.quant * it.custo).rounded(2) + it.valorDescAcres;
                grid()->SetCells(cQuantidade, l, quantidade(Pedido.itens[i].quant));
                grid()->SetCells(cSubtotal, l, dinheiro(sub));
                // A quantity of zero would make the average a division by zero, so the cost is
                // shown as zero.
                grid()->SetCells(cCusto, l, dinheiro(Pedido.itens[i].quant.isZero() ? Currency() : sub / Pedido.itens[i].quant));
            }
        } else {
            IncGrade(Pedido.itens[i]);
        }
    }
    mostraStatus();
    limpaLinha();
}

// Shows the row's own cells in the question and removes the item only after a yes.
// RemoveItemDaLinha takes the grid row, so it has to be called before AtuGrade renumbers the rows.
void TFormCompraPedidoLancto::btnF3Click()
{
    if (grid()->Vazia()) Aviso(S("Registro não selecionado."));
    const int l = grid()->Row();
    const QString texto = S("Confirma exclusão do registro?\n\n   Item: ") + grid()->Cells(cDescricao, l) + S("\n   Quantidade: ") +
                          grid()->Cells(cQuantidade, l) + S("\n   Custo: ") + grid()->Cells(cCusto, l) + S("\n   Total: ") +
                          grid()->Cells(cSubtotal, l);
    if (!pergunta(texto)) return;
    Pedido.RemoveItemDaLinha(l);
    AtuGrade();
    mostraStatus();
}

// Takes a row back to the edit line and out of the order. The item is in the order again only once
// btnOKClick includes it.
void TFormCompraPedidoLancto::btnF4Click()
{
    if (grid()->Vazia()) Aviso(S("Registro não selecionado."));
    if (!pergunta(S("Confirma edição?"))) return;
    const int l = grid()->Row();
    MsgStatus(S("Aguarde..."));
    MsgStatusEscopo fecha;
    edtItem->setText(grid()->Cells(cCodigo, l));
    // The product is looked up first because that resets quantity, factor and cost; the row's
    // values then go over those defaults.
    edtItemExit();
    edtQuantidade->SetValor(StrToCurr2(grid()->Cells(cQuantidade, l)));
    edtFator->SetValor(StrToCurr2(grid()->Cells(cFator, l)));
    edtCusto->SetValor(StrToCurr2(grid()->Cells(cCusto, l)));
    edtQuantidadeExit();
    // The removal comes after the cells were read and the line was recalculated, so an exception
    // on the way leaves the item in the order.
    Pedido.RemoveItemDaLinha(l);
    AtuGrade();
    edtQuantidade->setFocus();
}

void TFormCompraPedidoLancto::btnF1Click()
{
    VerificaEdits({edtItem}, {S("Item")});
    AbrirHistoricoCusto(edtItem->text().trimmed().toInt(), false);
}

void TFormCompraPedidoLancto::btnF2Click()
{
    VerificaEdits({edtItem}, {S("Item")});
    AbrirForm<TFormEstEstatist>(edtItem->text().trimmed().toInt());
}

// Only writes the code and moves the focus; the product itself is looked up by edtItemExit when
// the field is left.
void TFormCompraPedidoLancto::btnF6Click()
{
    const int codigo = telas().pesquisaItem();
    if (codigo <= 0) return;
    edtItem->setText(QString::number(codigo));
    edtItem->setFocus();
}

// Replaces the items with those of another purchase order. If no number is given or the order does
// not load, Pedido is untouched and AtuGrade draws the same rows again.
void TFormCompraPedidoLancto::ImportarPedidoCompra()
{
    const QString numero = telas().escolhePedido(false).trimmed();
    grid()->Limpar();
    if (numero.toInt() > 0) {
        // The other order is loaded into its own object, so the number, supplier and dates of the
        // order being edited are not replaced.
        tPedidoCoDao outro;
        if (outro.Carrega(numero.toInt(), true, false)) {
            Pedido.itens = outro.itens;
            // What was received belongs to the other order; here the items start with nothing
            // received.
            for (auto &it : Pedido.itens) it.recebido = Currency();
        }
    }
    AtuGrade();
}

// Replaces the items with those of a sale. The number is checked before anything is cleared, so
// giving up in the dialog keeps the order as it is.
void TFormCompraPedidoLancto::ImportarPedidoVenda()
{
    const QString numero = telas().escolhePedido(true).trimmed();
    if (numero.toInt() <= 0) return;
    grid()->Limpar();
    // the sale's items replace the order's
    Pedido.itens.clear();
    MsgStatus(S("Importando Produtos..."));
    MsgStatusEscopo fecha;
    TQuery q;
    // The outer joins keep items without grade or colour, whose codes come back as 0. The order by
    // chavepri gives the rows a fixed sequence.
    SQL_Consulta(QStringLiteral("SELECT r.codigo, e.nome, e.codaux1, e.un, e.fatorc, r.quant, r.unitario, COALESCE(r.grade, 0), "
                                "COALESCE(r.cor, 0), g.nome, c.nome FROM razaloja r INNER JOIN estoque e ON e.codigo = r.codigo "
                                "LEFT JOIN grade g ON g.codigo = r.grade LEFT JOIN cor c ON c.codigo = r.cor "
                                "WHERE ") + SQL_ProcessoRazao(QStringLiteral(":p")) +
                     QStringLiteral(" AND r.movto = 'VE' ORDER BY r.chavepri"),
                 {{QStringLiteral("p"), numero}}, &q);
    const bool gradeCor = tConfig::Est_GradeCor();
    for (; !q.Eof(); q.Next()) {
        tItemDeCesta_PedidoCo it;
        it.codprod = q.Fields(0).AsInteger();
        it.nome = q.Fields(1).AsString().trimmed();
        it.codaux = q.Fields(2).AsString().trimmed();
        it.un = q.Fields(3).AsString().trimmed();
        it.fator = q.Fields(4).AsCurrency().isZero() ? Currency(1) : q.Fields(4).AsCurrency();
        // The sale's rows hold the quantity as an outgoing movement, so the sign is turned: -3
        // there becomes 3 to buy.
        it.quant = -q.Fields(5).AsCurrency();
        // The unit price of the sale is taken as the cost of the order's item.
        it.custo = q.Fields(6).AsCurrency();
        if (gradeCor) {
            it.grade = q.Fields(7).AsInteger();
            it.cor = q.Fields(8).AsInteger();
            it.nomeGrade = q.Fields(9).AsString().trimmed();
            it.nomeCor = q.Fields(10).AsString().trimmed();
        }
        // Rows are appended as they come, without the merging that btnOKClick does, so a product
        // sold on two rows gives two items.
        Pedido.itens << it;
        IncGrade(it);
    }
    lblItemNome->clear();
    lblUn->clear();
    edtItem->setFocus();
    Totalizar();
    // By now the former items are gone, so the totals are put to zero before the message, which
    // ends the method.
    if (Pedido.itens.isEmpty()) {
        for (QLabel *l : {lblSubTotal, lblDescAcres, lblTotal}) l->setText(QStringLiteral("0,00"));
        Aviso(S("A venda não possui Produtos!"));
    }
    mostraStatus();
}

// Feeds each line of the file through the same steps as typing, with the same checks and
// questions. A line that is refused ends the import there, and the lines before it stay in the
// order.
void TFormCompraPedidoLancto::ImportarColetor()
{
    const QString arquivo = Dialogos::SelecionaArquivo(S("Arquivo Coletor de Dados"), S("Texto (*.txt)"));
    if (arquivo.isEmpty()) return;
    if (!est_ImportaColetor(arquivo, QStringLiteral(","))) return;
    const QList<tEst_ItensColetor> itens = itensColetor();
    for (const tEst_ItensColetor &l : itens) {
        // The bar code is preferred; the product code serves only when the line has none.
        edtItem->setText(l.codBar.trimmed().isEmpty() ? QString::number(l.codigo) : l.codBar.trimmed());
        edtItemExit();
        // The quantity goes in after edtItemExit, which sets it to 1, and the recalculation has to
        // follow before the item is included.
        edtQuantidade->SetValor(l.quantidade);
        edtQuantidadeExit();
        btnOKClick();
    }
}

// Copies the header from the screen to the model and saves. The supplier and the delivery date are
// required first.
void TFormCompraPedidoLancto::processaF7()
{
    VerificaEdits({edtFornecedor, edtPrazoEntrega}, {S("Fornecedor"), S("Prazo de Entrega")});
    Pedido.fornec = edtFornecedor->text().trimmed().toInt();
    Pedido.entrega = edtPrazoEntrega->Data();
    Pedido.observ = edtObs->toPlainText().trimmed();
    Pedido.coduser = SessaoAtual().codUsuario;
    // the model empties its items when it has written them; they are given
    // back until the transaction is committed, so that a failure after the
    // rows (the special order's link, the commit) leaves the entry whole and
    // a second F7 does not save an order without items
    const QList<tItemDeCesta_PedidoCo> itens = Pedido.itens;
    NumeroGravado = Pedido.Grava();
    Pedido.itens = itens;
    // The link is written together with the order, so that both are kept or neither is. The
    // pending number is not cleared here because the commit may still fail.
    if (EncomendaPendente != 0)
        SQL_Executa(QStringLiteral("UPDATE estencomenda SET pedcompra = :p WHERE codigo = :e"),
                    {{QStringLiteral("p"), NumeroGravado}, {QStringLiteral("e"), EncomendaPendente}});
}

void TFormCompraPedidoLancto::ImprimirRelatorio()
{
    // run right after the commit: the saved items and the linked special
    // order are done with
    Pedido.itens.clear();
    // Cleared before the early return and the print, so that neither leaves an old link to be
    // written to the next order.
    EncomendaPendente = 0;
    if (NumeroGravado <= 0) return;
    // the order is saved: a print that fails or is refused (its message is
    // shown) does not keep the entry from starting over
    try {
        // An EAbort is dropped without a further message; another exception is reported with the
        // order's number, so the person knows it was saved and need not be typed again.
        ImprimirPedidoCompra(NumeroGravado);
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MsgAlerta(QStringLiteral("O pedido %1 foi gravado, mas não pôde ser impresso:\n").arg(NumeroGravado) +
                  QString::fromUtf8(e.what()));
    }
}

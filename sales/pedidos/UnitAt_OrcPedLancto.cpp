/*
 * Runs the quotation entry form: builds its fields and two grids, looks up client, seller and
 * plan, prices and checks item lines, and hands the result over to be saved and printed. The main
 * grid holds the live lines and grid2_ the cancelled ones, and their cell texts are the store that
 * totals, repricing and saving read back. The header look-ups also feed the shared sale document,
 * while the item search leaves its product in CheckCadEstoque(), which the item line handlers
 * read. A plan must be chosen before items go in, because it supplies the discount limits. Changes
 * to the lines end in AtuTot, which recomputes the sums and then the document's final total
 * through edtDescAcresExit.
 */
#include "sales/pedidos/UnitAt_OrcPedLancto.h"

#include "sales/documento/Carga.h"
#include "sales/documento/Gravacao.h"
#include "sales/documento/Orcamento.h"
#include "sales/documento/Receber.h"
#include "sales/documento/Regras.h"
#include "sales/documento/Venda.h"
#include "sales/pedidos/ImpressaoAtacado.h"
#include "sales/wholesale/UnitAt_ConsultaUltPrecoItem.h"
#include "sales/TelasVendas.h"

#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"
#include "registers/pessoas/UnitRegCliente.h"
#include "stock/posting/Coletor.h"
#include "stock/posting/Locais.h"
#include "stock/posting/Pesquisa.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace {

using C = TFormAt_OrcPedLancto;

// Only the exact text TRUE, after trimming, turns a setting on; an empty value or a lower-case
// "true" counts as off.
bool liga(const char *chave) { return LeConfig(QString::fromLatin1(chave)).trimmed() == QLatin1String("TRUE"); }

// Reads an amount back from a cell. AtuTot may have written the adjustment as "-10,00 [10,00%]",
// and everything from " [" on is cut so that only "-10,00" is converted. Read adjustment cells
// through this function, never by converting their text directly.
Currency cel(const tGrade *g, int col, int lin)
{
    // the adjustment column shows "amount [x%]"
    QString t = g->Cells(col, lin);
    const int k = t.indexOf(QLatin1String(" ["));
    if (k >= 0) t = t.left(k);
    return StrToCurr2(t);
}
// These two write the cell texts that cel later reads back, so a stored value keeps only the
// decimals printed here. Quantities have a format of their own, with three decimals.
QString dinheiro(Currency v) { return CurrToStr2(v); }
QString quant(Currency v) { return fCurrStr(3, v); }

QLabel *rotulo(QWidget *p, QGridLayout *g, const QString &texto, int lin, int col)
{
    auto *l = new QLabel(texto, p);
    g->addWidget(l, lin, col);
    return l;
}
void limpaGrade(tGrade *g)
{
    g->Limpar();
}

// Data rows start at 1. A row with a blank code is taken as an empty one, a test the loops over
// the grids repeat.
int linhasComCodigo(const tGrade *g)
{
    int n = 0;
    for (int l = 1; l < g->RowCount(); ++l)
        if (!g->Cells(C::cCodigo, l).trimmed().isEmpty()) ++n;
    return n;
}

} // namespace

// Builds every control in code and connects the handlers last, when all the controls they use
// exist. Nothing is loaded here: settings and data wait for FormShow.
TFormAt_OrcPedLancto::TFormAt_OrcPedLancto(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormAt_OrcPedLancto"));
    setWindowTitle(QStringLiteral("Orçamento"));
    SetModePrint(true);
    SetAfterNovo(true);
    SetSubProcesso(true);

    QWidget *p = pnlCampos();
    auto *g = new QGridLayout(p);
    rotulo(p, g, QStringLiteral("Número:"), 0, 0);
    edtCodigo = NovoControle<QLineEdit>(p, "edtCodigo");
    edtCodigo->setReadOnly(true);
    g->addWidget(edtCodigo, 0, 1);
    rotulo(p, g, QStringLiteral("Emissão:"), 0, 2);
    edtEmissao = NovoControle<TEditDate>(p, "edtEmissao");
    edtEmissao->setReadOnly(true);
    g->addWidget(edtEmissao, 0, 3);
    rotulo(p, g, QStringLiteral("Validade:"), 0, 4);
    edtDtValid = NovoControle<TEditDate>(p, "edtDtValid");
    g->addWidget(edtDtValid, 0, 5);

    // Each entry carries the addresses of the member pointers, so that one loop can create the
    // edit and its name panel and store both in the form.
    struct Busca { const char *rotulo, *edit, *nome; QLineEdit **e; QLabel **l; int lin; };
    const Busca buscas[] = {{"Cliente:", "edtResp", "lblNomeResp", &edtResp, &lblNomeResp, 1},
                            {"Vendedor:", "edtFunario", "lblNomeFunario", &edtFunario, &lblNomeFunario, 2},
                            {"Representante:", "edtReptante", "lblNomeReptante", &edtReptante, &lblNomeReptante, 3},
                            {"Plano de Venda:", "edtPlanove", "lblNomePlanove", &edtPlanove, &lblNomePlanove, 4}};
    for (const Busca &b : buscas) {
        // The caption's object name comes from the edit's name without its first three letters:
        // "edtReptante" gives "lblRotReptante". FormShow finds the caption by that name to hide it
        // with its field, so renaming the edit breaks that.
        rotulo(p, g, QString::fromUtf8(b.rotulo), b.lin, 0)->setObjectName(QStringLiteral("lblRot") + QString::fromLatin1(b.edit).mid(3));
        *b.e = NovoControle<QLineEdit>(p, b.edit);
        g->addWidget(*b.e, b.lin, 1);
        *b.l = NovoPainel(p, b.nome);
        g->addWidget(*b.l, b.lin, 2, 1, 4);
    }
    edtResp->setMaxLength(6);
    edtFunario->setMaxLength(6);
    edtReptante->setMaxLength(6);
    edtPlanove->setMaxLength(4);
    lblDisponibilidade = NovoPainel(p, "lblDisponibilidade");
    g->addWidget(rotulo(p, g, QStringLiteral("Disponibilidade"), 5, 0), 5, 0);
    g->addWidget(lblDisponibilidade, 5, 1, 1, 5);
    rotulo(p, g, QStringLiteral("Observação:"), 6, 0);
    edtObs = NovoControle<QPlainTextEdit>(p, "edtObs");
    edtObs->setMaximumHeight(48);
    g->addWidget(edtObs, 6, 1, 1, 5);
    lblObsCli = NovoPainel(p, "lblObsCli");
    lblObsCli->setVisible(false);
    lblObsCli->setWordWrap(true);
    g->addWidget(lblObsCli, 1, 6, 4, 2);

    // item line
    rotulo(p, g, QStringLiteral("Código"), 7, 0);
    edtCodProd = NovoControle<QLineEdit>(p, "edtCodProd");
    edtCodProd->setMaxLength(40);
    g->addWidget(edtCodProd, 8, 0);
    lblNomeProd = NovoPainel(p, "lblNomeProd");
    g->addWidget(lblNomeProd, 8, 1, 1, 2);
    lblUn = NovoPainel(p, "lblUn");
    g->addWidget(lblUn, 8, 3);
    rotulo(p, g, QStringLiteral("Quantidade"), 7, 4);
    edtQuantProd = NovoControle<TEditNum>(p, "edtQuantProd");
    edtQuantProd->SetDecimais(3);
    g->addWidget(edtQuantProd, 8, 4);
    rotulo(p, g, QStringLiteral("Unitário"), 7, 5);
    edtPrecoProd = NovoControle<TEditNum>(p, "edtPrecoProd");
    g->addWidget(edtPrecoProd, 8, 5);
    rotulo(p, g, QStringLiteral("(-)Desc./Acrés."), 7, 6);
    edtDescAcresItem = NovoControle<TEditNum>(p, "edtDescAcresItem");
    edtDescAcresItem->SetNegativo(true);
    g->addWidget(edtDescAcresItem, 8, 6);
    boxDescAcresItem = NovoControle<QComboBox>(p, "boxDescAcresItem");
    // The order matters: index 0 is an amount and index 1 a percentage, and subtotalLinha tests
    // for index 1. The document's box further down follows the same order.
    boxDescAcresItem->addItems({QStringLiteral("$"), QStringLiteral("%")});
    g->addWidget(boxDescAcresItem, 8, 7);
    rotulo(p, g, QStringLiteral("Subtotal:"), 7, 8);
    lblSubtotalItem = NovoPainel(p, "lblSubtotalItem");
    g->addWidget(lblSubtotalItem, 8, 8);
    btnIncluir = NovoControle<QPushButton>(p, "btnIncluir");
    btnIncluir->setText(QStringLiteral("Incluir"));
    g->addWidget(btnIncluir, 8, 9);
    struct Info { const char *rotulo, *nome; QLabel **l; int col; };
    const Info infos[] = {{"Qt.Loja:", "lblQtLoja", &lblQtLoja, 0}, {"Qt.Depósito:", "lblQtDeposito", &lblQtDeposito, 2},
                          {"Est.Mínimo:", "lblEstMinimo", &lblEstMinimo, 4}, {"Percentual de Variação:", "lblVariacao", &lblVariacao, 6}};
    for (const Info &i : infos) {
        rotulo(p, g, QString::fromUtf8(i.rotulo), 9, i.col);
        *i.l = NovoPainel(p, i.nome);
        g->addWidget(*i.l, 9, i.col + 1);
    }
    // totals
    struct Total { const char *rotulo, *nome; QLabel **l; int col; };
    const Total totais[] = {{"Total de Itens:", "lblTotalItens", &lblTotalItens, 0}, {"D./A. Itens:", "lblDAItens", &lblDAItens, 2},
                            {"Total:", "lblTotal", &lblTotal, 6}};
    for (const Total &t : totais) {
        rotulo(p, g, QString::fromUtf8(t.rotulo), 10, t.col);
        *t.l = NovoPainel(p, t.nome);
        g->addWidget(*t.l, 10, t.col + 1);
    }
    rotulo(p, g, QStringLiteral("Desc./Acrés.:"), 10, 4);
    edtDescAcres = NovoControle<TEditNum>(p, "edtDescAcres");
    edtDescAcres->SetNegativo(true);
    g->addWidget(edtDescAcres, 10, 5);
    boxDescAcres = NovoControle<QComboBox>(p, "boxDescAcres");
    boxDescAcres->addItems({QStringLiteral("$"), QStringLiteral("%")});
    g->addWidget(boxDescAcres, 10, 8);
    lblMotivo = NovoControle<QLabel>(p, "lblMotivo");
    lblMotivo->setVisible(false);
    g->addWidget(lblMotivo, 11, 0, 1, 8);

    // tools
    auto *ferramentas = new QHBoxLayout;
    const QList<QPair<const char *, const char *>> botoes = {
        {"btnCtrlE", "Ctrl + E - Preço de Item em Últimos Pedidos"}, {"btnCtrlT", "Ctrl + T - Tabela de Preços"},
        {"btnCtrlV", "Ctrl + V - Visualizar Itens Vendidos"}, {"btnExtratoCli", "Extrato de Cliente"},
        {"ToolButton1", "Importar de Coletor de Dados."}};
    for (const auto &b : botoes) {
        auto *btn = NovoControle<QPushButton>(p, b.first);
        btn->setText(QString::fromUtf8(b.second));
        // In a Qt dialog an auto-default button is pressed by Enter; turning it off keeps Enter in
        // a field from starting one of these tools.
        btn->setAutoDefault(false);
        ferramentas->addWidget(btn);
    }
    g->addLayout(ferramentas, 12, 0, 1, 10);

    // Both grids take the same titles in the same order, so the column constants fit either one
    // and deleta_linhas can move a row across unchanged.
    const QStringList titulos = {QStringLiteral("Código"), QStringLiteral("Cód. de Barras"), QStringLiteral("Descrição"),
                                 QStringLiteral("Un."), QStringLiteral("Quantidade"), QStringLiteral("Unitário"),
                                 QStringLiteral("Desc./Acrés."), QStringLiteral("Unitário Líq."), QStringLiteral("Subtotal"),
                                 QStringLiteral("Preço Bruto"), QStringLiteral("Fator"), QStringLiteral("Status"),
                                 QStringLiteral("Cancelamento")};
    grid()->SetColunas(titulos);
    grid()->SetLarguras({65, 100, 300, 30, 70, 70, 90, 80, 80, -1, -1, 0, -1});
    grid()->ExpandirColuna(cNome);
    grid2_ = new tGrade(grid()->parentWidget());
    grid2_->setObjectName(QStringLiteral("grid2"));
    grid2_->SetColunas(titulos);
    grid2_->SetLarguras({65, 100, 300, 30, 70, 70, 90, 80, 80, -1, -1, 0, 100});
    lblCancelados = new QLabel(QStringLiteral("Registros Cancelados"), grid()->parentWidget());
    lblCancelados->setObjectName(QStringLiteral("lblCancelados"));
    if (auto *lay = qobject_cast<QVBoxLayout *>(grid()->parentWidget()->layout())) {
        lay->addWidget(lblCancelados);
        lay->addWidget(grid2_);
    }

    // Wraps a member handler so that it runs inside ExecutaProtegido. The handlers break off
    // through Abort and Aviso, so a new handler that may refuse something should be connected
    // through this wrapper too.
    auto protegido = [this](auto f) { return [this, f] { ExecutaProtegido([this, f] { (this->*f)(); }); }; };
    connect(edtResp, &QLineEdit::editingFinished, this, protegido(&C::edtRespExit));
    connect(edtFunario, &QLineEdit::editingFinished, this, protegido(&C::edtFunarioExit));
    connect(edtReptante, &QLineEdit::editingFinished, this, protegido(&C::edtReptanteExit));
    connect(edtPlanove, &QLineEdit::editingFinished, this, protegido(&C::edtPlanoveExit));
    connect(edtDescAcres, &QLineEdit::editingFinished, this, protegido(&C::edtDescAcresExit));
    connect(edtCodProd, &QLineEdit::editingFinished, this, protegido(&C::edtCodProdExit));
    // Quantity, price and item adjustment share one handler, since a change in any of them alters
    // the line's subtotal.
    for (TEditNum *e : {edtQuantProd, edtPrecoProd, edtDescAcresItem})
        connect(e, &QLineEdit::editingFinished, this, protegido(&C::edtQuantProdExit));
    // The activated signal comes only from the user's choice, not from setCurrentIndex. The code
    // can therefore reset the box without running the handler that clears the value beside it.
    connect(boxDescAcres, &QComboBox::activated, this, protegido(&C::boxDescAcresClick));
    connect(boxDescAcresItem, &QComboBox::activated, this, protegido(&C::boxDescAcresItemClick));
    connect(btnIncluir, &QPushButton::clicked, this, protegido(&C::btnIncluirClick));
    connect(grid(), &QTableWidget::cellClicked, this, [this] { gridClick(); });
    connect(grid2_, &QTableWidget::cellClicked, this, [this] { grid2Click(); });
    connect(grid2_, &QTableWidget::cellDoubleClicked, this, protegido(&C::grid2DblClick));
    connect(Controle<QPushButton>(QStringLiteral("btnCtrlE")), &QPushButton::clicked, this, protegido(&C::btnCtrlEClick));
    connect(Controle<QPushButton>(QStringLiteral("btnCtrlT")), &QPushButton::clicked, this, protegido(&C::btnCtrlTClick));
    connect(Controle<QPushButton>(QStringLiteral("btnCtrlV")), &QPushButton::clicked, this, protegido(&C::btnCtrlVClick));
    connect(Controle<QPushButton>(QStringLiteral("btnExtratoCli")), &QPushButton::clicked, this, protegido(&C::btnExtratoCliClick));
    connect(Controle<QPushButton>(QStringLiteral("ToolButton1")), &QPushButton::clicked, this, protegido(&C::ToolButton1Click));
}

// ---- show, new, load ----------------------------------------------------------

void TFormAt_OrcPedLancto::FormShow()
{
    codFil_ = SessaoAtual().codFilial;
    // The unit price can be typed only when the setting allows it; otherwise a price difference
    // can come only from the adjustment field or the price by quantity.
    edtPrecoProd->setReadOnly(!liga("AtAlterPrecoVnd"));
    diasValidade_ = StrToInt2(LeConfig(QStringLiteral("ATDTVALID")));
    const bool rep = tConfig::AtPedInfoRep();
    for (QWidget *w : {static_cast<QWidget *>(edtReptante), static_cast<QWidget *>(lblNomeReptante),
                       Controle(QStringLiteral("lblRotReptante"))})
        if (w) w->setVisible(rep);
    TFormRegLancto::FormShow();   // runs ProcAfterNovo
    if (Tag() > 0) carregaOrcamento();
}

// Returns the form and the shared sale document to an empty quotation. It also undoes what
// carregaOrcamento may have left behind, such as disabled or read-only fields, hidden buttons and
// the cancelled grid.
void TFormAt_OrcPedLancto::ProcAfterNovo()
{
    aberto_ = true;
    lblObsCli->setVisible(false);
    // The operation is set after the new sale is started, so that it belongs to the new document.
    ve_NovaVenda();
    ve_Venda().operacao = QStringLiteral("OP");
    LimparCampos();
    for (QLabel *l : {lblNomeResp, lblNomeFunario, lblNomeReptante, lblNomePlanove, lblDisponibilidade, lblMotivo})
        l->clear();
    lblMotivo->setVisible(false);
    limpaGrade(grid2_);
    grid2_->setVisible(false);
    lblCancelados->setVisible(false);
    descMaxP_ = descMaxI_ = descAcresI_ = Currency(0);
    modalidade_.clear();
    // Zero stands for no plan chosen yet: the first choice then gives no warning about a removed
    // discount, which needs a previous plan above zero.
    ultimoPlano_ = 0;
    descAcresDoc_ = Currency(0);
    edtDescAcres->SetValor(Currency(0));
    for (QWidget *w : std::initializer_list<QWidget *>{edtFunario, edtResp, edtPlanove, boxDescAcres, edtDescAcres, edtDtValid,
                                                       btnIncluir, edtReptante})
        w->setEnabled(true);
    edtResp->setReadOnly(false);
    edtFunario->setReadOnly(false);
    for (const char *b : {"btnF3", "btnF7"})
        if (QWidget *w = Controle(QString::fromLatin1(b))) w->setVisible(true);
    // A user who is tied to a seller gets that seller filled in and locked. The look-up is called
    // by hand because setText does not emit editingFinished.
    if (SessaoAtual().vendedorUsuario > 0) {
        edtFunario->setText(QString::number(SessaoAtual().vendedorUsuario));
        edtFunario->setReadOnly(true);
        ExecutaProtegido([this] { edtFunarioExit(); });
    }
    edtEmissao->SetData(QDate::currentDate());
    // Validity counts from today: with diasValidade_ at 10, a quotation opened on the 5th is valid
    // until the 15th.
    edtDtValid->SetData(QDate::currentDate().addDays(diasValidade_));
    // Runs after the limits and the adjustment are zeroed, so the totals start from nothing and
    // the discount check inside has nothing to refuse.
    AtuTot();
    LimparGets();
}

// Fills the form from the quotation whose number is in Tag. The header goes through the same
// look-ups as typed input, so limits, names and the client's note are set as well; then come the
// lines, and the totals last.
void TFormAt_OrcPedLancto::carregaOrcamento()
{
    ve_CarregaOrcamento(Tag());
    // This is a reference to the live document and not a copy: whatever the look-ups below change
    // in it is what the later lines read.
    const tve_Venda &v = ve_Venda();
    ve_Venda().operacao = QStringLiteral("OP");
    edtCodigo->setText(QString::number(Tag()) + QStringLiteral(" "));
    edtEmissao->SetData(v.emissao.date());
    edtDtValid->SetData(v.dtValid.date());
    edtResp->setText(QString::number(v.cliente.codigo));
    ExecutaProtegido([this] { edtRespExit(); });
    edtResp->setReadOnly(true);
    edtFunario->setText(QString::number(v.vendedor.codigo));
    ExecutaProtegido([this] { edtFunarioExit(); });
    edtFunario->setReadOnly(true);
    edtPlanove->setText(v.plano.codigo > 0 ? QString::number(v.plano.codigo) : QString());
    // The value -1 switches off both reactions in edtPlanoveExit, the removal of the document
    // adjustment and the repricing of lines, so the saved prices stand. The zero left by
    // ProcAfterNovo would not do, since a step from zero to a plan counts as a change.
    ultimoPlano_ = -1;   // loading is no change of plan
    if (v.plano.codigo > 0) ExecutaProtegido([this] { edtPlanoveExit(); });
    edtReptante->setText(v.reptante.codigo > 0 ? QString::number(v.reptante.codigo) : QString());
    // The representative's name comes straight from the loaded document, without the look-up that
    // the other header fields go through.
    lblNomeReptante->setText(v.reptante.nome);
    edtObs->setPlainText(v.obs);
    // Only position "A" leaves the quotation open to changes; any other disables the editing
    // fields and hides the F3 and F7 buttons.
    aberto_ = v.posicao == QLatin1String("A");
    if (v.posicao == QLatin1String("C") && !v.motivo.trimmed().isEmpty()) {
        lblMotivo->setText(QStringLiteral("Motivo Cancelamento: ") + v.motivo.trimmed());
        lblMotivo->setVisible(true);
    }
    for (const char *b : {"btnF3", "btnF7"})
        if (QWidget *w = Controle(QString::fromLatin1(b))) w->setVisible(aberto_);
    for (QWidget *w : std::initializer_list<QWidget *>{edtFunario, edtResp, edtPlanove, boxDescAcres, edtDescAcres, edtDtValid,
                                                       btnIncluir, edtReptante})
        w->setEnabled(aberto_);
    grid()->Limpar();
    limpaGrade(grid2_);
    for (const tve_Itens &it : v.itens) {
        // The item's adjustment belongs to the whole line, not to one unit. With quantity 3, unit
        // price 10 and adjustment -3, the gross is 30, the subtotal 27 and the net unit price 9. A
        // zero quantity shows the plain unit price and avoids a division by zero.
        const Currency bruto = it.quant * it.unitario;
        const Currency subtotal = bruto + it.descAcres;
        const QStringList linha = {QString::number(it.codProd), it.eanEmb, it.nome, it.un, quant(it.quant),
                                   dinheiro(it.unitario), dinheiro(it.descAcres),
                                   dinheiro(it.quant.isZero() ? it.unitario : subtotal / it.quant), dinheiro(subtotal),
                                   dinheiro(bruto), it.fator > Currency(1) ? fCurrStr(2, it.fator) : QStringLiteral("1"),
                                   it.cancelado ? QStringLiteral("C") : QStringLiteral("A"), it.motivo};
        (it.cancelado ? grid2_ : grid())->Adicionar(linha);
    }
    const bool cancelados = linhasComCodigo(grid2_) > 0;
    grid2_->setVisible(cancelados);
    lblCancelados->setVisible(cancelados);
    grid()->SetRow(1);
    // The saved document adjustment is an amount, so the box must stand at "$" before AtuTot runs;
    // at "%" the same number would be taken as a percentage of the items.
    boxDescAcres->setCurrentIndex(0);
    edtDescAcres->SetValor(v.descAcres);
    AtuTot();
}

// ---- header look-ups ----------------------------------------------------------------

void TFormAt_OrcPedLancto::abreObsCliente(int codigoObs)
{
    lblObsCli->setVisible(false);
    if (codigoObs <= 0) return;
    const std::optional<QString> obs = at_TextoDaObservacao(codigoObs);
    if (!obs) return;
    lblObsCli->setText(QStringLiteral("Observação do Cliente:\n") + *obs);
    lblObsCli->setVisible(true);
}

// Looks up the client, loads it into the sale document and takes over what depends on it: the
// note, a proposed seller and the segment filter for plans. A failed look-up clears the name and
// aborts before any of this.
void TFormAt_OrcPedLancto::edtRespExit()
{
    // Reset before the early exits, so that a failed look-up cannot leave the previous client's
    // segment filter in force for the plan.
    restricaoSegmento_ = false;
    if (edtResp->text().trimmed().isEmpty() && !isVisible()) return;
    TTabela *modelo = Dados().Modelo(QStringLiteral("tPessoa"));
    if (!modelo) return;
    // These labels are never shown; they only receive the extra fields. Receivers are listed in
    // the order of the field names, so a field added to one list needs its place in the other.
    QLabel funario, segto, obs;
    if (!SQL_Browser(*modelo, edtResp->text(), QStringLiteral("CODIGO;NOME;AT_FUNARIO;SEGTO;OBS"),
                     {edtResp, lblNomeResp, &funario, &segto, &obs}, CadastroDe<TFormRegCliente>())) {
        lblNomeResp->clear();
        Abort();
    }
    lblObsCli->setVisible(false);
    const int codigo = StrToInt2(edtResp->text());
    ve_CarregaCliente(codigo);
    funarioCliente_ = StrToInt2(funario.text());
    segmento_ = StrToInt2(segto.text());
    abreObsCliente(StrToInt2(obs.text()));
    // The client's usual seller is only proposed: a seller already typed, or locked for the user,
    // stays.
    if (edtFunario->text().trimmed().isEmpty() && funarioCliente_ > 0) {
        edtFunario->setText(QString::number(funarioCliente_));
        ExecutaProtegido([this] { edtFunarioExit(); });
    }
    // The filter applies only when the segment has tables of its own; otherwise the plan look-up
    // stays open to all plans.
    restricaoSegmento_ = segmento_ > 0 && ContarTabelasSegmento(segmento_) > 0;
    if (ConsultaCreditoCliente().VencidoCliente > Currency(0)) Alo(QStringLiteral("Atenção, cliente com débito vencido."));
}

void TFormAt_OrcPedLancto::edtFunarioExit()
{
    TTabela *modelo = Dados().Modelo(QStringLiteral("tFunario"));
    if (!modelo) return;
    std::optional<RestricaoConsulta> r;
    // Inactive sellers are kept out of new quotations only, so a saved one still loads with a
    // seller who has become inactive since. The IS NULL part is needed because in SQL a comparison
    // with NULL is not true, and sellers with an empty flag would drop out.
    if (Tag() <= 0) r.emplace(QStringLiteral(" WHERE (at_funario.inativo <> '1' OR at_funario.inativo IS NULL)"));
    if (!SQL_Browser(*modelo, edtFunario->text(), QStringLiteral("CODIGO;NOME"), {edtFunario, lblNomeFunario})) {
        lblNomeFunario->clear();
        Abort();
    }
    ve_CarregaVendedor(StrToInt2(edtFunario->text()));
}

void TFormAt_OrcPedLancto::edtReptanteExit()
{
    // Skips the look-up when the field is hidden and the setting for representatives is off.
    if (!edtReptante->isVisible() && !tConfig::AtPedInfoRep()) return;
    TTabela *modelo = Dados().Modelo(QStringLiteral("tPessoa"));
    if (!modelo) return;
    RestricaoConsulta r(QStringLiteral(" WHERE cliente.tpcad = 'P'"));
    if (!SQL_Browser(*modelo, edtReptante->text(), QStringLiteral("CODIGO;NOME"), {edtReptante, lblNomeReptante})) {
        lblNomeReptante->clear();
        Abort();
    }
    ve_CarregaReptante(StrToInt2(edtReptante->text()));
}

// Looks up the plan, takes its limits and shows its summary, then decides whether the lines
// already entered need new prices. The old limits are saved at the top because the members are
// overwritten before the comparison.
void TFormAt_OrcPedLancto::edtPlanoveExit()
{
    edtCodProd->clear();
    const Currency descMaxIAnt = descMaxI_, descAcresIAnt = descAcresI_;
    TTabela *modelo = Dados().Modelo(QStringLiteral("tPlanove"));
    if (!modelo) return;
    QLabel modalidade, descMaxP, descMaxI, entrada, parcelas, descAcresI;
    {
        std::optional<RestricaoConsulta> r;
        if (restricaoSegmento_) r.emplace(FiltroTabelasSegmento(segmento_));
        if (!SQL_Browser(*modelo, edtPlanove->text(), QStringLiteral("CODIGO;NOME;MODALIDADE;DESCMAXP;DESCMAXI;ENTRADA;NPARCELAS;DESCACRESI"),
                         {edtPlanove, lblNomePlanove, &modalidade, &descMaxP, &descMaxI, &entrada, &parcelas, &descAcresI})) {
            lblNomePlanove->clear();
            Abort();
        }
    }
    const TQuery &q = SQL_BrowserResultado();
    auto val = [&q](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsCurrency(); };
    modalidade_ = q.FieldByName(QStringLiteral("MODALIDADE")).AsString().trimmed();
    descMaxP_ = val("DESCMAXP");
    descMaxI_ = val("DESCMAXI");
    descAcresI_ = val("DESCACRESI");
    const int plano = StrToInt2(edtPlanove->text());
    ve_CarregaPlano(plano);
    // Set before the repricing loop, so that its product searches run under the new plan.
    EstadoDaPesquisa().planoVendaAtual = plano;
    QString resumo = QStringLiteral("A ") + modalidade_ + QStringLiteral("  |  ") +
                     (descMaxP_ > Currency(0) ? QStringLiteral("Desc.Máx.: ") + dinheiro(descMaxP_) + QStringLiteral("%")
                                              : QStringLiteral("Não Permite Desconto"));
    if (modalidade_.startsWith(QLatin1Char('P'))) {
        resumo += val("ENTRADA") > Currency(0) ? QStringLiteral("  |  Entrada: ") + dinheiro(val("ENTRADA")) + QStringLiteral("%")
                                               : QStringLiteral("  |  Entrada: 0");
        const int n = q.FieldByName(QStringLiteral("NPARCELAS")).AsInteger();
        resumo += n > 0 ? QStringLiteral("  |  Parcelas: ") + QString::number(n) : QStringLiteral("  |  Parcelas: a Combinar");
    }
    lblDisponibilidade->setText(resumo);

    // The document adjustment was agreed under the old plan's limit, so a real change from one
    // plan to another removes it and tells the user.
    if (plano != ultimoPlano_ && ultimoPlano_ > 0 && !edtDescAcres->Valor().isZero()) {
        Alo(QStringLiteral("Com a mudança do Plano de Venda, o desconto/acréscimo foi retirado."));
        edtDescAcres->SetValor(Currency(0));
    }
    // Leaving the field with the same plan must not reprice anything. A first choice from zero
    // counts as a change but normally meets an empty grid, and -1 from loading never counts.
    const bool mudouPlano = ultimoPlano_ >= 0 && plano != ultimoPlano_;
    ultimoPlano_ = plano;
    if (!mudouPlano || grid()->Vazia()) return;
    // Even after a change, the lines keep their prices when both item values equal the old plan's
    // and price tables are not in use.
    if (descMaxIAnt == descMaxI_ && descAcresIAnt == descAcresI_ && !tConfig::AtTabPreco()) return;
    // reprice every line, keeping its subtotal-to-gross ratio
    for (int l = 1; l < grid()->RowCount(); ++l) {
        const QString cod = grid()->Cells(cCodigo, l).trimmed();
        if (cod.isEmpty()) continue;
        if (!est_PesquisaItem(cod, false)) continue;
        const Currency q0 = cel(grid(), cQuant, l);
        const Currency bruto0 = q0 * cel(grid(), cUnitario, l);
        const Currency ajuste = cel(grid(), cDescAcres, l);
        // The ratio carries the line's discount over to the new price. Quantity 2 at 50 with
        // subtotal 90 gives 0,9; at a new price of 60 the gross is 120, the subtotal 108, the
        // adjustment -12 and the net unit price 54. A line without adjustment or gross uses 1. It
        // must be taken before the cells are overwritten.
        const Currency razao = ajuste.isZero() || bruto0.isZero() ? Currency(1) : (cel(grid(), cSubtotal, l) / bruto0).rounded(4);
        const Currency preco = CheckCadEstoque().venda;
        const Currency bruto = (q0 * preco).rounded(2);
        const Currency subtotal = (q0 * preco * razao).rounded(2);
        grid()->SetCells(cUnitario, l, dinheiro(preco));
        grid()->SetCells(cBruto, l, dinheiro(bruto));
        grid()->SetCells(cSubtotal, l, dinheiro(subtotal));
        // Writes the bare amount over any bracketed percentage; AtuTot adds the new percentage
        // afterwards.
        grid()->SetCells(cDescAcres, l, dinheiro(subtotal - bruto));
        grid()->SetCells(cUnitLiq, l, dinheiro(q0.isZero() ? preco : subtotal / q0));
    }
    AtuTot();
}

// Clears the value when the unit changes, since the same number means something else: -10 as an
// amount would turn into -10%.
void TFormAt_OrcPedLancto::boxDescAcresClick()
{
    edtDescAcres->SetValor(Currency(0));
    edtDescAcresExit();
}

// Turns the typed adjustment into an amount, derives the final total and checks it against the
// plan's limit. AtuTot calls it too, so a percentage is worked out again on the new item total
// after a line changes.
void TFormAt_OrcPedLancto::edtDescAcresExit()
{
    Currency ajuste = edtDescAcres->Valor();
    if (edtPlanove->text().trimmed().isEmpty() && !ajuste.isZero()) {
        edtDescAcres->SetValor(Currency(0));
        ajuste = Currency(0);
        MsgAlerta(QStringLiteral("Não é permitido atribuição de desconto/acréscimo sem que o Plano de Venda esteja selecionado."));
    }
    // A negative value is a discount: -5 in percent on items of 200 gives -10,00 and a final total
    // of 190.
    if (boxDescAcres->currentIndex() == 1) ajuste = (totalItens_ * ajuste / Currency(100)).rounded(2);
    descAcresDoc_ = ajuste;
    totalFinal_ = totalItens_ + ajuste;
    lblTotal->setText(dinheiro(totalFinal_) + QStringLiteral(" "));
    // The floor is the item total less the plan's maximum: 200 with a maximum of 5% allows 190 and
    // refuses 189,99. With a maximum of zero the floor is the item total itself, so no discount
    // passes, while a surcharge does.
    if (totalItens_ * (Currency(1) - descMaxP_ / Currency(100)) > totalFinal_) {
        edtDescAcres->setFocus();
        Aviso(QStringLiteral("Desconto informado ultrapassa o permitido para o plano informado."));
    }
}

// ---- item line --------------------------------------------------------------------

void TFormAt_OrcPedLancto::LimparGets()
{
    edtCodProd->clear();
    for (TEditNum *e : {edtQuantProd, edtPrecoProd, edtDescAcresItem}) e->SetValor(Currency(0));
    for (QLabel *l : {lblNomeProd, lblUn, lblSubtotalItem, lblQtLoja, lblQtDeposito, lblEstMinimo, lblVariacao}) l->clear();
    precoVenda_ = multiplo_ = Currency(0);
    precoPorQuantidade_ = false;
    edtCodProd->setFocus();
}

// Searches the typed product and fills the item line from the result. Other methods call it
// directly after setting the code, because setText alone does not start the search.
void TFormAt_OrcPedLancto::edtCodProdExit()
{
    // Moving from the code field to the grid or back to the client is no wish to enter an item, so
    // no search is made then.
    if (grid()->hasFocus() || edtResp->hasFocus()) return;
    if (edtResp->text().trimmed().isEmpty() || edtCodProd->text().trimmed().isEmpty()) return;
    EstadoDaPesquisa().solicitaEmbalagem = tConfig::EstEmbalagemPorItem();
    if (!est_PesquisaItem(edtCodProd->text().trimmed(), true, tConfig::EstEmbalagemPorItem()) || CheckCadEstoque().codigo == 0) {
        Alo(QStringLiteral("Item não encontrado."));
        edtCodProd->setFocus();
        return;
    }
    const b_CheckCadEstoque &it = CheckCadEstoque();
    // The field may show a code other than the product's own. For that reason btnIncluirClick
    // takes the code from CheckCadEstoque() and not from this field.
    edtCodProd->setText(it.codigoExibido.isEmpty() ? QString::number(it.codigo) : it.codigoExibido);
    lblNomeProd->setText(QStringLiteral(" ") + it.nome);
    lblUn->setText(it.un);
    boxDescAcresItem->setCurrentIndex(0);
    edtDescAcresItem->SetValor(Currency(0));
    // The decimals depend on the product's unit and are set before the value, so that the quantity
    // is shown in the right format.
    edtQuantProd->SetDecimais(est_CasasDecimaisQt(it.un));
    edtQuantProd->SetValor(it.quantidade);
    // The base price is kept apart from the price field, which the user may overwrite; variation,
    // discount limit and gross are all measured from it.
    precoVenda_ = it.venda;
    multiplo_ = it.multiplo;
    edtPrecoProd->SetValor(it.venda);
    lblQtLoja->setText(fCurrStr(3, it.qtl));
    lblQtDeposito->setText(fCurrStr(3, it.qtd));
    lblEstMinimo->setText(fCurrStr(3, it.quantM));
    lblVariacao->clear();
    lblSubtotalItem->setText(dinheiro(it.venda * it.quantidade) + QStringLiteral(" "));
}

void TFormAt_OrcPedLancto::boxDescAcresItemClick()
{
    edtDescAcresItem->SetValor(Currency(0));
    edtQuantProdExit();
}

// The adjustment is signed and covers the whole line: 3 units at 10 with -5% give -1,50 and a
// subtotal of 28,50. As an amount, -5 would give 25.
Currency TFormAt_OrcPedLancto::subtotalLinha() const
{
    const Currency q = edtQuantProd->Valor();
    Currency ajuste = edtDescAcresItem->Valor();
    if (boxDescAcresItem->currentIndex() == 1) ajuste = (edtPrecoProd->Valor() * q * ajuste / Currency(100)).rounded(2);
    return edtPrecoProd->Valor() * q + ajuste;
}

// Settles the line's price after a change of quantity, price or adjustment. A price by quantity
// replaces the unit price and clears the adjustment; a price typed by hand becomes an adjustment
// on the base price instead.
void TFormAt_OrcPedLancto::edtQuantProdExit()
{
    const int codProd = CheckCadEstoque().codigo;
    Currency base = precoVenda_;
    const Currency q = edtQuantProd->Valor();
    precoPorQuantidade_ = false;
    if (liga("ECFPRECODIFERENCIADO") && codProd > 0) {
        Currency novo;
        if (ve_PrecoPorQuantidade(codProd, grid(), cQuant, q, base, cCodigo, novo, !liga("AtPedItemDuplicadoGrid"))) {
            edtDescAcresItem->SetValor(Currency(0));
            edtPrecoProd->SetValor(novo);
            precoPorQuantidade_ = true;
        }
    }
    const Currency unitario = edtPrecoProd->Valor();
    // Measured against the base: 9 on a base of 10 shows -10% in red, 11 shows 10% in blue. A zero
    // base is skipped, as it cannot be divided by.
    if (!base.isZero() && unitario != base) {
        const Currency var = ((unitario - base) / base * Currency(100)).rounded(2);
        lblVariacao->setText(dinheiro(var) + QStringLiteral("%"));
        lblVariacao->setStyleSheet(var < Currency(0) ? QStringLiteral("color: red") : QStringLiteral("color: blue"));
    } else {
        lblVariacao->setText(QStringLiteral("0,00%"));
        lblVariacao->setStyleSheet(QString());
    }
    // a typed price away from the base becomes a value adjustment
    if (!precoPorQuantidade_ && !base.isZero() && unitario != base) {
        boxDescAcresItem->setCurrentIndex(0);
        edtDescAcresItem->SetValor((unitario - base) * q);
        edtPrecoProd->SetValor(base);
    }
    lblSubtotalItem->setText(dinheiro(subtotalLinha()) + QStringLiteral(" "));
}

// Checks the item line and adds it to the grid. Everything that can refuse the item comes before
// Adicionar, so a refused item leaves the grid as it was.
void TFormAt_OrcPedLancto::btnIncluirClick()
{
    edtCodProd->setFocus();
    VerificaEdits({edtPlanove, edtCodProd, edtQuantProd, edtPrecoProd},
                  {QStringLiteral("Plano de Venda"), QStringLiteral("Código"), QStringLiteral("Quantidade"), QStringLiteral("Unitário")});
    if (CheckCadEstoque().codigo == 0) Aviso(QStringLiteral("Item não encontrado."));
    // Run again so that the subtotal checked below matches the fields as they stand now.
    edtQuantProdExit();
    const Currency q = edtQuantProd->Valor();
    if (SessaoAtual().inicio.fatorMultiploVenda && !est_ChecaMultiplo(true, q, multiplo_)) Abort();
    const Currency total = subtotalLinha();
    // Lowest unit price allowed. For a base of 10, a plan maximum of 10% gives 9; without a
    // maximum, a plan adjustment of -5 gives 9,50; with neither, it stays at 10 and no discount
    // passes. The maximum takes precedence when both are set.
    Currency minimo = precoVenda_;
    if (descMaxP_ > Currency(0))
        minimo = precoVenda_ * (Currency(1) - descMaxP_ / Currency(100));
    else if (descAcresI_ < Currency(0))
        minimo = precoVenda_ * (Currency(1) + descAcresI_ / Currency(100));
    // Compares whole lines, not unit prices, so the adjustment is covered whether it was entered
    // as an amount, a percentage or a price. The price by quantity has to pass as well.
    if ((minimo * q).rounded(2) > total) Aviso(QStringLiteral("Desconto atribuído em item ultrapassa o permitido."));
    const b_CheckCadEstoque &it = CheckCadEstoque();
    const QString cod = QString::number(it.codigo);
    // Code and bar code must both match, so the same product under another bar code may still get
    // its own line.
    if (liga("AtPedItemDuplicadoGrid") && grid()->Locates({cCodigo, cEan}, {cod, it.ean}))
        Aviso(QStringLiteral("Item já lançado."));
    if (tConfig::AtImpedirVndEstNeg()) {
        const Currency saldo = est_SaldoItemCorrente(!tConfig::AtPedDep(), true);
        // Short stock is a question and not a refusal: the user may go on, and only a "no" aborts.
        if (saldo < q && !pergunta(QStringLiteral("Saldo em estoque insuficiente para a operação.\nDeseja continuar?"))) Abort();
    }
    // The gross uses the base price, so a price by quantity shows up as an adjustment. With base
    // 10, quantity 12 and price 9, the gross is 120, the subtotal 108, the adjustment -12 and the
    // net unit price 9.
    const Currency bruto = (precoVenda_ * q).rounded(2);
    const Currency liquido = q.isZero() ? precoVenda_ : total / q;
    const Currency fator = it.fatorEan > Currency(1) ? it.fatorEan : Currency(1);
    grid()->Adicionar({cod, it.ean, it.nome, it.un, quant(q), dinheiro(precoVenda_), dinheiro(total - bruto), dinheiro(liquido),
                       dinheiro(total), dinheiro(bruto), fator > Currency(1) ? fCurrStr(2, fator) : QStringLiteral("1"),
                       QStringLiteral("A"), QString()});
    // The new quantity may have changed the price for the lines of this product entered earlier.
    // It comes after Adicionar, so the new line is covered too.
    if (liga("ECFPRECODIFERENCIADO") && precoPorQuantidade_) reprecaProduto(it.codigo, liquido);
    // A new item cancels the document adjustment, which therefore has to be entered after the last
    // item. It is cleared before AtuTot, which reads it for the final total.
    edtDescAcres->SetValor(Currency(0));
    AtuTot();
    LimparGets();
}

// Every line of the product at the net price: subtotal and adjustment follow.
void TFormAt_OrcPedLancto::reprecaProduto(int codProd, Currency preco)
{
    const QString cod = QString::number(codProd);
    for (int l = 1; l < grid()->RowCount(); ++l) {
        if (grid()->Cells(cCodigo, l).trimmed() != cod) continue;
        const Currency subtotal = (cel(grid(), cQuant, l) * preco).rounded(2);
        grid()->SetCells(cUnitLiq, l, dinheiro(preco));
        grid()->SetCells(cSubtotal, l, dinheiro(subtotal));
        grid()->SetCells(cDescAcres, l, dinheiro(subtotal - cel(grid(), cBruto, l)));
    }
}

// ---- totals ---------------------------------------------------------------------------

void TFormAt_OrcPedLancto::AtuTot()
{
    totalItens_ = Currency(0);
    Currency bruto;
    for (int l = 1; l < grid()->RowCount(); ++l) {
        if (grid()->Cells(cCodigo, l).trimmed().isEmpty()) continue;
        const Currency s = cel(grid(), cSubtotal, l), b = cel(grid(), cBruto, l);
        totalItens_ += s;
        bruto += b;
        // A subtotal of 90 on a gross of 100 is written as "-10,00 [10,00%]", the percentage
        // without its sign. The text is built from subtotal and gross and not from the old cell,
        // so repeated calls do not pile up brackets. A zero gross is skipped to avoid the
        // division.
        if (s != b && !b.isZero())
            grid()->SetCells(cDescAcres, l, dinheiro(s - b) + QStringLiteral(" [") + dinheiro(((s - b) / b * Currency(100)).abs()) +
                                                QStringLiteral("%]"));
    }
    const Currency ajustes = totalItens_ - bruto;
    // The label shows the gross sum, while totalItens_ holds the sum of the subtotals, with the
    // item adjustments already in it.
    lblTotalItens->setText(dinheiro(bruto) + QStringLiteral(" "));
    QString da = dinheiro(ajustes) + QStringLiteral(" ");
    // The sign is turned here: a discount of 10 on a gross of 200 shows the amount as negative and
    // the percentage as a positive 5.
    if (!ajustes.isZero() && !bruto.isZero())
        da += QStringLiteral(" ") + (-(ajustes / bruto * Currency(100))).toDecimalText(4).replace(QLatin1Char('.'), QLatin1Char(',')) +
              QStringLiteral("%");
    lblDAItens->setText(da);
    AjustaWidthGridDescAcres();
    // Comes last because it needs the new totalItens_ and may break off with a warning; the labels
    // above are up to date by then.
    edtDescAcresExit();
}

void TFormAt_OrcPedLancto::AjustaWidthGridDescAcres() { grid()->AjustarLarguraColuna(cDescAcres); }

// ---- removing a line ----------------------------------------------------------------------

void TFormAt_OrcPedLancto::gridClick() { gridPrincipalClicado_ = true; }
void TFormAt_OrcPedLancto::grid2Click() { gridPrincipalClicado_ = false; }

void TFormAt_OrcPedLancto::grid2DblClick()
{
    const int l = grid2_->Row();
    if (l < 1 || grid2_->Cells(cCodigo, l).trimmed().isEmpty()) return;
    Alo(grid2_->Cells(cMotivo, l));
}

// Removes the current line of the main grid and, where prices depend on quantity, moves the
// product's remaining lines to the new price.
void TFormAt_OrcPedLancto::btnF3Click()
{
    if (!gridPrincipalClicado_) Aviso(QStringLiteral("Processo não autorizado"));
    const int l = grid()->Row();
    const int codProd = StrToInt2(grid()->Cells(cCodigo, l));
    bool reprecar = false;
    Currency novo;
    if (liga("ECFPRECODIFERENCIADO") && !liga("AtPedItemDuplicadoGrid") && codProd > 0) {
        const Currency q = cel(grid(), cQuant, l);
        // The base unit price is recovered from the line itself, gross divided by quantity, since
        // the item line's fields may hold another product by now.
        const Currency precoBruto = q.isZero() ? Currency(0) : cel(grid(), cBruto, l) / q;
        // Asked before the removal, while the line is still in the grid; its quantity therefore
        // goes in as negative, to take it out of the product's count.
        ve_PrecoPorQuantidade(codProd, grid(), cQuant, -q, precoBruto, cCodigo, novo, true);
        reprecar = true;
    }
    // the other lines of the product are repriced only when the line did go
    if (!deleta_linhas()) return;
    if (reprecar) {
        const QString cod = QString::number(codProd);
        for (int k = 1; k < grid()->RowCount(); ++k) {
            if (grid()->Cells(cCodigo, k).trimmed() != cod) continue;
            const Currency subtotal = (cel(grid(), cQuant, k) * novo).rounded(2);
            grid()->SetCells(cUnitLiq, k, dinheiro(novo));
            grid()->SetCells(cSubtotal, k, dinheiro(subtotal));
            grid()->SetCells(cDescAcres, k, dinheiro(subtotal - cel(grid(), cBruto, k)));
        }
    }
    AtuTot();
}

// Moves the current line to the cancelled grid with a reason. Returns false only when the user
// does not confirm; a missing or already cancelled line ends in a warning instead.
bool TFormAt_OrcPedLancto::deleta_linhas()
{
    const int l = grid()->Row();
    if (l < 1 || grid()->Cells(cCodigo, l).trimmed().isEmpty()) Aviso(QStringLiteral("Registro para exclusão não encontrado."));
    if (grid()->Cells(cStatus, l).trimmed() == QLatin1String("C")) Aviso(QStringLiteral("Item já foi cancelado!"));
    if (!pergunta(QStringLiteral("Confirma exclusão do Item?"))) return false;
    QString motivo = InputBox(QStringLiteral(" Motivo "), QStringLiteral(" Informe o motivo do cancelamento "), QStringLiteral("  "));
    // Asks again until the reason fits in 70 characters; a longer text is refused and not cut.
    while (motivo.size() > 70) {
        MsgAlerta(QStringLiteral("Caracteres do motivo excedido. Máximo: 70 Caracteres."));
        motivo = InputBox(QStringLiteral(" Motivo "), QStringLiteral(" Informe novamente o motivo do cancelamento "), QStringLiteral("  "));
    }
    // The row is copied before ExcluirLinha takes it away. It is padded to cColunas because the
    // status and reason are set by index, which a shorter list would not allow.
    QStringList linha = grid()->Linha(l);
    while (linha.size() < cColunas) linha << QString();
    linha[cStatus] = QStringLiteral("C");
    linha[cMotivo] = motivo;
    grid2_->Adicionar(linha);
    grid()->ExcluirLinha();
    grid2_->setVisible(true);
    lblCancelados->setVisible(true);
    return true;
}

// ---- save ------------------------------------------------------------------------------------

// The refusals come before the transaction, so that a refused save is no
// failed one.
void TFormAt_OrcPedLancto::procSubProcesso()
{
    // Only a new quotation checks that the seller is active, in step with edtFunarioExit, so an
    // older one can be saved again with its seller.
    if (Tag() <= 0 && !edtFunario->text().trimmed().isEmpty()) ve_ChecaVendedorAtivo(StrToInt2(edtFunario->text()));
    VerificaEdits({edtReptante, edtPlanove, edtFunario},
                  {QStringLiteral("Representante"), QStringLiteral("Plano de Vendas"), QStringLiteral("Vendedor")});
    // The gross is summed again because AtuTot keeps only the net sum in a member.
    Currency bruto;
    for (int l = 1; l < grid()->RowCount(); ++l)
        if (!grid()->Cells(cCodigo, l).trimmed().isEmpty()) bruto += cel(grid(), cBruto, l);
    // Checks the item discounts as a whole: a gross of 200 with a maximum of 5% needs at least 190
    // in totalItens_. Without a maximum the plan's own adjustment sets the floor, so -5 also gives
    // 190 and zero requires the full gross. The document adjustment is not part of this sum;
    // edtDescAcresExit limits it.
    if (descMaxP_ > Currency(0)) {
        if (bruto * (Currency(1) - descMaxP_ / Currency(100)) > totalItens_)
            Aviso(QStringLiteral("Não é possível fechar o orçamento - desconto acima do permitido."));
    } else if ((bruto * (Currency(1) + descAcresI_ / Currency(100))).rounded(2) > totalItens_) {
        Aviso(QStringLiteral("Descontos em item acima do permitido."));
    }
}

// Gathers header, totals and both grids into one record and saves it. The totals come from the
// members, so AtuTot must have run since the last change to the lines.
void TFormAt_OrcPedLancto::processaF7()
{
    MsgStatus(QStringLiteral("Aguarde, salvando..."));
    Orcamento o;
    o.codigo = Tag();
    o.emissao = edtEmissao->Data();
    o.cliente = StrToInt2(edtResp->text());
    o.vendedor = StrToInt2(edtFunario->text());
    o.plano = StrToInt2(edtPlanove->text());
    // With the setting off the field is hidden, and the quotation is saved with representative 0
    // whatever the field holds.
    o.representante = tConfig::AtPedInfoRep() ? StrToInt2(edtReptante->text()) : 0;
    o.totalItens = totalItens_;
    // Includes the document adjustment, unlike totalItens just above: items of 200 with -10 on the
    // document give 200 and 190.
    o.total = totalFinal_;
    o.validade = edtDtValid->Data();
    o.obs = edtObs->toPlainText();
    o.filial = codFil_;
    o.embalagemPorItem = tConfig::EstEmbalagemPorItem();
    // One reader serves both grids, as they share their columns. Rows without a code are left out,
    // and cel drops the bracketed percentage from amounts.
    auto linhas = [&](const tGrade *g) {
        QList<ItemOrcamento> itens;
        for (int l = 1; l < g->RowCount(); ++l) {
            if (g->Cells(cCodigo, l).trimmed().isEmpty()) continue;
            itens.append({StrToInt2(g->Cells(cCodigo, l)), cel(g, cQuant, l), cel(g, cUnitario, l), cel(g, cFator, l),
                          cel(g, cBruto, l), cel(g, cSubtotal, l), g->Cells(cUn, l), g->Cells(cEan, l),
                          g->Cells(cMotivo, l)});
        }
        return itens;
    };
    o.itens = linhas(grid());
    o.cancelados = linhas(grid2_);
    const int codigo = at_GravaOrcamento(o);
    // Kept for ImprimirRelatorio, which prints by this number; for a new quotation Tag does not
    // hold it.
    codigoSalvo_ = codigo;
}

// Clears the cancelled lines from the screen and previews the saved quotation, read by its number
// and not from the form. With no saved number it prints nothing.
void TFormAt_OrcPedLancto::ImprimirRelatorio()
{
    limpaGrade(grid2_);
    grid2_->setVisible(false);
    lblCancelados->setVisible(false);
    if (codigoSalvo_ > 0) ImprimirOrcamento(codigoSalvo_, 1);
}

// ---- tools ----------------------------------------------------------------------------------

void TFormAt_OrcPedLancto::btnCtrlEClick()
{
    VerificaEdits({edtResp}, {QStringLiteral("Cliente")});
    TFormAt_ConsultaUltPrecoItem f(this);
    f.cliente = StrToInt2(edtResp->text());
    f.SetProduto(StrToInt2(edtCodProd->text()));
    Dialogos::Executa(f);
}

void TFormAt_OrcPedLancto::btnCtrlTClick()
{
    // A result of zero or less means that no product was chosen, and the item line stays
    // untouched.
    const int produto = ConsultarTabelaPrecos(StrToInt2(edtCodProd->text()));
    if (produto <= 0) return;
    edtCodProd->setText(QString::number(produto));
    edtCodProdExit();
}

void TFormAt_OrcPedLancto::btnCtrlVClick()
{
    VerificaEdits({edtResp}, {QStringLiteral("Cliente")});
    const int produto = ConsultarItensVendidosCliente(StrToInt2(edtResp->text()));
    if (produto <= 0) return;
    edtCodProd->setText(QString::number(produto));
    // Called directly because setText does not emit editingFinished; without it the code would
    // stand there with no price or name.
    edtCodProdExit();
}

void TFormAt_OrcPedLancto::btnExtratoCliClick()
{
    VerificaEdits({edtResp}, {QStringLiteral("Cliente")});
    AbrirExtratoCliente(true, edtResp->text().trimmed());
}

// Replaces the lines with those of a data collector's file. The grid is cleared only after a file
// was chosen and read, so giving up before that keeps the current lines.
void TFormAt_OrcPedLancto::ToolButton1Click()
{
    const QString arquivo = Dialogos::SelecionaArquivo(QStringLiteral("Arquivo do Coletor de Dados"), QStringLiteral("Arquivos (*.txt)"));
    if (arquivo.isEmpty()) return;
    if (!est_ImportaColetor(arquivo, QStringLiteral(","))) return;
    // A scope object: it is destroyed on every way out of the method, even when an item's refusal
    // breaks off the loop.
    MsgStatusEscopo fecha;
    grid()->Limpar();
    MsgStatus(QStringLiteral("Importando dados do coletor..."));
    const QList<tEst_ItensColetor> itens = itensColetor();
    for (const tEst_ItensColetor &i : itens) {
        edtCodProd->setText(QString::number(i.codigo));
        // Each item takes the path of a typed one, so the same price rules, limits and questions
        // apply. The quantity is set after the search, which writes its own quantity into the
        // field.
        edtCodProdExit();
        edtQuantProd->SetValor(i.quantidade);
        btnIncluirClick();
    }
}

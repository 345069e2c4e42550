/*
 * Keeps the branch's open count sheet, or shows a posted count when Tag is above zero, with the
 * entry controls shut. A line is entered in two steps that share codigo_, lote_, grade_, cor_ and
 * saldo_: edtCodigoExit finds the product and its balance, then btnInserirClick writes the line
 * from those fields. Changes go to the database first and AtuLista reads the grid back from there.
 * The collector load replays the two entry steps for its items, while the filter fill writes
 * through one database call. F7 posts the sheet, after which procPosFinalizacao empties the grid
 * and closes the form.
 */
#include "stock/balanco/UnitEstBalancoLanctoReg.h"

#include "stock/posting/Coletor.h"
#include "stock/posting/ItemCorrente.h"
#include "stock/posting/Locais.h"
#include "stock/posting/Lotes.h"
#include "stock/posting/Pesquisa.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/net/Ftp.h"
#include "frame/session/Sessao.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *ferramenta(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// The trailing blank keeps the right-aligned number off the edge of the panel.
QString quant3(Currency v) { return CurrToStr2(v, 3) + QLatin1Char(' '); }

// Titles and kCampos are parallel lists of 14 entries: the position of a title is also that of its
// field. AtuLista fills the cells in that order and OrdenaPor uses the clicked column to index
// both, so a new column has to enter both lists at the same place.
const QStringList kTitulos = {QStringLiteral("Código"),      QStringLiteral("Lote"),     QStringLiteral("Descrição"),
                              QStringLiteral("Un."),         QStringLiteral("Estoque"),  QStringLiteral("Apurado"),
                              QStringLiteral("Diferença"),   QStringLiteral("Local"),    QStringLiteral("Ponto de Estoque"),
                              QStringLiteral("Usuário"),     QStringLiteral("Dt.Status"), QStringLiteral("CodUser"),
                              QStringLiteral("Grade"),       QStringLiteral("Cor")};
// the result columns in grid order
const char *const kCampos[] = {"CODIGO", "LOTE", "NOME", "UN", "ESTOQUEATUAL", "APURADO", "DIFERENCA", "LOCAL",
                               "PONTOESTOQUE", "USUARIO", "DTSTATUS", "CODUSER", "GRADE", "COR"};

} // namespace

TFormEstBalancoLanctoReg::TFormEstBalancoLanctoReg(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormEstBalancoLanctoReg"));
    setWindowTitle(QStringLiteral("Balanço"));
    auto *v = new QVBoxLayout(pnlCampos());
    auto *barra = new QHBoxLayout;
    btnApagaTudo = ferramenta(pnlCampos(), "btnApagaTudo", QStringLiteral("Apagar Tudo"));
    btnColetor = ferramenta(pnlCampos(), "btnColetor", QStringLiteral("Coletor"));
    btnSelecao = ferramenta(pnlCampos(), "btnSelecao", QStringLiteral("Seleção de Itens"));
    auto *menu = new QMenu(btnSelecao);
    menu->setObjectName(QStringLiteral("popupSelecao"));
    const struct { const char *nome; const char *texto; FiltroBalanco filtro; } itens[] = {
        {"Geral1", "Geral", FiltroBalanco::Geral},
        {"Grupo1", "Grupo", FiltroBalanco::Grupo},
        {"Subgrupo1", "Subgrupo", FiltroBalanco::Subgrupo},
        {"mFabric", "Fabricante", FiltroBalanco::Fabricante},
    };
    for (const auto &i : itens) {
        // The manufacturer entry appears only where products carry that information.
        if (i.filtro == FiltroBalanco::Fabricante && !tConfig::Est_InfoFabricItem()) continue;
        QAction *a = menu->addAction(QString::fromUtf8(i.texto));
        a->setObjectName(QString::fromLatin1(i.nome));
        // The lambda outlives both the loop and the local table, so it captures a copy of the
        // filter instead of the reference i.
        const FiltroBalanco f = i.filtro;
        connect(a, &QAction::triggered, this, [this, f] { ExecutaProtegido([this, f] { lancaItemFiltrado(f); }); });
    }
    btnSelecao->setMenu(menu);
    // The button has no action of its own; pressing it opens the menu at once.
    btnSelecao->setPopupMode(QToolButton::InstantPopup);
    for (QToolButton *b : {btnApagaTudo, btnColetor, btnSelecao}) barra->addWidget(b);
    barra->addStretch();
    v->addLayout(barra);

    auto *linha = new QHBoxLayout;
    boxEst = NovaLista(pnlCampos(), "boxEst", {QStringLiteral("Loja"), QStringLiteral("Depósito")});
    edtCodigo = NovoEdit(pnlCampos(), "edtCodigo", 14);
    edtNome = NovoPainel(pnlCampos(), "edtNome", 260);
    edtUn = NovoPainel(pnlCampos(), "edtUn", 30);
    edtQuantAtu = NovoPainel(pnlCampos(), "edtQuantAtu", 80);
    edtQuantAtu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtApuracao = NovoControle<TEditNum>(pnlCampos(), "edtApuracao");
    // Three decimals only until a product is found; edtCodigoExit then sets the number that suits
    // its unit.
    edtApuracao->SetDecimais(3);
    btnInserir = NovoBotao(pnlCampos(), "btnInserir", QStringLiteral("Inserir"));
    linha->addWidget(new QLabel(QStringLiteral("Estoque:"), pnlCampos()));
    linha->addWidget(boxEst);
    linha->addWidget(new QLabel(QStringLiteral("Código:"), pnlCampos()));
    linha->addWidget(edtCodigo);
    linha->addWidget(edtNome, 1);
    linha->addWidget(edtUn);
    linha->addWidget(new QLabel(QStringLiteral("Estoque:"), pnlCampos()));
    linha->addWidget(edtQuantAtu);
    linha->addWidget(new QLabel(QStringLiteral("Apuração:"), pnlCampos()));
    linha->addWidget(edtApuracao);
    linha->addWidget(btnInserir);
    v->addLayout(linha);

    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
    AoClicarProtegido(btnInserir, [this] { btnInserirClick(); });
    connect(btnApagaTudo, &QToolButton::clicked, this, [this] { ExecutaProtegido([this] { btnApagaTudoClick(); }); });
    connect(btnColetor, &QToolButton::clicked, this, [this] { ExecutaProtegido([this] { btnAnexaColetorClick(); }); });
    // A plain click on a title does nothing; sorting needs Ctrl held down.
    connect(grid()->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) ExecutaProtegido([this, c] { OrdenaPor(c); });
    });
    SetModePosFinalizacao();
    // the open sheet is what the database holds: nothing is lost on leaving
    SetSalvarComGridVazio(false);
    // the product search shows this branch's quantities only while the sheet is open
    exibeTotFil_ = SessaoAtual().inicio.estExibeQuantConAuxTotFil;
    // The flag belongs to the session, not to this form, so its value is kept in the line above
    // before being switched off, and the destructor puts it back.
    SessaoAtual().inicio.estExibeQuantConAuxTotFil = false;
}

TFormEstBalancoLanctoReg::~TFormEstBalancoLanctoReg() { SessaoAtual().inicio.estExibeQuantConAuxTotFil = exibeTotFil_; }

void TFormEstBalancoLanctoReg::FormShow()
{
    TFormRegLancto::FormShow();
    // The columns are set before any is hidden or stretched, since those calls work by column
    // position.
    grid()->SetColunas(kTitulos);
    grid()->ExpandirColuna(cNome);
    for (int c : {cCodUser, cGrade, cCor}) grid()->setColumnHidden(c, true);
    if (!tConfig::EST_LOTE()) grid()->setColumnHidden(cLote, true);
    const bool locais = tConfig::EST_QUANTLOC();
    // Only one of the two place columns is shown. The local column is filled even when hidden,
    // because linhaDaGrade takes the place from it to identify a line.
    grid()->setColumnHidden(cLocal, locais);
    grid()->setColumnHidden(cPontoEstoque, !locais);
    // With a deposit the user picks the place from a list that est_ListaLocais can complete.
    // Without one the choice is fixed on the first entry, "Loja".
    if (tConfig::EST_ESTOQUEDEPOSITO()) {
        QStringList l{QStringLiteral("Loja"), QStringLiteral("Depósito")};
        est_ListaLocais(l);
        boxEst->clear();
        boxEst->addItems(l);
    } else {
        boxEst->setCurrentIndex(0);
        boxEst->setEnabled(false);
    }
    // A posted count leaves here, because AtuLista would fill the grid with the open sheet.
    if (Tag() > 0) {
        mostraPostado();
        return;
    }
    AtuLista();
    LimparGets();
}

QString TFormEstBalancoLanctoReg::LocalAtual() const
{
    const QString t = boxEst->currentText().trimmed();
    // The place is coded by the start of its text: "Loja" gives "L" and "Depósito" gives "D". With
    // EST_QUANTLOC it is the first two characters, such as "00". Texts added to the list must
    // therefore begin with their code.
    return tConfig::EST_QUANTLOC() ? t.left(2) : t.left(1);
}

void TFormEstBalancoLanctoReg::edtCodigoExit()
{
    // The field is disabled while a posted count is shown, and empty after LimparGets; neither
    // case may start a search.
    if (!edtCodigo->isEnabled() || edtCodigo->text().trimmed().isEmpty()) return;
    // Cleared before the search, so that one that fails or is given up does not leave the previous
    // product for btnInserirClick to use.
    codigo_ = grade_ = cor_ = lote_ = 0;
    const bool achou = est_PesquisaItem(edtCodigo->text(), true);
    const b_CheckCadEstoque &item = CheckCadEstoque();
    // A typed text such as a bar code is replaced by the product's code. When nothing is found the
    // field is emptied before Abort leaves the method.
    edtCodigo->setText(achou ? QString::number(item.codigo) : QString());
    if (!achou) Abort();
    const QString local = LocalAtual();
    bool comLote = false;
    Currency saldoLote;
    // Lots are asked for only when balances are not kept by location.
    if (!tConfig::EST_QUANTLOC()) {
        if (!est_SolicitaLote(item.codigo, local.left(1), 0, item.quantidade)) {
            edtCodigo->setFocus();
            Aviso(QStringLiteral("Lote não informado."));
        }
        const b_LoteItem &l = loteAtual();
        // The lot counts only if the product controls lots and one was really chosen. Its balance
        // then replaces the product's balance further down.
        if (item.controlaLote && l.codigo > 0) {
            comLote = true;
            lote_ = l.codigo;
            saldoLote = l.saldo;
        }
    }
    // Set only after the lot step: if the lot is refused, codigo_ stays 0 and btnInserirClick runs
    // the search again.
    codigo_ = item.codigo;
    // A location other than "00" has its balance read by product and place alone, with grade and
    // colour 0. "00" goes to the other branch and is read as "L".
    if (tConfig::EST_QUANTLOC() && local != QLatin1String("00")) {
        saldo_ = est_BalancoSaldo(codigo_, local, 0, 0);
    } else {
        // The question is asked only while the found item has no grade yet; a search that already
        // brought one skips it.
        if (tConfig::Est_GradeCor() && CheckCadEstoque().grade == 0 && !est_SolicitaGradeCorRefcia(0, item.quantidade))
            Aviso(QStringLiteral("Operação não confirmada."));
        grade_ = CheckCadEstoque().grade;
        cor_ = CheckCadEstoque().cor;
        saldo_ = comLote ? saldoLote : est_BalancoSaldo(codigo_, local.startsWith(QLatin1String("00")) ? QStringLiteral("L") : local, grade_, cor_);
    }
    QString nome = QLatin1Char(' ') + item.nome;
    if (item.tipo.trimmed() == QLatin1String("01")) nome += QStringLiteral(" >> Fator de Compra: ") + CurrToStr2(item.fatorC, 3);
    if (tConfig::Est_GradeCor() && grade_ > 0)
        nome += QStringLiteral(" [ ") + CheckCadEstoque().descGrade + QLatin1Char('/') + CheckCadEstoque().descCor + QStringLiteral(" ]");
    if (comLote) {
        nome += QStringLiteral(" - Lote: ") + loteAtual().nome;
        if (!loteAtual().dtValid.trimmed().isEmpty()) nome += QStringLiteral(" - Venc.: ") + loteAtual().dtValid;
    }
    edtNome->setText(nome);
    edtUn->setText(item.un);
    // The decimals follow the product's unit and are set before the value they apply to.
    edtApuracao->SetDecimais(est_CasasDecimaisQt(item.un));
    edtApuracao->SetValor(item.quantidade);
    edtQuantAtu->setText(quant3(saldo_));
}

void TFormEstBalancoLanctoReg::btnInserirClick()
{
    VerificaEdits({edtCodigo}, {QStringLiteral("Código")});
    // Covers an insert with no product resolved yet. If the search fails it ends in Abort, so no
    // line with code 0 is written.
    if (codigo_ <= 0) edtCodigoExit();
    // The status message is tied to this object's scope, so it also ends when a step below leaves
    // the method early.
    MsgStatusEscopo fecha(QStringLiteral("Aguarde, processando..."));
    // Second chance for the grade and colour, for instance when the question was refused during
    // the search.
    if (tConfig::Est_GradeCor() && grade_ == 0) {
        if (!est_SolicitaGradeCorRefcia(0, edtApuracao->Valor())) Aviso(QStringLiteral("Operação não confirmada."));
        grade_ = CheckCadEstoque().grade;
        cor_ = CheckCadEstoque().cor;
    }
    LinhaBalanco l;
    l.codigo = codigo_;
    l.estoque = LocalAtual();
    l.lote = lote_;
    l.grade = grade_;
    l.cor = cor_;
    // The counted quantity first passes through est_BalancoQuantidadeProduto for this product. The
    // balance sent along is the one read during the search; it is not read again here.
    est_BalancoInsere(l, est_BalancoQuantidadeProduto(codigo_, edtApuracao->Valor()), saldo_);
    AtuLista();
    LimparGets();
}

void TFormEstBalancoLanctoReg::LimparGets()
{
    // With codigo_ at 0 the next insert has to search for its product again instead of repeating
    // this one.
    codigo_ = grade_ = cor_ = lote_ = 0;
    saldo_ = Currency(0);
    edtQuantAtu->setText(quant3(Currency(0)));
    edtApuracao->SetValor(Currency(0));
    edtNome->clear();
    edtUn->clear();
    edtCodigo->clear();
    // The focus comes last, with the field already empty, so leaving it again without typing
    // starts no search.
    edtCodigo->setFocus();
}

void TFormEstBalancoLanctoReg::AtuLista()
{
    TQuery q;
    // The order goes into the SQL text because a column name cannot be a bound parameter;
    // OrdenaPor builds it from kCampos. The branch is bound as f.
    SQL_Consulta(est_SqlPlanilhaBalanco(ordem_), {{QStringLiteral("f"), SessaoAtual().codFilial}}, &q);
    grid()->Limpar();
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList l;
        for (const char *c : kCampos) {
            const TField &f = q.FieldByName(QString::fromLatin1(c));
            const QString n = QString::fromLatin1(c);
            // The three amounts are shown with three decimals and the status date with its time.
            // The other fields stay as trimmed text, which lets linhaDaGrade turn the codes back
            // into numbers.
            if (n == QLatin1String("ESTOQUEATUAL") || n == QLatin1String("APURADO") || n == QLatin1String("DIFERENCA"))
                l << CurrToStr2(f.AsCurrency(), 3);
            else if (n == QLatin1String("DTSTATUS"))
                l << f.AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
            else
                l << f.AsString().trimmed();
        }
        grid()->Adicionar(l);
    }
    grid()->Primeiro();
}

void TFormEstBalancoLanctoReg::OrdenaPor(int coluna)
{
    if (coluna < 0 || coluna >= int(std::size(kCampos))) return;
    // The same column again reverses the order, another one starts ascending: the first Ctrl+click
    // on "Apurado" sorts by "apurado", the second by "apurado DESC".
    descendente_ = coluna == colunaOrdem_ ? !descendente_ : false;
    colunaOrdem_ = coluna;
    ordem_ = QString::fromLatin1(kCampos[coluna]).toLower() + (descendente_ ? QStringLiteral(" DESC") : QString());
    // All titles are written again, which removes the mark from the column sorted before. The mark
    // « stands for ascending and » for descending.
    for (int c = 0; c < kTitulos.size(); ++c)
        grid()->SetCells(c, 0, kTitulos[c] + (c == coluna ? (descendente_ ? QStringLiteral(" »") : QStringLiteral(" «")) : QString()));
    AtuLista();
}

// Rebuilds what identifies a line from its cells: product, place, lot, grade and colour. Some of
// these columns may be hidden but they still hold their values, so they must stay in the grid.
LinhaBalanco TFormEstBalancoLanctoReg::linhaDaGrade(int linha) const
{
    LinhaBalanco l;
    l.codigo = StrToInt2(grid()->Cells(cCodigo, linha));
    l.estoque = grid()->Cells(cLocal, linha);
    l.lote = StrToInt2(grid()->Cells(cLote, linha));
    l.grade = StrToInt2(grid()->Cells(cGrade, linha));
    l.cor = StrToInt2(grid()->Cells(cCor, linha));
    return l;
}

void TFormEstBalancoLanctoReg::btnF3Click()
{
    // A posted count is not changed from here, and an empty grid has no current line to delete.
    if (Tag() > 0 || grid()->Vazia()) return;
    if (!pergunta(QStringLiteral("Confirma exclusão do registro?"))) return;
    est_BalancoApagaLinha(linhaDaGrade(grid()->Row()));
    AtuLista();
}

void TFormEstBalancoLanctoReg::btnApagaTudoClick()
{
    // A result of 0 or less means no release was given, and the sheet stays as it is.
    if (LiberacaoSupervisor(QStringLiteral("Deletar lançamentos do Balanço Atual.")) <= 0) return;
    est_BalancoApagaTudo();
    AtuLista();
}

void TFormEstBalancoLanctoReg::lancaItemFiltrado(FiltroBalanco filtro)
{
    int codigo = 0;
    // "Geral" needs no choice and goes on with code 0; the other filters open a browser first,
    // with manufacturers chosen from tPessoa. Leaving it without a valid code adds nothing.
    if (filtro != FiltroBalanco::Geral) {
        const char *modelo = filtro == FiltroBalanco::Grupo ? "tGrupo" : filtro == FiltroBalanco::Subgrupo ? "tSubgrupo" : "tPessoa";
        std::unique_ptr<RestricaoConsulta> r;
        if (filtro == FiltroBalanco::Fabricante)
            r = std::make_unique<RestricaoConsulta>(QStringLiteral(" WHERE (cliente.codigo IN (SELECT fabric FROM estoque)) "));
        TTabela *m = Dados().Modelo(QString::fromLatin1(modelo));
        if (!m || !SQL_Browser(*m, QStringLiteral("-1"), QStringList{QStringLiteral("CODIGO")}, {})) return;
        codigo = SQL_BrowserResultado().FieldByName(QStringLiteral("CODIGO")).AsInteger();
        if (codigo <= 0) return;
    }
    // The selected products are entered for the place chosen in boxEst at this moment.
    est_BalancoPreencheFiltro(filtro, codigo, LocalAtual());
    AtuLista();
}

void TFormEstBalancoLanctoReg::btnAnexaColetorClick()
{
    int opcao = 0;
    // The question appears only when AtivaBCE is TRUE; otherwise opcao stays 0 and a local file is
    // asked for. An answer other than 0 or 1 leaves without loading.
    if (LeConfig(QStringLiteral("AtivaBCE")).trimmed().toUpper() == QLatin1String("TRUE")) {
        opcao = EscolheOpcao(QStringLiteral("Titulo"), {QStringLiteral("1.Selecionar Arquivo"), QStringLiteral("2.Arquivo da WEB")});
        if (opcao != 0 && opcao != 1) return;
    }
    if (opcao == 0) {
        const QString arquivo = SelectArq(QStringLiteral("Arquivo do Coletor de Dados"), {QStringLiteral("*.txt")});
        // A chosen file is read with commas between its fields, the ones received by FTP with
        // semicolons. Both end up in the list returned by itensColetor().
        if (!est_ImportaColetor(arquivo, QStringLiteral(","))) return;
    } else {
        // a web load that reads no count file adds nothing
        itensColetor().clear();
        FtpRecebeBalancos(PastaFtpCliente(LeConfig(QStringLiteral("SincCgcOrigem"))),
                          [](const QString &copia) { est_ImportaColetor(copia, QStringLiteral(";")); });
    }
    // The loop works on its own copy, so it does not depend on what happens to the shared list
    // during the searches and inserts.
    const QList<tEst_ItensColetor> itens = itensColetor();
    // The destructor switches carregando_ off even when an Abort in the middle of the load skips
    // the rest of the method.
    struct Carga { bool &c; ~Carga() { c = false; } } carga{carregando_};
    carregando_ = true;
    for (const tEst_ItensColetor &i : itens) {
        // The bar code goes first and the product code is used only when it is blank.
        edtCodigo->setText(i.codBar.trimmed().isEmpty() ? QString::number(i.codigo) : i.codBar);
        // Setting the text does not make the field lose focus, so the search is called by hand.
        edtCodigoExit();
        // Has to follow the search, which puts its own quantity into this field.
        edtApuracao->SetValor(i.quantidade);
        // Items are written one by one, so those entered before an interruption remain in the
        // sheet.
        btnInserirClick();
    }
}

void TFormEstBalancoLanctoReg::processaF7()
{
    // Posting needs the user's confirmation; Abort leaves before anything is written.
    if (!ConfirmaOperacaoUsuario()) Abort();
    // Reads the sheet once more, so the grid shows what the database holds just before posting.
    AtuLista();
    est_BalancoPosta(Tag() >= 1 ? Tag() : 0);
}

void TFormEstBalancoLanctoReg::procPosFinalizacao()
{
    // the sheet is posted: nothing left to abandon
    grid()->Limpar();
    close();
}

void TFormEstBalancoLanctoReg::mostraPostado()
{
    TQuery q;
    // Builds the document from the number in Tag, the reverse of the cut made when the consult
    // form opens this one.
    SQL_Consulta(est_SqlBalancoPostado(), {{QStringLiteral("p"), est_DocumentoBalanco(Tag())}, {QStringLiteral("f"), SessaoAtual().codFilial}},
                 &q);
    const bool locais = tConfig::EST_QUANTLOC();
    // This view has eight columns of its own, so the column constants and kCampos do not describe
    // it. Column 5, the stock point, is shown only when balances are kept by location.
    grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Qt. Anterior"), QStringLiteral("Apurado"),
                        QStringLiteral("Diferença"), QStringLiteral("Ponto de Estoque"), QStringLiteral("Tipo"), QStringLiteral("Usuário")});
    grid()->setColumnHidden(5, !locais);
    for (q.First(); !q.Eof(); q.Next())
        grid()->Adicionar({q.FieldByName(QStringLiteral("CODIGO")).AsString(), q.FieldByName(QStringLiteral("NOME")).AsString().trimmed(),
                           CurrToStr2(q.FieldByName(QStringLiteral("QTANTERIOR")).AsCurrency(), 3),
                           CurrToStr2(q.FieldByName(QStringLiteral("APURADO")).AsCurrency(), 3),
                           CurrToStr2(q.FieldByName(QStringLiteral("DIFERENCA")).AsCurrency(), 3),
                           q.FieldByName(QStringLiteral("PONTOESTOQUE")).AsString().trimmed(),
                           q.FieldByName(QStringLiteral("TIPO")).AsString().trimmed(),
                           q.FieldByName(QStringLiteral("USUARIO")).AsString().trimmed()});
    grid()->Primeiro();
    // The explicit list type is needed because the controls are of different classes and share
    // only QWidget. Disabling edtCodigo also makes edtCodigoExit return at once.
    for (QWidget *w : std::initializer_list<QWidget *>{boxEst, edtCodigo, edtApuracao, btnInserir}) w->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{btnApagaTudo, btnColetor, btnSelecao}) w->hide();
    // These two buttons are found by name and hidden if present, so deleting and posting are not
    // offered for a posted count.
    for (const char *n : {"btnF3", "btnF7"})
        if (QWidget *b = Controle(QString::fromLatin1(n))) b->hide();
}

/*
 * Enters a promotion: a period, optionally a price plan, and a grid of products with quantity and
 * promotional price. Products reach the grid through AdicionaItem, either typed one by one or
 * taken in bulk from TFormEstPromocaoFiltroDescricao, which searches, lets rows be marked and is
 * read by ToolButton1Click after it closes. procSubProcesso checks the grid and the period, and
 * processaF7 builds a Promocao from the controls and passes it to GravaPromocao. processaF7
 * repeats none of those checks, so it counts on procSubProcesso having run first.
 */
#include "stock/precificacao/UnitEstPromocao.h"

#include "stock/precificacao/ControlesPrecificacao.h"
#include "stock/posting/Promocao.h"
#include "stock/posting/ItemCorrente.h"
#include "stock/posting/Pesquisa.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Dados.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/StatusEscopo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Marker in the Posição column. The dialog writes it and ToolButton1Click compares with it
// exactly, so both must use this constant.
const QString kSelecionado = QStringLiteral("Selecionado");

}  // namespace

TFormEstPromocao::TFormEstPromocao(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormEstPromocao"));
    setWindowTitle(QStringLiteral("Promoção"));
    auto *lay = new QVBoxLayout(pnlCampos());
    auto *g = new QGridLayout;
    lay->addLayout(g);
    DataEHora(pnlCampos(), true, "edtD1", edtD1, "edtH1", edtH1);
    DataEHora(pnlCampos(), false, "edtD2", edtD2, "edtH2", edtH2);
    LinhaDeGrade(g, pnlCampos(), 0,
                 {{QStringLiteral("Data/Hora Inicial:"), {edtD1, edtH1}}, {QStringLiteral("Data/Hora Final:"), {edtD2, edtH2}}});
    lblPlanove = NovoRotulo(pnlCampos(), "lblPlanove", QStringLiteral("Plano de Venda (Tabelamento):"));
    boxPlanove = NovaLista(pnlCampos(), "boxPlanove", {});
    g->addWidget(lblPlanove, 1, 0);
    g->addWidget(boxPlanove, 1, 1, 1, 5);
    boxIncluirNaSincronizacao = NovaCaixa(pnlCampos(), "boxIncluirNaSincronizacao",
                                          QStringLiteral("Incluir nos arquivos de Exportação (Sincronização de Dados)."));
    boxArq = NovaCaixa(pnlCampos(), "boxArq", QStringLiteral("Enviar para Planilha de Solicitações."));
    g->addWidget(boxIncluirNaSincronizacao, 2, 0, 1, 3);
    g->addWidget(boxArq, 2, 3, 1, 3);

    auto *item = new QGridLayout;
    lay->addLayout(item);
    edtCodigo = NovoEdit(pnlCampos(), "edtCodigo", 20);
    edtCodigo->setAccessibleName(QStringLiteral("Código"));
    edtNomeProd = NovoPainel(pnlCampos(), "edtNomeProd", 260);
    edtQuant = NovoControle<TEditNum>(pnlCampos(), QStringLiteral("edtQuant"));
    edtQuant->SetDecimais(3);
    edtQuant->setAccessibleName(QStringLiteral("Quantidade"));
    edtPreco = NovoControle<TEditNum>(pnlCampos(), QStringLiteral("edtPreco"));
    edtPreco->SetDecimais(2);
    edtPreco->setAccessibleName(QStringLiteral("Preço"));
    edtCusto = NovoPainel(pnlCampos(), "edtCusto", 80);
    edtVenda = NovoPainel(pnlCampos(), "edtVenda", 80);
    edtLucro = NovoPainel(pnlCampos(), "edtLucro", 80);
    edtPromocao = NovoRotulo(pnlCampos(), "edtPromocao");
    LinhaDeGrade(item, pnlCampos(), 0, {{QStringLiteral("Código:"), {edtCodigo, edtNomeProd}, 3}});
    btnIncluir = NovoBotaoProtegido(pnlCampos(), "btnIncluir", QStringLiteral("Incluir"), [this] { btnIncluirClick(); });
    LinhaDeGrade(item, pnlCampos(), 1,
                 {{QStringLiteral("Quantidade:"), {edtQuant}}, {QStringLiteral("Preço:"), {edtPreco, btnIncluir}}});
    LinhaDeGrade(item, pnlCampos(), 2, {{QStringLiteral("Custo:"), {edtCusto}}, {QStringLiteral("Venda:"), {edtVenda}}});
    LinhaDeGrade(item, pnlCampos(), 3, {{QStringLiteral("Margem Lucro p/ Aplicação:"), {edtLucro}}});
    ToolButton1 = NovoBotaoProtegido(pnlCampos(), "ToolButton1", QStringLiteral("Filtrar Itens"), [this] { ToolButton1Click(); });
    item->addWidget(ToolButton1, 3, 4);
    lay->addWidget(edtPromocao);

    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
    AoSairProtegido(edtH1, [this] { edtHoraExit(edtH1); });
    AoSairProtegido(edtH2, [this] { edtHoraExit(edtH2); });
    SetSubProcesso();
    SetAfterNovo();
    DesativaEncerramentoDatabaseEmErro();
}

void TFormEstPromocao::FormShow()
{
    TFormRegLancto::FormShow();
    // The column order has to match the indexes used when rows are read back, such as cCodigo,
    // cQuant and cPromocao.
    grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Quant.Inicial"),
                        QStringLiteral("Venda"), QStringLiteral("Promoção")});
    grid()->ExpandirColuna(cDescricao);
    const bool tabelas = tConfig::AtTabPreco();
    lblPlanove->setVisible(tabelas);
    boxPlanove->setVisible(tabelas);
    boxPlanove->clear();
    if (tabelas) {
        boxPlanove->addItem(QStringLiteral("0.Todas as tabelas"));
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT codigo, nome FROM at_planove ORDER BY codigo"), &q, 60);
        // The number before the dot is data: processaF7 cuts the text there to recover the plan
        // code.
        for (; !q.Eof(); q.Next())
            boxPlanove->addItem(QStringLiteral("%1.%2").arg(q.Fields(0).AsInteger()).arg(q.Fields(1).AsString().trimmed()));
        // A count of 1 means that only the entry for all tables is there and the query brought no
        // plan.
        if (boxPlanove->count() == 1) {
            btnIncluir->setEnabled(false);
            MsgAlerta(QStringLiteral("Registro de Tabelamento de Preço não encontrado."));
        }
        boxPlanove->setCurrentIndex(0);
    }
    boxArq->setChecked(false);
    LimparLancto();
}

void TFormEstPromocao::ProcAfterNovo() { LimparLancto(); FocusPrin(); }

// Clears the item being typed, not the period or the grid, so one promotion can take several
// products in a row.
void TFormEstPromocao::LimparLancto()
{
    edtCodigo->clear();
    for (QLabel *l : {edtNomeProd, edtCusto, edtVenda, edtLucro, edtPromocao})
        l->clear();
    edtQuant->SetValor(Currency(0));
    edtPreco->SetValor(Currency(0));
}

// An empty field is accepted on exit, as procSubProcesso asks for the hours later. A valid time is
// rewritten in full, so half past eight becomes 08:30:00.
void TFormEstPromocao::edtHoraExit(QLineEdit *hora)
{
    QString t = hora->text().trimmed();
    if (t.isEmpty())
        return;
    const QTime h = LeHoraDigitada(t);
    if (!h.isValid()) {
        hora->setFocus();
        Aviso(QStringLiteral("Hora informada está inválida: '%1'.\nVerifique e tente novamente.").arg(hora->text()));
    }
    hora->setText(h.toString(QStringLiteral("hh:mm:ss")));
}

// Turns what was typed, which may be up to 20 characters, into the register code. est_PesquisaItem
// leaves the product found in CheckCadEstoque, hence the test for code 0, and the edit then
// receives that number, which btnIncluirClick later reads as an integer.
void TFormEstPromocao::edtCodigoExit()
{
    const QString t = edtCodigo->text().trimmed();
    if (t.isEmpty()) {
        LimparLancto();
        return;
    }
    if (!est_PesquisaItem(t) || CheckCadEstoque().codigo == 0) {
        edtCodigo->clear();
        return;
    }
    const int codigo = CheckCadEstoque().codigo;
    TQuery q;
    // The table name is inserted as text because a bound parameter can stand only for a value; the
    // code is bound. The field indexes below follow this column list, where venda (2) comes before
    // custo (3).
    SQL_Consulta(QStringLiteral("SELECT e.codigo, e.nome, e.venda, e.custo, e.lucro FROM %1 e WHERE e.codigo = :c").arg(SQL_TabelaEstoque()),
                 {{QStringLiteral("c"), codigo}}, &q, 60);
    if (q.IsEmpty()) {
        edtCodigo->clear();
        return;
    }
    edtCodigo->setText(QString::number(codigo));
    edtNomeProd->setText(q.Fields(1).AsString().trimmed());
    edtVenda->setText(CurrToStr2(q.Fields(2).AsCurrency(), 2));
    edtCusto->setText(CurrToStr2(q.Fields(3).AsCurrency(), 2));
    edtLucro->setText(CurrToStr2(q.Fields(4).AsCurrency(), 2));
    const SituacaoPromocao s = SituacaoPromocaoProduto(codigo);
    edtPromocao->setText(s.texto);
    // The style is also reset to empty, or the colour of a product in promotion would stay for the
    // next one.
    edtPromocao->setStyleSheet(s.emPromocao ? QStringLiteral("color: maroon;") : QString());
}

// With substitui the rows that already hold this code are removed before the new one is appended;
// without it the same product can stand in several rows.
void TFormEstPromocao::AdicionaItem(int codigo, const QString &nome, Currency quant, Currency venda, Currency promocao, bool substitui)
{
    // Goes from the bottom up, since deleting a row shifts the ones below it. With codes 5, 7, 5
    // and a new 5, row 3 goes, row 2 stays and row 1 goes. Vazia is asked on each turn because a
    // deletion may empty the grid.
    if (substitui)
        for (int l = grid()->RowCount() - 1; l >= 1; --l)
            if (!grid()->Vazia() && StrToInt2(grid()->Cells(cCodigo, l)) == codigo) {
                grid()->SetRow(l);
                grid()->ExcluirLinha();
            }
    grid()->Adicionar({QString::number(codigo), nome, CurrToStr2(quant, 3), CurrToStr2(venda, 2), CurrToStr2(promocao, 2)});
}

void TFormEstPromocao::btnIncluirClick()
{
    VerificaEdits({edtCodigo, edtPreco}, {QStringLiteral("Código"), QStringLiteral("Preço")});
    const Currency venda = StrToCurr2(edtVenda->text());
    const Currency preco = edtPreco->Valor();
    if (preco >= venda)
        Alo(QStringLiteral("O preço informado é maior que o preço de venda."));
    AdicionaItem(StrToInt2(edtCodigo->text()), edtNomeProd->text(), edtQuant->Valor(), venda, preco, false);
    LimparLancto();
    edtCodigo->setFocus();
}

void TFormEstPromocao::ToolButton1Click()
{
    TFormEstPromocaoFiltroDescricao d(this);
    Dialogos::Executa(d);
    if (!d.Confirmado())
        return;
    // The dialog is a local object and still alive here, so its grid and price fields can be read
    // directly after it closed.
    const tGrade &g = *d.gridFiltro;
    for (int l = 1; l < g.RowCount(); ++l) {
        if (g.Cells(TFormEstPromocaoFiltroDescricao::cPosicao, l) != kSelecionado)
            continue;
        const Currency venda = StrToCurr2(g.Cells(TFormEstPromocaoFiltroDescricao::cVenda, l));
        // Filter items enter with quantity zero and replace earlier rows of the same product, so
        // filtering again with another discount updates the prices instead of repeating the items.
        AdicionaItem(StrToInt2(g.Cells(TFormEstPromocaoFiltroDescricao::cCodigo, l)), g.Cells(TFormEstPromocaoFiltroDescricao::cDescricao, l),
                     Currency(0), venda, d.PrecoPromocional(venda), true);
    }
    grid()->Primeiro();
}

// An hour that cannot be read counts as 00:00, so the result keeps the date in d.
QDateTime TFormEstPromocao::periodo(TEditDate *d, QLineEdit *h) const
{
    const QTime t = LeHoraDigitada(h->text());
    return QDateTime(d->Data(), t.isValid() ? t : QTime(0, 0));
}

// The order matters: the fields are checked for content, the hours are rewritten, and only then
// are the two moments compared.
void TFormEstPromocao::procSubProcesso()
{
    if (grid()->Vazia())
        Aviso(QStringLiteral("Item não lançado.\nNão é possível finalizar o lançamento."));
    VerificaEdits({edtD1, edtH1, edtD2, edtH2},
                  {QStringLiteral("Data Inicial"), QStringLiteral("Hora Inicial"), QStringLiteral("Data Final"), QStringLiteral("Hora Final")});
    for (QLineEdit *h : {edtH1, edtH2})
        edtHoraExit(h);
    // Date and hour are compared together: on one day, 18:00 to 08:00 gets the message, while
    // 08:00 to 08:00 passes.
    if (periodo(edtD1, edtH1) > periodo(edtD2, edtH2))
        Aviso(QStringLiteral("Data/Hora inicial não pode ser maior que final."));
    // A no leaves by exception, so the caller does not go on as if the check had passed.
    if (!pergunta(QStringLiteral("Dados OK?")))
        throw EAbort();
}

void TFormEstPromocao::processaF7()
{
    MsgStatus(QStringLiteral("Aguarde, salvando as informações..."));
    Promocao p;
    p.inicio = periodo(edtD1, edtH1);
    p.fim = periodo(edtD2, edtH2);
    // Takes the text before the first dot: 3.Atacado gives 3 and the entry for all tables gives 0.
    // Without price tables the plan is -1, which keeps that case apart from 0.
    p.plano = tConfig::AtTabPreco() ? StrToInt2(boxPlanove->currentText().section(u'.', 0, 0)) : -1;
    p.sincroniza = boxIncluirNaSincronizacao->isChecked();
    p.solicitacao = boxArq->isChecked();
    // The sale price column is not sent. Values come from the grid text, so they carry the
    // decimals shown: three for the quantity, two for the price.
    for (int l = 1; l < grid()->RowCount(); ++l)
        p.itens.append({StrToInt2(grid()->Cells(cCodigo, l)), StrToCurr2(grid()->Cells(cQuant, l)),
                        StrToCurr2(grid()->Cells(cPromocao, l))});
    GravaPromocao(p);
}

// ---- selection by description ------------------------------------------------------

TFormEstPromocaoFiltroDescricao::TFormEstPromocaoFiltroDescricao(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormEstPromocaoFiltroDescricao"));
    setWindowTitle(QStringLiteral("Promoção"));
    auto *lay = new QVBoxLayout(this);
    auto *titulo = NovoTituloTela(this, QStringLiteral("Filtro por Descrição"));
    lay->addWidget(titulo);
    auto *busca = new QHBoxLayout;
    boxOp = NovaLista(this, "boxOp", {QStringLiteral("Descrição"), QStringLiteral("Consulta")});
    busca->addWidget(boxOp);
    lblNome = NovoRotulo(this, "lblNome", QStringLiteral("Descrição:"));
    busca->addWidget(lblNome);
    edtNome = NovoEdit(this, "edtNome", 40);
    edtNome->setAccessibleName(QStringLiteral("Descrição"));
    busca->addWidget(edtNome, 1);
    btnPesquisar = NovoBotaoProtegido(this, "btnPesquisar", QStringLiteral("Pesquisar"), [this] { btnPesquisarClick(); });
    busca->addWidget(btnPesquisar);
    lay->addLayout(busca);
    gridFiltro = NovoControle<tGrade>(this, QStringLiteral("gridFiltro"));
    gridFiltro->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Venda"), QStringLiteral("Posição")});
    gridFiltro->setMinimumSize(560, 280);
    gridFiltro->ExpandirColuna(cDescricao);
    lay->addWidget(gridFiltro, 1);
    pnlSelecao = NovoControle<QWidget>(this, QStringLiteral("pnlSelecao"));
    auto *sel = new QHBoxLayout(pnlSelecao);
    btnF6 = NovoBotaoProtegido(pnlSelecao, "btnF6", QStringLiteral("F6 - Selecionar"), [this] { btnF6Click(); });
    btnSelecTodos = NovoBotaoProtegido(pnlSelecao, "btnSelecTodos", QStringLiteral("Selecionar Todos"), [this] { btnSelecTodosClick(); });
    sel->addWidget(btnF6);
    sel->addWidget(btnSelecTodos);
    sel->addWidget(new QLabel(QStringLiteral("Tipo:"), pnlSelecao));
    boxDescItem = NovaLista(pnlSelecao, "boxDescItem", {QStringLiteral("Valor(R$)"), QStringLiteral("Desconto(%)")});
    sel->addWidget(boxDescItem);
    lblValorPromoc = NovoRotulo(pnlSelecao, "lblValorPromoc", QStringLiteral("Valor Promocional:"));
    sel->addWidget(lblValorPromoc);
    edtValorPromoc = NovoControle<TEditNum>(pnlSelecao, QStringLiteral("edtValorPromoc"));
    edtValorPromoc->SetDecimais(2);
    edtValorPromoc->setAccessibleName(QStringLiteral("Valor Promoção"));
    sel->addWidget(edtValorPromoc);
    btnProcessar = NovoBotaoProtegido(pnlSelecao, "btnProcessar", QStringLiteral("Processar"), [this] { btnProcessarClick(); });
    sel->addWidget(btnProcessar);
    lay->addWidget(pnlSelecao);
    connect(boxOp, &QComboBox::currentIndexChanged, this, [this] { boxOpChange(); });
    connect(boxDescItem, &QComboBox::currentIndexChanged, this, [this] { boxDescItemChange(); });
    connect(gridFiltro, &QTableWidget::cellDoubleClicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
}

void TFormEstPromocaoFiltroDescricao::FormShow()
{
    TFormPadrao::FormShow();
    etapa(false);
    boxOpChange();
}

void TFormEstPromocaoFiltroDescricao::etapa(bool selecao)
{
    selecao_ = selecao;
    boxOp->setEnabled(!selecao);
    edtNome->setEnabled(!selecao);
    btnPesquisar->setEnabled(!selecao);
    pnlSelecao->setVisible(selecao);
    if (!selecao) {
        gridFiltro->Limpar();
        todos_ = false;
    }
}

void TFormEstPromocaoFiltroDescricao::boxOpChange()
{
    const bool descricao = boxOp->currentIndex() == 0;
    lblNome->setVisible(descricao);
    edtNome->setVisible(descricao);
}

void TFormEstPromocaoFiltroDescricao::btnPesquisarClick()
{
    QList<ProdutoSelecaoPromocao> r;
    if (boxOp->currentIndex() == 0) {
        VerificaEdits({edtNome}, {QStringLiteral("Descrição")});
        MsgStatusEscopo fecha(QStringLiteral("Aguarde, pesquisando..."));
        r = ProdutosPorDescricao(edtNome->text());
    } else {
        bool escolheu = false;
        {
            // The inner block ends the life of the restriction to active products right after the
            // browser returns, before its statement is used again.
            RestricaoConsulta ativos(QStringLiteral("estoque.situacao = 'A'"));
            escolheu = SQL_Browser(*Dados().Modelo(QStringLiteral("tEstoque")), QStringLiteral("-1"), QStringList{}, {});
        }
        if (!escolheu)
            Aviso(QStringLiteral("Solicitação não confirmada."));
        const TQuery &b = SQL_BrowserResultado();
        r = ProdutosDaConsulta(b.SQL(), b.Params());
    }
    if (r.isEmpty())
        Aviso(QStringLiteral("Registro não encontrado."));
    gridFiltro->Limpar();
    for (const ProdutoSelecaoPromocao &p : r)
        gridFiltro->Adicionar({QString::number(p.codigo), p.nome, CurrToStr2(p.venda, 2), QString()});
    gridFiltro->Primeiro();
    etapa(true);
    // The focus goes to the grid so that Enter marks rows at once; FormKeyDown looks for it there.
    gridFiltro->setFocus();
}

void TFormEstPromocaoFiltroDescricao::btnF6Click()
{
    if (gridFiltro->Vazia())
        return;
    const int l = gridFiltro->Row();
    gridFiltro->SetCells(cPosicao, l, gridFiltro->Cells(cPosicao, l) == kSelecionado ? QString() : kSelecionado);
}

void TFormEstPromocaoFiltroDescricao::btnSelecTodosClick()
{
    if (gridFiltro->Vazia())
        Aviso(QStringLiteral("Registro não selecionado."));
    todos_ = !todos_;
    for (int l = 1; l < gridFiltro->RowCount(); ++l)
        gridFiltro->SetCells(cPosicao, l, todos_ ? kSelecionado : QString());
}

void TFormEstPromocaoFiltroDescricao::boxDescItemChange()
{
    const bool desconto = boxDescItem->currentIndex() == 1;
    lblValorPromoc->setText(desconto ? QStringLiteral("Desconto(%):") : QStringLiteral("Valor Promocional:"));
    edtValorPromoc->SetPercentual(desconto);
    // The number is dropped on a change of type, since 10 as a price would otherwise turn into 10
    // percent.
    edtValorPromoc->SetValor(Currency(0));
}

// Runs once per selected row, after the dialog closes. In value mode the sale price is ignored:
// 5.00 typed gives 5.00 for items sold at 8.00 and at 12.00. In discount mode the price is worked
// out from venda.
Currency TFormEstPromocaoFiltroDescricao::PrecoPromocional(Currency venda) const
{
    return boxDescItem->currentIndex() == 1 ? PrecoComDesconto(venda, edtValorPromoc->Valor()) : edtValorPromoc->Valor();
}

void TFormEstPromocaoFiltroDescricao::btnProcessarClick()
{
    VerificaEdits({edtValorPromoc}, {QStringLiteral("Valor Promoção")});
    // Set before accept, as FormCloseQuery sends the dialog back to the search while it is false.
    confirmado_ = true;
    accept();
}

bool TFormEstPromocaoFiltroDescricao::FormKeyDown(int tecla, Qt::KeyboardModifiers mods)
{
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && gridFiltro->hasFocus()) {
        ExecutaProtegido([this] { btnF6Click(); });
        return true;
    }
    return TFormPadrao::FormKeyDown(tecla, mods);
}

// Closing during the selection returns to the search and keeps the dialog open; a second request
// closes it. A confirmed dialog is let through.
bool TFormEstPromocaoFiltroDescricao::FormCloseQuery()
{
    if (selecao_ && !confirmado_) {
        etapa(false);
        return false;
    }
    return true;
}

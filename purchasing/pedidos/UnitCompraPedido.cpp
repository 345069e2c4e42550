/*
 * Edits one purchase order: a header, an entry line for one item, and a grid that holds the items
 * until the order is saved. FormShow starts a blank order, then brings in the order named by the
 * form's tag and any items waiting in shared lists. edtCodigoExit fills the entry line,
 * btnIncluirClick writes it to a grid row, and btnF7Click turns the grid into a tPedidoForm to
 * check, store and print. A quantity can also come from the reference sheet, a shared list keyed
 * by product that the second dialog edits.
 */
#include "purchasing/pedidos/UnitCompraPedido.h"

#include "purchasing/documento/PedidosCompra.h"
#include "purchasing/historico/UnitCompraHistoricoCusto.h"
#include "purchasing/pedidos/UnitPesquisaPedidoCompra.h"
#include "purchasing/relatorios/RelatoriosCompra.h"

#include "registers/produtos/DialogosEstoque.h"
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

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Number of the order in the form, 0 while it is new. NovoPedido resets it, FormShow takes it from
// the tag and btnF7Click from the saved order.
int PedidoCompraAtual = 0;
// This form reads CotacaoOrigem and FornecedorOrigem only when OrigemPedido is "C": one selects
// the reference sheet rows to load, the other fills in the supplier.
int CotacaoOrigem = 0;
int FornecedorOrigem = 0;
QString OrigemPedido;
// Set when FormShow put rows in the grid from the shared lists. btnF7Click then closes the form
// after saving.
bool PedidoPreenchido = false;

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }
// Whole quantities are written without decimals, others with three: 12 stays "12", while 2.5 gets
// three decimals.
QString simples(Currency q) { return q == q.rounded(0) ? QString::number(q.toInt()) : CurrToStr2(q, 3); }

Currency planilhaPadrao(int produto)
{
    TFormCompraListaRotaEstoque f(TFormPadrao::JanelaPrincipal());
    // A positive tag opens the sheet for editing; a negative one would make it read-only.
    f.SetTag(produto);
    Dialogos::Executa(f);
    return f.Total();
}

// The source of the sheet total can be exchanged; until SetPlanilha is called it is the dialog
// above.
std::function<Currency(int)> &planilha()
{
    static std::function<Currency(int)> f = planilhaPadrao;
    return f;
}

}  // namespace

// An empty function brings the dialog back, so planilha() never holds an empty one and
// btnIncluirClick can call it unchecked.
void TFormCompraPedido::SetPlanilha(std::function<Currency(int)> p) { planilha() = p ? std::move(p) : planilhaPadrao; }

TFormCompraPedido::TFormCompraPedido(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormCompraPedido"));
    setWindowTitle(S("Pedido de Compra"));
    // Cleared in the constructor and not in FormShow, so a caller must set OrigemPedido after
    // creating the form and before showing it.
    OrigemPedido.clear();
    PedidoPreenchido = false;
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(NovoRotulo(this, "lblBanda", S("  Módulo de Compras - Pedido")));
    auto *g = new QGridLayout;
    edtNumero = NovoPainel(this, "edtNumero");
    edtEmissao = NovoPainel(this, "edtEmissao");
    edtFornec = NovoEditDigitos(this, "edtFornec", 6);
    edtFornecNome = NovoPainel(this, "edtFornecNome");
    edtEntrega = NovoControle<TEditDate>(this, "edtEntrega");
    edtPosicao = NovoPainel(this, "edtPosicao");
    edtTotal = NovoPainel(this, "edtTotal");
    memoObserv = NovoControle<QPlainTextEdit>(this, "memoObserv");
    memoObserv->setMaximumHeight(44);
    CampoNaGrade(g, this, "lblNumero", S("Número:"), edtNumero, 0, 0);
    CampoNaGrade(g, this, "lblEmissao", S("Emissão:"), edtEmissao, 0, 2);
    CampoNaGrade(g, this, "lblPosicao", S("Posição:"), edtPosicao, 0, 4);
    CampoNaGrade(g, this, "lblFornec", S("Fornecedor:"), edtFornec, 1, 0);
    g->addWidget(edtFornecNome, 1, 2, 1, 2);
    CampoNaGrade(g, this, "lblEntrega", S("Prazo Entrega:"), edtEntrega, 1, 4);
    CampoNaGrade(g, this, "lblTotal", S("Total:"), edtTotal, 2, 4);
    CampoNaGrade(g, this, "lblObserv", S("Observações:"), memoObserv, 3, 0, 5);
    raiz->addLayout(g);

    auto *l = new QGridLayout;
    edtCodigo = NovoEdit(this, "edtCodigo", 13);
    lblDescricao = NovoPainel(this, "lblDescricao");
    lblUn = NovoPainel(this, "lblUn");
    edtQuant = NovoControle<TEditNum>(this, "edtQuant");
    edtFator = NovoControle<TEditNum>(this, "edtFator");
    edtFator->SetDecimais(3);
    edtCusto = NovoControle<TEditNum>(this, "edtCusto");
    edtCusto->SetDecimais(4);
    lblSubtotal = NovoPainel(this, "lblSubtotal");
    lblCustoAnt = NovoPainel(this, "lblCustoAnt");
    lblCustoAtual = NovoPainel(this, "lblCustoAtual");
    edtCustoDif = NovoPainel(this, "edtCustoDif");
    btnIncluir = NovoBotaoProtegido(this, "btnIncluir", S("Incluir"), [this] { btnIncluirClick(); });
    boxRefQuant = NovaCaixa(this, "boxRefQuant", S("Especificar a Planilha Referencial de Quantidade."));
    const int c = CamposComRotuloAcima(l, this, 0,
                                       {{"lblCodigo", "Código:", edtCodigo}, {"lblQuant", "Quantidade:", edtQuant},
                                        {"lblFator", "Fator:", edtFator}, {"lblCusto", "Custo:", edtCusto}, {"lblSub", "Subtotal:", lblSubtotal}});
    l->addWidget(btnIncluir, 1, c);
    l->addWidget(NovoRotulo(this, "lblRotDescricao", S("Descrição:")), 2, 0);
    l->addWidget(lblDescricao, 2, 1, 1, 3);
    l->addWidget(NovoRotulo(this, "lblRotUn", S("Un.:")), 2, 4);
    l->addWidget(lblUn, 2, 5);
    l->addWidget(NovoRotulo(this, "lblRotCustoAnt", S("Custo Ant.:")), 3, 0);
    l->addWidget(lblCustoAnt, 3, 1);
    l->addWidget(NovoRotulo(this, "lblRotCustoAtual", S("Custo Atual:")), 3, 2);
    l->addWidget(lblCustoAtual, 3, 3);
    l->addWidget(edtCustoDif, 3, 4);
    l->addWidget(boxRefQuant, 4, 0, 1, 4);
    raiz->addLayout(l);

    auto *apoio = new QHBoxLayout;
    apoio->addWidget(NovoRotulo(this, "lblApoio", S("Demonstrativo / Funções de Apoio")));
    NovosBotoesDaBarra(this, apoio, {{"btnF1", "F1.Histórico de Custos", [this] { btnF1Click(); }},
                                     {"btnF2", "F2.Estatística", [this] { btnF2Click(); }}});
    apoio->addStretch();
    raiz->addLayout(apoio);

    grid = NovoControle<tGrade>(this, "grid");
    grid->setAccessibleName(S("Itens do pedido"));
    // FormShow adds its rows by position, so their cells must follow this order.
    grid->SetColunas({S("Código"), S("Descrição"), S("Quantidade"), S("Cód.Grade"), S("Grade"), S("Cód.Cor"), S("Cor"), S("Custo"),
                      S("Diferença"), S("Subtotal"), S("Fator")});
    raiz->addWidget(grid, 1);

    auto *barra = new QHBoxLayout;
    NovosBotoesDaBarra(this, barra, {{"btnF3", "F3 - Apagar", [this] { btnF3Click(); }},
                                     {"btnF4", "F4 - Editar", [this] { btnF4Click(); }},
                                     {"btnF6", "F6 - Pesquisar", [this] { btnF6Click(); }},
                                     {"btnF7", "F7 - Finalizar", [this] { btnF7Click(); }}});
    barra->addStretch();
    auto *esc = NovoBotao(this, "btnEsc", S("Fechar"));
    connect(esc, &QPushButton::clicked, this, &QDialog::close);
    barra->addWidget(esc);
    raiz->addLayout(barra);

    AoSairProtegido(edtFornec, [this] { edtFornecExit(); });
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
    // Leaving any of the three fields refreshes the subtotal and the difference.
    for (TEditNum *e : {edtCusto, edtQuant, edtFator})
        connect(e, &QLineEdit::editingFinished, this, [this] { ExecutaProtegido([this] { edtCustoExit(); }); });
    // With the sheet in use the quantity is its total, so typing is blocked. btnIncluirClick also
    // reads this enabled state: a zero quantity is refused only while the field is enabled.
    connect(boxRefQuant, &QCheckBox::toggled, this, [this](bool on) { edtQuant->setEnabled(!on); });
}

void TFormCompraPedido::FormShow()
{
    TFormPadrao::FormShow();
    const bool gradeCor = tConfig::Est_GradeCor();
    // The grade and colour code columns get -1 in either setting, the name columns only without
    // grades and colours. The code cells are filled all the same, because btnIncluirClick finds
    // rows by them.
    grid->SetLarguras({60, 300, 75, -1, gradeCor ? 55 : -1, -1, gradeCor ? 95 : -1, 75, 80, 80, 55});
    grid->ExpandirColuna(cDescricao);
    // The list outlives the form, so rows from an earlier order have to go before this order's are
    // loaded.
    ListaPlanilhaReferencial().clear();
    // Must run before the tag is read, because it sets PedidoCompraAtual back to 0.
    NovoPedido();
    PedidoCompraAtual = Tag();
    if (PedidoCompraAtual > 0) {
        edtFornec->setReadOnly(true);
        edtNumero->setText(QString::number(PedidoCompraAtual));
        tPedidoCoDao p;
        if (!p.Carrega(PedidoCompraAtual, false, false)) Aviso(S("Registro não encontrado."));
        // Only an order in position "A" can be changed; for the others the delete, edit, search
        // and finish buttons are hidden.
        const bool aberto = p.posicao == QLatin1String("A");
        for (const char *b : {"btnF3", "btnF4", "btnF6", "btnF7"})
            if (auto *w = Controle<QPushButton>(QLatin1String(b))) w->setVisible(aberto);
        edtFornec->setText(QString::number(p.fornec));
        edtFornecNome->setText(p.nomeFornec);
        edtEntrega->SetData(p.entrega);
        edtEmissao->setText(p.emissao.toString(QStringLiteral("dd/MM/yyyy")));
        edtPosicao->setText(TextoPosicaoPedido(p.posicao));
        memoObserv->setPlainText(p.observ.trimmed());
        // Saved items pass through the same pending list that other screens fill, so one loop
        // below builds the grid for both. What was waiting there is dropped first, unless it came
        // from origin "C".
        if (OrigemPedido != QLatin1String("C")) ItensPedidoPendentes().clear();
        for (const auto &it : p.itens) IncluirItemPedido(it.codprod, it.grade, it.cor, it.custo, it.fator, it.quant);
        CarregarPlanilhaReferencial(QStringLiteral("P"), PedidoCompraAtual);
    }
    if (!ItensPedidoPendentes().isEmpty()) {
        for (const tRegistro_CompraItemPedido &i : ItensPedidoPendentes()) {
            TQuery q;
            SQL_Consulta(QStringLiteral("SELECT nome, custo FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), i.CodProd}}, &q);
            // The cost is divided by the factor below, so a zero factor counts as 1.
            const Currency fator = i.Fator.isZero() ? Currency(1) : i.Fator;
            grid->Adicionar({QString::number(i.CodProd), q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed(), simples(i.Quant),
                             QString::number(i.Grade), QString(), QString::number(i.Cor), QString(), CurrToStr2(i.Custo, 2),
                             [&] {
                                 // The same calculation as diferenca(), but against the product's
                                 // current cost from the query, since the cost labels of the entry
                                 // line are not filled here.
                                 const Currency atual = q.IsEmpty() ? Currency() : q.Fields(1).AsCurrency();
                                 return CurrToStr2(-PercLucroSobreCusto(i.Custo / fator, atual), 3) + u'%';
                             }(),
                             CurrToStr2((i.Custo * i.Quant).rounded(2), 2), PedidoCompraAtual == 0 ? QStringLiteral("1") : simples(fator)});
        }
        grid->SetRow(1);
        PedidoPreenchido = true;
        if (OrigemPedido == QLatin1String("C")) {
            edtFornec->setText(QString::number(FornecedorOrigem));
            // Setting the text does not leave the field, so the supplier's name is looked up by a
            // direct call.
            edtFornecExit();
            CarregarPlanilhaReferencial(QStringLiteral("C"), CotacaoOrigem);
        }
        // Emptied once used, or the next order opened would receive the same items again.
        ItensPedidoPendentes().clear();
    }
    // A supplier that came with the order or its origin cannot be changed here.
    if (edtFornec->text().trimmed().toInt() > 0) edtFornec->setReadOnly(true);
    Totalizar();
    if (!ListaItensPedidoTemp().isEmpty()) {
        // Each item goes through the entry line as if typed, so it gets the same lookups and
        // checks as a manual one.
        for (int k = 0; k < ListaItensPedidoTemp().size(); ++k) {
            LerItemPedidoTemp(k);
            const tRegistro_CompraPedido l = ItemPedidoTempAtual();
            edtCodigo->setText(QString::number(l.Codigo));
            edtCodigoExit();
            Currency base;
            if (grid->Locate(cCodigo, QString::number(l.Codigo))) {
                // Option "A" adds to the quantity already in the grid: a row with 5 and an item of
                // 3 give 8. Any other option replaces it and leaves 3. The old quantity must be
                // read before the row is deleted; btnIncluirClick then writes the new row.
                if (l.Opcao == QLatin1String("A")) base = StrToCurr2(grid->Cells(cQuantidade, grid->Row()));
                grid->ExcluirLinha();
            }
            edtQuant->SetValor(l.Quant + base);
            // Set after edtCodigoExit, which fills in the cost and factor of the last purchase;
            // the item's own price, with factor 1, has to win.
            edtCusto->SetValor(l.Unitario);
            edtFator->SetValor(Currency(1));
            edtCustoExit();
            btnIncluirClick();
        }
        PedidoPreenchido = true;
        if (!grid->Vazia()) grid->SetRow(1);
    }
}

void TFormCompraPedido::NovoPedido()
{
    boxRefQuant->setChecked(false);
    // Needed besides the line above: toggled is only emitted on a change, so a box that was
    // already clear would not enable the field.
    edtQuant->setEnabled(true);
    edtQuant->SetValor(Currency());
    PedidoCompraAtual = 0;
    grid->Limpar();
    memoObserv->clear();
    TotalPedido = Currency();
    Totalizar();
    edtPosicao->setText(S("Aberto"));
    edtEmissao->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    edtNumero->clear();
    LimparLancto();
}

// Adds up the subtotal cells from scratch, so it can be called after any change to the rows. The
// cells are already rounded to cents, so the total equals the sum of the lines shown. Row 0 holds
// the titles.
void TFormCompraPedido::Totalizar()
{
    TotalPedido = Currency();
    if (!grid->Vazia())
        for (int l = 1; l < grid->RowCount(); ++l) TotalPedido += StrToCurr2(grid->Cells(cSubtotal, l));
    edtTotal->setText(CurrToStr2(TotalPedido, 2) + u' ');
}

void TFormCompraPedido::LimparLancto()
{
    edtCusto->SetValor(Currency());
    // Back to 1, the neutral factor, since the cost is divided by it.
    edtFator->SetValor(Currency(1));
    edtQuant->SetValor(Currency());
    lblSubtotal->setText(QStringLiteral("0,00"));
    for (QLabel *x : {lblDescricao, lblUn, lblCustoAnt, lblCustoAtual, edtCustoDif}) x->clear();
    edtCustoDif->setStyleSheet(QString());
    edtCodigo->clear();
}

void TFormCompraPedido::edtFornecExit()
{
    const int codigo = edtFornec->text().trimmed().toInt();
    edtFornecNome->clear();
    // Empty or non-numeric text converts to 0 and only clears the name.
    if (codigo <= 0) return;
    TQuery q;
    // Only records with tpcad F or B are accepted as suppliers.
    SQL_Consulta(QStringLiteral("SELECT nome FROM cliente WHERE codigo = :c AND tpcad IN ('F', 'B')"), {{QStringLiteral("c"), codigo}}, &q);
    if (q.IsEmpty()) {
        // a code that is not a supplier does not stay to be saved with the order
        edtFornec->clear();
        edtFornec->setFocus();
        Aviso(S("Registro não encontrado."));
    }
    edtFornecNome->setText(q.Fields(0).AsString().trimmed());
}

void TFormCompraPedido::edtCodigoExit()
{
    const QString texto = edtCodigo->text().trimmed();
    if (texto.isEmpty()) return;
    // The search leaves its result in the shared CheckCadEstoque record, which is read below and
    // again by btnIncluirClick for the grade and colour.
    if (!est_PesquisaItem(texto, true) || CheckCadEstoque().codigo <= 0) {
        edtCodigo->clear();
        return;
    }
    const b_CheckCadEstoque &c = CheckCadEstoque();
    // The field is rewritten with the product's code, because btnIncluirClick and the F1 and F2
    // buttons convert it to an int.
    edtCodigo->setText(QString::number(c.codigo));
    // the unit value and factor of the product's last closed purchase
    TQuery q;
    // Newest purchase first; only the first row is used.
    SQL_Consulta(QStringLiteral("SELECT i.unitario, i.fator FROM icompra i INNER JOIN compra k ON k.codigo = i.codigo WHERE "
                                "k.posicao = 'F' AND i.codprod = :c ORDER BY k.codigo DESC"),
                 {{QStringLiteral("c"), c.codigo}}, &q);
    if (!q.IsEmpty()) {
        edtCusto->SetValor(q.Fields(0).AsCurrency());
        edtFator->SetValor(q.Fields(1).AsCurrency().isZero() ? Currency(1) : q.Fields(1).AsCurrency());
    }
    lblDescricao->setText(c.nome);
    lblUn->setText(c.un);
    // The number of decimals depends on the unit of measure and is set before the value goes in.
    edtQuant->SetDecimais(est_CasasDecimaisQt(c.un));
    edtQuant->SetValor(c.quantidade);
    lblCustoAnt->setText(CurrToStr2(c.custoAnt, 2) + u' ');
    lblCustoAtual->setText(CurrToStr2(c.custo, 2) + u' ');
    // Must come after the two cost labels are filled, since diferenca() reads its reference from
    // them.
    edtCustoExit();
}

// Compares the cost divided by the factor with the current cost, or with the previous one when the
// current cost is zero. A cost of 120 with factor 12 is compared as 10; a factor of zero or less
// counts as 1. The references are read back from the labels, so they carry two decimals.
QString TFormCompraPedido::diferenca(Currency custo, Currency fator) const
{
    Currency referencia = StrToCurr2(lblCustoAtual->text());
    if (referencia.isZero()) referencia = StrToCurr2(lblCustoAnt->text());
    const Currency f = fator <= Currency() ? Currency(1) : fator;
    return CurrToStr2(-PercLucroSobreCusto(custo / f, referencia), 3) + u'%';
}

// The subtotal is cost times quantity rounded to cents: 2.3456 x 3 = 7.0368 becomes 7.04. The
// factor does not enter it, only the difference, which turns red when positive.
void TFormCompraPedido::edtCustoExit()
{
    lblSubtotal->setText(CurrToStr2((edtCusto->Valor() * edtQuant->Valor()).rounded(2), 2));
    const QString d = diferenca(edtCusto->Valor(), edtFator->Valor());
    edtCustoDif->setText(d);
    edtCustoDif->setStyleSheet(StrToCurr2(d) > Currency() ? QStringLiteral("color: red") : QString());
}

// Writes the entry line to the grid, over an existing row or as a new one. The checks come before
// the first write to the grid, so a refusal leaves its rows as they were.
void TFormCompraPedido::btnIncluirClick()
{
    if (edtFator->Valor().isZero()) edtFator->SetValor(Currency(1));
    VerificaEdits({edtCodigo, edtCusto}, {S("Código"), S("Custo")});
    // A disabled quantity field means the sheet will supply the value further down, so zero is
    // accepted for now.
    if (edtQuant->Valor().isZero() && edtQuant->isEnabled()) {
        edtQuant->setFocus();
        Aviso(S("Favor informar o campo Quantidade."));
    }
    const int codigo = edtCodigo->text().trimmed().toInt();
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nome, multiplo FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q);
    if (q.IsEmpty()) Aviso(S("Registro não encontrado."));
    est_ChecaMultiplo(true, edtQuant->Valor(), q.Fields(1).AsCurrency());
    if (!est_SolicitaGradeCorRefcia(0, edtQuant->Valor())) Aviso(S("Operação não confirmada."));
    // The shared record counts only while it still describes this product; otherwise grade and
    // colour are 0 and their cells stay blank.
    const int grade = CheckCadEstoque().codigo == codigo ? CheckCadEstoque().grade : 0;
    const int cor = CheckCadEstoque().codigo == codigo ? CheckCadEstoque().cor : 0;
    if (boxRefQuant->isChecked()) {
        // With no items in the grid, sheet rows can only be leftovers, so they are dropped before
        // the sheet opens.
        if (grid->Vazia()) ListaPlanilhaReferencial().clear();
        const Currency total = planilha()(codigo);
        // A sheet that adds up to zero stops the inclusion; otherwise its total becomes the
        // quantity and the entry line is recalculated.
        if (total.isZero()) Aviso(S("Favor preencher a Planilha Referencial de Quantidades."));
        edtQuant->SetValor(total);
        edtCustoExit();
    }
    // While editing, the row chosen in btnF4Click is rewritten. Otherwise a row with the same
    // product, grade and colour is overwritten, not added to: entering 3 over a row with 5 leaves
    // 3. Blank code cells convert to 0 and so match "no grade" and "no colour".
    int linha = editando_;
    if (linha <= 0) {
        linha = -1;
        if (!grid->Vazia())
            for (int l = 1; l < grid->RowCount(); ++l)
                if (grid->Cells(cCodigo, l).toInt() == codigo && grid->Cells(cCodGrade, l).toInt() == grade &&
                    grid->Cells(cCodCor, l).toInt() == cor)
                    linha = l;
        // A new row starts with code and name only; the lines below fill the other cells for new
        // and existing rows alike.
        if (linha < 0) linha = grid->Adicionar({QString::number(codigo), q.Fields(0).AsString().trimmed()});
    }
    grid->SetCells(cQuantidade, linha, simples(edtQuant->Valor()));
    grid->SetCells(cCodGrade, linha, grade > 0 ? QString::number(grade) : QString());
    grid->SetCells(cGrade, linha, grade > 0 ? CheckCadEstoque().descGrade : QString());
    grid->SetCells(cCodCor, linha, cor > 0 ? QString::number(cor) : QString());
    grid->SetCells(cCor, linha, cor > 0 ? CheckCadEstoque().descCor : QString());
    grid->SetCells(cCusto, linha, CurrToStr2(edtCusto->Valor(), 2));
    grid->SetCells(cDiferenca, linha, diferenca(edtCusto->Valor(), edtFator->Valor()));
    grid->SetCells(cSubtotal, linha, CurrToStr2((edtCusto->Valor() * edtQuant->Valor()).rounded(2), 2));
    grid->SetCells(cFator, linha, simples(edtFator->Valor()));
    Totalizar();
    editando_ = 0;
    btnIncluir->setText(S("Incluir"));
    TravaEdicaoDeLinha(false);
    // Comes last, because the cells above are taken from the fields it clears.
    LimparLancto();
}

void TFormCompraPedido::btnF1Click()
{
    VerificaEdits({edtCodigo}, {S("Código")});
    AbrirHistoricoCusto(edtCodigo->text().trimmed().toInt(), false);
}

void TFormCompraPedido::btnF2Click()
{
    VerificaEdits({edtCodigo}, {S("Código")});
    AbrirForm<TFormEstEstatist>(edtCodigo->text().trimmed().toInt());
}

void TFormCompraPedido::btnF3Click()
{
    if (grid->Vazia()) Aviso(S("Não há item informado no lançamento."));
    const int l = grid->Row();
    if (!pergunta(S("Confirma exclusão do item ") + grid->Cells(cCodigo, l) + S(" - ") + grid->Cells(cDescricao, l) + S(" ?")))
        return;
    // The item's sheet rows go with it. The code has to be read before the row is deleted.
    ExcluirPlanilhaReferencial(grid->Cells(cCodigo, l).toInt());
    grid->ExcluirLinha();
    Totalizar();
}

void TFormCompraPedido::btnF4Click()
{
    if (grid->Vazia()) Aviso(S("Registro não selecionado."));
    const int l = grid->Row();
    edtCodigo->setText(grid->Cells(cCodigo, l));
    // Loads the product's data and the last purchase's cost and factor. The row's own quantity,
    // factor and cost are written after it, so that they prevail.
    edtCodigoExit();
    // Grid rows with data start at 1, so 0 is free to mean that no row is being edited.
    editando_ = l;
    TravaEdicaoDeLinha(true);
    btnIncluir->setText(S("Salvar"));
    edtQuant->SetValor(StrToCurr2(grid->Cells(cQuantidade, l)));
    edtFator->SetValor(StrToCurr2(grid->Cells(cFator, l)));
    edtCusto->SetValor(StrToCurr2(grid->Cells(cCusto, l)));
    edtCustoExit();
    // with the reference sheet the quantity is its total: the cost is what is typed
    if (boxRefQuant->isChecked())
        edtCusto->setFocus();
    else
        edtQuant->setFocus();
}

// While a row is being edited nothing may remove, add or save rows: the row
// being rewritten must stay the one chosen.
void TFormCompraPedido::TravaEdicaoDeLinha(bool travar)
{
    for (QWidget *w : std::initializer_list<QWidget *>{edtCodigo, grid, boxRefQuant}) w->setEnabled(!travar);
    // F4 is not in the list: with the grid disabled the selection cannot move, so pressing it
    // again reloads the same row.
    for (const char *b : {"btnF3", "btnF6", "btnF7"})
        if (auto *w = Controle<QPushButton>(QLatin1String(b))) w->setEnabled(!travar);
}

void TFormCompraPedido::btnF6Click()
{
    // the last result comes back while this form is open
    TFormCompraPedidoPesquisaItens f(this);
    f.SetResultado(pesquisaItens_);
    Dialogos::Executa(f);
    pesquisaItens_ = f.Resultado();
    if (f.CodigoEscolhido() > 0) edtCodigo->setText(QString::number(f.CodigoEscolhido()));
}

// Collects the header and the grid rows; an item still in the entry line is not included. Rows
// keep their order, so index k in linhas is grid row k + 1. Grade and colour stay text because
// their cells may be blank.
tPedidoForm TFormCompraPedido::Pedido() const
{
    tPedidoForm p;
    p.numero = PedidoCompraAtual;
    p.fornec = edtFornec->text().trimmed().toInt();
    p.entrega = edtEntrega->Data();
    p.observ = memoObserv->toPlainText().trimmed();
    if (!grid->Vazia())
        for (int l = 1; l < grid->RowCount(); ++l) {
            tLinhaPedidoForm x;
            x.codprod = grid->Cells(cCodigo, l).toInt();
            x.nome = grid->Cells(cDescricao, l);
            x.quant = StrToCurr2(grid->Cells(cQuantidade, l));
            x.custo = StrToCurr2(grid->Cells(cCusto, l));
            x.fator = StrToCurr2(grid->Cells(cFator, l));
            x.grade = grid->Cells(cCodGrade, l);
            x.cor = grid->Cells(cCodCor, l);
            p.linhas << x;
        }
    return p;
}

void TFormCompraPedido::btnF7Click()
{
    if (!SQL_Conectar())
        Aviso(S("Não é possível concluir a solicitação.\nFalha ao estabelecer a conexão com a Base de Dados."));
    VerificaEdits({edtFornec, edtEntrega}, {S("Fornecedor"), S("Prazo de Entrega")});
    tPedidoForm p = Pedido();
    // Today is still accepted; only earlier dates are refused.
    if (p.entrega < QDate::currentDate()) {
        edtEntrega->setFocus();
        Aviso(S("Data de entrega não pode ser menor que data atual."));
    }
    const int invalida = LinhaInvalidaPedidoForm(p);
    // The index counts from 0 and the grid from 1: index 2 selects row 3. The row is selected
    // before ChecaPedidoForm runs, so the user is already on the line it complains about.
    if (invalida >= 0) grid->SetRow(invalida + 1);
    ChecaPedidoForm(p);
    if (!pergunta(S("Dados OK?"))) return;
    {
        MsgStatus(S("Aguarde, Inicializando transação..."));
        // The block ends this object's life before printing starts, and also when the save throws.
        MsgStatusEscopo fecha;
        PedidoCompraAtual = GravaPedidoForm(p);
    }
    edtNumero->setText(QString::number(PedidoCompraAtual));
    ImprimirPedidoCompra(PedidoCompraAtual);
    const bool fecha = Tag() > 0 || PedidoPreenchido;
    // Empties the grid before close(), so FormCloseQuery finds nothing to ask about. An order that
    // was started blank leaves the form open for the next one.
    NovoPedido();
    if (fecha) close();
}

bool TFormCompraPedido::FormCloseQuery()
{
    // The question is asked only for a new order that has items; an order opened by its number
    // closes directly.
    if (Tag() == 0 && !grid->Vazia() && !pergunta(S("Deseja cancelar o lançamento?"))) return false;
    return true;
}

// --- the reference sheet ---------------------------------------------------------------

TFormCompraListaRotaEstoque::TFormCompraListaRotaEstoque(QWidget *parent) : TFormConfRelat(parent)
{
    setObjectName(QStringLiteral("FormCompraListaRotaEstoque"));
    setWindowTitle(S("Referencial de Quantidades"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    lay->addWidget(NovoRotulo(p, "lblDados", S("Dados da Solicitação")));
    auto *g = new QGridLayout;
    edtReferencia = NovoEdit(p, "edtReferencia", 7);
    edtQuantidade = NovoControle<TEditNum>(p, "edtQuantidade");
    edtQuantidade->SetDecimais(3);
    auto *r1 = NovoRotulo(p, "lblReferencia", S("Referência:"));
    r1->setBuddy(edtReferencia);
    auto *r2 = NovoRotulo(p, "lblQuantidade", S("Quantidade:"));
    r2->setBuddy(edtQuantidade);
    auto *incluir = NovoBotao(p, "btnIncluir", S("Incluir"));
    auto *f3 = NovoBotao(p, "btnF3", S("F3 - Apagar"));
    g->addWidget(r1, 0, 0);
    g->addWidget(edtReferencia, 0, 1);
    g->addWidget(r2, 0, 2);
    g->addWidget(edtQuantidade, 0, 3);
    g->addWidget(incluir, 0, 4);
    g->addWidget(f3, 0, 5);
    lay->addLayout(g);
    grid = NovoControle<tGrade>(p, "grid");
    grid->SetColunas({S("Referência"), S("Quantidade")});
    lay->addWidget(grid, 1);
    connect(incluir, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnIncluirClick(); }); });
    connect(f3, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF3Click(); }); });
}

void TFormCompraListaRotaEstoque::FormShow()
{
    TFormConfRelat::FormShow();
    // The tag carries both product and mode: 57 edits the sheet of product 57, -57 only shows it.
    const int produto = std::abs(Tag());
    const bool leitura = Tag() < 0;
    for (QWidget *w : std::initializer_list<QWidget *>{edtReferencia, edtQuantidade})
        w->setEnabled(!leitura);
    for (const char *b : {"btnIncluir", "btnF3"})
        if (auto *w = Controle<QWidget>(QLatin1String(b))) w->setEnabled(!leitura);
    grid->Limpar();
    for (int i = 0; i < ListaPlanilhaReferencial().size(); ++i) {
        // Makes row i the current one, which the next line reads. The list mixes products, so the
        // others are skipped.
        LerPlanilhaReferencial(i);
        const tRegistro_CompraListRota &r = PlanilhaReferencialAtual();
        if (r.CodProd == produto) grid->Adicionar({r.Refcia, CurrToStr2(r.Quant, 3)});
    }
    // The starting total comes from the stored rows, so it stands when the dialog is closed
    // without processing.
    total_ = TotalPlanilhaReferencial(produto);
}

void TFormCompraListaRotaEstoque::btnIncluirClick()
{
    QString ref = edtReferencia->text().trimmed();
    // A blank reference becomes "LOCAL" and is put back in the field, so the check below passes. A
    // second blank entry is then refused as a duplicate, since each reference may appear once per
    // product.
    if (ref.isEmpty()) ref = QStringLiteral("LOCAL");
    edtReferencia->setText(ref);
    VerificaEdits({edtReferencia, edtQuantidade}, {S("Referência"), S("Quantidade")});
    if (!grid->Vazia() && grid->Locate(0, ref)) Aviso(S("Referência já cadastrada."));
    // Changes the grid only; the shared list is not touched until ProcessarRelat.
    grid->Adicionar({ref, CurrToStr2(edtQuantidade->Valor(), 3)});
    edtReferencia->clear();
    edtQuantidade->SetValor(Currency());
}

void TFormCompraListaRotaEstoque::btnF3Click()
{
    if (grid->Vazia()) return;
    if (!pergunta(S("Confirma exclusão?"))) return;
    grid->ExcluirLinha();
}

// Replaces the product's rows in the shared list with those of the grid. The old rows go first, or
// each confirmation would add them again; other products keep theirs. Rows of 5 and 7 give a total
// of 12. An empty grid leaves no rows and a total of zero, which btnIncluirClick refuses.
void TFormCompraListaRotaEstoque::ProcessarRelat()
{
    const int produto = std::abs(Tag());
    ExcluirPlanilhaReferencial(produto);
    total_ = Currency();
    if (!grid->Vazia())
        for (int l = 1; l < grid->RowCount(); ++l) {
            const Currency q = StrToCurr2(grid->Cells(1, l));
            IncluirPlanilhaReferencial(produto, grid->Cells(0, l), q);
            total_ += q;
        }
    accept();
}

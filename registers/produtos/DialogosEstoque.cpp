/*
 * Implements the dialogs opened from the product register: choosing a packaging or a deposit,
 * editing price tables, assigning sizes and colours, monthly figures and tax code legends. Most
 * product dialogs take the product code from Tag(), which must be set before FormShow loads the
 * grid; the packaging one gets its key through SetParametros instead. Grid data starts at row 1,
 * below the titles, and row numbers are mapped to lists on that basis. The dialogs share the query
 * tQry2, so values needed later are copied out before the next query. Handlers run under
 * ExecutaProtegido or a protected button, and their checks count on Aviso ending the handler.
 */
#include "registers/produtos/DialogosEstoque.h"

#include "registers/dados/Produtos.h"

#include "frame/controls/Grade.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Common set-up: read-only cells and selection by whole rows. A dialog that allows typing must set
// its edit triggers again after this call.
tGrade *grade(QWidget *pai, const QStringList &titulos)
{
    auto *g = new tGrade(pai);
    g->setObjectName(QStringLiteral("grid"));
    g->SetColunas(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

// Creates the button with the action wrapped by NovoBotaoProtegido, so the handlers passed here
// need no ExecutaProtegido of their own.
QPushButton *botao(QWidget *pai, QBoxLayout *lay, const char *nome, const QString &texto, std::function<void()> acao)
{
    auto *b = NovoBotaoProtegido(pai, nome, texto, std::move(acao));
    lay->addWidget(b);
    return b;
}

// Money is shown with two decimals and quantities with three. The texts are parsed back with
// StrToCurr2 in several places, so these formats also carry data.
QString dinheiro(Currency v) { return CurrToStr2(2, v); }
QString qtd(Currency v) { return CurrToStr2(3, v); }

}  // namespace

// ---- packagings ------------------------------------------------------------------------

TFormRegEstoque_EmbalagemSelect::TFormRegEstoque_EmbalagemSelect(QWidget *parent) : TFormPadrao(parent)
{
    setWindowTitle(QStringLiteral("Embalagens"));
    auto *v = new QVBoxLayout(this);
    grid = grade(this, {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Preço"),
                        QStringLiteral("Fator"), QStringLiteral("Un."), QStringLiteral("Cód. Barras")});
    v->addWidget(grid, 1);
    auto *h = new QHBoxLayout;
    h->addStretch();
    botao(this, h, "btnSelecionar", QStringLiteral("Selecionar"), [this] { btnSelecionarClick(); });
    botao(this, h, "btnFechar", QStringLiteral("Fechar"), [this] { close(); });
    v->addLayout(h);
    // A double click does not pass through the protected button, so the call is wrapped here.
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { ExecutaProtegido([this] { btnSelecionarClick(); }); });
}

// Must be called before the dialog is shown: FormShow picks the query by modo_ and applies
// acrescimo_ to the prices. The link is a packaging link in mode PorVinculo and a product code in
// the other mode.
void TFormRegEstoque_EmbalagemSelect::SetParametros(const QString &vinculo, Modo modo, Currency acrescimoPlano)
{
    vinculo_ = vinculo.trimmed();
    modo_ = modo;
    acrescimo_ = acrescimoPlano;
}

// Fills linhas_ first and the grid from it, in the same order. btnSelecionarClick relies on this
// match, so sorting or filtering the grid alone would return the wrong packaging.
void TFormRegEstoque_EmbalagemSelect::FormShow()
{
    TFormPadrao::FormShow();
    // Cleared together with the grid, so that showing the dialog again does not leave old entries
    // in front of the new ones.
    linhas_.clear();
    grid->Limpar();
    TQuery &q = Dados().tQry2;
    if (modo_ == PorVinculo) {
        // The packaging is a product of its own here, so its price is that product's sale price
        // and no factor is applied. The MIN subquery picks one barcode, which keeps a product with
        // several barcodes from appearing several times.
        SQL_Consulta(QStringLiteral("SELECT m.codigo, m.nome, m.quant, m.unrel, p.venda, c.ean FROM embalagem m "
                                    "LEFT JOIN estoque p ON p.codigo = m.codprod "
                                    "LEFT JOIN estcod c ON c.codigo = m.codprod AND c.ean = (SELECT MIN(x.ean) FROM estcod x WHERE x.codigo = m.codprod) "
                                    "WHERE m.emblink = :v ORDER BY m.quant, m.nome"),
                     {{QStringLiteral("v"), vinculo_}}, &q);
        for (q.First(); !q.Eof(); q.Next())
            linhas_ << Escolha{q.FieldByName(QStringLiteral("codigo")).AsInteger(),
                               q.FieldByName(QStringLiteral("nome")).AsString().trimmed(),
                               q.FieldByName(QStringLiteral("venda")).AsCurrency(),
                               q.FieldByName(QStringLiteral("quant")).AsCurrency(),
                               q.FieldByName(QStringLiteral("unrel")).AsString().trimmed(),
                               q.FieldByName(QStringLiteral("ean")).AsString().trimmed()};
    } else {
        // Lists the barcodes of one product. The price per barcode is joined for the current
        // branch with the conditions in the ON part, so a barcode without such a price still
        // appears. A null inativo counts as active.
        SQL_Consulta(QStringLiteral("SELECT c.codigo, c.ean, c.fator, c.un, c.difvenda, c.obs, e.nome, e.venda, "
                                    "m.venda AS vendaemb FROM estcod c INNER JOIN estoque e ON e.codigo = c.codigo "
                                    "LEFT JOIN estcodemb m ON m.ean = c.ean AND m.codprod = c.codigo AND m.codfil = :f "
                                    "WHERE c.codigo = :c AND COALESCE(c.inativo, '0') <> '1' ORDER BY c.fator, c.ean"),
                     {{QStringLiteral("c"), vinculo_.toInt()}, {QStringLiteral("f"), SessaoAtual().codFilial}}, &q);
        for (q.First(); !q.Eof(); q.Next()) {
            Currency fator = q.FieldByName(QStringLiteral("fator")).AsCurrency();
            // A zero factor would make the computed price zero, so it is taken as one unit.
            if (fator.isZero())
                fator = Currency(1);
            Currency preco = q.FieldByName(QStringLiteral("vendaemb")).AsCurrency();
            // A price stored for the branch wins. Otherwise the price is the unit price times the
            // factor, changed by the percentage difvenda: 10.00 with factor 12 and -5 gives 120.00
            // - 6.00 = 114.00.
            if (preco.isZero()) {
                const Currency base = q.FieldByName(QStringLiteral("venda")).AsCurrency() * fator;
                preco = (base + base * q.FieldByName(QStringLiteral("difvenda")).AsCurrency() / Currency(100)).rounded(2);
            }
            const QString obs = q.FieldByName(QStringLiteral("obs")).AsString().trimmed();
            // The note of the barcode, when filled, replaces the product name as description.
            linhas_ << Escolha{q.FieldByName(QStringLiteral("codigo")).AsInteger(),
                               obs.isEmpty() ? q.FieldByName(QStringLiteral("nome")).AsString().trimmed() : obs, preco, fator,
                               q.FieldByName(QStringLiteral("un")).AsString().trimmed(),
                               q.FieldByName(QStringLiteral("ean")).AsString().trimmed()};
        }
    }
    // The loop variable is a reference because the price with the surcharge must be stored in
    // linhas_, from which the choice is returned, and not just shown.
    for (Escolha &e : linhas_) {
        // The plan's surcharge comes last, on the already rounded price: 114.00 with 10 gives
        // 125.40. With 0 the price stays as it was, rounded to two decimals.
        e.preco = (e.preco + e.preco * acrescimo_ / Currency(100)).rounded(2);
        grid->Adicionar({QString::number(e.codigo), e.nome, dinheiro(e.preco), qtd(e.fator), e.un, e.ean});
    }
    grid->Primeiro();
}

// Copies the chosen entry to escolha_ and marks escolhido_ before closing, so the caller can tell
// a choice from a plain close.
void TFormRegEstoque_EmbalagemSelect::btnSelecionarClick()
{
    const int linha = grid->Row();
    // The upper bound matters as well as the lower one, since the row indexes linhas_ directly
    // below.
    if (linhas_.isEmpty() || linha < 1 || linha > linhas_.size())
        Aviso(QStringLiteral("Registro não selecionado."));
    // Grid row 1 is the first entry, index 0.
    escolha_ = linhas_[linha - 1];
    escolhido_ = true;
    accept();
}

// ---- deposit balances -----------------------------------------------------------------

TFormRegEstoqueSaldoDep::TFormRegEstoqueSaldoDep(QWidget *parent) : TFormPadrao(parent)
{
    setWindowTitle(QStringLiteral("Estoque"));
    auto *v = new QVBoxLayout(this);
    grid = grade(this, {QStringLiteral("Local"), QStringLiteral("Saldo")});
    v->addWidget(grid, 1);
    auto *h = new QHBoxLayout;
    h->addStretch();
    botao(this, h, "btnProcessar", QStringLiteral("Processar"), [this] { btnProcessarClick(); });
    botao(this, h, "btnFechar", QStringLiteral("Fechar"), [this] { close(); });
    v->addLayout(h);
}

// Loads the balance of the product in Tag() per deposit of the current branch.
void TFormRegEstoqueSaldoDep::FormShow()
{
    TFormPadrao::FormShow();
    grid->Limpar();
    TQuery &q = Dados().tQry2;
    // Product and branch are tested in the ON part, so deposits without stock of this product stay
    // in the list. Moving those tests to WHERE would drop them.
    SQL_Consulta(QStringLiteral("SELECT l.codigo, l.nome, SUM(q.quantd) AS saldo FROM estloc l "
                                "LEFT JOIN estlocqt q ON q.codloc = l.codigo AND q.codprod = :p AND q.codfil = :f "
                                "WHERE l.codfil = :f GROUP BY l.codigo, l.nome ORDER BY l.codigo"),
                 {{QStringLiteral("p"), Tag()}, {QStringLiteral("f"), SessaoAtual().codFilial}}, &q);
    for (q.First(); !q.Eof(); q.Next())
        grid->Adicionar({QStringLiteral("%1.%2").arg(q.FieldByName(QStringLiteral("codigo")).AsInteger(), 2, 10, QLatin1Char('0'))
                             .arg(q.FieldByName(QStringLiteral("nome")).AsString().trimmed()),
                         qtd(q.FieldByName(QStringLiteral("saldo")).AsCurrency())});
    grid->Primeiro();
    // The focus goes to the grid so that the arrow keys move through the deposits at once and
    // Enter takes the current one.
    grid->setFocus();
}

// Returning true marks the key as handled. Enter with a modifier and other keys go to the base
// class.
bool TFormRegEstoqueSaldoDep::FormKeyDown(int tecla, Qt::KeyboardModifiers m)
{
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && m == Qt::NoModifier) {
        // This path skips the protected button, so the wrapper is needed to catch the notice for
        // an empty grid.
        ExecutaProtegido([this] { btnProcessarClick(); });
        return true;
    }
    return TFormPadrao::FormKeyDown(tecla, m);
}

// Keeps the text of the first column as the choice, not the bare code.
void TFormRegEstoqueSaldoDep::btnProcessarClick()
{
    if (grid->Vazia())
        Aviso(QStringLiteral("Registro não selecionado."));
    local_ = grid->Cells(0, grid->Row()).trimmed();
    escolhido_ = true;
    accept();
}

// ---- price tables -----------------------------------------------------------------------

TFormRegEstoqueTabpreco::TFormRegEstoqueTabpreco(QWidget *parent) : TFormPadrao(parent)
{
    setWindowTitle(QStringLiteral("Tabela de Preço"));
    auto *v = new QVBoxLayout(this);
    auto *titulo = new QLabel(this);
    titulo->setObjectName(QStringLiteral("lblProduto"));
    v->addWidget(titulo);
    grid = grade(this, {QStringLiteral("Tabela"), QStringLiteral("Descrição"), QStringLiteral("Acrésc. %"),
                        QStringLiteral("Preço")});
    // Replaces the read-only setting made by grade(), so that prices can be typed into the grid.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    v->addWidget(grid, 1);
    auto *h = new QHBoxLayout;
    h->addStretch();
    botao(this, h, "btnSalvar", QStringLiteral("Salvar"), [this] { btnSalvarClick(); });
    botao(this, h, "btnFechar", QStringLiteral("Fechar"), [this] { close(); });
    v->addLayout(h);
}

// Shows one row per price table with its own price or, failing that, the price that follows from
// the product's sale price and the table's percentage.
void TFormRegEstoqueTabpreco::FormShow()
{
    TFormPadrao::FormShow();
    TQuery &q = Dados().tQry2;
    // The result is compared with 0 to detect that no product has this code; the fields below must
    // not be read in that case.
    if (SQL_Consulta(QStringLiteral("SELECT nome, venda FROM %1 e WHERE e.codigo = :c").arg(SQL_TabelaEstoque()),
                     {{QStringLiteral("c"), Tag()}}, &q) == 0)
        Aviso(QStringLiteral("Registro não encontrado."));
    // Kept in a member because the query object is reused below and btnSalvarClick needs the same
    // base price to recognise computed prices.
    venda_ = q.FieldByName(QStringLiteral("venda")).AsCurrency();
    Controle<QLabel>(QStringLiteral("lblProduto"))
        ->setText(QStringLiteral("%1 - %2   Venda: %3").arg(Tag()).arg(q.FieldByName(QStringLiteral("nome")).AsString().trimmed(), dinheiro(venda_)));
    grid->Limpar();
    // The product is tested in the ON part, so tables that have no price for it are listed too.
    SQL_Consulta(QStringLiteral("SELECT p.codigo, p.nome, p.descacresi, t.venda FROM at_planove p "
                                "LEFT JOIN at_preco t ON t.planove = p.codigo AND t.codprod = :c "
                                "WHERE p.tabpreco = '1' ORDER BY p.codigo"),
                 {{QStringLiteral("c"), Tag()}}, &q);
    for (q.First(); !q.Eof(); q.Next()) {
        const Currency acr = q.FieldByName(QStringLiteral("descacresi")).AsCurrency();
        Currency preco = q.FieldByName(QStringLiteral("venda")).AsCurrency();
        // Zero stands for "follows the product": a sale price of 50.00 and a percentage of 10
        // shows 55.00.
        if (preco.isZero())
            preco = (venda_ + venda_ * acr / Currency(100)).rounded(2);
        grid->Adicionar({QString::number(q.FieldByName(QStringLiteral("codigo")).AsInteger()),
                         q.FieldByName(QStringLiteral("nome")).AsString().trimmed(), CurrToStr2(2, acr), dinheiro(preco)});
    }
    // Alo informs and lets the dialog stay open, unlike the Aviso checks that end the handler.
    if (grid->Vazia())
        Alo(QStringLiteral("Nenhuma tabela de preço cadastrada."));
}

// Sets a price from code as if it had been typed. It changes the grid alone; nothing is stored
// until btnSalvarClick. Returns false when the table is not listed.
bool TFormRegEstoqueTabpreco::DefinePreco(int tabela, Currency preco)
{
    // Locate also moves the current row to the match, which is why Row() below points at the right
    // line.
    if (!grid->Locate(0, QString::number(tabela)))
        return false;
    grid->SetCells(3, grid->Row(), dinheiro(preco));
    return true;
}

// Writes the prices of the whole grid, changed or not, in one transaction.
void TFormRegEstoqueTabpreco::btnSalvarClick()
{
    if (grid->Vazia())
        Aviso(QStringLiteral("Nenhuma tabela de preço cadastrada."));
    {
        // The inner block ends the transaction object's life before the message is shown, so no
        // transaction stays open while the user reads it.
        TransacaoSql transacao;
        for (int i = 1; i < grid->RowCount(); ++i) {
            const int tabela = grid->Cells(0, i).toInt();
            // toInt gives 0 for an empty or non-numeric cell, so such rows are passed over.
            if (tabela <= 0)
                continue;
            Currency preco = StrToCurr2(grid->Cells(3, i));
            // Stopping here skips Confirma, so the rows written before the negative price are not
            // confirmed either.
            if (preco < Currency())
                Aviso(QStringLiteral("O preço da tabela não pode ser negativo."));
            // a price equal to the surcharge's keeps the table following the product's price
            const Currency acr = StrToCurr2(grid->Cells(2, i));
            // With a sale price of 50.00 and 10 percent, 55.00 is saved as zero. If the sale price
            // later becomes 60.00, FormShow gives 66.00 for this table. The formula and the
            // rounding must stay equal to those in FormShow, or untouched prices would be saved as
            // fixed ones.
            if (preco == (venda_ + venda_ * acr / Currency(100)).rounded(2))
                preco = Currency();
            Produto_GravaPrecoTabela(Tag(), tabela, preco);
        }
        transacao.Confirma();
    }
    Alo(QStringLiteral("Tabela de preço atualizada."));
    accept();
}

// ---- size/colour set-up -----------------------------------------------------------------

TFormRegEstoqueConfGradeCor::TFormRegEstoqueConfGradeCor(QWidget *parent) : TFormPadrao(parent)
{
    setWindowTitle(QStringLiteral("Atribuição de Grade/Cor"));
    auto *v = new QVBoxLayout(this);
    auto *h1 = new QHBoxLayout;
    // The object names matter: btnIncluirClick finds the two fields by them.
    for (const char *n : {"edtGrade", "edtCor"}) {
        h1->addWidget(new QLabel(qstrcmp(n, "edtGrade") == 0 ? QStringLiteral("Grade:") : QStringLiteral("Cor:"), this));
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(n));
        e->setMaxLength(4);
        h1->addWidget(e);
    }
    botao(this, h1, "btnIncluir", QStringLiteral("Incluir"), [this] { btnIncluirClick(); });
    h1->addStretch();
    v->addLayout(h1);
    grid = grade(this, {QStringLiteral("Grade"), QStringLiteral("Descrição"), QStringLiteral("Cor"),
                        QStringLiteral("Descrição"), QStringLiteral("Ativo"), QStringLiteral("Saldo")});
    v->addWidget(grid, 1);
    auto *h = new QHBoxLayout;
    h->addStretch();
    botao(this, h, "btnAtivar", QStringLiteral("Ativar/Inativar"), [this] { btnAtivarClick(); });
    botao(this, h, "btnExcluir", QStringLiteral("Excluir"), [this] { btnExcluirClick(); });
    botao(this, h, "btnFechar", QStringLiteral("Fechar"), [this] { close(); });
    v->addLayout(h);
}

// A product must exist before sizes and colours can be tied to it, so a Tag() of zero or less is
// refused before loading.
void TFormRegEstoqueConfGradeCor::FormShow()
{
    TFormPadrao::FormShow();
    if (Tag() <= 0)
        Aviso(QStringLiteral("Registro não selecionado."));
    carrega();
}

// Rebuilds the grid from the stored data. The handlers call it after a change instead of patching
// cells, so the screen shows what was really saved.
void TFormRegEstoqueConfGradeCor::carrega()
{
    grid->Limpar();
    for (const GradeCorProduto &g : Produto_GradesCores(Tag(), SessaoAtual().codFilial))
        grid->Adicionar({QString::number(g.grade), g.nomeGrade, QString::number(g.cor), g.nomeCor,
                         g.ativo ? QStringLiteral("Sim") : QStringLiteral("Não"), qtd(g.saldo)});
}

// Reads the two typed codes and leaves the work to Inclui, which can also be called with the codes
// directly.
void TFormRegEstoqueConfGradeCor::btnIncluirClick()
{
    Inclui(StrToInt2(Controle<QLineEdit>(QStringLiteral("edtGrade"))->text()),
           StrToInt2(Controle<QLineEdit>(QStringLiteral("edtCor"))->text()));
}

// Adds the pair for the current branch and reloads. The checks on the codes are not made here.
void TFormRegEstoqueConfGradeCor::Inclui(int grade, int cor)
{
    Produto_IncluiGradeCor(Tag(), SessaoAtual().codFilial, grade, cor);
    carrega();
}

// Inverts the state of the selected pair. The new state is derived from the text "Sim" that
// carrega() writes, so both places must use the same word.
void TFormRegEstoqueConfGradeCor::btnAtivarClick()
{
    if (grid->Vazia())
        Aviso(QStringLiteral("Registro não selecionado."));
    const int r = grid->Row();
    Produto_AtivaGradeCor(Tag(), SessaoAtual().codFilial, grid->Cells(0, r).toInt(), grid->Cells(2, r).toInt(),
                          grid->Cells(4, r) != u"Sim");
    carrega();
    // Reloading loses the current row; setting it again lets the user switch the same pair back at
    // once.
    grid->SetRow(r);
}

// Two barriers come before the deletion: the pair must have no balance, and the user must confirm.
void TFormRegEstoqueConfGradeCor::btnExcluirClick()
{
    if (grid->Vazia())
        Aviso(QStringLiteral("Registro não selecionado."));
    const int r = grid->Row();
    // The test is for zero and not for a positive value, so a negative balance also blocks the
    // deletion.
    if (!StrToCurr2(grid->Cells(5, r)).isZero())
        Aviso(QStringLiteral("Grade/Cor com saldo em estoque não pode ser excluída. Inative-a."));
    // Abort must leave the handler, since the deletion follows directly.
    if (!pergunta(QStringLiteral("Confirma exclusão?")))
        Abort();
    Produto_ExcluiGradeCor(Tag(), SessaoAtual().codFilial, grid->Cells(0, r).toInt(), grid->Cells(2, r).toInt());
    carrega();
}

// ---- monthly statistics -----------------------------------------------------------------

namespace {

// One callback for the whole program, not per dialog. It lets this file open the cost history
// without knowing the form that shows it.
TFormEstEstatist::AbreHistorico abreHistorico;

// Columns: month, sales, purchases, other entries, other exits.
bool ehVenda(const QString &m) { return m == u"VE" || m == u"VE-"; }
// The codes are compared after trimming and conversion to upper case in FormShow. What matches
// neither test is sorted into entries or exits by its sign.
bool ehCompra(const QString &m) { return m == u"CO" || m == u"CO-"; }

}  // namespace

// Must be called before a month is opened; until then AbreMes answers with a notice.
void TFormEstEstatist::SetAbreHistoricoCusto(AbreHistorico f) { abreHistorico = std::move(f); }

QString TFormEstEstatist::CaptionHistorico(const QDate &mes)
{
    return QStringLiteral("Histórico de Custos - %1 de %2").arg(RetornarMes(mes.month())).arg(mes.year());
}

TFormEstEstatist::TFormEstEstatist(QWidget *parent) : TFormPadrao(parent)
{
    setWindowTitle(QStringLiteral("Estatística"));
    auto *v = new QVBoxLayout(this);
    auto *titulo = new QLabel(this);
    titulo->setObjectName(QStringLiteral("lblProduto"));
    v->addWidget(titulo);
    grid = grade(this, {QStringLiteral("Mês"), QStringLiteral("Vendas"), QStringLiteral("Valor Vendas"),
                        QStringLiteral("Compras"), QStringLiteral("Outras Entradas"), QStringLiteral("Outras Saídas")});
    v->addWidget(grid, 1);
    // Qt counts rows from 0 without the header, while AbreMes and Cells count from 1, hence the +
    // 1.
    connect(grid, &QTableWidget::cellDoubleClicked, this,
            [this](int linha, int coluna) { ExecutaProtegido([=, this] { AbreMes(linha + 1, coluna); }); });
}

// Adds up the movements of twelve months, the current one included, and shows one row per month.
// Months without movement appear with zeros, because the rows come from meses_ and not from the
// query.
void TFormEstEstatist::FormShow()
{
    TFormPadrao::FormShow();
    TQuery &q = Dados().tQry2;
    if (SQL_Consulta(QStringLiteral("SELECT nome FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), Tag()}}, &q) == 0)
        Aviso(QStringLiteral("Registro não encontrado."));
    Controle<QLabel>(QStringLiteral("lblProduto"))->setText(QStringLiteral("%1 - %2").arg(Tag()).arg(q.Fields(0).AsString().trimmed()));

    const QDate hoje = SQL_AcertaRelogio().date();
    // Going back eleven months from the first day gives twelve in all: on 15 March 2024 the list
    // runs from April 2023 to March 2024. Starting from day 1 avoids the shortening addMonths
    // makes when a month has fewer days.
    const QDate inicio = QDate(hoje.year(), hoje.month(), 1).addMonths(-11);
    meses_.clear();
    for (int i = 0; i < 12; ++i)
        meses_ << inicio.addMonths(i);
    struct Mes { Currency vendas, valorVendas, compras, entradas, saidas; };
    // Index i here and in meses_ means the same month.
    QList<Mes> figuras(12);
    QString sql = QStringLiteral("SELECT data, movto, quant, unitario FROM razaloja WHERE codigo = :c AND data >= %1")
                      .arg(SQL_Data(inicio, 1));
    ParametrosSql p{{QStringLiteral("c"), Tag()}};
    // The parameter is added together with its place in the SQL, so the two stay in step when the
    // branch filter is off.
    if (FiltraFilialAtual()) {
        sql += QStringLiteral(" AND codfil = :f");
        p << qMakePair(QStringLiteral("f"), QVariant(SessaoAtual().codFilial));
    }
    SQL_Consulta(sql, p, &q);
    for (q.First(); !q.Eof(); q.Next()) {
        const QDate d = q.FieldByName(QStringLiteral("data")).AsDate();
        // Distance in months from the first one. From April 2023, a movement of January 2024 gives
        // 1 * 12 + 1 - 4 = 9, and meses_[9] is January 2024.
        const int i = (d.year() - inicio.year()) * 12 + d.month() - inicio.month();
        // The query sets no upper date, so a movement dated after the current month yields 12 or
        // more and must not reach figuras.
        if (i < 0 || i >= 12)
            continue;
        const QString movto = q.FieldByName(QStringLiteral("movto")).AsString().trimmed().toUpper();
        const Currency quant = q.FieldByName(QStringLiteral("quant")).AsCurrency();
        Mes &m = figuras[i];
        // Sales take goods out and carry a negative quantity, so subtracting makes the column
        // positive: -2 at 10.00 adds 2 to the quantity and 20.00 to the value. A sale movement
        // with a positive quantity lowers both.
        if (ehVenda(movto)) {
            m.vendas -= quant;
            m.valorVendas -= (quant * q.FieldByName(QStringLiteral("unitario")).AsCurrency()).rounded(2);
        } else if (ehCompra(movto)) {
            // Purchases are added with their sign, so a negative one reduces the month's total.
            m.compras += quant;
        } else if (quant > Currency()) {
            m.entradas += quant;
        } else {
            // Other exits are negative and are turned positive here. A zero quantity also lands in
            // this branch and changes nothing.
            m.saidas -= quant;
        }
    }
    grid->Limpar();
    // The column order here must match the titles given in the constructor; AbreMes reads the
    // cells back by position.
    for (int i = 0; i < 12; ++i) {
        const Mes &m = figuras[i];
        grid->Adicionar({QStringLiteral("%1/%2").arg(meses_[i].month(), 2, 10, QLatin1Char('0')).arg(meses_[i].year()),
                         qtd(m.vendas), dinheiro(m.valorVendas), qtd(m.compras), qtd(m.entradas), qtd(m.saidas)});
    }
}

// Opens the cost history for a month, with linha counted from 1. Clicks on the titles, on the
// month column or on a figure of zero are ignored without a message.
void TFormEstEstatist::AbreMes(int linha, int coluna)
{
    if (linha < 1 || linha > meses_.size() || coluna < 1 || StrToCurr2(grid->Cells(coluna, linha)).isZero())
        return;
    if (!abreHistorico)
        Aviso(QStringLiteral("Função indisponível neste momento."));
    const QDate mes = meses_[linha - 1];
    // The date passed on is the first day of the month, as built in FormShow.
    abreHistorico(Tag(), mes, CaptionHistorico(mes));
}

// ---- tax legends ----------------------------------------------------------------------------

namespace {

// Looked up by MostraNotaCsosn. The numbers match those at the start of the CSOSN items in the
// dialog below; an item added there needs its entry here to have a note.
const QList<QPair<int, QString>> notasCsosn = {
    {101, QStringLiteral("Classificam-se neste código as operações que permitem a indicação da alíquota do ICMS devido no Simples Nacional e o valor do crédito correspondente.")},
    {102, QStringLiteral("Classificam-se neste código as operações que não permitem a indicação da alíquota do ICMS devido pelo Simples Nacional e do valor do crédito, e não estejam abrangidas nas hipóteses dos códigos 103, 203, 300, 400, 500 e 900.")},
    {103, QStringLiteral("Classificam-se neste código as operações praticadas por optantes pelo Simples Nacional contemplados com isenção concedida para faixa de receita bruta nos termos da Lei Complementar nº 123, de 2006.")},
    {201, QStringLiteral("Classificam-se neste código as operações que permitem a indicação da alíquota do ICMS devido pelo Simples Nacional e do valor do crédito, e com cobrança do ICMS por substituição tributária.")},
    {202, QStringLiteral("Classificam-se neste código as operações que não permitem a indicação da alíquota do ICMS devido pelo Simples Nacional e do valor do crédito, e não estejam abrangidas nas hipóteses dos códigos 103, 203, 300, 400, 500 e 900, e com cobrança do ICMS por substituição tributária.")},
    {203, QStringLiteral("Classificam-se neste código as operações praticadas por optantes pelo Simples Nacional contemplados com isenção para faixa de receita bruta nos termos da Lei Complementar nº 123, de 2006, e com cobrança do ICMS por substituição tributária.")},
    {300, QStringLiteral("Classificam-se neste código as operações praticadas por optantes pelo Simples Nacional contempladas com imunidade do ICMS.")},
    {400, QStringLiteral("Classificam-se neste código as operações praticadas por optantes pelo Simples Nacional não sujeitas à tributação pelo ICMS dentro do Simples Nacional.")},
    {500, QStringLiteral("Classificam-se neste código as operações sujeitas exclusivamente ao regime de substituição tributária na condição de substituído tributário ou no caso de antecipações.")},
    {900, QStringLiteral("Classificam-se neste código as demais operações que não se enquadrem nos códigos 101, 102, 103, 201, 202, 203, 300, 400 e 500.")},
};

// Builds one page: a heading, an optional note and then titled groups of wrapped labels. With
// clique the items become links that report their code; without it they stay plain text.
QWidget *lista(QWidget *pai, const QString &cabecalho, const QString &nota, const QList<QPair<QString, QStringList>> &tabelas,
               const std::function<void(const QString &)> &clique = {})
{
    auto *w = new QWidget(pai);
    auto *v = new QVBoxLayout(w);
    v->addWidget(NovoTitulo(w, "", cabecalho));
    // An empty note adds no widget, which shifts the positions of what follows in the layout. The
    // CSOSN page counts on its note being there.
    if (!nota.isEmpty())
        v->addWidget(new QLabel(nota, w));
    for (const auto &[titulo, itens] : tabelas) {
        v->addWidget(NovoTitulo(w, "", titulo));
        for (const QString &i : itens) {
            auto *l = new QLabel(i, w);
            l->setWordWrap(true);
            if (clique) {
                l->setTextInteractionFlags(Qt::TextBrowserInteraction);
                // The link target is the text before the first space, so "101 - Tributada..."
                // reports "101". The label text becomes HTML here, hence the escaping, and the
                // style keeps it looking like ordinary text.
                l->setText(QStringLiteral("<a href=\"%1\" style=\"color: palette(window-text); text-decoration: none\">%2</a>")
                               .arg(i.section(u' ', 0, 0), i.toHtmlEscaped()));
                // clique is captured by copy because the parameter is a reference that may be gone
                // when the link is clicked. With w as context the connection ends with the page.
                QObject::connect(l, &QLabel::linkActivated, w, [clique](const QString &k) { ExecutaProtegido([&] { clique(k); }); });
            }
            v->addWidget(l);
        }
    }
    // Takes up the spare height, so the labels stay together at the top.
    v->addStretch();
    return w;
}

}  // namespace

TFormRegEstoqueCST::TFormRegEstoqueCST(QWidget *parent) : TFormPadrao(parent)
{
    setWindowTitle(QStringLiteral("Código de Regimes Tributários"));
    auto *v = new QVBoxLayout(this);
    paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("paginas"));
    v->addWidget(paginas, 1);
    // This page gets no click function, so its items are plain labels.
    paginas->addTab(
        lista(paginas, QStringLiteral("CST - Código de Situação Tributária ( Regime Normal )"), QString(),
              {{QStringLiteral(" Tabela A - Origem da Mercadoria "),
                {QStringLiteral("0 - Nacional, exceto as indicadas nos códigos 3 a 5."),
                 QStringLiteral("1 - Estrangeira - Importação direta, exceto a indicada no código 6."),
                 QStringLiteral("2 - Estrangeira - Adquirida no mercado interno, exceto a indicada no código 7."),
                 QStringLiteral("3 - Nacional, mercadoria ou bem com Conteúdo de Importação superior a 40%."),
                 QStringLiteral("4 - Nacional, cuja produção tenha sido feita em conformidade com os processos produtivos básicos de que tratam as legislações citadas nos Ajustes."),
                 QStringLiteral("5 - Nacional, mercadoria ou bem com Conteúdo de Importação inferior ou igual a 40%."),
                 QStringLiteral("6 - Estrangeira - Importação direta, sem similar nacional, constante em lista da CAMEX."),
                 QStringLiteral("7 - Estrangeira - Adquirida no mercado interno, sem similar nacional, constante em lista da CAMEX.")}},
               {QStringLiteral(" Tabela B - Tributação pelo ICMS "),
                {QStringLiteral("00 - Tributada integralmente."),
                 QStringLiteral("10 - Tributada e com cobrança do ICMS por substituição tributária."),
                 QStringLiteral("20 - Com redução de base de cálculo."),
                 QStringLiteral("30 - Isenta ou não tribuada e com cobrança do ICMS por Substituição Tributária."),
                 QStringLiteral("40 - Isenta."), QStringLiteral("41 - Não tributada."), QStringLiteral("50 - Suspensão."),
                 QStringLiteral("51 - Diferimento."),
                 QStringLiteral("60 - ICMS cobrado anteriormente por substituição tributária."),
                 QStringLiteral("70 - Com redução de base de cálculo e cobrança do ICMS por substituição tributária."),
                 QStringLiteral("90 - Outras.")}}}),
        QStringLiteral("CST"));
    // The click function applies to both groups. Codes 1 to 3 of the first group have no entry in
    // notasCsosn, so clicking them shows nothing.
    auto *csosn = lista(
        paginas, QStringLiteral("CSOSN - Código de Situação da Operação no Simples Nacional"),
        QStringLiteral("Para empresas constituídas no SIMPLES."),
        {{QStringLiteral(" Tabela A - Código de Regime Tributário "),
          {QStringLiteral("1 - Simples Nacional"), QStringLiteral("2 - Simples Nacional - excesso de sublimite da receita bruta"),
           QStringLiteral("3 - Regime Normal")}},
         {QStringLiteral(" Tabela B - Código de Situação da Operação no Simples Nacional - CSOSN "),
          {QStringLiteral("101 - Tributada pelo Simples Nacional com permissão de crédito."),
           QStringLiteral("102 - Tributada pelo Simples Nacional sem permissão de crédito."),
           QStringLiteral("103 - Isenção do ICMS no Simples Nacional para faixa de receita bruta."),
           QStringLiteral("201 - Tributada pelo Simples Nacional com permissão de crédito e com cobrança do ICMS por substituição tributária."),
           QStringLiteral("202 - Tributada pelo Simples Nacional sem permissão de crédito e com cobrança do ICMS por substituição tributária."),
           QStringLiteral("203 - Isenção do ICMS no Simples Nacional para faixa de receita bruta e com cobrança do ICMS por substituição tributária."),
           QStringLiteral("300 - Imune."), QStringLiteral("400 - Não tributada pelo Simples Nacional."),
           QStringLiteral("500 - ICMS cobrado anteriormente por substituição tributária (substituído) ou por antecipação."),
           QStringLiteral("900 - Outros.")}}},
        [this](const QString &k) { MostraNotaCsosn(k.toInt()); });
    auto *notas = new QPushButton(QStringLiteral("Notas Explicativas"), csosn);
    notas->setObjectName(QStringLiteral("btnNotas"));
    // Position 0 is the heading and 1 the note, so the button lands between the note and the first
    // group. The cast holds because lista() gives its page a QVBoxLayout.
    static_cast<QVBoxLayout *>(csosn->layout())->insertWidget(2, notas);
    connect(notas, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnNotasClick(); }); });
    paginas->addTab(csosn, QStringLiteral("CSOSN"));
}

// Shows the note of one code and returns whether there was one. An unknown code, including the 0
// that toInt gives for non-numeric text, is not an error.
bool TFormRegEstoqueCST::MostraNotaCsosn(int csosn)
{
    for (const auto &[codigo, nota] : notasCsosn)
        if (codigo == csosn) {
            Alo(nota);
            return true;
        }
    return false;
}

// Explains the three codes of the first group on the CSOSN page, which have no note of their own
// on click.
void TFormRegEstoqueCST::btnNotasClick()
{
    Alo(QStringLiteral("NOTAS EXPLICATIVAS: \n"
                       "1 - Simples Nacional: contribuinte optante pelo Simples Nacional.\n"
                       "2 - Simples Nacional - excesso de sublimite da receita bruta: contribuinte optante pelo Simples "
                       "Nacional que tenha ultrapassado o sublimite de receita bruta fixado pelo Estado e que, por isso, "
                       "não pode recolher o ICMS/ISS por esse regime (artigos 19 e 20 da LC 123/06).\n"
                       "3 - Regime Normal: os demais contribuintes."));
}

// Fills the grid in the constructor, since the list is fixed and needs neither a product nor a
// query.
TFormRegEstoqueCstPisCofins::TFormRegEstoqueCstPisCofins(QWidget *parent) : TFormPadrao(parent)
{
    setWindowTitle(QStringLiteral("CST Pis/Cofins"));
    auto *v = new QVBoxLayout(this);
    grid = grade(this, {QStringLiteral("CST"), QStringLiteral("Descrição")});
    v->addWidget(grid, 1);
    const QString credito = QStringLiteral("Operação com Direito a Crédito - Vinculada ");
    const QString presumido = QStringLiteral("Crédito Presumido - Operação de Aquisição Vinculada ");
    // The order counts: the position in this list is the last digit of the code in both credit
    // groups below.
    const QStringList destinos = {
        QStringLiteral("Exclusivamente a Receita Tributada no Mercado Interno"),
        QStringLiteral("Exclusivamente a Receita Não Tributada no Mercado Interno"),
        QStringLiteral("Exclusivamente a Receita de Exportação"),
        QStringLiteral("a Receitas Tributadas e Não-Tributadas no Mercado Interno"),
        QStringLiteral("a Receitas Tributadas no Mercado Interno e de Exportação"),
        QStringLiteral("a Receitas Não-Tributadas no Mercado Interno e de Exportação"),
        QStringLiteral("a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de Exportação"),
    };
    QList<QPair<QString, QString>> cst = {
        {"01", QStringLiteral("Operação Tributável com Alíquota Básica")},
        {"02", QStringLiteral("Operação Tributável com Alíquota Diferenciada")},
        {"03", QStringLiteral("Operação Tributável com Alíquota por Unidade de Medida de Produto")},
        {"04", QStringLiteral("Operação Tributável Monofásica - Revenda a Alíquota Zero")},
        {"05", QStringLiteral("Operação Tributável por Substituição Tributária")},
        {"06", QStringLiteral("Operação Tributável a Alíquota Zero")},
        {"07", QStringLiteral("Operação Isenta da Contribuição")},
        {"08", QStringLiteral("Operação sem Incidência da Contribuição")},
        {"09", QStringLiteral("Operação com Suspensão da Contribuição")},
        {"49", QStringLiteral("Outras Operações de Saída")},
    };
    // Seven entries give the codes 50 to 56; index 3, for instance, becomes 53.
    for (int i = 0; i < destinos.size(); ++i)
        cst << qMakePair(QString::number(50 + i), credito + destinos[i]);
    // The same seven give 60 to 66, so the next code, 67, has a text of its own and is added by
    // hand.
    for (int i = 0; i < destinos.size(); ++i)
        cst << qMakePair(QString::number(60 + i), presumido + destinos[i]);
    cst << qMakePair(QStringLiteral("67"), QStringLiteral("Crédito Presumido - Outras Operações"))
        << qMakePair(QStringLiteral("70"), QStringLiteral("Operação de Aquisição sem Direito a Crédito"))
        << qMakePair(QStringLiteral("71"), QStringLiteral("Operação de Aquisição com Isenção"))
        << qMakePair(QStringLiteral("72"), QStringLiteral("Operação de Aquisição com Suspensão"))
        << qMakePair(QStringLiteral("73"), QStringLiteral("Operação de Aquisição a Alíquota Zero"))
        << qMakePair(QStringLiteral("74"), QStringLiteral("Operação de Aquisição sem Incidência da Contribuição"))
        << qMakePair(QStringLiteral("75"), QStringLiteral("Operação de Aquisição por Substituição Tributária"))
        << qMakePair(QStringLiteral("98"), QStringLiteral("Outras Operações de Entrada"))
        << qMakePair(QStringLiteral("99"), QStringLiteral("Outras Operações"));
    for (const auto &[c, d] : cst)
        grid->Adicionar({c, d});
    // The description takes the spare width, as its texts are far longer than the two-digit code.
    grid->ExpandirColuna(1);
    resize(640, 480);
}

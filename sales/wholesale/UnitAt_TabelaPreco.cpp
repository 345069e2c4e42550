/*
 * Lists the active products with one computed price column per price table, and prints that list
 * plain or grouped. The consult alternates between two states: with resultado closed the filter
 * panel is enabled; a search builds the SQL, opens resultado, binds it to the grid and locks the
 * panel. Closing the form while a list is open only goes back to the filter and records the
 * product of the current row. The grouped print runs the saved SQL again in another order and
 * takes its price columns from the open list, so it needs a search first.
 */
#include "sales/wholesale/UnitAt_TabelaPreco.h"

#include "sales/documento/DadosTabelaPreco.h"

#include "frame/forms/Construcao.h"
#include "frame/config/Config.h"
#include "frame/controls/DbGrid.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"
#include "registers/produtos/DialogosEstoque.h"
#include "registers/produtos/UnitRegEstoque.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The values are the positions of the items put into boxOp, so both must keep the same order. The
// supplier option has no constant here: it is appended when the form is shown and its position is
// kept in indiceFornec_.
enum { opNenhum, opGrupo, opSubgrupo, opCodigo, opDescricao };
}

// ---- the grouped print ----------------------------------------------------------------

TFormRelat_At_TabelaPreco::TFormRelat_At_TabelaPreco()
{
    // The titles carry accents and are therefore read as UTF-8, while the control and field names
    // are plain ASCII. The last of these columns ends at 97 + 8 = 105, just before the first price
    // slot at 106.
    const struct { const char *lbl; const char *edt; const char *titulo; const char *campo; double x, w; } cols[] = {
        {"lblCodigo", "edtCodigo", "Código", "CODIGO", 0, 15}, {"lblNome", "edtNome", "Descrição", "NOME", 16, 80},
        {"lblUn", "edtUn", "Un.", "UN", 97, 8}};
    for (const auto &c : cols) {
        Adiciona(bndCabecalho, QString::fromLatin1(c.lbl), TipoControleRelat::Rotulo, QString::fromUtf8(c.titulo),
                 QRectF(c.x, 0, c.w, 4)).fonte = RelFontePadrao(7, true);
        Adiciona(bndDetalhe, QString::fromLatin1(c.edt), TipoControleRelat::Campo, QString::fromLatin1(c.campo),
                 QRectF(c.x, 0, c.w, 4));
    }
    // Five slots of width 17 are laid 18 apart, so slot 1 starts at 106 and slot 5 at 178. They
    // have no title or field yet; Monta finds them by the names lblPreco1 to lblPreco5 and
    // edtPreco1 to edtPreco5, so the names must agree in both places.
    for (int k = 1; k <= 5; ++k) {
        const double x = 106 + (k - 1) * 18;
        TControleRelat &l = Adiciona(bndCabecalho, QStringLiteral("lblPreco%1").arg(k), TipoControleRelat::Rotulo,
                                     QString(), QRectF(x, 0, 17, 4));
        l.fonte = RelFontePadrao(7, true);
        l.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        TControleRelat &e = Adiciona(bndDetalhe, QStringLiteral("edtPreco%1").arg(k), TipoControleRelat::Campo, QString(),
                                     QRectF(x, 0, 17, 4));
        e.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        e.mascara = QStringLiteral("###,###,##0.00");
    }
}

void TFormRelat_At_TabelaPreco::Monta(const QList<QPair<QString, QString>> &precos, bool saldo, const QString &grupo)
{
    // slot is the next free position, counted from 1. Price columns beyond the fifth are not
    // printed. Monta hides controls and adds a group without undoing either, so it is meant for a
    // freshly built report, as RelatorioAgrupado gives it.
    int slot = 1;
    for (const auto &p : precos) {
        if (slot > 5) break;
        Controle(QStringLiteral("lblPreco%1").arg(slot))->texto = p.first;
        Controle(QStringLiteral("edtPreco%1").arg(slot))->texto = p.second;
        ++slot;
    }
    if (saldo) {
        // The balance goes right after the prices: with two tables it lands in slot 3. When the
        // prices fill all five slots, slot is 6 and the balance takes over slot 5, replacing the
        // fifth price.
        const int s = std::min(slot, 5);
        Controle(QStringLiteral("lblPreco%1").arg(s))->texto = QStringLiteral("Saldo");
        TControleRelat *e = Controle(QStringLiteral("edtPreco%1").arg(s));
        e->texto = QStringLiteral("saldo");
        e->mascara = QStringLiteral("###,###,##0.000");
        slot = s + 1;
    }
    // Slots left over are hidden along with their titles. With two prices and the balance, slot is
    // 4 here, so 4 and 5 disappear.
    for (int k = slot; k <= 5; ++k) {
        Controle(QStringLiteral("lblPreco%1").arg(k))->Visible = false;
        Controle(QStringLiteral("edtPreco%1").arg(k))->Visible = false;
    }
    // The field name serves as the group expression and is also joined into the footer expression,
    // which gives the record count followed by the group's name. The dataset must arrive sorted by
    // that field, or one group would be split into several.
    if (!grupo.isEmpty()) {
        TGrupoRelat &g = AdicionaGrupo(grupo);
        Adiciona(g.cabecalho, QStringLiteral("lblGrupo"), TipoControleRelat::Expressao, grupo, QRectF(0, 0, 190, 5))
            .fonte = RelFontePadrao(8, true);
        Adiciona(g.rodape, QStringLiteral("lblContagem"), TipoControleRelat::Expressao,
                 QStringLiteral("COUNT + ' Registro(s) em ' + ") + grupo, QRectF(0, 0, 190, 5));
    }
}

// ---- the consult ---------------------------------------------------------------------

TFormAt_TabelaPreco::TFormAt_TabelaPreco(QWidget *parent) : TFormPadrao(parent)
{
    setWindowTitle(QStringLiteral("Consulta"));
    auto *lay = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    auto botao = [&](const char *nome, const QString &texto, std::function<void()> acao) {
        TBotaoMenu *b = NovoBotaoDeBarra(this, barra, nome, texto);
        AoClicarProtegido(b, std::move(acao));
        return b;
    };
    botao("btnImprimir", QStringLiteral("Imprimir"), [this] { btnImprimirClick(); });
    // Gives the product code of the list's current row, or 0 when no list is open or it has no
    // rows. The buttons test for 0 before they open a register. The lambda is local to the
    // constructor, so the buttons capture a copy of it.
    auto produto = [this] {
        return resultado.Active() && !resultado.IsEmpty() ? resultado.FieldByName(QStringLiteral("codigo")).AsInteger() : 0;
    };
    botao("btnEditar", QStringLiteral("Editar cadastro do produto."), [this, produto] {
        const int codigo = produto();
        if (codigo <= 0) return;
        AbrirForm<TFormRegEstoque>(codigo);
        // Searches again with the unchanged filter, so that what was edited in the register shows
        // in the list.
        btnPesquisarClick();
    });
    botao("btnAlterarTabela", QStringLiteral("Alterar Tabela de Preço do produto."), [produto] {
        if (produto() > 0) AbrirForm<TFormRegEstoqueTabpreco>(produto());
    });
    botao("btnFechar", QStringLiteral("Fechar"), [this] { close(); });
    barra->addStretch();
    lay->addLayout(barra);
    auto *titulo = NovoRotulo(this, "lblTitulo", QStringLiteral("Tabela de Preços"));
    lay->addWidget(titulo);

    pnlFiltro = NovoControle<QWidget>(this, "pnlFiltro");
    auto *f = new QGridLayout(pnlFiltro);
    f->addWidget(new QLabel(QStringLiteral("Opções de Filtro:"), pnlFiltro), 0, 0);
    boxOp = NovaLista(pnlFiltro, "boxOp", {QStringLiteral("Nenhum"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo"), QStringLiteral("Código"),
                     QStringLiteral("Descrição")});
    f->addWidget(boxOp, 1, 0);
    lblCodigo = NovoRotulo(pnlFiltro, "lblCodigo");
    f->addWidget(lblCodigo, 0, 1);
    edtCodigo = NovoEdit(pnlFiltro, "edtCodigo");
    f->addWidget(edtCodigo, 1, 1);
    lblNome = NovoRotulo(pnlFiltro, "lblNome");
    f->addWidget(lblNome, 1, 2);
    edtDescricao = NovoEdit(pnlFiltro, "edtDescricao");
    f->addWidget(edtDescricao, 1, 3);
    f->addWidget(new QLabel(QStringLiteral("Estoque:"), pnlFiltro), 0, 4);
    boxEstoque = NovaLista(pnlFiltro, "boxEstoque", {QStringLiteral("Geral"), QStringLiteral("Positivo"), QStringLiteral("Negativo")});
    f->addWidget(boxEstoque, 1, 4);
    auto *pesquisar = NovoBotao(pnlFiltro, "btnPesquisar", QStringLiteral("Pesquisar"));
    f->addWidget(pesquisar, 1, 5);
    boxAlterados = new QCheckBox(QStringLiteral("Filtrar produtos com preço de tabelamento diferente do preço de venda."),
                                 pnlFiltro);
    boxAlterados->setObjectName(QStringLiteral("boxAlterados"));
    f->addWidget(boxAlterados, 2, 0, 1, 4);
    boxSaldo = NovaCaixa(pnlFiltro, "boxSaldo", QStringLiteral("&Incluir saldo em Estoque."));
    f->addWidget(boxSaldo, 2, 4, 1, 2);
    lay->addWidget(pnlFiltro);
    grid = NovoControle<TDbGrid>(this, "grid");
    lay->addWidget(grid, 1);
    lblStatus = NovoRotulo(this, "lblStatus");
    lay->addWidget(lblStatus);
    layout_.SetId(QStringLiteral("AT_PRECO"));
    layout_.SetGrid(grid);
    // rows alternate between the window colour and the 3-D light one
    grid->setAlternatingRowColors(true);
    QPalette cores = grid->palette();
    cores.setColor(QPalette::AlternateBase, cores.color(QPalette::Midlight));
    grid->setPalette(cores);

    AoClicarProtegido(pesquisar, [this] { btnPesquisarClick(); });
    // a column moved by the user is the layout from then on
    connect(grid->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] {
        // Qt emits sectionMoved for moves made by code as well. aplicandoLayout_ keeps a layout
        // that is just being loaded or rebuilt from being saved halfway through.
        if (resultado.Active() && !aplicandoLayout_) ExecutaProtegido([this] { layout_.Salvar(); });
    });
    connect(grid, &TDbGrid::tituloClicado, this, [this](int) { ExecutaProtegido([this] { gridTitleClick(); }); });
    connect(boxOp, &QComboBox::currentIndexChanged, this, [this] { ExecutaProtegido([this] { boxOpChange(); }); });
    connect(boxEstoque, &QComboBox::currentIndexChanged, this, [this] { ExecutaProtegido([this] { boxOpChange(); }); });
    connect(edtCodigo, &QLineEdit::editingFinished, this, [this] {
        // editingFinished comes on Enter and again when the focus leaves, so the lookup runs only
        // if the user has typed since the last one.
        if (edtCodigo->isModified()) ExecutaProtegido([this] { edtCodigoExit(); });
    });
}

void TFormAt_TabelaPreco::FormShow()
{
    TFormPadrao::FormShow();
    // Must come before the first search, which loads the layout with this user set.
    layout_.SetCodUser(SessaoAtual().codUsuario);
    // The index test keeps the option from being added again when the form is shown a second time.
    // With the five fixed items already there, the new one gets position 5.
    if (tConfig::Est_InfoFabricItem() && indiceFornec_ < 0) {
        boxOp->addItem(QStringLiteral("Fornec./Fabric."));
        indiceFornec_ = boxOp->count() - 1;
    }
    boxOp->setCurrentIndex(opNenhum);
    boxOpChange();
    pnlFiltro->setEnabled(true);
    // A product handed in by the caller preselects the code filter but starts no search. setText
    // leaves the edit unmodified, so the lookup of the name has to be called directly.
    if (produtoEntrada > 0) {
        boxOp->setCurrentIndex(opCodigo);
        edtCodigo->setText(QString::number(produtoEntrada));
        edtCodigoExit();
    }
}

void TFormAt_TabelaPreco::boxOpChange()
{
    const int op = boxOp->currentIndex();
    const bool codigo = op == opGrupo || op == opSubgrupo || op == opCodigo || op == indiceFornec_;
    MostraCodigoDoFiltro(boxOp, lblCodigo, edtCodigo, codigo, lblNome, codigo);
    edtDescricao->setVisible(op == opDescricao);
}

void TFormAt_TabelaPreco::edtCodigoExit()
{
    // Cleared before the lookup, so a second editingFinished for the same text does not repeat it.
    edtCodigo->setModified(false);
    const int op = boxOp->currentIndex();
    const char *modelo = op == opGrupo ? "tGrupo" : op == opSubgrupo ? "tSubgrupo" : op == opCodigo ? "tEstoque" : "tPessoa";
    TTabela *m = Dados().Modelo(QString::fromLatin1(modelo));
    if (!m || edtCodigo->text().trimmed().isEmpty()) return;
    // The restriction is created only for the supplier option and is held until the method ends,
    // so it is still in place while SQL_Browser runs. Created inside the if block as a plain
    // local, it would be gone by then.
    std::unique_ptr<RestricaoConsulta> r;
    if (op == indiceFornec_) r = std::make_unique<RestricaoConsulta>(QStringLiteral(" WHERE (tpcad IN ('F', 'B')) "));
    SQL_Browser(*m, edtCodigo->text(), QStringLiteral("CODIGO;NOME"), {edtCodigo, lblNome});
}

QList<QPair<QString, QString>> TFormAt_TabelaPreco::colunasPreco() const
{
    // The price columns are recognised by the PLVND_ prefix that btnPesquisarClick gives them.
    // Each pair holds the title first and the field name second, the order Monta expects; with the
    // list closed the result is empty.
    QList<QPair<QString, QString>> r;
    if (!resultado.Active()) return r;
    for (int i = 0; i < resultado.FieldCount(); ++i) {
        const TField &f = resultado.Fields(i);
        if (f.FieldName().startsWith(QLatin1String("PLVND_"), Qt::CaseInsensitive)) r << qMakePair(f.DisplayLabel(), f.FieldName());
    }
    return r;
}

void TFormAt_TabelaPreco::btnPesquisarClick()
{
    const int op = boxOp->currentIndex();
    VerificaEdits({edtCodigo, edtDescricao}, {lblCodigo->text(), QStringLiteral("Descrição")});
    MsgStatusEscopo status(QStringLiteral("Aguarde, processando..."));
    TQuery t;
    at_TabelasDePreco(t);
    const bool fornec = indiceFornec_ >= 0;
    const bool saldo = boxSaldo->isChecked();
    QString campos = QStringLiteral("e.codigo, e.nome, e.un, s.nome AS subgrupo, g.nome AS grupo, e.venda, e.codaux1, "
                                    "e.codaux2, e.codaux3");
    if (fornec) campos += QStringLiteral(", f.nome AS fornec");
    QString joins;
    QList<QPair<QString, QString>> titulos;
    // Each price table adds a column, a join and a title, all tied together by its code: table 3
    // yields the alias pr3, the field PLVND_3 and a title such as "3.Name".
    for (t.First(); !t.Eof(); t.Next()) {
        const int p = t.FieldByName(QStringLiteral("codigo")).AsInteger();
        const QString a = QStringLiteral("pr%1").arg(p);
        // A product with its own row in at_preco takes the price stored there; otherwise the price
        // comes from the sale price and the table's percentage. With venda 100 and descacresi -5
        // that is 100 + 100 * -5 / 100 = 95. Testing codprod tells a missing row from a stored
        // price of zero.
        campos += QStringLiteral(", CASE WHEN %1.codprod IS NOT NULL THEN %1.venda ELSE e.venda + e.venda * %2 / 100.0 END "
                                 "AS PLVND_%3")
                      .arg(a, SQL_Valor(t.FieldByName(QStringLiteral("descacresi")).AsCurrency()))
                      .arg(p);
        // The table code belongs in the ON clause: in the WHERE it would drop the products that
        // have no row of their own for this table.
        joins += QStringLiteral(" LEFT JOIN at_preco %1 ON %1.codprod = e.codigo AND %1.planove = %2").arg(a).arg(p);
        titulos << qMakePair(QStringLiteral("PLVND_%1").arg(p),
                             QStringLiteral("%1.%2").arg(p).arg(t.FieldByName(QStringLiteral("nome")).AsString().trimmed()));
    }
    if (saldo) campos += QStringLiteral(", qt.qtl + qt.qtd AS Saldo");
    QString sql = QStringLiteral("SELECT ") + campos + QStringLiteral(" FROM ") + SQL_TabelaEstoque() + QStringLiteral(" e") +
                  joins +
                  QStringLiteral(" LEFT JOIN subgrupo s ON s.codigo = e.subgrupo LEFT JOIN grupo g ON g.codigo = s.grupo");
    // the person of the supplier option is the product's supplier or its manufacturer: filtering,
    // either one; otherwise one name per product, the supplier's, else the manufacturer's
    if (fornec && op == indiceFornec_)
        sql += QStringLiteral(" LEFT JOIN cliente f ON f.codigo = :cod AND (e.fornec = f.codigo OR e.fabric = f.codigo)");
    else if (fornec)
        sql += QStringLiteral(" LEFT JOIN cliente f ON f.codigo = COALESCE(NULLIF(e.fornec, 0), e.fabric)");
    const int estoque = boxEstoque->currentIndex();
    // The stock is summed per product in a subquery before joining, so several estqt rows do not
    // repeat a product. The join is there for either use, the Saldo column or the stock filter,
    // and covers the session's branch only.
    if (saldo || estoque > 0)
        sql += QStringLiteral(" LEFT JOIN (SELECT codprod, SUM(qtl) AS qtl, SUM(qtd) AS qtd FROM estqt WHERE codfil = :fil "
                              "GROUP BY codprod) qt ON qt.codprod = e.codigo");
    sql += QStringLiteral(" WHERE e.situacao = 'A'");
    // params_ is kept for the grouped print, so it is emptied for each search and filled under the
    // same conditions that put the placeholders into the SQL. For the supplier option, :cod
    // appears in both the join and the WHERE, but is supplied once.
    params_.clear();
    if (saldo || estoque > 0) params_ << ParametroSql(QStringLiteral("fil"), SessaoAtual().codFilial);
    if (estoque == 1) sql += QStringLiteral(" AND qt.qtl + qt.qtd > 0");
    if (estoque == 2) sql += QStringLiteral(" AND qt.qtl + qt.qtd <= 0");
    const int codigo = StrToInt2(edtCodigo->text());
    if (op == indiceFornec_) sql += QStringLiteral(" AND f.codigo = :cod");
    else if (op == opGrupo) sql += QStringLiteral(" AND g.codigo = :cod");
    else if (op == opSubgrupo) sql += QStringLiteral(" AND s.codigo = :cod");
    else if (op == opCodigo) sql += QStringLiteral(" AND e.codigo = :cod");
    if (op == opGrupo || op == opSubgrupo || op == opCodigo || op == indiceFornec_)
        params_ << ParametroSql(QStringLiteral("cod"), codigo);
    if (op == opDescricao) {
        sql += QStringLiteral(" AND e.nome LIKE :desc");
        params_ << ParametroSql(QStringLiteral("desc"), edtDescricao->text().trimmed() + u'%');
    }
    // Only stored prices above zero are compared with the sale price. With venda 100, a stored 90
    // in one table is enough to list the product, while a price that merely results from a table's
    // percentage does not count.
    if (boxAlterados->isChecked())
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM at_preco a WHERE a.codprod = e.codigo AND a.venda > 0 AND "
                              "a.venda <> e.venda)");
    // Saved without ORDER BY, because RelatorioAgrupado appends its own order and runs it with the
    // same params_.
    sqlSemOrdem_ = sql;
    resultado.Close();
    SQL_Consulta(sql + QStringLiteral(" ORDER BY e.nome"), params_, &resultado, 600);
    // The query is closed again so that the form stays in its filter state. The code after this
    // block reads the result's fields, so it relies on Aviso leaving the method.
    if (resultado.IsEmpty()) {
        resultado.Close();
        grid->SetDataSet(nullptr);
        MsgStatus();
        Aviso(QStringLiteral("Registro não encontrado!"));
    }
    if (TTabela *m = Dados().Modelo(QStringLiteral("tEstoque"))) SQL_CopiaCampos(*m, resultado);
    // These fields are hidden in the grid but stay in the SELECT, since the grouped print uses
    // subgrupo and fornec as group fields. fornec is selected only when the supplier option
    // exists, hence FindField and the null test.
    for (const char *oculto : {"subgrupo", "grupo", "fornec"})
        if (TField *f = resultado.FindField(QString::fromLatin1(oculto))) f->SetVisible(false);
    // Done after SQL_CopiaCampos, so that these titles and formats are the ones that stand.
    // colunasPreco later passes the same titles to the print.
    for (const auto &ti : titulos) {
        TField &f = resultado.FieldByName(ti.first);
        f.SetDisplayLabel(ti.second);
        f.SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    }
    aplicandoLayout_ = true;
    grid->SetDataSet(&resultado);
    layout_.Carregar();
    aplicandoLayout_ = false;
    lblStatus->setText(QStringLiteral(" %1 Registro(s).").arg(resultado.RecordCount()));
    // The filter stays locked while the list is open. The print reads its title and the balance
    // option from these controls, so they must still describe the rows that were searched.
    pnlFiltro->setEnabled(false);
    grid->setFocus();
}

void TFormAt_TabelaPreco::gridTitleClick()
{
    if (!resultado.Active()) return;
    // The chosen fields take effect by reloading the grid, again with saving held back; the layout
    // is saved once, after the reload.
    if (!TFormConsultaDispFields::Executa(resultado)) return;
    MsgStatusEscopo fecha(QStringLiteral("Aguarde..."));
    aplicandoLayout_ = true;
    grid->Recarrega();
    aplicandoLayout_ = false;
    layout_.Salvar();
}

bool TFormAt_TabelaPreco::FormCloseQuery()
{
    // With no list open the form may really close. Otherwise the first close only leaves the list
    // and returns false, and a second one closes the form. The product code has to be read before
    // resultado is closed.
    if (!resultado.Active()) return true;
    // leaving the list: its row is the answer, the filter comes back
    produtoResultado = resultado.IsEmpty() ? 0 : resultado.FieldByName(QStringLiteral("codigo")).AsInteger();
    resultado.Close();
    grid->SetDataSet(nullptr);
    lblStatus->clear();
    pnlFiltro->setEnabled(true);
    boxEstoque->setFocus();
    return false;
}

QString TFormAt_TabelaPreco::tituloRelatorio() const
{
    return QStringLiteral("Tabela de Preços - Filtro: ") + boxOp->currentText() + QStringLiteral("  ") +
           edtCodigo->text().trimmed() + u' ' + lblNome->text() + u' ' + edtDescricao->text().trimmed();
}

std::unique_ptr<TFormRelat_At_TabelaPreco> TFormAt_TabelaPreco::RelatorioAgrupado(int agrupamento)
{
    const bool fornec = agrupamento == 2;
    // Uses a query of its own, so the list in the grid keeps its rows and position. The order must
    // match the group field handed to Monta below: f.nome for FORNEC, s.nome for SUBGRUPO.
    agrupado_.Close();
    SQL_Consulta(sqlSemOrdem_ + (fornec ? QStringLiteral(" ORDER BY f.nome , e.nome") : QStringLiteral(" ORDER BY s.nome , e.nome")),
                 params_, &agrupado_, 600);
    SQL_CopiaCampos(resultado, agrupado_);
    auto r = std::make_unique<TFormRelat_At_TabelaPreco>();
    r->SetTitulo(tituloRelatorio());
    r->SetDataSet(agrupado_);
    // colunasPreco reads the list and not agrupado_, so resultado must still be open here.
    r->Monta(colunasPreco(), boxSaldo->isChecked(), fornec ? QStringLiteral("FORNEC") : QStringLiteral("SUBGRUPO"));
    return r;
}

void TFormAt_TabelaPreco::btnImprimirClick()
{
    if (!resultado.Active()) Aviso(QStringLiteral("Registro não encontrado!"));
    QStringList opcoes = {QStringLiteral("1. Nenhum"), QStringLiteral("2. Agrupado por Subgrupo")};
    // The position in this list is the value handed to RelatorioAgrupado, where 2 means supplier
    // and 1 subgroup. The third entry is offered only if the supplier option exists, as f.nome is
    // in the saved SQL only then.
    if (indiceFornec_ >= 0) opcoes << QStringLiteral("3. Agrupado por Fornecedor/Fabricante");
    const int escolha = EscolheOpcao(QStringLiteral("Opções para Emissão da Tabela de Preços"), opcoes, 0);
    if (escolha < 0) Aviso(QStringLiteral("Solicitação cancelada pelo usuário."));
    MsgStatusEscopo status(QStringLiteral("Aguarde, gerando relatório..."));
    // The ungrouped print works directly on the open list and runs no new query.
    if (escolha == 0) {
        SQL_Totaliza(tituloRelatorio(), resultado);
        return;
    }
    RelatorioAgrupado(escolha)->Visualizar();
}

// A product above zero is preset as the code filter. The result is the product of the row that was
// current when a list was last left, and it is read before the local form is destroyed.
int ConsultaTabelaPrecoAtacado(int produto)
{
    TFormAt_TabelaPreco f(TFormPadrao::JanelaPrincipal());
    f.produtoEntrada = produto;
    ExecutaProtegido([&] { Dialogos::Executa(f); });
    return f.produtoResultado;
}

/*
 * Two report dialogs on product prices: one prints the items changed in a period, the other lists
 * the price table. The constructors build the fields, FormShow resets them and applies the user's
 * cost right, and ProcessarRelat copies them into a parameter struct, from which an est_Sql
 * function writes the query opened in tQry. Changed items then go through RelatorioItensAlterados,
 * which lays out a banded report; the price list sets captions and formats on tQry's fields and
 * hands it to SQL_Totaliza. Several choices travel as combo indexes, so the order of those items
 * matters to the queries.
 */
#include "stock/relatorios/UnitEstRelatPrecos.h"

#include "stock/posting/RelatoriosPreco.h"
#include "stock/posting/ArquivoSolicitacao.h"
#include "stock/dialogos/ControlesConsultaEstoque.h"
#include "stock/precificacao/ControlesPrecificacao.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/datareports/FormRelat.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/forms/Construcao.h"
#include "frame/lookup/Browser.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// the code and the name the filter's look-up found, or the typed text
QString textoFiltro(const QLineEdit *codigo, const QLabel *nome, const QLineEdit *descricao)
{
    // Visibility, not content, tells which input is in use, since boxFiltroChange shows at most
    // one of the two. Qt counts a child of a hidden window as not visible, so call this while the
    // dialog is on screen; otherwise the filter is lost from the title.
    if (descricao && descricao->isVisible())
        return descricao->text().trimmed();
    if (codigo && codigo->isVisible())
        return nome->text().trimmed();
    return QString();
}

}  // namespace

// ---- changed items ----------------------------------------------------------------

TFormEstRelatItensAlterados::TFormEstRelatItensAlterados(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormEstRelatItensAlterados"));
    setWindowTitle(QStringLiteral("Itens Alterados"));
    auto *lay = new QVBoxLayout(pnlCampos());
    auto *f = FormularioComTitulo(lay, pnlCampos(), QStringLiteral("Relação de Itens Alterados"));
    auto *per = new QHBoxLayout;
    edtDt1 = NovoControle<TEditDate>(pnlCampos(), QStringLiteral("edtDt1"));
    edtDt1->setAccessibleName(QStringLiteral("Data Inicial"));
    edtDt2 = NovoControle<TEditDate>(pnlCampos(), QStringLiteral("edtDt2"));
    edtDt2->setAccessibleName(QStringLiteral("Data Final"));
    per->addWidget(edtDt1);
    per->addWidget(new QLabel(QStringLiteral("a"), pnlCampos()));
    per->addWidget(edtDt2);
    per->addStretch();
    f->addRow(QStringLiteral("Data Inicial/Final:"), per);
    // ProcessarRelat passes this index on as the filter, and boxFiltroChange and edtCodigoExit
    // compare it with the Alterados constants, so an item can't be inserted or moved here without
    // changing those too.
    boxFiltro = NovaLista(pnlCampos(), "boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo"),
                                                     QStringLiteral("Descrição"), QStringLiteral("Usuário"), QStringLiteral("Fornecedor")});
    f->addRow(QStringLiteral("Filtro:"), boxFiltro);
    auto *cod = new QHBoxLayout;
    lblOp = NovoRotulo(pnlCampos(), "lblOp", QStringLiteral("Código:"));
    edtCodigo = NovoEditDigitos(pnlCampos(), "edtCodigo", 6);
    edtCodigo->setAccessibleName(QStringLiteral("Código"));
    edtNomeOp = NovoPainel(pnlCampos(), "edtNomeOp", 220);
    edtDescricao = NovoEdit(pnlCampos(), "edtDescricao", 40);
    edtDescricao->setAccessibleName(QStringLiteral("Descrição"));
    cod->addWidget(lblOp);
    cod->addWidget(edtCodigo);
    cod->addWidget(edtNomeOp, 1);
    cod->addWidget(edtDescricao, 1);
    f->addRow(cod);
    // Index 1, the sale price, is tested by number in boxOpClick and in ProcessarRelat.
    boxOp = NovaLista(pnlCampos(), "boxOp", {QStringLiteral("Geral"), QStringLiteral("Preço de Venda")});
    f->addRow(QStringLiteral("Opção:"), boxOp);
    boxOrdem = NovaLista(pnlCampos(), "boxOrdem", {QStringLiteral("Descrição"), QStringLiteral("Código")});
    f->addRow(QStringLiteral("Ordenar por:"), boxOrdem);
    lblTabela = NovoRotulo(pnlCampos(), "lblTabela", QStringLiteral("Preço de Venda:"));
    boxTabela = NovaLista(pnlCampos(), "boxTabela", {});
    f->addRow(lblTabela, boxTabela);
    boxCusto = NovaCaixa(pnlCampos(), "boxCusto", QStringLiteral("Incluir o Custo."));
    boxAgrupGrupo = NovaCaixa(pnlCampos(), "boxAgrupGrupo", QStringLiteral("Agrupar por Grupo/Subgrupo."));
    boxEan = NovaCaixa(pnlCampos(), "boxEan", QStringLiteral("Incluir Código de Barras."));
    boxExibePromoc = NovaCaixa(pnlCampos(), "boxExibePromoc",
                               QStringLiteral("Caso o item esteja em promoção, exibir o preço promocional na coluna Venda."));
    boxItemSaldo = NovaCaixa(pnlCampos(), "boxItemSaldo", QStringLiteral("Apenas ítens com saldo de Estoque positivo."));
    boxVndAlterado = NovaCaixa(pnlCampos(), "boxVndAlterado", QStringLiteral("Somente Ítens com Preço de Venda Alterados."));
    for (QCheckBox *c : {boxCusto, boxAgrupGrupo, boxEan, boxExibePromoc, boxItemSaldo, boxVndAlterado})
        f->addRow(c);
    // Connected once all the fields exist: filling a combo already moves its index from -1 to 0
    // and emits the signal, and boxOpClick touches boxVndAlterado, which is created last.
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroChange(); });
    connect(boxOp, &QComboBox::currentIndexChanged, this, [this] { boxOpClick(); });
    connect(boxTabela, &QComboBox::currentIndexChanged, this, [this] { boxOpClick(); });
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
}

void TFormEstRelatItensAlterados::FormShow()
{
    TFormConfRelat2::FormShow();
    const bool tabelas = tConfig::AtTabPreco();
    lblTabela->setVisible(tabelas);
    boxTabela->setVisible(tabelas);
    // The list is rebuilt at each showing, so without the clear the tables would pile up. "Geral"
    // must stay at index 0, because boxOpClick takes an index above 0 to mean a real price table.
    boxTabela->clear();
    boxTabela->addItem(QStringLiteral("Geral"));
    if (tabelas) {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT codigo, nome FROM at_planove ORDER BY codigo"), &q, 60);
        // ProcessarRelat reads the number before the dot back as the table's code, so the
        // "code.name" shape must stay.
        for (; !q.Eof(); q.Next())
            boxTabela->addItem(QStringLiteral("%1.%2").arg(q.Fields(0).AsInteger()).arg(q.Fields(1).AsString().trimmed()));
    }
    // Both defaults are ticked before the rights are tested. The other way round, a user without
    // the cost right would get a disabled box that is still ticked, and ProcessarRelat reads only
    // the tick.
    boxCusto->setChecked(true);
    boxExibePromoc->setChecked(true);
    // the cost only for those whose rights hold the entry
    if (!DireitoNegado(SessaoAtual().direitos, QStringLiteral("nOutDesabCustoProd"))) {
        boxCusto->setChecked(false);
        boxCusto->setEnabled(false);
    }
    LimparCampos();
    boxFiltro->setCurrentIndex(0);
    // Called by hand because setCurrentIndex(0) emits nothing when the index is already 0, as on a
    // first showing. The same goes for boxOpClick below.
    boxFiltroChange();
    boxOpClick();
}

// Shows the code with its name, or the description, or neither, according to the filter. All three
// are emptied on each change, so that a code typed for a group is not taken for a subgroup or a
// user with the same number.
void TFormEstRelatItensAlterados::boxFiltroChange()
{
    const int op = boxFiltro->currentIndex();
    lblOp->setText(op == AlteradosDescricao ? QStringLiteral("Descrição:") : QStringLiteral("Código:"));
    lblOp->setVisible(op != AlteradosNenhum);
    const bool codigo = op == AlteradosGrupo || op == AlteradosSubgrupo || op == AlteradosUsuario || op == AlteradosFornecedor;
    edtCodigo->setVisible(codigo);
    edtNomeOp->setVisible(codigo);
    edtDescricao->setVisible(op == AlteradosDescricao);
    edtCodigo->clear();
    edtNomeOp->clear();
    edtDescricao->clear();
}

void TFormEstRelatItensAlterados::edtCodigoExit()
{
    // With no code there is nothing to look up; the name is cleared too, or the report's title
    // would still carry the one found earlier.
    if (edtCodigo->text().trimmed().isEmpty()) {
        edtNomeOp->clear();
        return;
    }
    const int op = boxFiltro->currentIndex();
    // The same field serves four tables, and the filter picks the one to search. The last branch,
    // tPessoa, is meant for suppliers; the description and "Nenhum" filters hide the field.
    const char *modelo = op == AlteradosGrupo ? "tGrupo" : op == AlteradosSubgrupo ? "tSubgrupo" : op == AlteradosUsuario ? "tUsers" : "tPessoa";
    // Filled for suppliers only, to narrow the people to those some product names as its supplier.
    // It is declared at function level so that it is still alive during the SQL_Browser call;
    // inside the if it would be gone by then.
    std::optional<RestricaoConsulta> fornecedores;
    if (op == AlteradosFornecedor)
        fornecedores.emplace(QStringLiteral("cliente.codigo IN (SELECT fornec FROM estoque)"));
    SQL_Browser(*Dados().Modelo(QString::fromLatin1(modelo)), edtCodigo->text(), QStringList{QStringLiteral("CODIGO"), QStringLiteral("NOME")},
                {edtCodigo, edtNomeOp});
}

// The "altered sale prices only" box makes sense for a sale price report on a chosen table, so it
// needs option 1 and a table index above 0. It is unticked as well as disabled, since
// ProcessarRelat reads the tick of a disabled box too: with table 2 ticked, going back to "Geral"
// must drop the restriction.
void TFormEstRelatItensAlterados::boxOpClick()
{
    const bool pode = boxOp->currentIndex() == 1 && boxTabela->currentIndex() > 0;
    if (!pode)
        boxVndAlterado->setChecked(false);
    boxVndAlterado->setEnabled(pode);
}

namespace {

// The changed items' layout. Columns are placed from left to right as the flags ask for them, so
// the field names used here must be in the query's result whenever their flag is on.
class TFormRelatEstItensAlterados : public TFormRelat
{
public:
    TFormRelatEstItensAlterados(bool custo, bool ean, bool agrupa, bool dataPreco, bool vendaAnterior)
    {
        double x = 0;
        // Adds a caption and its field at the same x and moves x on by the width plus a gap of 1:
        // the code is 14 wide, so the next column starts at 15. The order of the calls is
        // therefore the order on paper.
        auto coluna = [&](const char *nome, const char *titulo, const char *campo, double largura, bool direita = false,
                          const char *mascara = nullptr) -> TControleRelat & {
            const QString n = QString::fromLatin1(nome);
            auto &c = Adiciona(bndCabecalho, QStringLiteral("lbl") + n, TipoControleRelat::Rotulo, QString::fromUtf8(titulo),
                               QRectF(x, 0, largura, 4));
            auto &d = Adiciona(bndDetalhe, QStringLiteral("db") + n, TipoControleRelat::Campo, QString::fromLatin1(campo),
                               QRectF(x, 0, largura, 5));
            if (direita)
                c.alinhamento = d.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
            if (mascara)
                d.mascara = QString::fromLatin1(mascara);
            x += largura + 1;
            return d;
        };
        coluna("Codigo", "Código", "CODIGO", 14);
        if (ean)
            coluna("Ean", "Cód. Barras", "EAN", 26);
        // The description takes over the room of the columns left out, each with its gap: 26 + 1
        // for the bar code, 18 + 1 for the cost. With both, it runs from 42 to 112 and the cost
        // from 113 to 131; with neither, from 15 to 131. Either way the user column starts at 132,
        // so a change to one of those widths must be repeated here.
        coluna("Nome", "Descrição", "NOME", 70 + (ean ? 0 : 27) + (custo ? 0 : 19));
        if (custo)
            coluna("Custo", "Custo", "CUSTO", 18, true, "###,###,##0.00");
        coluna("Usuario", "Usuário", "USUARIO", 30);
        coluna("Data", "Data", dataPreco ? "DTULTVND" : "ALTERADO", 20);
        if (vendaAnterior)
            coluna("UltVenda", "Venda Ant.", "ULTVENDA", 18, true, "###,###,##0.00");
        coluna("Venda", "Venda Atual", "VENDA", 18, true, "###,###,##0.00");
        // The margin is no field of the query: it is worked out for each row from VENDA and CUSTO,
        // which is why it appears only along with the cost. Being the last column, it uses x
        // without moving it on.
        if (custo) {
            auto &m = Adiciona(bndCabecalho, QStringLiteral("lblMargem"), TipoControleRelat::Rotulo, QStringLiteral("Margem %"),
                               QRectF(x, 0, 16, 4));
            m.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
            auto &d = Adiciona(bndDetalhe, QStringLiteral("dbMargem"), TipoControleRelat::Calculado, QString(), QRectF(x, 0, 16, 5));
            d.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
            d.calculo = [](const RelContexto &ctx) {
                return est_MargemItemAlterado(Currency::fromVariant(ctx.valor(QStringLiteral("VENDA"))).toDouble(),
                                              Currency::fromVariant(ctx.valor(QStringLiteral("CUSTO"))).toDouble());
            };
        }
        // GRUPO is added before SGRUPO so that the subgroup nests inside the group. ProcessarRelat
        // gives the same flag to the query, so rows and layout are asked for together.
        if (agrupa)
            for (const char *campo : {"GRUPO", "SGRUPO"}) {
                TGrupoRelat &g = AdicionaGrupo(QString::fromLatin1(campo));
                auto &c = Adiciona(g.cabecalho, QStringLiteral("db") + QString::fromLatin1(campo), TipoControleRelat::Campo,
                                   QString::fromLatin1(campo), QRectF(0, 0, 150, 5));
                c.fonte.setBold(true);
            }
        Adiciona(bndSumario, QStringLiteral("lblTotal"), TipoControleRelat::Calculado, QString(), QRectF(0, 1, 100, 5)).calculo =
            [](const RelContexto &ctx) { return QStringLiteral("%1 Registro(s).").arg(ctx.quantidade()); };
    }
};

}  // namespace

// Chooses the layout and ties it to the rows. A sale price report without a table shows DTULTVND
// and ULTVENDA; a general one, or one on table 3, shows ALTERADO and leaves the earlier price out.
// The caller owns the report returned, while `ds` stays the caller's own and must outlive it.
std::unique_ptr<TFormRelat> RelatorioItensAlterados(TDataSet &ds, bool custo, bool ean, bool agrupa, bool precoVenda, bool tabela,
                                                    const QString &tituloRel)
{
    // the price change's date and the price before it are the product's own:
    // with a price table the record's change date is shown, and no earlier price
    const bool doPreco = precoVenda && !tabela;
    auto r = std::make_unique<TFormRelatEstItensAlterados>(custo, ean, agrupa, doPreco, doPreco);
    r->SetDataSet(ds);
    r->SetTitulo(tituloRel);
    return r;
}

void TFormEstRelatItensAlterados::ProcessarRelat()
{
    VerificaEdits({edtDt1, edtDt2, edtCodigo, edtDescricao},
                  {QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Código"), QStringLiteral("Descrição")});
    ParamItensAlterados f;
    f.d1 = edtDt1->Data();
    f.d2 = edtDt2->Data();
    f.filtro = boxFiltro->currentIndex();
    f.codigo = StrToInt2(edtCodigo->text());
    f.descricao = edtDescricao->text();
    f.precoVenda = boxOp->currentIndex() == 1;
    f.porCodigo = boxOrdem->currentIndex() == 1;
    // The code comes back out of the item's text: "3.VAREJO" gives 3. When price tables are not in
    // use the combo is hidden and the table is 0, which later counts as no table.
    f.tabela = boxTabela->isVisible() ? StrToInt2(boxTabela->currentText().section(u'.', 0, 0)) : 0;
    f.agrupa = boxAgrupGrupo->isChecked();
    f.ean = boxEan->isChecked();
    f.promocao = boxExibePromoc->isChecked();
    f.saldoPositivo = boxItemSaldo->isChecked();
    f.somenteComTabela = boxVndAlterado->isChecked();
    f.filial = FiltraFilialAtual() ? SessaoAtual().codFilial : 0;
    ParametrosSql p;
    // The builder receives `p` along with the filter, and the SQL and its parameters must go to
    // SQL_Consulta as a pair.
    const QString sql = est_SqlItensAlterados(f, p);
    if (SQL_Consulta(sql, p, &tQry) == 0)
        Aviso(QStringLiteral("Registro não encontrado."));
    const QString filtro = textoFiltro(edtCodigo, edtNomeOp, edtDescricao);
    // All the texts go into a single arg() call, which fills the places in one pass. With chained
    // calls, a "%1" typed in the description would itself be replaced.
    const QString t = QStringLiteral("Itens Alterados entre %1 a %2 - Opção:  %3 | Filtro:  %4  %5 - Ordem: %6")
                          .arg(edtDt1->text(), edtDt2->text(), boxOp->currentText(), boxFiltro->currentText(), filtro,
                               boxOrdem->currentText());
    // The flags come from the same `f` that built the query, so the columns match what was
    // selected.
    auto r = RelatorioItensAlterados(tQry, boxCusto->isChecked(), f.ean, f.agrupa, f.precoVenda, f.tabela > 0, t);
    r->Visualizar();
}

// ---- price list ----------------------------------------------------------------------

TFormEstRelatTabelaPreco::TFormEstRelatTabelaPreco(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormEstRelatTabelaPreco"));
    setWindowTitle(QStringLiteral("Tabela de Preço"));
    auto *lay = new QVBoxLayout(pnlCampos());
    lay->addWidget(NovoTituloTela(pnlCampos(), QStringLiteral("Listagem da Tabela de Preço.")));
    lay->addWidget(new QLabel(QStringLiteral("Preencha os campos abaixo e clique em \"Processar\"."), pnlCampos()));
    auto *f = new QFormLayout;
    lay->addLayout(f);
    boxOp = NovaLista(pnlCampos(), "boxOp", {QStringLiteral("Nenhum"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo"),
                                             QStringLiteral("Descrição")});
    f->addRow(QStringLiteral("Filtro:"), boxOp);
    auto *cod = new QHBoxLayout;
    lblCodigo = NovoRotulo(pnlCampos(), "lblCodigo");
    edtCodigo = NovoEditDigitos(pnlCampos(), "edtCodigo", 6);
    edtCodigo->setAccessibleName(QStringLiteral("Código"));
    edtNome = NovoPainel(pnlCampos(), "pnlCodigo", 220);
    edtDescricao = NovoEdit(pnlCampos(), "edtDescricao", 40);
    edtDescricao->setAccessibleName(QStringLiteral("Descrição"));
    cod->addWidget(lblCodigo);
    cod->addWidget(edtCodigo);
    cod->addWidget(edtNome, 1);
    cod->addWidget(edtDescricao, 1);
    f->addRow(cod);
    boxSit = NovaLista(pnlCampos(), "boxSit", {QStringLiteral("Geral"), QStringLiteral("Ativo"), QStringLiteral("Inativo")});
    f->addRow(QStringLiteral("Situação:"), boxSit);
    // The first two entries have no tax letter behind them; the others keep theirs as item data,
    // so that ProcessarRelat needn't depend on the text shown.
    boxTributo = NovaLista(pnlCampos(), "boxTributo", {QStringLiteral("Geral"), QStringLiteral("Não Informado")});
    for (const char *c : {"T", "I", "N", "F"})
        boxTributo->addItem(TextoTributacaoIcms(QString::fromLatin1(c)), QString::fromLatin1(c));
    f->addRow(QStringLiteral("Tributação:"), boxTributo);
    boxEstoque = NovaLista(pnlCampos(), "boxEstoque", {QStringLiteral("Geral"), QStringLiteral("Positivo"), QStringLiteral("Negativo")});
    f->addRow(QStringLiteral("Situação do Estoque:"), boxEstoque);
    boxOrdem = NovaLista(pnlCampos(), "boxOrdem", {QStringLiteral("Código"), QStringLiteral("Cód. Barras"), QStringLiteral("Descrição")});
    f->addRow(QStringLiteral("Ordem:"), boxOrdem);
    boxCusto = NovaCaixa(pnlCampos(), "boxCusto", QStringLiteral("Incluir o valor de Custo."));
    f->addRow(boxCusto);
    // The helper holds pointers to these five fields, so it is filled after they are created and
    // before Liga() is called.
    filtro_ = {boxOp, lblCodigo, edtCodigo, edtNome, edtDescricao};
    filtro_.Liga();
}

void TFormEstRelatTabelaPreco::FormShow()
{
    TFormConfRelat2::FormShow();
    LimparCampos();
    // the cost only for those whose rights hold the entry
    if (!DireitoNegado(SessaoAtual().direitos, QStringLiteral("nOutDesabCustoProd"))) {
        boxCusto->setChecked(false);
        boxCusto->setEnabled(false);
    }
    boxOp->setCurrentIndex(0);
    boxTributo->setCurrentIndex(0);
    // Asked for explicitly, since setting an index that is already 0 emits no signal to refresh
    // the code line.
    filtro_.Mostra();
    FocusPrin();
}

void TFormEstRelatTabelaPreco::ProcessarRelat()
{
    VerificaEdits({edtCodigo}, {QStringLiteral("Código")});
    ParamTabelaPreco f;
    f.filtro = boxOp->currentIndex();
    f.codigo = StrToInt2(edtCodigo->text());
    f.descricao = edtDescricao->text();
    f.situacao = boxSit->currentIndex();
    // Three cases: index 0 gives an empty string, index 1 gives "-", and from index 2 on the
    // item's letter is sent, so the first one added, "T", is index 2.
    f.tributo = boxTributo->currentIndex() == 0 ? QString()
                : boxTributo->currentIndex() == 1 ? QStringLiteral("-")
                                                  : boxTributo->currentData().toString();
    f.estoque = boxEstoque->currentIndex();
    f.ordem = boxOrdem->currentIndex();
    f.filial = SessaoAtual().codFilial;
    ParametrosSql p;
    if (SQL_Consulta(est_SqlTabelaPreco(f, p), p, &tQry) == 0)
        Aviso(QStringLiteral("Registro não encontrado."));
    // Sets the caption of a field in tQry and, if given, its format; without one the field's
    // format is left alone. The reference returned lets the caller set the visibility too. It all
    // has to be done before SQL_Totaliza, which gets only the title and the dataset.
    const auto campo = [&](const char *nome, const QString &rotulo, const QString &formato = QString()) -> PropriedadesCampo & {
        PropriedadesCampo &c = tQry.Propriedades(QString::fromLatin1(nome));
        c.displayLabel = rotulo;
        if (!formato.isEmpty()) c.displayFormat = formato;
        return c;
    };
    campo("CODIGO", QStringLiteral("Código"));
    campo("EAN", QStringLiteral("Cód. Barras"));
    campo("NOME", QStringLiteral("Descrição"));
    campo("UN", QStringLiteral("Un."));
    campo("VENDA", QStringLiteral("Venda"), QStringLiteral("#,##0.00"));
    campo("CUSTO", QStringLiteral("Custo"), QStringLiteral("#,##0.00")).visible = boxCusto->isChecked();
    // The rate is shown only when the list is restricted to "T"; under "Geral" the column stays
    // hidden even if some rows have that tax.
    campo("ICMS", QStringLiteral("ICMS"), QStringLiteral("#,##0.00")).visible = f.tributo == u"T";
    campo("TPPRECO", QStringLiteral("Tp.Preço"));
    // The title names what was filtered: "Grupo - BEBIDAS" with the name looked up, "Descrição -
    // 'CAFE'" with the text typed, or plain "Nenhum".
    QString opcao = boxOp->currentText();
    if (f.filtro == TabelaGrupo || f.filtro == TabelaSubgrupo)
        opcao += QStringLiteral(" - ") + edtNome->text().trimmed();
    else if (f.filtro == TabelaDescricao)
        opcao += QStringLiteral(" - '%1'").arg(edtDescricao->text().trimmed());
    SQL_Totaliza(QStringLiteral("Tabela de Preço (%1) - Opção:  %2 :: Tributação: %3").arg(boxSit->currentText(), opcao, boxTributo->currentText()),
                 tQry);
}

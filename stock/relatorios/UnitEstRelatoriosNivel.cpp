/*
 * Finds products by their stock level or movement. One entry form lists items without movement up
 * to a date, keeps the user's marks in the grid and inactivates the marked ones; three report
 * forms print minimum stock, zeroed items and internal movements. The reports share
 * TFormEstRelatNivel, which builds the period and filter lines, looks codes up and checks the
 * input, while each constructor supplies the tables to search, by filter index. Their
 * ProcessarRelat opens a local query and feeds it to a print class that lays out columns, groups
 * and totals.
 */
#include "stock/relatorios/UnitEstRelatoriosNivel.h"

#include "stock/consulta/UnitEstHistorico.h"
#include "stock/dialogos/ColunasRelatEstoque.h"
#include "stock/dialogos/ControlesConsultaEstoque.h"
#include "stock/posting/RelatoriosNivelEstoque.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace {

// Makes a button whose click runs `f` through ExecutaProtegido and adds it to the layout. The
// button is also the connection's context, so the stored function goes away with it. It is
// returned for extras such as a tooltip.
QPushButton *botao(QWidget *pai, QLayout *l, const char *nome, const QString &texto, std::function<void()> f)
{
    auto *b = NovoBotao(pai, nome, texto);
    QObject::connect(b, &QPushButton::clicked, b, [f = std::move(f)] { ExecutaProtegido(f); });
    l->addWidget(b);
    return b;
}

// Grid columns, in the order of SetColunas in FormShow and of the cells added in btnOKClick; the
// three must change together. The last one holds the selection mark.
enum { cCodigo, cNome, cUn, cMovto, cData, cPosicao };

} // namespace

// ---- items without movement -------------------------------------------------------------

const QString TFormEstInativarItensSemMovimento::Selecionado = QStringLiteral("Selecionado");

TFormEstInativarItensSemMovimento::TFormEstInativarItensSemMovimento(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormEstInativarItensSemMovimento"));
    setWindowTitle(QStringLiteral("Inativação de Itens sem Movimento"));
    auto *l = new QHBoxLayout(pnlCampos());
    edtDt = NovoControle<TEditDate>(pnlCampos(), "edtDt");
    boxFiltro = NovaLista(pnlCampos(), "boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo")});
    lblCodFiltro = NovoRotulo(pnlCampos(), "lblCodFiltro", QStringLiteral("Código:"));
    edtCodFiltro = NovoEditDigitos(pnlCampos(), "edtCodFiltro", 6);
    edtNomeFiltro = NovoPainel(pnlCampos(), "edtNomeFiltro", 180);
    l->addWidget(new QLabel(QStringLiteral("Dt. Referência:"), pnlCampos()));
    l->addWidget(edtDt);
    l->addWidget(new QLabel(QStringLiteral("Filtro:"), pnlCampos()));
    for (QWidget *w : std::initializer_list<QWidget *>{boxFiltro, lblCodFiltro, edtCodFiltro, edtNomeFiltro}) l->addWidget(w);
    botao(pnlCampos(), l, "btnOK", QStringLiteral("Listar"), [this] { btnOKClick(); });
    botao(pnlCampos(), l, "btnF6", QStringLiteral("F6.Selecionar"), [this] { btnF6Click(); })->setToolTip(QStringLiteral("F6 - Selecionar"));
    botao(pnlCampos(), l, "ToolButton1", QStringLiteral("Selec. Todos"), [this] { SelecionaTodos(); });
    botao(pnlCampos(), l, "ToolButton5", QStringLiteral("Histórico do Item"), [] { AbrirForm<TFormEstHistorico>(0); });
    botao(pnlCampos(), l, "btnPrint", QStringLiteral("Imprimir"), [this] { btnPrintClick(); });
    l->addStretch();
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroClick(); });
    AoSairProtegido(edtCodFiltro, [this] { edtCodFiltroExit(); });
    lblStatus = NovoRotulo(this, "lblStatus");
    // The count goes under the grid when the grid's page has a box layout; with another kind of
    // layout the cast gives null and the label is simply not placed there.
    if (auto *pagina = qobject_cast<QBoxLayout *>(grid()->parentWidget()->layout())) pagina->addWidget(lblStatus);
    // a double click marks the row, as F6 does; it never finishes the entry
    disconnect(grid(), &QAbstractItemView::doubleClicked, this, nullptr);
    // Must come after the disconnect, which drops every link from this signal to the form and
    // would take this one along.
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
}

void TFormEstInativarItensSemMovimento::FormShow()
{
    TFormRegLancto::FormShow();
    if (QWidget *f3 = Controle(QStringLiteral("btnF3"))) f3->hide();
    grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un."), QStringLiteral("Últ. Movimento"),
                        QStringLiteral("Data"), QStringLiteral("Posição")});
    boxFiltro->setCurrentIndex(0);
    // Run by hand, because an index already at 0 emits no change and the code fields would stay
    // visible.
    boxFiltroClick();
}

// A new filter makes the last result stale, so the query is closed, which also leaves
// btnPrintClick with nothing to print until the next listing. The code is emptied because a
// group's number means nothing as a subgroup's.
void TFormEstInativarItensSemMovimento::boxFiltroClick()
{
    tQry.Close();
    lblStatus->clear();
    edtCodFiltro->clear();
    edtNomeFiltro->clear();
    const bool codigo = boxFiltro->currentIndex() > 0;
    for (QWidget *w : std::initializer_list<QWidget *>{lblCodFiltro, edtCodFiltro, edtNomeFiltro}) w->setVisible(codigo);
}

void TFormEstInativarItensSemMovimento::edtCodFiltroExit()
{
    const int k = boxFiltro->currentIndex();
    if (k > 0) ProcuraCodigo(k == 1 ? QStringLiteral("tGrupo") : QStringLiteral("tSubgrupo"), edtCodFiltro, edtNomeFiltro);
}

// Checks the input, runs the query and copies its rows to the grid. tQry stays open afterwards,
// since printing works from it and not from the grid.
void TFormEstInativarItensSemMovimento::btnOKClick()
{
    VerificaEdits({edtDt}, {QStringLiteral("Data Referência")});
    // The code is required only when a filter is chosen, and the message then names that filter,
    // "Grupo" or "Subgrupo".
    if (boxFiltro->currentIndex() > 0) VerificaEdits({edtCodFiltro}, {boxFiltro->currentText()});
    if (edtDt->Data() > QDate::currentDate()) Aviso(QStringLiteral("Data informada não pode ser maior que data atual."));
    // A scoped object: the waiting message lasts until the function is left, by whichever way.
    MsgStatusEscopo fecha(QStringLiteral("Aguarde, pesquisando..."));
    ParametrosSql p;
    const QString sql = est_SqlItensSemMovimento(edtDt->Data(), boxFiltro->currentIndex(), StrToInt2(edtCodFiltro->text()), p);
    // Emptied before the query runs, so that a search that finds nothing doesn't leave the
    // previous products, and their marks, ready to be inactivated.
    grid()->Limpar();
    lblStatus->clear();
    if (SQL_Consulta(sql, p, &tQry) == 0) Aviso(QStringLiteral("Registro não encontrado."));
    for (tQry.First(); !tQry.Eof(); tQry.Next()) {
        const TField &data = tQry.FieldByName(QStringLiteral("DATA"));
        // The cells follow the column order. A null DATA gives a blank cell instead of a formatted
        // date, and the last cell starts empty, meaning not selected.
        grid()->Adicionar({tQry.FieldByName(QStringLiteral("CODIGO")).AsString(), tQry.FieldByName(QStringLiteral("NOME")).AsString().trimmed(),
                           tQry.FieldByName(QStringLiteral("UN")).AsString().trimmed(), tQry.FieldByName(QStringLiteral("MOVTO")).AsString().trimmed(),
                           data.IsNull() ? QString() : data.AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")), QString()});
    }
    grid()->Primeiro();
    lblStatus->setText(QStringLiteral(" Registros: %1.").arg(tQry.RecordCount()));
}

// Turns the current row's mark on or off. The mark is nothing more than the text in the last
// column, which processaF7 reads back.
void TFormEstInativarItensSemMovimento::btnF6Click()
{
    if (grid()->Vazia()) return;
    const int l = grid()->Row();
    grid()->SetCells(cPosicao, l, grid()->Cells(cPosicao, l).trimmed() == Selecionado ? QString() : Selecionado);
}

void TFormEstInativarItensSemMovimento::SelecionaTodos()
{
    if (grid()->Vazia()) return;
    // Row 0 is the header, so the products start at 1: with three of them RowCount is 4 and rows 1
    // to 3 are marked. Unlike F6, this only sets marks, so a second click changes nothing.
    for (int l = 1; l < grid()->RowCount(); ++l) grid()->SetCells(cPosicao, l, Selecionado);
}

// Prints the whole listing, marked or not, with the reference date and the filter in the title. It
// does nothing before a listing or after the filter has changed, when tQry is closed.
void TFormEstInativarItensSemMovimento::btnPrintClick()
{
    if (!tQry.Active() || tQry.IsEmpty()) return;
    QString t = QStringLiteral("Relação de Itens para Inativação - Data de Referência: ") + edtDt->Texto() + QStringLiteral("\nFiltro:  ") +
                boxFiltro->currentText();
    if (boxFiltro->currentIndex() > 0) t += QStringLiteral(" - ") + edtCodFiltro->text().trimmed() + u'.' + edtNomeFiltro->text().trimmed();
    SQL_Totaliza(t, tQry);
}

// Gathers the codes of the marked rows from the grid and passes them on in one call. The
// comparison uses the same constant that wrote the mark. With no row marked, the list handed over
// is empty.
void TFormEstInativarItensSemMovimento::processaF7()
{
    QList<int> codigos;
    for (int l = 1; l < grid()->RowCount(); ++l)
        if (grid()->Cells(cPosicao, l).trimmed() == Selecionado) codigos << StrToInt2(grid()->Cells(cCodigo, l));
    est_InativaItens(codigos);
}

// ---- the three reports' print forms -------------------------------------------------------

namespace {

// Masks for the numeric columns: three decimals for quantities, two for values.
constexpr const char *kQuant = "###,###,##0.000";
constexpr const char *kValor = "###,###,##0.00";

// A group on `campo` whose header shows the field's value in bold.
TGrupoRelat &grupoComCabecalho(TFormRelat &r, const QString &campo)
{
    // Groups nest in the order they are added, so callers add the outer one first. The reference
    // returned lets them give the group a footer.
    TGrupoRelat &g = r.AdicionaGrupo(campo);
    r.Adiciona(g.cabecalho, QStringLiteral("db") + campo, TipoControleRelat::Campo, campo, QRectF(0, 0.5, 150, 4.5)).fonte =
        RelFontePadrao(8, true);
    return g;
}

// Products under their group and subgroup (minimum stock, zeroed items).
class TFormRelatEstPorGrupo : public TFormRelat
{
public:
    // Columns come with their own positions, so the caller is responsible for keeping them from
    // overlapping. The rows must carry GRUPO and SUBGRUPO besides the columns' fields.
    TFormRelatEstPorGrupo(TDataSet &ds, std::initializer_list<ColunaRelatEstoque> colunas)
    {
        ColunasRelatEstoque(*this, colunas);
        grupoComCabecalho(*this, QStringLiteral("GRUPO"));
        grupoComCabecalho(*this, QStringLiteral("SUBGRUPO"));
        SetDataSet(ds);
    }
};

// Internal movements: per group and subgroup (or per person) with the
// count, quantity and value of each, and the totals of the whole list.
class TFormRelatEstMovInterna : public TFormRelat
{
public:
    // Lays out the columns, then the groups with their footers, then the totals. It walks the
    // whole of `ds` on the way, so the dataset must be open and able to go back to its first row.
    TFormRelatEstMovInterna(TDataSet &ds, bool porPessoa, bool custo, bool venda)
    {
        double x = 0;
        std::vector<ColunaRelatEstoque> colunas;
        // Notes the column at the current x and moves on by its width plus 1. The list is kept
        // because the footers and totals look their positions up in it.
        const auto coluna = [&](const char *nome, const char *titulo, const char *campo, double largura, const char *mascara) {
            colunas.push_back({nome, titulo, campo, x, largura, mascara});
            x += largura + 1;
        };
        coluna("Codigo", "Código", "CODIGO", 12, nullptr);
        // Each price column takes 16 + 1 from the description: 78 with none, 61 with one, 44 with
        // both. The Total column thus starts at 169 in all cases: with both prices, the quantity
        // starts at 58 and the cost at 135; with none, the quantity starts at 92.
        coluna("Nome", "Descrição", "NOME", custo && venda ? 44 : custo || venda ? 61 : 78, nullptr);
        coluna("Quant", "Quantidade", "QUANT", 19, kQuant);
        coluna("FatorC", "F. Compra", "FATORC", 18, "0");
        coluna("QuantFator", "Quant. Fator", "QUANTFATOR", 20, kValor);
        coluna("Unitario", "Unitário", "UNITARIO", 16, kValor);
        if (custo) coluna("Custo", "Custo", "CUSTO", 16, kValor);
        if (venda) coluna("Venda", "Venda", "VENDA", 16, kValor);
        coluna("Total", "Total", "TOTAL", 18, kValor);
        // Passed one at a time, as the function takes a braced list and this one is only known at
        // run time.
        for (const ColunaRelatEstoque &c : colunas) ColunasRelatEstoque(*this, {c});
        // Position and width of a column by its name. A name not in the list gives 0 and 0, which
        // would put the text at the left edge with no width, so the names must match those given
        // above.
        const auto em = [&](const char *nome) {
            for (const ColunaRelatEstoque &c : colunas)
                if (qstrcmp(c.nome, nome) == 0) return std::pair(c.x, c.largura);
            return std::pair(0.0, 0.0);
        };

        // a footer: its text with the quantity, and the value under its column
        const auto rodape = [&](TGrupoRelat &g, const QString &sufixo, std::function<QString(const RelContexto &)> texto, bool valor) {
            // The text may use all the room up to the Total column, 168 wide, as the quantity is
            // part of the same text and not aligned under its own column.
            TControleRelat &t = Adiciona(g.rodape, QStringLiteral("txtTotal") + sufixo, TipoControleRelat::Calculado, QString(),
                                         QRectF(0, 0.5, em("Total").first - 1, 4));
            // Worked out when the footer is printed, from the rows of its group. If the context
            // has no source, or the source no QUANT column, the quantity shown is 0 instead of a
            // sum on a bad index.
            t.calculo = [texto = std::move(texto)](const RelContexto &ctx) {
                const int quant = ctx.fonte ? ctx.fonte->indiceColuna(QStringLiteral("QUANT")) : -1;
                return texto(ctx) + QStringLiteral("  ") + FormataNumeroMascara(QString::fromLatin1(kQuant), quant < 0 ? 0 : ctx.soma(quant));
            };
            t.fonte = RelFontePadrao(8, true);
            // The person's footer passes false and shows just the count and the quantity; groups
            // and subgroups also get the sum of TOTAL, placed under its column.
            if (valor)
                SomaRelatEstoque(*this, g.rodape, QStringLiteral("Total") + sufixo, QStringLiteral("TOTAL"), em("Total").first,
                                 em("Total").second, QString::fromLatin1(kValor));
        };
        if (porPessoa) {
            rodape(grupoComCabecalho(*this, QStringLiteral("PESSOA")), QStringLiteral("Pessoa"),
                   [](const RelContexto &ctx) { return QStringLiteral("Total em %1 Registro(s):").arg(ctx.quantidade()); }, false);
        } else {
            // The group is added before the subgroup so that it encloses it; the footers are then
            // filled in from the inside out.
            TGrupoRelat &grupo = grupoComCabecalho(*this, QStringLiteral("GRUPO"));
            TGrupoRelat &subgrupo = grupoComCabecalho(*this, QStringLiteral("SUBGRUPO"));
            rodape(subgrupo, QStringLiteral("Subgrupo"), [](const RelContexto &ctx) {
                return QStringLiteral("Total em %1 registro(s) do subgrupo %2:").arg(ctx.quantidade()).arg(ctx.valor(QStringLiteral("SUBGRUPO")).toString().trimmed());
            }, true);
            rodape(grupo, QStringLiteral("Grupo"), [](const RelContexto &ctx) {
                return QStringLiteral("Total em %1 registro(s) do grupo %2:").arg(ctx.quantidade()).arg(ctx.valor(QStringLiteral("GRUPO")).toString().trimmed());
            }, true);
        }

        // the list's totals, added up before the report is laid out
        Currency quant, fatores, quantFator, unitarios, total, custos, vendas;
        // CUSTO and VENDA are read only when their flags are on, the same flags the query was
        // built with. FATORC is an integer field and is turned into Currency to be added like the
        // rest.
        for (ds.First(); !ds.Eof(); ds.Next()) {
            quant += ds.FieldByName(QStringLiteral("QUANT")).AsCurrency();
            fatores += Currency(ds.FieldByName(QStringLiteral("FATORC")).AsInteger());
            quantFator += ds.FieldByName(QStringLiteral("QUANTFATOR")).AsCurrency();
            unitarios += ds.FieldByName(QStringLiteral("UNITARIO")).AsCurrency();
            total += ds.FieldByName(QStringLiteral("TOTAL")).AsCurrency();
            if (custo) custos += ds.FieldByName(QStringLiteral("CUSTO")).AsCurrency();
            if (venda) vendas += ds.FieldByName(QStringLiteral("VENDA")).AsCurrency();
        }
        // The loop leaves the dataset past its last row; going back to the first keeps the report
        // from being handed a dataset at its end.
        ds.First();
        Adiciona(bndSumario, QStringLiteral("lblTotais"), TipoControleRelat::Rotulo, QStringLiteral("Totais:"), QRectF(0, 0.5, 30, 4)).fonte =
            RelFontePadrao(8, true);
        // Writes an amount already added up as fixed text under its column, aligned to the right
        // like a number. The quantity starts at 58 or further, so it clears the "Totais:" label,
        // which ends at 30.
        const auto soma = [&](const char *coluna, const QString &texto) {
            TControleRelat &t = Adiciona(bndSumario, QStringLiteral("lblTot") + QLatin1String(coluna), TipoControleRelat::Rotulo, texto,
                                         QRectF(em(coluna).first, 0.5, em(coluna).second, 4));
            t.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
            t.fonte = RelFontePadrao(8, true);
        };
        soma("Quant", CurrToStr2(quant));
        // A sum of whole factors, so it is shown without decimals.
        soma("FatorC", QString::number(fatores.toInt()));
        soma("QuantFator", CurrToStr2(quantFator));
        soma("Unitario", CurrToStr2(unitarios));
        if (custo) soma("Custo", CurrToStr2(custos));
        if (venda) soma("Venda", CurrToStr2(vendas));
        soma("Total", CurrToStr2(total));
        SetDataSet(ds);
    }
};

} // namespace

// ---- the three reports --------------------------------------------------------------------

TFormEstRelatNivel::TFormEstRelatNivel(QWidget *parent) : TFormConfRelat2(parent) { new QFormLayout(pnlCampos()); }

// The cast relies on the base constructor having given pnlCampos() a QFormLayout. Forms with a
// period call this to get their two date fields; verificaPeriodoECodigo tests edtDt1 to know
// whether they exist.
void TFormEstRelatNivel::adicionaPeriodo()
{
    LinhaDePeriodo(static_cast<QFormLayout *>(pnlCampos()->layout()), pnlCampos(), edtDt1, edtDt2);
}

// Adds the filter combo with its code and name. rotuloDoFiltro has to be set beforehand, because
// boxOpClick runs at the end to set the first label and hide the code line; set later, it would
// have no effect until the filter changed.
void TFormEstRelatNivel::adicionaOpcao(const QStringList &opcoes, const QString &rotulo)
{
    auto *f = static_cast<QFormLayout *>(pnlCampos()->layout());
    NovaOpcaoComCodigo(f, pnlCampos(), rotulo, opcoes, boxOp, lblCodigo, edtCodigo, edtNome, [this] { boxOpClick(); },
                       [this] { edtCodigoExit(); });
    boxOpClick();
}

void TFormEstRelatNivel::boxOpClick()
{
    // With this flag the label follows the choice, for instance "Grupo:"; without it the label
    // keeps its first text. Index 0 is "Nenhum" in each of these forms and hides the code line.
    if (rotuloDoFiltro) lblCodigo->setText(boxOp->currentText() + u':');
    TLinhaCodigoNome{lblCodigo, edtCodigo, edtNome}.Mostra(boxOp->currentIndex() > 0);
}

void TFormEstRelatNivel::edtCodigoExit()
{
    const int k = boxOp->currentIndex();
    // `modelos` runs parallel to the combo, with an unused null at 0. `restricoes` may be shorter
    // or empty: value() then gives a null pointer, which becomes an empty string, that is, no
    // restriction.
    if (k > 0 && k < modelos.size()) ProcuraCodigo(QString::fromLatin1(modelos[k]), edtCodigo, edtNome, QString::fromLatin1(restricoes.value(k)));
}

// Checks only what the form has: the period if its fields were created, and the code if a filter
// other than "Nenhum" is chosen. The derived forms call it before they build their query.
void TFormEstRelatNivel::verificaPeriodoECodigo()
{
    if (edtDt1) {
        VerificaPeriodo(edtDt1, edtDt2);
    }
    if (boxOp && boxOp->currentIndex() > 0) VerificaEdits({edtCodigo}, {boxOp->currentText()});
}

TFormEstRelatEstoqueMinimo::TFormEstRelatEstoqueMinimo(QWidget *parent) : TFormEstRelatNivel(parent)
{
    setObjectName(QStringLiteral("FormEstRelatEstoqueMinimo"));
    setWindowTitle(QStringLiteral("Relação do Estoque Mínimo"));
    static_cast<QFormLayout *>(pnlCampos()->layout())->addRow(new QLabel(QStringLiteral("Itens com Estoque Mínimo Atingido"), pnlCampos()));
    // Indexed like the options below: 3, the supplier, searches tPessoa under the fourth
    // restriction, which leaves only people that some product names as supplier. A new option
    // needs its place in the lists as well.
    modelos = {nullptr, "tGrupo", "tSubgrupo", "tPessoa"};
    restricoes = {nullptr, nullptr, nullptr, " WHERE (cliente.codigo IN (SELECT fornec FROM estoque)) "};
    adicionaOpcao({QStringLiteral("Nenhum"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo"), QStringLiteral("Fornec. / Fabric.")});
}

void TFormEstRelatEstoqueMinimo::ProcessarRelat()
{
    verificaPeriodoECodigo();
    ParametrosSql p;
    // Declared before the report, so it is destroyed after it: the report refers to these rows and
    // must not outlive them. Both end with this function.
    TQuery q;
    SQL_Consulta(est_SqlEstoqueMinimo(boxOp->currentIndex(), StrToInt2(edtCodigo->text()), p), p, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    // Each x is the previous one plus its width plus 1: 0 + 14 + 1 = 15, then 15 + 64 + 1 = 80.
    // Widening a column means moving all those to its right.
    TFormRelatEstPorGrupo r(q, {{"Codigo", "Código", "CODIGO", 0, 14},
                                {"Nome", "Descrição", "NOME", 15, 64},
                                {"Un", "Un.", "UN", 80, 8},
                                {"QuantM", "Quant. Mínima", "QUANTM", 89, 24, kQuant},
                                {"QuantTot", "Quant. Total", "QUANTTOT", 114, 24, kQuant},
                                {"QuantL", "Qnt. Loja", "QUANTL", 139, 24, kQuant},
                                {"QuantD", "Qnt. Depósito", "QUANTD", 164, 24, kQuant}});
    r.SetTitulo(QStringLiteral("Relação do Estoque Mínimo - Opção:  ") + boxOp->currentText() + u' ' + edtCodigo->text().trimmed() +
                QStringLiteral("  ") + edtNome->text().trimmed());
    r.Visualizar();
}

TFormEstRelatEstoqueZeradoNoDia::TFormEstRelatEstoqueZeradoNoDia(QWidget *parent) : TFormEstRelatNivel(parent)
{
    setObjectName(QStringLiteral("FormEstRelatEstoqueZeradoNoDia"));
    setWindowTitle(QStringLiteral("Itens Zerados por Período"));
    static_cast<QFormLayout *>(pnlCampos()->layout())->addRow(new QLabel(QStringLiteral("Itens Zerados por Período"), pnlCampos()));
    adicionaPeriodo();
    modelos = {nullptr, "tGrupo", "tSubgrupo"};
    adicionaOpcao({QStringLiteral("Nenhum"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo")});
    // Renamed after adicionaOpcao, which is what creates the combo; before that call there is
    // nothing to rename.
    boxOp->setObjectName(QStringLiteral("boxOP"));
}

void TFormEstRelatEstoqueZeradoNoDia::ProcessarRelat()
{
    verificaPeriodoECodigo();
    ParametrosSql p;
    TQuery q;
    SQL_Consulta(est_SqlItensZerados(edtDt1->Data(), edtDt2->Data(), boxOp->currentIndex(), StrToInt2(edtCodigo->text()), p), p, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    TFormRelatEstPorGrupo r(q, {{"Codigo", "Código", "CODIGO", 0, 14},
                                {"Nome", "Descrição", "NOME", 15, 120},
                                {"QuantL", "Qnt. Loja", "QUANTL", 136, 26, kQuant},
                                {"QuantD", "Qnt. Depósito", "QUANTD", 164, 26, kQuant}});
    // The option, code and name are always written out; with "Nenhum" the last two are normally
    // blank.
    r.SetTitulo(QStringLiteral("Itens Zerados entre ") + edtDt1->Texto() + QStringLiteral(" a ") + edtDt2->Texto() + QStringLiteral(" | Opção:  ") +
                boxOp->currentText() + QStringLiteral("  ") + edtCodigo->text().trimmed() + u' ' + edtNome->text().trimmed());
    r.Visualizar();
}

TFormEstRelatMovintInterna::TFormEstRelatMovintInterna(QWidget *parent) : TFormEstRelatNivel(parent)
{
    setObjectName(QStringLiteral("FormEstRelatMovintInterna"));
    setWindowTitle(QStringLiteral("Listagem de Movimentação Interna"));
    auto *f = static_cast<QFormLayout *>(pnlCampos()->layout());
    f->addRow(NovoRotulo(pnlCampos(), "lblTitulo", QStringLiteral("Listagem de Movimentação Interna")));
    adicionaPeriodo();
    auto *l = new QHBoxLayout;
    edtCodMovint = NovoEditDigitos(pnlCampos(), "edtCodMovint", 6);
    edtNomeMovint = NovoPainel(pnlCampos(), "edtNomeMovint", 200);
    // A hidden label used as storage: the look-up writes the movement's MODO here, and
    // edtCodMovintExit reads it to decide on the altered cost box.
    lblModo = NovoRotulo(pnlCampos(), "lblModo");
    lblModo->hide();
    l->addWidget(edtCodMovint);
    l->addWidget(edtNomeMovint, 1);
    l->addWidget(lblModo);
    f->addRow(NovoRotulo(pnlCampos(), "lblMovimento", QStringLiteral("Movimento:")), l);
    QStringList filtros{QStringLiteral("Nenhum"), QStringLiteral("Pessoa"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo")};
    // The seller is optional and so comes last: leaving it out doesn't shift the other indexes,
    // and its model can stay at position 4 of `modelos`, which is then never reached.
    if (tConfig::UsaVendedor()) filtros << QStringLiteral("Vendedor");
    modelos = {nullptr, "tPessoa", "tGrupo", "tSubgrupo", "tFunario"};
    rotuloDoFiltro = true;
    adicionaOpcao(filtros, QStringLiteral("Filtro:"));
    boxOp->setObjectName(QStringLiteral("boxFiltro"));
    lblCodigo->setObjectName(QStringLiteral("lblFiltro"));
    edtCodigo->setObjectName(QStringLiteral("edtFiltro"));
    boxAgrup = NovaLista(pnlCampos(), "boxAgrup", {QStringLiteral("Grupo/Subgrupo"), QStringLiteral("Pessoa")});
    f->addRow(QStringLiteral("Agrupamento:"), boxAgrup);
    auto *precos = new QHBoxLayout;
    boxPrecoCusto = NovaCaixa(pnlCampos(), "boxPrecoCusto", QStringLiteral("Custo"));
    boxPrecoVenda = NovaCaixa(pnlCampos(), "boxPrecoVenda", QStringLiteral("Venda"));
    boxCustoAlterado = NovaCaixa(pnlCampos(), "boxCustoAlterado", QStringLiteral("Custo Alterado"));
    precos->addWidget(boxPrecoCusto);
    precos->addWidget(boxPrecoVenda);
    precos->addWidget(boxCustoAlterado);
    f->addRow(QStringLiteral("Incluir preço :"), precos);
    // Starts disabled, as no movement has been chosen; edtCodMovintExit enables it.
    boxCustoAlterado->setEnabled(false);
    AoSairProtegido(edtCodMovint, [this] { edtCodMovintExit(); });
}

void TFormEstRelatMovintInterna::FormShow()
{
    TFormEstRelatNivel::FormShow();
    boxOp->setCurrentIndex(0);
    // costs only for users whose rights hold the cost action
    if (!SessaoAtual().direitos.toUpper().contains(QStringLiteral("NOUTDESABCUSTOPROD"))) {
        // Unticked as well as disabled, because ProcessarRelat looks at the tick alone and would
        // otherwise still print the cost.
        boxPrecoCusto->setChecked(false);
        boxPrecoCusto->setEnabled(false);
    }
    if (tConfig::AtacadoComAFV()) {
        // Both labels are found by the object names given in the constructor. If one is renamed
        // there, the search gives null and the caption silently stays as it was.
        if (auto *m = findChild<QLabel *>(QStringLiteral("lblMovimento"))) m->setText(QStringLiteral("Operação:"));
        if (auto *t = findChild<QLabel *>(QStringLiteral("lblTitulo"))) t->setText(QStringLiteral("Listagem da Movimentação"));
    }
}

// Looks the movement up and takes its mode along. The altered cost tick is dropped each time the
// field is left, even with the same code, and the box is available only for the mode "Aquisitivo",
// so a tick made for one movement never carries over to another.
void TFormEstRelatMovintInterna::edtCodMovintExit()
{
    ProcuraCodigo(QStringLiteral("tMovint"), edtCodMovint, edtNomeMovint, QString(), {}, {QStringLiteral("MODO")}, {lblModo});
    boxCustoAlterado->setChecked(false);
    boxCustoAlterado->setEnabled(lblModo->text().trimmed() == QLatin1String("Aquisitivo"));
}

void TFormEstRelatMovintInterna::ProcessarRelat()
{
    verificaPeriodoECodigo();
    // Always required, unlike the filter's code: this listing is about a single movement.
    VerificaEdits({edtCodMovint}, {QStringLiteral("Código de Movimento")});
    FiltroMovInterna f;
    f.d1 = edtDt1->Data();
    f.d2 = edtDt2->Data();
    f.movimento = StrToInt2(edtCodMovint->text());
    f.filtro = boxOp->currentIndex();
    f.codigo = StrToInt2(edtCodigo->text());
    // This flag, the cost and the sale price go both to the query and to the report, which must
    // agree on the fields present. The altered cost only affects the query.
    f.porPessoa = boxAgrup->currentIndex() == 1;
    f.custo = boxPrecoCusto->isChecked();
    f.venda = boxPrecoVenda->isChecked();
    f.custoAlterado = boxCustoAlterado->isChecked();
    ParametrosSql p;
    TQuery q;
    SQL_Consulta(est_SqlListagemMovInterna(f, p), p, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    TFormRelatEstMovInterna r(q, f.porPessoa, f.custo, f.venda);
    r.SetTitulo(QStringLiteral("Movimentação Interna - ") + edtCodMovint->text().trimmed() + u'.' + edtNomeMovint->text().trimmed() +
                QStringLiteral(" entre ") + edtDt1->Texto() + QStringLiteral(" a ") + edtDt2->Texto());
    r.Visualizar();
}

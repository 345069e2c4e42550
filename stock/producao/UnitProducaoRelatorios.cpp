/*
 * Builds the parameter screens of the production reports and turns their answers into a listing or
 * a banded report. Each ProcessarRelat checks the edits, obtains tQry from a stock/posting
 * function or from SQL built there, sets up its presentation and hands it over for display. The
 * two period screens inherit dates, option box and code from TFormProducaoPeriodo. They pass their
 * choices on as combo indexes, so the order of the items in each list is part of the contract with
 * the SQL builders.
 */
#include "stock/producao/UnitProducaoRelatorios.h"

#include "stock/dialogos/ColunasRelatEstoque.h"
#include "stock/dialogos/ControlesConsultaEstoque.h"
#include "stock/posting/RelatoriosProducao.h"

#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/ExpressaoRelat.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/forms/Construcao.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Makes an edit that only displays a looked-up value. Read-only blocks typing but not setText from
// code, and NoFocus keeps Tab and the mouse from stopping in it, so leaving the code field leads
// straight to the next real input.
QLineEdit *painel(QWidget *pai, const char *nome)
{
    QLineEdit *e = NovoEdit(pai, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

// ---- composition and cost ------------------------------------------------------------------

TFormProducaoListComposicaoCusto::TFormProducaoListComposicaoCusto(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormProducaoListComposicaoCusto"));
    setWindowTitle(QStringLiteral("Administração do Estoque"));
    auto *f = new QFormLayout(pnlCampos());
    f->addRow(new QLabel(QStringLiteral("Módulo Industrial"), pnlCampos()));
    f->addRow(new QLabel(QStringLiteral("Listagem de Composição/Custo por Item"), pnlCampos()));
    f->addRow(new QLabel(QStringLiteral(" Parâmetros Gerais "), pnlCampos()));
    auto *cod = new QHBoxLayout;
    edtCodigo = NovoEditDigitos(pnlCampos(), "edtCodigo", 6);
    edtNomeProd = painel(pnlCampos(), "edtNomeProd");
    edtNomeProd->setMinimumWidth(220);
    edtNomeProd->setAccessibleName(QStringLiteral("Descrição"));
    cod->addWidget(edtCodigo);
    cod->addWidget(edtNomeProd, 1);
    f->addRow(QStringLiteral("Código:"), cod);
    edtUnProd = painel(pnlCampos(), "edtUnProd");
    f->addRow(QStringLiteral("Un.:"), edtUnProd);
    edtQuant = NovoControle<TEditNum>(pnlCampos(), "edtQuant");
    edtQuant->SetDecimais(3);
    f->addRow(QStringLiteral("Quantidade:"), edtQuant);
    boxSemCusto = NovaCaixa(pnlCampos(), "boxSemCusto", QStringLiteral("Emitir sem os valores de Custo."));
    f->addRow(boxSemCusto);
    // edtCodigoExit writes to edtNomeProd and edtUnProd, so this hook comes after both have been
    // created.
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
}

void TFormProducaoListComposicaoCusto::FormShow()
{
    TFormConfRelat2::FormShow();
    LimparCampos();
}

// Looks up the product name and unit for the typed code, accepting only items that have a row in
// prodcad, that is, those with a composition. The last two lists run in parallel: the UN field
// goes into edtUnProd. The unit is cleared first so that the previous product's unit does not stay
// beside a code that finds nothing.
void TFormProducaoListComposicaoCusto::edtCodigoExit()
{
    edtUnProd->clear();
    ProcuraCodigo(QStringLiteral("tEstoque"), edtCodigo, edtNomeProd, QStringLiteral(" WHERE estoque.codigo IN ( SELECT codigo FROM prodcad ) "),
                  {}, {QStringLiteral("UN")}, {edtUnProd});
}

// Lists the composition for the product and base quantity typed. The result comes in two parts:
// the rows are in tQry, while the yield and the cost sums come back in c and appear only in the
// title.
void TFormProducaoListComposicaoCusto::ProcessarRelat()
{
    VerificaEdits({edtCodigo, edtQuant}, {QStringLiteral("Código"), QStringLiteral("Quantidade")});
    const ComposicaoCusto c = est_ComposicaoCusto(StrToInt2(edtCodigo->text()), edtQuant->Valor(), tQry);
    // The order from here on matters. The model's field settings are copied first, the loop then
    // turns every column on whatever the copy left, and the labels, masks and cost visibility
    // follow so that they have the last word. If the model is not registered the copy is skipped
    // and the rest still applies.
    if (TTabela *m = Dados().Modelo(QStringLiteral("tEstoque"))) SQL_CopiaCampos(*m, tQry);
    for (int i = 0; i < tQry.FieldCount(); ++i) tQry.Fields(i).SetVisible(true);
    RotulaCampos(tQry, {{"CODIGO", "Código"}, {"NOME", "Descrição"}, {"QUANTIDADE", "Quantidade"}, {"UN", "Un."}, {"CUSTO", "Unitário"},
                        {"TOTAL", "Custo Total"}});
    FormataCampos(tQry, {"QUANTIDADE"}, QStringLiteral("###,###,##0.000"));
    FormataCampos(tQry, {"CUSTO", "TOTAL"}, QStringLiteral("###,###,##0.00"));
    const bool semCusto = boxSemCusto->isChecked();
    // The cost columns are hidden, not removed: they stay in tQry and can still be read by name.
    tQry.FieldByName(QStringLiteral("CUSTO")).SetVisible(!semCusto);
    tQry.FieldByName(QStringLiteral("TOTAL")).SetVisible(!semCusto);
    QString titulo = QStringLiteral("Listagem de Composição/Custo por Item - ") + edtNomeProd->text().trimmed() +
                     QStringLiteral("\nBase de Produção (Quantidade): ") + edtQuant->text().trimmed() + QStringLiteral(" - Rendimento: ") +
                     CurrToStr2(c.rendimento, 3);
    // The costs are left out of the title as well, otherwise a listing without cost values would
    // still show them there. The total is added up here: material 120.50 and operational 30.00
    // give 150.50.
    if (!semCusto)
        titulo += QStringLiteral("\nCusto Material: %1 - Operacional: %2 - Total: %3")
                      .arg(CurrToStr2(c.custoMaterial), CurrToStr2(c.custoOperacional), CurrToStr2(c.custoMaterial + c.custoOperacional));
    MsgStatus();
    SQL_Totaliza(titulo, tQry);
}

// ---- the period reports' parameters ------------------------------------------------------------

TFormProducaoPeriodo::TFormProducaoPeriodo(QWidget *parent) : TFormConfRelat2(parent)
{
    auto *f = new QFormLayout(pnlCampos());
    f->setObjectName(QStringLiteral("layParametros"));
    LinhaDePeriodo(f, pnlCampos(), edtDt1, edtDt2);
    // The positions 0 to 3 are what boxOpClick, edtCodigoExit and the SQL builders work with. A
    // new option has to be handled in all of them, and reordering the items changes what a report
    // filters by.
    boxOp = NovaLista(pnlCampos(), "boxOp", {QStringLiteral("Nenhum"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo"), QStringLiteral("Produto")});
    f->addRow(QStringLiteral("Opção:"), boxOp);
    auto *cod = new QHBoxLayout;
    edtCodigo = NovoEditDigitos(pnlCampos(), "edtCodigo", 6);
    edtNome = painel(pnlCampos(), "edtNome");
    edtNome->setMinimumWidth(200);
    edtCodigo->setAccessibleName(QStringLiteral("Código"));
    edtNome->setAccessibleName(QStringLiteral("Nome"));
    cod->addWidget(edtCodigo);
    cod->addWidget(edtNome, 1);
    // The label is kept as a member so that boxOpClick can hide it together with the two edits of
    // its row.
    lblCodigo = NovoRotulo(pnlCampos(), "lblCodigo", QStringLiteral("Código:"));
    f->addRow(lblCodigo, cod);
    // Connected only now because boxOpClick touches lblCodigo, edtCodigo and edtNome. Putting the
    // first item into an empty QComboBox already changes its index, so an earlier connection could
    // run the handler before those exist.
    connect(boxOp, &QComboBox::currentIndexChanged, this, [this] { boxOpClick(); });
    AoSairProtegido(edtCodigo, [this] { edtCodigoExit(); });
}

// Resets the option each time the screen is shown. QComboBox signals only a real change of index,
// so on a first show, with the index already 0, boxOpClick has to be called directly to hide the
// code row. After another option it runs twice, which does no harm since it only clears and hides.
void TFormProducaoPeriodo::FormShow()
{
    TFormConfRelat2::FormShow();
    boxOp->setCurrentIndex(0);
    boxOpClick();
    edtDt1->setFocus();
}

// Empties the code on each change of option, because the same number means a different record
// among groups, subgroups and products. The code row is visible only for options 1 to 3.
void TFormProducaoPeriodo::boxOpClick()
{
    const bool codigo = boxOp->currentIndex() > 0;
    edtCodigo->clear();
    edtNome->clear();
    lblCodigo->setVisible(codigo);
    edtCodigo->setVisible(codigo);
    edtNome->setVisible(codigo);
}

// The option selects the model searched: 1 takes tGrupo, 2 tSubgrupo and 3 tEstoque. With 0 the
// model name is empty, but the field is then hidden.
void TFormProducaoPeriodo::edtCodigoExit()
{
    const int op = boxOp->currentIndex();
    ProcuraCodigo(op == 0 ? QString() : op == 1 ? QStringLiteral("tGrupo") : op == 2 ? QStringLiteral("tSubgrupo") : QStringLiteral("tEstoque"),
                  edtCodigo, edtNome);
}

// Both period reports call this before they read dates or code. The text of the selected option
// serves as the caption of the code field, so with option 2 the code is referred to as "Subgrupo".
void TFormProducaoPeriodo::ChecaParametros()
{
    edtDt1->setFocus();
    VerificaPeriodo(edtDt1, edtDt2, {edtCodigo}, {boxOp->currentText()});
}

// ---- cost follow-up ---------------------------------------------------------------------------

TFormProducaoIndustrialAcompanhaCusto::TFormProducaoIndustrialAcompanhaCusto(QWidget *parent) : TFormProducaoPeriodo(parent)
{
    setObjectName(QStringLiteral("FormProducaoIndustrialAcompanhaCusto"));
    setWindowTitle(QStringLiteral("Produção Industrial"));
    // The base constructor has already laid out the period rows, so the heading is inserted at row
    // 0 to stand above them.
    if (auto *f = qobject_cast<QFormLayout *>(pnlCampos()->layout()))
        f->insertRow(0, new QLabel(QStringLiteral("Acompanhamento de Custos."), pnlCampos()));
}

void TFormProducaoIndustrialAcompanhaCusto::ProcessarRelat()
{
    ChecaParametros();
    ParametrosSql p;
    // The builder fills p with the values for the placeholders in the text it returns, so sql and
    // p belong together and must go into the same query call.
    const QString sql = est_SqlAcompanhaCusto(edtDt1->Data(), edtDt2->Data(), boxOp->currentIndex(), StrToInt2(edtCodigo->text()), p);
    SQL_Consulta(sql, p, &tQry, 600);
    // The report receives tQry by reference and lives on the stack, so the preview has to run
    // here, before r is destroyed and before tQry is filled again.
    TFormRelatProducaoIndustrialAcompanhaCusto r(
        QStringLiteral("Listagem da Produção :: Acompanhamento e Custos entre %1 a %2").arg(edtDt1->text(), edtDt2->text()), tQry);
    MsgStatus();
    r.Visualizar();
}

TFormRelatProducaoIndustrialAcompanhaCusto::TFormRelatProducaoIndustrialAcompanhaCusto(const QString &titulo, TDataSet &dados)
{
    SetTitulo(titulo);
    // The last two numbers are left edge and width, with a gap of 1 between columns: 5 + 100 ends
    // at 105 and "Un" starts at 106. The last column ends at 163 + 27 = 190, the same right edge
    // as the group's quantity (120 + 70) and total (110 + 80), so a wider column means moving
    // those too.
    ColunasRelatEstoque(*this, {{"Descricao", "Matérias Primas", "DESCRICAO", 5, 100},
                                {"Un", "Un.", "UN", 106, 10},
                                {"Codigo", "Código", "CODIGO", 117, 18},
                                {"QuantMat", "Quantidade", "QUANTMAT", 136, 26, "###,###,##0.000"},
                                {"CustoMat", "Custo", "CUSTOMAT", 163, 27, "###,###,##0.00"}});
    // the materials only: the produced product's own row heads its block
    bndDetalhe.BeforePrint = [](TBandaRelat &, const RelContexto &ctx) { return ctx.valor(QStringLiteral("QUANTMAT")).toDouble() > 0; };
    // Rows are blocked by the value of INFOB. The product and its quantity go into the block's
    // header band, the cost sum into its footer band.
    TGrupoRelat &g = AdicionaGrupo(QStringLiteral("INFOB"));
    TControleRelat &cab = Adiciona(g.cabecalho, QStringLiteral("txtProduto"), TipoControleRelat::Calculado, QString(), QRectF(0, 0.5, 120, 4.5));
    // Reads the row that is current when the header prints, as the quantity control does for UN.
    // Both rely on the product's own row coming first in the block; with a material first, its
    // code and unit would appear instead. Code 125 and name MESA print as "125.MESA".
    cab.calculo = [](const RelContexto &ctx) {
        return ctx.valor(QStringLiteral("CODIGO")).toString().trimmed() + QLatin1Char('.') + ctx.valor(QStringLiteral("DESCPROD")).toString().trimmed();
    };
    cab.fonte = RelFontePadrao(8, true);
    TControleRelat &qt = Adiciona(g.cabecalho, QStringLiteral("txtQuantProd"), TipoControleRelat::Calculado, QString(), QRectF(120, 0.5, 70, 4.5));
    qt.calculo = [](const RelContexto &ctx) {
        return QStringLiteral("Quant. Produzida:  ") +
               FormataNumeroMascara(QStringLiteral("###,###,###,##0.000"), ctx.valor(QStringLiteral("QUANTPROD")).toDouble()) + QStringLiteral(" | ") +
               ctx.valor(QStringLiteral("UN")).toString().trimmed();
    };
    qt.fonte = RelFontePadrao(8, true);
    qt.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    TControleRelat &tot = Adiciona(g.rodape, QStringLiteral("txtCustoTotal"), TipoControleRelat::Calculado, QString(), QRectF(110, 0.5, 80, 4.5));
    tot.calculo = [](const RelContexto &ctx) {
        // Static, so the expression is built once, at the first footer, and reused for later
        // blocks and reports. The rows to sum come in through ctx on each call, so nothing of one
        // report is kept in it.
        static const ExpressaoRelat soma(QStringLiteral("SUM(CUSTOMAT)"));
        return QStringLiteral("Custo Total:  ") + FormataNumeroMascara(QStringLiteral("###,###,##0.00"), soma.avalia(ctx, ctx.linha).toDouble());
    };
    tot.fonte = RelFontePadrao(8, true);
    tot.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    SetDataSet(dados);
}

// ---- production listing ---------------------------------------------------------------------------

TFormRelatProducaoListagem::TFormRelatProducaoListagem(QWidget *parent) : TFormProducaoPeriodo(parent)
{
    setObjectName(QStringLiteral("FormRelatProducaoListagem"));
    setWindowTitle(QStringLiteral("Listagem da Produção"));
    auto *f = qobject_cast<QFormLayout *>(pnlCampos()->layout());
    // Both boxes are passed to est_SqlListagemProducao by index, so their items must keep the
    // order the builder expects.
    boxOrdem = NovaLista(pnlCampos(), "boxOrdem", {QStringLiteral("Data/Hora"), QStringLiteral("Descrição")});
    boxEstoque = NovaLista(pnlCampos(), "boxEstoque", {QStringLiteral("Geral"), QStringLiteral("Loja"), QStringLiteral("Depósito")});
    f->addRow(QStringLiteral("Ordenar por:"), boxOrdem);
    f->addRow(QStringLiteral("Estoque:"), boxEstoque);
}

void TFormRelatProducaoListagem::ProcessarRelat()
{
    ChecaParametros();
    ParametrosSql p;
    const QString sql = est_SqlListagemProducao(edtDt1->Data(), edtDt2->Data(), boxOp->currentIndex(), StrToInt2(edtCodigo->text()),
                                                boxEstoque->currentIndex(), boxOrdem->currentIndex(), p);
    SQL_Consulta(sql, p, &tQry, 600);
    if (tQry.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    // Field settings come from the two models first, so that the labels and the quantity mask
    // below replace them for the columns they name.
    if (TTabela *m = Dados().Modelo(QStringLiteral("tEstoque"))) SQL_CopiaCampos(*m, tQry);
    if (TTabela *m = Dados().Modelo(QStringLiteral("tRazaLoja"))) SQL_CopiaCampos(*m, tQry);
    RotulaCampos(tQry, {{"CODIGO", "Código"}, {"NOME", "Descrição"}, {"DATA", "Data"}, {"QUANT", "Quantidade"}, {"OPERADOR", "Operador"},
                        {"ESTOQUE", "Estoque"}});
    FormataCampos(tQry, {"QUANT"}, QStringLiteral("###,###,##0.000"));
    QString nome = edtNome->text().trimmed();
    // Keeps the title short: "Parafuso sextavado" becomes "Parafuso sextav...", while a name of
    // exactly 15 characters stays whole. With no name, the " - " separator is dropped too.
    if (nome.size() > 15) nome = nome.left(15) + QStringLiteral("...");
    MsgStatus();
    // All values go into a single arg call, which replaces the markers in one pass, so a product
    // name containing something like "%5" is printed as it is.
    SQL_Totaliza(QStringLiteral("Listagem da Produção entre %1 a %2 | Opção: %3%4 | Estoque: %5 | Ordem: %6")
                     .arg(edtDt1->text(), edtDt2->text(), boxOp->currentText(), nome.isEmpty() ? QString() : QStringLiteral(" - ") + nome,
                          boxEstoque->currentText(), boxOrdem->currentText()),
                 tQry);
}

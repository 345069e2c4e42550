/*
 * Searches a branch's counts by period, opens one of them or the open sheet in the entry form, and
 * prints listings about the selected count. The consult form's reports start from Documento(),
 * taken from the current row: the general listing queries it directly, while the other two go
 * through a dialog that gets the document and, in its Tag, which report to make. Both have to be
 * set before the dialog runs, because its FormShow and ProcessarRelat read them. The list for a
 * hand count depends on no selected count: its own dialog gathers the filter and hands the rows to
 * a local report class that lays out the columns.
 */
#include "stock/balanco/UnitEstBalancoLanctoConsulta.h"

#include "stock/dialogos/ControlesConsultaEstoque.h"
#include "stock/posting/ConsultasEstoque.h"

#include "stock/balanco/UnitEstBalancoLanctoReg.h"
#include "stock/dialogos/ControlesConsultaEstoque.h"
#include "stock/posting/Balanco.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/dataforms/ConstrucaoConsulta.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/FormRelat.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Text for report titles: code "12" and name "Bebidas" give "12 Bebidas". With both controls blank
// a single space is left.
QString codigoNome(const QLineEdit *codigo, const QLabel *nome)
{
    return codigo->text().trimmed() + QLatin1Char(' ') + nome->text().trimmed();
}

// The name column's width as the print takes it.
int largura(const TField &f) { return f.Propriedades().displayWidth > 0 ? f.Propriedades().displayWidth : 40; }

} // namespace

// ---- consult -------------------------------------------------------------------------

TFormEstBalancoLanctoConsulta::TFormEstBalancoLanctoConsulta(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormEstBalancoLanctoConsulta"));
    setWindowTitle(QStringLiteral("Balanço"));
    auto *g = new QGridLayout(pnlTop());
    const PeriodoDePesquisa periodo = NovoPeriodoDePesquisa(pnlTop(), g, 0, [this] { btnPesquisarClick(); });
    edtDt1 = periodo.edtDt1;
    edtDt2 = periodo.edtDt2;
    g->setColumnStretch(periodo.coluna, 1);
    // A period without counts is a normal result here, since F5 and F6 both open the entry form
    // without a row.
    SetPermiteResultadoVazio(true);
    LigaIncluirVisualizar(this, [this] { btnF5Click(); }, [this] { btnF6Click(); });
    // "Relatórios...": the options menu of F11
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("popupOp"));
    // Qt does not support exceptions leaving a slot, so the menu actions run their reports inside
    // ExecutaProtegido.
    menu->addAction(QStringLiteral("Geral"), this, [this] { ExecutaProtegido([this] { RelatorioGeral(); }); })
        ->setObjectName(QStringLiteral("mGeral"));
    menu->addAction(QStringLiteral("Itens com Diferença"), this, [this] { ExecutaProtegido([this] { AbreRelatorio(1); }); })
        ->setObjectName(QStringLiteral("mDiferenca"));
    menu->addAction(QStringLiteral("Itens não Lançados"), this, [this] { ExecutaProtegido([this] { AbreRelatorio(2); }); })
        ->setObjectName(QStringLiteral("mNaoLancados"));
    // The button is looked up by name and may be absent, hence the test before its caption is
    // changed.
    if (auto *f11 = Controle<QPushButton>("btnF11")) f11->setText(QStringLiteral("Relatórios..."));
}

void TFormEstBalancoLanctoConsulta::FormShow()
{
    TFormConsultaModulos::FormShow();
    SugerePeriodo(edtDt1, edtDt2);
}

void TFormEstBalancoLanctoConsulta::btnPesquisarClick()
{
    VerificaPeriodo(edtDt1, edtDt2);
    // The parameter f carries the session's branch and is appended to the ones built from the two
    // dates.
    ConsultaSQL(est_SqlListaBalancos(), true, ParametrosDoPeriodo(edtDt1, edtDt2) << qMakePair(QStringLiteral("f"), QVariant(SessaoAtual().codFilial)));
    // The captions come after ConsultaSQL, which opens the result whose fields they label.
    RotulaCampos(tQry, {{"PROCESSO", "Documento"}, {"DATA", "Data"}});
}

QString TFormEstBalancoLanctoConsulta::Documento() const
{
    // Before the first search the query is not active, and after one it may hold no rows. Both
    // give an empty string, which the reports refuse and btnF6Click turns into 0.
    if (!tQry.Active() || tQry.IsEmpty()) return QString();
    return tQry.FieldByName(QStringLiteral("PROCESSO")).AsString().trimmed();
}

// The 0 makes the entry form load the branch's open sheet instead of a posted document.
void TFormEstBalancoLanctoConsulta::btnF5Click() { AbrirForm<TFormEstBalancoLanctoReg>(0); }

// The number is cut out of the document text: "BL-000042" without its first three characters is
// "000042", which becomes 42. The entry form builds the document again from that number, so the
// three-character prefix has to stay in step on both sides.
void TFormEstBalancoLanctoConsulta::btnF6Click()
{
    // no row: the branch's open sheet, as F5
    AbrirForm<TFormEstBalancoLanctoReg>(StrToInt2(Documento().mid(3)));
    // The list is read again after the form call, but only while EmResultado() holds.
    if (EmResultado()) refreshInterno(true);
}

void TFormEstBalancoLanctoConsulta::RelatorioGeral()
{
    const QString doc = Documento();
    // The query below takes a filled document for granted, so Aviso has to end the method here.
    if (doc.isEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    TQuery q;
    est_AbreBalancoGeral(doc, SessaoAtual().codFilial, q);
    RotulaCampos(q, {{"CODIGO", "Código"}, {"NOME", "Descrição"}, {"UN", "Un."}, {"QTANTERIOR", "Qt. Anterior"},
                     {"APURADO", "Apurado"}, {"DIFERENCA", "Diferença"}, {"USUARIO", "Usuário"}});
    FormataCampos(q, {"QTANTERIOR", "APURADO", "DIFERENCA"}, QStringLiteral("###,###,##0.000"));
    q.FieldByName(QStringLiteral("USUARIO")).SetDisplayWidth(15);
    // The last argument names the columns to total, separated by semicolons. They are the same
    // three that got the quantity mask above.
    SQL_Totaliza(QStringLiteral("Listagem Geral do Balanço - ") + doc, q, QStringLiteral("QTANTERIOR;APURADO;DIFERENCA"));
}

void TFormEstBalancoLanctoConsulta::AbreRelatorio(int tipo)
{
    const QString doc = Documento();
    if (doc.isEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    TFormEstBalancoLanctoRelat1 *f = nullptr;
    // The dialog has a Qt parent and is also held by the unique_ptr. Deleting it at the end of the
    // method detaches it from the parent, so it is destroyed once and the consult form does not
    // collect old dialogs.
    std::unique_ptr<TFormEstBalancoLanctoRelat1> form = std::make_unique<TFormEstBalancoLanctoRelat1>(this);
    f = form.get();
    f->documento = doc;
    // Tag and documento must be in place before Executa, because FormShow picks the title and the
    // visible boxes from the Tag.
    f->SetTag(tipo);
    Dialogos::Executa(*f);
}

// ---- count report --------------------------------------------------------------------

TFormEstBalancoLanctoRelat1::TFormEstBalancoLanctoRelat1(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormEstBalancoLanctoRelat1"));
    auto *f = new QFormLayout(pnlCampos());
    // ProcessarRelat works with the positions of this list: 0 no filter, 1 group, 2 subgroup, 3
    // description. A new entry in the middle would shift those tests and the value sent in opcao.
    boxOp = NovaLista(pnlCampos(), "boxOp", {QStringLiteral("Nenhum"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo"), QStringLiteral("Descrição")});
    f->addRow(QStringLiteral("Opção:"), boxOp);
    auto *cod = new QHBoxLayout;
    edtCodigo = NovoEditDigitos(pnlCampos(), "edtCodigo", 6);
    edtNome = NovoPainel(pnlCampos(), "edtNome", 200);
    edtDescricao = NovoEdit(pnlCampos(), "edtDescricao", 40);
    cod->addWidget(edtCodigo);
    cod->addWidget(edtNome, 1);
    cod->addWidget(edtDescricao, 1);
    lblCodigo = NovoRotulo(pnlCampos(), "lblCodigo", QStringLiteral("Código:"));
    f->addRow(lblCodigo, cod);
    boxZerado = NovaCaixa(pnlCampos(), "boxZerado", QStringLiteral("Desconsiderar itens com quantidade ZERADO"));
    boxCusto = NovaCaixa(pnlCampos(), "boxCusto", QStringLiteral("Exibir Custo Final"));
    boxVenda = NovaCaixa(pnlCampos(), "boxVenda", QStringLiteral("Exibir Venda"));
    f->addRow(boxZerado);
    f->addRow(boxCusto);
    f->addRow(boxVenda);
    // The filter helper keeps pointers to the controls, so it can only be filled after all five
    // have been created.
    filtro_ = {boxOp, lblCodigo, edtCodigo, edtNome, edtDescricao};
    filtro_.Liga();
}

void TFormEstBalancoLanctoRelat1::FormShow()
{
    TFormConfRelat2::FormShow();
    // A Tag other than 2 means the listing with differences. ProcessarRelat repeats this test, and
    // the two must agree or the visible boxes would not fit the report.
    const bool diferenca = Tag() != 2;
    setWindowTitle(diferenca ? QStringLiteral("Listagem com Diferença") : QStringLiteral("Itens não Lançados"));
    boxZerado->setVisible(!diferenca);
    boxCusto->setVisible(diferenca);
    boxVenda->setVisible(diferenca);
    // final costs only for users whose rights hold the cost action
    if (!SessaoAtual().direitos.toUpper().contains(QStringLiteral("NOUTDESABCUSTOPROD"))) {
        // Disabling alone is not enough: ProcessarRelat reads isChecked(), and a box left checked
        // would still show the cost column.
        boxCusto->setChecked(false);
        boxCusto->setEnabled(false);
    }
    filtro_.Mostra();
}

void TFormEstBalancoLanctoRelat1::ProcessarRelat()
{
    const int op = boxOp->currentIndex();
    // Group and subgroup need a code, description needs its text, and "Nenhum" needs nothing. The
    // option's own caption names the field in the check.
    if (op == 1 || op == 2) VerificaEdits({edtCodigo}, {boxOp->currentText()});
    if (op == 3) VerificaEdits({edtDescricao}, {boxOp->currentText()});
    FiltroRelatBalanco f;
    f.opcao = op;
    f.codigo = StrToInt2(edtCodigo->text());
    f.descricao = edtDescricao->text().trimmed();
    f.semZerados = boxZerado->isChecked();
    const bool diferenca = Tag() != 2;
    TQuery q;
    est_AbreRelatorioBalanco(documento, f, diferenca, q);
    if (q.IsEmpty()) Aviso(diferenca ? QStringLiteral("Registro não encontrado!") : QStringLiteral("Registro não encontrado."));
    // Second line of the title. For a group it reads like "Filtro: Grupo  5 Bebidas"; for a
    // description it shows the typed text instead of code and name.
    const QString filtro = QStringLiteral("Filtro: ") + boxOp->currentText() + QStringLiteral("  ") +
                           (op == 3 ? edtDescricao->text().trimmed() : codigoNome(edtCodigo, edtNome));
    const QString quant = QStringLiteral("###,###,##0.000");
    if (diferenca) {
        RotulaCampos(q, {{"CODIGO", "Código"}, {"NOME", "Descrição"}, {"UN", "Un."}, {"QTANTERIOR", "Qt.Anterior"},
                         {"APURADO", "Apurado"}, {"DIF", "Dif."}, {"CUSTOFINAL", "Custo Final"}, {"VENDA", "Venda"}});
        FormataCampos(q, {"QTANTERIOR", "APURADO", "DIF"}, quant);
        FormataCampos(q, {"CUSTOFINAL", "VENDA"}, QStringLiteral("###,###,##0.00"));
        q.FieldByName(QStringLiteral("VENDA")).SetVisible(boxVenda->isChecked());
        q.FieldByName(QStringLiteral("CUSTOFINAL")).SetVisible(boxCusto->isChecked());
        // Counts how many of the two optional columns are off, giving 0, 1 or 2. The name column
        // is widened accordingly to use the room they leave.
        const int ocultos = int(!boxVenda->isChecked()) + int(!boxCusto->isChecked());
        TField &nome = q.FieldByName(QStringLiteral("NOME"));
        // From the fallback width of 40, the name gets 45 with both value columns shown, 55 with
        // one and 100 with none.
        nome.SetDisplayWidth(largura(nome) + (ocultos == 0 ? 5 : ocultos == 1 ? 15 : 60));
        SQL_Totaliza(QStringLiteral("Listagem de Itens com Diferença em Estoque - Balanço ") + documento + QLatin1Char('\n') + filtro, q,
                     QStringLiteral("DIF;CUSTOFINAL;VENDA"));
    } else {
        RotulaCampos(q, {{"CODIGO", "Código"}, {"NOME", "Descrição"}, {"UN", "Un."}, {"QTL", "Qt.Loja"}, {"QTD", "Qt.Depósito"}});
        FormataCampos(q, {"QTL", "QTD"}, quant);
        TField &nome = q.FieldByName(QStringLiteral("NOME"));
        // This listing has no optional columns, so the name grows by a fixed 20, from 40 to 60
        // when the field sets no width.
        nome.SetDisplayWidth(largura(nome) + 20);
        SQL_Totaliza(QStringLiteral("Listagem de Itens não incluso em Balanço ") + documento + QLatin1Char('\n') + filtro, q,
                     QStringLiteral("QTL;QTD"));
    }
}

// ---- the list for a count ------------------------------------------------------------

TFormEstRelatParaBalanco::TFormEstRelatParaBalanco(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormEstRelatParaBalanco"));
    setWindowTitle(QStringLiteral("Listagem para Balanço"));
    auto *f = new QFormLayout(pnlCampos());
    QStringList ops{QStringLiteral("Geral"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo")};
    // Supplier and manufacturer exist only where the configuration has them, so their positions
    // vary: without the supplier, "Fabricante" sits at index 3. That is why the methods below
    // compare the text and use the index only to tell "Geral", at 0, from the rest.
    if (tConfig::Est_InfoFornecItem()) ops << QStringLiteral("Fornecedor");
    if (tConfig::Est_InfoFabricItem()) ops << QStringLiteral("Fabricante");
    NovaOpcaoComCodigo(f, pnlCampos(), QStringLiteral("Filtro:"), ops, boxOp, lblCodigo, edtCodigo, edtNome,
                       [this] { boxOpClick(); }, [this] { edtCodigoExit(); });
    boxOrdem = NovaLista(pnlCampos(), "boxOrdem", {QStringLiteral("Código"), QStringLiteral("Descrição")});
    f->addRow(QStringLiteral("Ordem:"), boxOrdem);
    // The position chosen here goes unchanged into f.situacao, so the order of the entries is part
    // of the filter's meaning.
    boxSituacao = NovaLista(pnlCampos(), "boxSituacao", {QStringLiteral("Geral"), QStringLiteral("Ativo"), QStringLiteral("Inativo")});
    f->addRow(QStringLiteral("Situação Itens:"), boxSituacao);
    boxQuant = NovaCaixa(pnlCampos(), "boxQuant", QStringLiteral("Incluir Quantidade."));
    f->addRow(boxQuant);
    auto *g = new QGroupBox(QStringLiteral("Opções lote"), pnlCampos());
    g->setObjectName(QStringLiteral("grpLotes"));
    grpLotes = g;
    auto *gl = new QVBoxLayout(g);
    rbLoteGeral = new QRadioButton(QStringLiteral("Geral"), g);
    rbLoteGeral->setObjectName(QStringLiteral("rbLoteGeral"));
    rbSemMostruario = new QRadioButton(QStringLiteral("Sem lotes de mostruário"), g);
    rbSemMostruario->setObjectName(QStringLiteral("rbSemMostruario"));
    rbSoMostruario = new QRadioButton(QStringLiteral("Somente lotes de mostruário"), g);
    rbSoMostruario->setObjectName(QStringLiteral("rbSoMostruario"));
    for (QRadioButton *r : {rbLoteGeral, rbSemMostruario, rbSoMostruario}) gl->addWidget(r);
    // The three buttons share a parent and so exclude each other; checking one at the start means
    // there is a choice from the beginning.
    rbLoteGeral->setChecked(true);
    f->addRow(g);
}

void TFormEstRelatParaBalanco::FormShow()
{
    TFormConfRelat2::FormShow();
    grpLotes->setVisible(tConfig::EST_LOTE());
    // Brings the code row in line with the current option, since it would otherwise change only
    // when the list is clicked.
    boxOpClick();
}

void TFormEstRelatParaBalanco::boxOpClick()
{
    TLinhaCodigoNome{lblCodigo, edtCodigo, edtNome}.Mostra(boxOp->currentIndex() > 0);
}

void TFormEstRelatParaBalanco::edtCodigoExit()
{
    // Supplier and manufacturer share the last branch: both are looked up in tPessoa, limited to
    // the types 'F' and 'B'. Under "Geral" nothing is looked up.
    const QString op = boxOp->currentText();
    if (op == QLatin1String("Grupo")) ProcuraCodigo(QStringLiteral("tGrupo"), edtCodigo, edtNome);
    else if (op == QLatin1String("Subgrupo")) ProcuraCodigo(QStringLiteral("tSubgrupo"), edtCodigo, edtNome);
    else if (boxOp->currentIndex() > 0)
        ProcuraCodigo(QStringLiteral("tPessoa"), edtCodigo, edtNome, QStringLiteral(" WHERE (cliente.tpcad IN ('F', 'B')) "));
}

namespace {

// The printed list: one line per row with an empty box for the count.
class TFormRelatEstParaBalanco : public TFormRelat
{
public:
    TFormRelatEstParaBalanco(bool quantidades, bool loteGrade)
    {
        // Left edge of the next column in millimetres. The lambda holds it by reference and moves
        // it on by the width plus a 1 mm gap, so the order of the calls is the order on paper.
        double x = 0;
        auto coluna = [&](const char *nome, const char *titulo, const char *campo, double largura, bool direita = false) {
            const QString n = QString::fromLatin1(nome);
            auto &c = Adiciona(bndCabecalho, QStringLiteral("lbl") + n, TipoControleRelat::Rotulo, QString::fromUtf8(titulo),
                               QRectF(x, 0, largura, 4));
            // the count is written by hand in an empty framed box
            auto &d = Adiciona(bndDetalhe, QStringLiteral("db") + n, campo ? TipoControleRelat::Campo : TipoControleRelat::Rotulo,
                               campo ? QString::fromLatin1(campo) : QString(), campo ? QRectF(x, 0, largura, 5) : QRectF(x, 0.4, largura, 4.6));
            // A column without a field gets the frame, and its box starts 0.4 mm lower than the
            // field cells.
            d.moldura = !campo;
            if (direita) {
                c.alinhamento = d.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
                d.mascara = QStringLiteral("###,###,##0.000");
            }
            x += largura + 1;
        };
        coluna("Codigo", "Código", "CODIGO", 14);
        coluna("Ean", "Cód. Barras", "EAN", 26);
        // the columns fill the sheet's 190 mm
        coluna("Nome", "Descrição", "NOME", loteGrade ? 41 : 72);
        // The name gives up exactly this column's room: 41 + 1 + 30 + 1 equals the 72 + 1 it takes
        // alone. "Un." therefore starts at 115 mm in both layouts.
        if (loteGrade) coluna("LoteGrade", "Lote/Grade", "LOTEGRADE", 30);
        coluna("Un", "Un.", "UN", 8);
        // With the quantities the count box starts at 162 mm and ends at 190. Without them it
        // starts at 124 and ends at 152.
        if (quantidades) {
            coluna("Qtl", "Qt.Loja", "QTL", 18, true);
            coluna("Qtd", "Qt.Depósito", "QTD", 18, true);
        }
        coluna("Apuracao", "Apuração", nullptr, 28);
        // The total is worked out while printing, from the number of rows the report context
        // gives.
        Adiciona(bndSumario, QStringLiteral("lblTotal"), TipoControleRelat::Calculado, QString(), QRectF(0, 1, 100, 5)).calculo =
            [](const RelContexto &ctx) { return QStringLiteral("Total de %1 Registro(s).").arg(ctx.quantidade()); };
    }
};

} // namespace

void TFormEstRelatParaBalanco::ProcessarRelat()
{
    if (boxOp->currentIndex() > 0) VerificaEdits({edtCodigo}, {boxOp->currentText()});
    const QString op = boxOp->currentText();
    FiltroParaBalanco f;
    // Turns the option's text into the number the query expects. The texts must match those added
    // in the constructor, as an unknown one falls to 0, the same as "Geral".
    f.filtro = op == QLatin1String("Grupo") ? 1 : op == QLatin1String("Subgrupo") ? 2 : op == QLatin1String("Fornecedor") ? 3
             : op == QLatin1String("Fabricante") ? 4 : 0;
    f.codigo = StrToInt2(edtCodigo->text());
    f.porNome = boxOrdem->currentIndex() == 1;
    f.situacao = boxSituacao->currentIndex();
    // Without lot control the radio buttons are hidden and their state is ignored: 0 is sent. With
    // it, 1 leaves out the showroom lots, 2 takes only them and 0 takes all.
    f.lotes = !tConfig::EST_LOTE() ? 0 : rbSemMostruario->isChecked() ? 1 : rbSoMostruario->isChecked() ? 2 : 0;
    MsgStatus(QStringLiteral("Aguarde, gerando relatório..."));
    TQuery q;
    est_AbreListagemParaBalanco(f, q);
    // The status text is cleared before the empty test, so the "Aguarde" message does not stay
    // behind when Aviso ends the method.
    MsgStatus();
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    // One column serves both lot and grade, so either setting is enough to show it.
    TFormRelatEstParaBalanco r(boxQuant->isChecked(), tConfig::EST_LOTE() || tConfig::Est_GradeCor());
    r.SetDataSet(q);
    r.SetTitulo(QStringLiteral("Listagem para Balanço  - Situação Itens: ") + boxSituacao->currentText() + QStringLiteral(" - Opção: ") +
                op + QStringLiteral("  ") + codigoNome(edtCodigo, edtNome));
    // The report reads from q, which is declared before r and therefore outlives it.
    r.Visualizar();
}

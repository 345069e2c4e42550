/*
 * Shows one year of sales month by month with a totals row, and lets the user reorder it, open a
 * group's subgroups and export it. A search keeps the year in ano_ and hands the parameters to the
 * base class's pesquisa. ConsultaNova builds the SQL from par_ and ordem_, fills tQry1 for the
 * main grid and tQry2 for the totals, and calls exibe to label the fields; reordering runs it
 * again. The field names (tot, per, subtotal) drive both the labels in exibe and the colours in
 * CoresAnual, so they must match the SQL.
 */
#include "sales/analises/UnitVndAcompanhamentoAnual.h"

#include "sales/analises/FiltroAnaliseTela.h"

#include "frame/forms/Construcao.h"
#include "frame/config/Config.h"
#include "frame/controls/DbGrid.h"
#include "frame/datareports/ExportaExcel.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// The month changes on sky blue when positive, on red when negative, both in
// bold; the subtotal in bold on the scroll-bar colour.
class CoresAnual : public QStyledItemDelegate
{
public:
    // The grid is the delegate's parent, so Qt deletes the delegate with it and grade_ does not
    // outlive its target.
    CoresAnual(TDbGrid *grade) : QStyledItemDelegate(grade), grade_(grade) {}

protected:
    void initStyleOption(QStyleOptionViewItem *op, const QModelIndex &index) const override
    {
        // The base call comes first because it fills the option from the model and would overwrite
        // a font or brush set earlier.
        QStyledItemDelegate::initStyleOption(op, index);
        // The data set is asked at every paint, since the same grid can show other fields after
        // its query is reopened. The column number is used directly as the field number.
        TDataSet *ds = grade_->DataSet();
        if (!ds || index.column() >= ds->FieldCount()) return;
        const QString campo = ds->Fields(index.column()).FieldName().toLower();
        if (campo == u"subtotal") {
            op->font.setBold(true);
            op->backgroundBrush = QApplication::palette().color(QPalette::Button);
            return;
        }
        bool mes = false;
        // toInt gives 0 for text that is no number, so "per03" passes as month 3 while names such
        // as "percent" or "per00" stay plain.
        if (!campo.startsWith(u"per") || campo.mid(3).toInt(&mes) < 1 || !mes) return;
        // The sign is taken from the displayed text, which exibe formats with one decimal: a
        // change of 0.04 shows as 0.0 and gets no colour.
        const Currency v = StrToCurr2(index.data(Qt::DisplayRole).toString());
        if (v.isZero()) return;
        op->font.setBold(true);
        op->backgroundBrush = v > Currency(0) ? QColor(0xA6, 0xCA, 0xF0) : QColor(0xFF, 0, 0);
    }

private:
    TDbGrid *grade_;
};

} // namespace

TFormVndAcompanhamentoAnual::TFormVndAcompanhamentoAnual(QWidget *parent) : TFormDesempenhoTela(parent)
{
    setObjectName(QStringLiteral("FormVndAcompanhamentoAnual"));
    setWindowTitle(QStringLiteral("Acompanhamento Anual de Vendas"));
    auto *raiz = new QVBoxLayout(this);
    auto *g = new QGridLayout(criaPainelTopo());
    g->addWidget(new QLabel(QStringLiteral("Ano: "), pnlTop), 0, 0);
    boxAno = NovoControle<QComboBox>(pnlTop, "boxAno");
    g->addWidget(boxAno, 0, 1);
    criaAgrupamento(pnlTop);
    g->addWidget(lblOp, 0, 2);
    g->addWidget(boxOp, 0, 3);
    criaRegistroItens(pnlTop);
    g->addWidget(lblRegItem, 0, 4);
    g->addWidget(boxRegItem, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Filtro:"), pnlTop), 1, 0);
    criaFiltro(pnlTop);
    g->addWidget(BoxFiltro, 1, 1);
    g->addWidget(lblFiltro, 1, 2);
    g->addWidget(criaEdtFiltro(pnlTop), 1, 3);
    EdtFiltroNome->setMinimumWidth(200);
    g->addWidget(EdtFiltroNome, 1, 4, 1, 2);
    auto *caixas = criaCaixasIgnorar(pnlTop);
    btnPesquisar = criaBotao(pnlTop, "btnPesquisar", QStringLiteral("Pesquisar"));
    caixas->addWidget(btnPesquisar);
    g->addLayout(caixas, 2, 0, 1, 6);
    raiz->addWidget(pnlTop);

    auto *resultado = new QGroupBox(QStringLiteral(" Resultado da Pesquisa "), this);
    auto *rl = new QVBoxLayout(resultado);
    gridGrupo = NovoControle<TDbGrid>(resultado, "gridGrupo");
    gridGrupo->SetDataSet(&tQry1);
    DBGrid1 = NovoControle<TDbGrid>(resultado, "DBGrid1");
    DBGrid1->SetDataSet(&tQry2);
    DBGrid1->setFixedHeight(60);
    for (TDbGrid *gr : {gridGrupo, DBGrid1}) {
        gr->setEditTriggers(QAbstractItemView::NoEditTriggers);
        gr->setItemDelegate(new CoresAnual(gr));
    }
    rl->addWidget(gridGrupo, 1);
    rl->addWidget(DBGrid1);
    auto *barra = new QHBoxLayout;
    barra->addStretch();
    btnFilial = criaBotao(resultado, "btnFilial", QStringLiteral("Filial"));
    btnExportar = criaBotao(resultado, "btnExportar", QStringLiteral("Exportar"));
    barra->addWidget(btnFilial);
    barra->addWidget(btnExportar);
    rl->addLayout(barra);
    raiz->addWidget(resultado, 1);

    preparaFiltros(this, QStringLiteral("Grupo"), false);
    for (auto *p : {&pos1_, &pos2_}) {
        p->SetCodUser(SessaoAtual().codUsuario);
    }
    pos1_.SetId(QStringLiteral("ACOMPANUAL"));
    pos1_.SetGrid(gridGrupo);
    pos2_.SetId(QStringLiteral("ACOMPANUALTOT"));
    pos2_.SetGrid(DBGrid1);
    SetAutoAjuste(true);

    AoClicarProtegido(btnPesquisar, [this] { btnPesquisarClick(); });
    AoClicarProtegido(btnFilial, [this] { btnFilialClick(); });
    AoClicarProtegido(btnExportar, [this] { btnExportarClick(); });
    // Both grids share the handlers, but a title click passes the grid's own data set, because the
    // same column number can mean a different field in each, above all once a double click has
    // loaded subgroups.
    for (TDbGrid *gr : {gridGrupo, DBGrid1}) {
        connect(gr, &TDbGrid::tituloCtrlClicado, this,
                [this, gr](int c) { ExecutaProtegido([this, gr, c] { gridGrupoTitleClick(c, true, gr->DataSet()); }); });
        connect(gr, &QAbstractItemView::doubleClicked, this, [this] { ExecutaProtegido([this] { gridGrupoDblClick(); }); });
    }
    novo();
}

// the grids go before the queries they show
TFormVndAcompanhamentoAnual::~TFormVndAcompanhamentoAnual()
{
    // Qt would delete the child grids only in the QWidget destructor, which runs after the members
    // of the derived classes are gone. Deleting them here also takes them off the parent's child
    // list, so they are not deleted twice.
    delete gridGrupo;
    delete DBGrid1;
}

QWidget *TFormVndAcompanhamentoAnual::primeiroCampo() const { return boxAno; }

void TFormVndAcompanhamentoAnual::novo()
{
    const int ano = QDate::currentDate().year();
    boxAno->clear();
    // In 2025 this offers 2025 down to 2021.
    for (int i = 0; i < 5; ++i) boxAno->addItem(QString::number(ano - i));
    boxAno->setCurrentIndex(0);
    tQry1.Close();
    tQry2.Close();
    gridGrupo->Recarrega();
    DBGrid1->Recarrega();
    pnlTop->setEnabled(true);
    resultado_ = false;
    boxAno->setFocus();
}

void TFormVndAcompanhamentoAnual::btnPesquisarClick()
{
    VerificaEdits({edtFiltro}, {BoxFiltro->currentText()});
    // Kept apart from the combo box, whose selection may change after the search: the titles and
    // the export use the year that was queried.
    ano_ = boxAno->currentText().toInt();
    ParametrosDesempenho p = ParametrosAnoDesempenho(ano_);
    leFiltros(p, this);
    pesquisa(p);
}

void TFormVndAcompanhamentoAnual::ConsultaNova()
{
    MsgStatusEscopo fim(QStringLiteral("Aguarde..."));
    const AcompanhamentoAnual a = MontaAcompanhamentoAnual(par_, ordem_);
    // Tested before the queries are closed, so if Aviso leaves the method the grids keep the
    // former result.
    if (a.vazio) Aviso(QStringLiteral("Registro não encontrado!"));
    tQry1.Close();
    tQry2.Close();
    SQL_Consulta(a.principal, &tQry1, 60);
    SQL_Consulta(a.total, &tQry2, 60);
    exibe();
}

void TFormVndAcompanhamentoAnual::exibe()
{
    // Labels and formats are set again each time the queries are reopened. "tot03" gives month 3
    // through mid(3), while "subtotal" does not begin with "tot" and so reaches its own branch.
    for (TQuery *q : {&tQry1, &tQry2}) {
        for (int i = 0; i < q->FieldCount(); ++i) {
            TField &f = q->Fields(i);
            const QString n = f.FieldName().toLower();
            f.SetVisible(true);
            if (n.startsWith(u"tot")) {
                f.SetDisplayLabel(TituloMesAnual(n.mid(3).toInt(), ano_));
                f.SetDisplayFormat(QStringLiteral("#,##0.00"));
            } else if (n.startsWith(u"per")) {
                f.SetDisplayLabel(TituloPercentualAnual(n.mid(3).toInt()));
                f.SetDisplayFormat(QStringLiteral("0.0"));
            } else if (n == u"subtotal") {
                f.SetDisplayLabel(QStringLiteral("Subtotal"));
                f.SetDisplayFormat(QStringLiteral("#,##0.00"));
                f.SetDisplayWidth(20);
            } else if (n == u"cod") {
                f.SetDisplayLabel(QStringLiteral("Código"));
            } else if (n == u"nome") {
                f.SetDisplayLabel(q == &tQry2 ? QStringLiteral(" TOTAL DE REGISTROS ") : QStringLiteral("Nome"));
                if (q == &tQry2) f.SetDisplayWidth(15);
            }
        }
    }
    gridGrupo->Recarrega();
    DBGrid1->Recarrega();
    pos1_.Carregar();
}

void TFormVndAcompanhamentoAnual::gridGrupoTitleClick(int coluna, bool ctrl, TDataSet *ds)
{
    if (!tQry1.Active() || !ctrl) return;
    if (!ds) ds = &tQry1;
    if (!ds || coluna < 0 || coluna >= ds->FieldCount()) return;
    const QString campo = ds->Fields(coluna).FieldName();
    // A column that the main result lacks, such as VALOR in the subgroup list, cannot order it and
    // is ignored.
    if (!tQry1.FindField(campo)) return;
    ordem_ = OrdemPorColuna(ordem_, campo);
    ConsultaNova();
    // The field is looked up again by name because ConsultaNova reopened tQry1. exibe has just set
    // the label anew, so the markers do not pile up: « stands for descending, » for ascending.
    TField &f = tQry1.FieldByName(campo);
    f.SetDisplayLabel(f.DisplayLabel() + (OrdemDescendente(ordem_) ? QStringLiteral(" «") : QStringLiteral(" »")));
    gridGrupo->Recarrega();
}

void TFormVndAcompanhamentoAnual::gridGrupoDblClick()
{
    // Only a result by product group has subgroups to open. Their list takes the place of the
    // totals row in tQry2 until the next search or reorder.
    if (!tQry1.Active() || tQry1.RecordCount() == 0 || par_.agrupamento != AgrupamentoDesempenho::Grupo) return;
    const ClausulaSql c = SubgruposDesempenho(par_, tQry1.FieldByName(QStringLiteral("cod")).AsLargeInt(), false);
    tQry2.Close();
    SQL_Consulta(c.texto, c.params, &tQry2, 60);
    for (int i = 0; i < tQry2.FieldCount(); ++i) tQry2.Fields(i).SetVisible(true);
    if (TField *f = tQry2.FindField(QStringLiteral("VALOR"))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    if (TField *f = tQry2.FindField(QStringLiteral("codigo"))) f->SetDisplayLabel(QStringLiteral("Código"));
    DBGrid1->Recarrega();
}

// Returns the path that SQL_ExportaExcel reports through gravado, or an empty text when no result
// is open or no file name comes back.
QString TFormVndAcompanhamentoAnual::btnExportarClick(const QString &arquivo)
{
    if (!tQry1.Active()) return {};
    const QString nome = arquivoExportacao(arquivo);
    if (nome.isEmpty()) return {};
    SQL_ExportaExcelDefineDestaque(QStringLiteral("SUBTOTAL"));
    QString gravado;
    SQL_ExportaExcel(tQry1, windowTitle() + QStringLiteral("\nAno ") + QString::number(ano_), NomeExportacaoAnalise(nome), &gravado);
    return gravado;
}

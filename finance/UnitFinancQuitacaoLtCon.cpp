/*
 * Lists the settlement operations of a period, for receivables or payables according to Tag, and
 * prints the detail of the one on the current line. The period, an optional person or document
 * filter and an operation type go into a tFiltroOperacoes, from which SqlConsultaOperacoes builds
 * the query; tQryAfterOpen then labels and formats the result. The edit edtFiltro holds the code
 * that is searched in both filters: a person typed by the user, or a document resolved from its
 * number by edtDocFiltroExit. New settlements, existing operations and the bank return are handed
 * to other forms.
 */
#include "finance/UnitFinancQuitacaoLtCon.h"

#include "finance/UnitFinancBolRetorno.h"
#include "frame/forms/AbrirForm.h"

#include "finance/management/ControlesGr.h"
#include "finance/relatorios/ColunasRelat.h"
#include "finance/rotinas/ManutencaoFinanc.h"
#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/ExibicaoCampos.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Sessao.h"

#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The detail of one operation: its lines grouped by due date, each group
// closed by its count and sums, the "Nosso Número" column only when a line
// has one.
void ImprimeDetalheOperacao(bool receber, TQuery &q)
{
    const bool nosso = DetalheTemNossoNumero(receber, q);
    const char *m = "###,###,##0.00";
    for (const char *d : {"emissao", "vencto"}) q.FieldByName(QString::fromLatin1(d)).SetDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    TFormRelat r;
    r.SetDataSet(q);
    r.SetTitulo(TituloDetalheOperacao(receber, q) + QStringLiteral("\n") + SubtituloDetalheOperacao(receber, q));
    QList<TControleRelat *> cols = ColunasRelat(
        r, 0,
        {{"docto", "Documento", 18}, {"emissao", "Emissão", 16}, {"vencto", "Vencimento", 16}, {"nomeresp", "Nome", 30},
         {"valor", "Valor", 16, true, m}, {"descacres", "Desc./Acrés.", 16, true, m}, {"valorpg", "Quitado", 16, true, m},
         {"transferido", "Transferido", 16, true, m}, {"nossonum", "Nosso Número", 20}, {"total", "Total", 16, true, m}});
    const QStringList somas{QStringLiteral("valor"), QStringLiteral("descacres"), QStringLiteral("valorpg"),
                            QStringLiteral("transferido"), QStringLiteral("total")};
    // The group's due date is read back as a date and written out as text, so the subtotal shows
    // no time part.
    const auto dia = [](const RelContexto &c) {
        return c.valor(QStringLiteral("vencto")).toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    };
    TGrupoRelat &g = r.AdicionaGrupo(QStringLiteral("vencto"));
    TControleRelat &rod = r.Adiciona(g.rodape, QStringLiteral("txtSubtotal"), TipoControleRelat::Calculado, QString(),
                                     QRectF(0, 0.5, 80, 4));
    rod.fonte = RelFontePadrao(8, true);
    // Three lines due on one day give "Subtotal de 3 Registro(s) em " followed by that day.
    rod.calculo = [dia](const RelContexto &c) {
        return QStringLiteral("Subtotal de %1 Registro(s) em %2.").arg(c.quantidade()).arg(dia(c));
    };
    SomasRelat(r, g.rodape, QStringLiteral("exp"), somas);
    TControleRelat &tot = r.Adiciona(r.bndSumario, QStringLiteral("txtTotal"), TipoControleRelat::Calculado, QString(),
                                     QRectF(0, 0.5, 80, 4));
    tot.fonte = RelFontePadrao(8, true);
    tot.calculo = [](const RelContexto &c) { return QStringLiteral("Total de %1 Registro(s). ").arg(c.quantidade()); };
    SomasRelat(r, r.bndSumario, QStringLiteral("expGeral"), somas);
    // The column is created with the others and hidden afterwards. The control is looked up by the
    // name ColunasRelat gave it, and a lookup that finds nothing leaves the report as it is.
    if (!nosso)
        if (TControleRelat *n = r.Controle(QStringLiteral("dbtnossonum"))) n->Visible = false;
    FechaColunas(r, cols);
    r.Visualizar();
}

using gerencial::AoSair;
using gerencial::EditDigitos;

TFormFinancQuitacaoLtCon::TFormFinancQuitacaoLtCon(QWidget *parent) : TFormConsultaModulos(parent)
{
    setObjectName(QStringLiteral("FormFinancQuitacaoLtCon"));
    SetExibeF5(true);
    SetExibeF6(true);
    SetPermiteResultadoVazio(true);
    QFrame *p = pnlTop();
    auto *g = new QGridLayout(p);
    NovoPeriodo(p, edtDt1, "edtDt1", edtDt2, "edtDt2");
    boxFiltro = NovaLista(p, "boxFiltro", {QStringLiteral("Nenhum"), QStringLiteral("Pessoa"), QStringLiteral("Documento")});
    lblFiltro = new QLabel(p);
    edtFiltro = EditDigitos(p, "edtFiltro", 6);
    edtNomeFiltro = NovoRotulo(p, "edtNomeFiltro");
    edtNomeFiltro->setMinimumWidth(200);
    edtDocFiltro = NovoEdit(p, "edtDocFiltro", 9);
    boxOperacao = NovaLista(p, "boxOperacao", TextosOperacao());
    btnPesquisar = NovoBotaoProtegido(p, "btnPesquisar", QStringLiteral("Pesquisar"), [this] { btnPesquisarClick(); });
    LinhaDeGrade(g, p, 0, {{QStringLiteral("Data Inicial/Final:"), {edtDt1, edtDt2}}, {QStringLiteral("Filtro:"), {boxFiltro}}});
    // edtFiltro and edtDocFiltro share one grid cell; boxFiltroChange shows at most one of them,
    // so they do not cover each other.
    g->addWidget(lblFiltro, 1, 3);
    g->addWidget(edtFiltro, 1, 4);
    g->addWidget(edtDocFiltro, 1, 4);
    g->addWidget(edtNomeFiltro, 1, 5);
    // The value LinhaDeGrade returns is used as the column that takes up the spare width.
    g->setColumnStretch(LinhaDeGrade(g, p, 0, {{QStringLiteral("Tipo de Operação"), {boxOperacao}}, {{}, {btnPesquisar}}}, 5), 1);
    // Connected after NovaLista has filled the list, so filling it does not call boxFiltroChange
    // on a half-built form.
    connect(boxFiltro, &QComboBox::currentIndexChanged, this, [this] { boxFiltroChange(); });
    AoSair(edtFiltro, [this] { edtFiltroExit(); });
    AoSair(edtDocFiltro, [this] { edtDocFiltroExit(); });

    connect(Controle<QPushButton>("btnF5"), &QPushButton::clicked, this,
            [this] { ExecutaProtegido([this] { AbrirQuitacaoLote(Receber(), 0); }); });
    connect(Controle<QPushButton>("btnF6"), &QPushButton::clicked, this, [this] {
        ExecutaProtegido([this] {
            const int op = CodigoDaLinha();
            // A code of 0 means no current operation. The call below counts on Aviso ending the
            // handler, otherwise it would open with 0 as F5 does.
            if (op == 0) Aviso(QStringLiteral("Registro não encontrado."));
            AbrirQuitacaoLote(Receber(), op);
        });
    });
    QLayout *nav = Controle("toolBar_Nav")->layout();
    btnRelat = NovoBotaoProtegido(this, "btnRelat", QStringLiteral("Detalhe"), [this] { btnRelatClick(); });
    btnRelat->setToolTip(QStringLiteral("Relatório da operação selecionada."));
    btnRetorno = NovoBotaoProtegido(this, "btnRetorno", QStringLiteral("Quitar pelo arquivo de retorno do banco"),
                       [] { AbrirForm<TFormFinancBoletoRetorno>(); });
    nav->addWidget(btnRelat);
    nav->addWidget(btnRetorno);
    SetCamposTotais(QStringLiteral("VALOR;DESCACRES"));
    SetCamposOcultos(QStringLiteral("DTSTATUS;LOCALOP;REGISTROS"));
    // tQryAfterOpen hides "posicao" from the user, but the field must stay in the query because
    // the colour is decided from it. Rows with another value return an invalid QColor, that is, no
    // colour of their own.
    dbGrid()->SetCorCelula([](const TDataSet &ds, int, const TField &) {
        return ds.FieldByName(QStringLiteral("posicao")).AsString().trimmed() == QLatin1String("C") ? QColor(Qt::red) : QColor();
    });
}

// Receber() reads the Tag, which is no constructor argument, so everything that depends on the
// side is set here.
void TFormFinancQuitacaoLtCon::FormShow()
{
    TFormConsultaModulos::FormShow();
    setWindowTitle((Receber() ? QStringLiteral("Contas a Receber") : QStringLiteral("Contas a Pagar")) +
                   QStringLiteral(" - Quitação de Documentos"));
    btnRetorno->setVisible(Receber());
    boxFiltro->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) emits no signal when the index is already 0, and
    // the filter edits would then keep their initial visibility.
    boxFiltroChange();
}

void TFormFinancQuitacaoLtCon::boxFiltroChange()
{
    // Both edits are emptied on each change. A document code left in edtFiltro would otherwise be
    // taken for a person's code after switching the filter to "Pessoa".
    for (QLineEdit *e : {edtFiltro, edtDocFiltro}) e->clear();
    edtNomeFiltro->clear();
    const int i = boxFiltro->currentIndex();
    lblFiltro->setText(boxFiltro->currentText() + QStringLiteral(":"));
    lblFiltro->setVisible(i != 0);
    edtFiltro->setVisible(i == 1);
    edtNomeFiltro->setVisible(i == 1);
    edtDocFiltro->setVisible(i == 2);
}

// Shows the name for the typed code. An empty or non-numeric text is looked up as code 0.
void TFormFinancQuitacaoLtCon::edtFiltroExit()
{
    edtNomeFiltro->setText(NomeCadastroFinanc(QStringLiteral("cliente"), edtFiltro->text().toInt()));
}

void TFormFinancQuitacaoLtCon::edtDocFiltroExit()
{
    // the document's code, the operations' lines refer to it
    edtFiltro->clear();
    const QString d = edtDocFiltro->text().trimmed();
    if (d.isEmpty()) return;
    TQuery q;
    // MIN yields one row even when no document matches, and one code when several share the
    // number: with codes 87 and 120 the search uses 87. Without a match edtFiltro stays empty,
    // which btnPesquisarClick reads as not found.
    SQL_Consulta(QStringLiteral("SELECT MIN(codigo) AS codigo FROM ") + (Receber() ? QStringLiteral("receber") : QStringLiteral("pagar")) +
                     QStringLiteral(" WHERE docto = :d"),
                 {{QStringLiteral("d"), d}}, &q);
    const int c = q.FieldByName(QStringLiteral("codigo")).AsInteger();
    if (c > 0) edtFiltro->setText(QString::number(c));
}

// Checks the inputs, then builds the filter and the report title side by side, so that the printed
// heading names the same criteria as the query.
void TFormFinancQuitacaoLtCon::btnPesquisarClick()
{
    VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    tFiltroOperacoes f;
    f.dt1 = edtDt1->Data();
    f.dt2 = edtDt2->Data();
    QString titulo = QStringLiteral("Listagem de Lotes de Quitação entre ") + edtDt1->Texto() + QStringLiteral(" a ") +
                     edtDt2->Texto() + QStringLiteral("\nFiltro:  ") + boxFiltro->currentText();
    if (boxFiltro->currentIndex() == 1) {
        VerificaEdits({edtFiltro}, {QStringLiteral("Pessoa")});
        f.pessoa = edtFiltro->text().toInt();
        titulo += QStringLiteral("  -  ") + edtFiltro->text() + QStringLiteral(".") + edtNomeFiltro->text();
    } else if (boxFiltro->currentIndex() == 2) {
        VerificaEdits({edtDocFiltro}, {QStringLiteral("Documento")});
        // The code may still be missing if the exit handler has not run or found nothing, so it is
        // resolved once more before giving up. The conversion below relies on Aviso not returning.
        if (edtFiltro->text().isEmpty()) edtDocFiltroExit();
        if (edtFiltro->text().isEmpty()) Aviso(QStringLiteral("Documento não encontrado."));
        f.documento = edtFiltro->text().toInt();
        titulo += QStringLiteral("  -  ") + edtDocFiltro->text().trimmed();
    }
    // The position in the list picks the letter, so LetrasOperacao() and TextosOperacao() must
    // keep the same order. An index out of range gives value()'s default, an empty entry.
    f.localOp = LetrasOperacao().value(boxOperacao->currentIndex());
    SetTituloRelatorio(titulo);
    QList<QPair<QString, QVariant>> p;
    // The SQL text and its parameters in p are produced together and must be passed on together.
    const QString sql = SqlConsultaOperacoes(Receber(), f, p);
    ConsultaSQL(sql, true, p);
}

// Labels and formats are set again at each opening, after the base class has done its part. The
// grid is reloaded last, so that it picks up the new titles, formats and hidden field.
void TFormFinancQuitacaoLtCon::tQryAfterOpen()
{
    TFormConsultaModulos::tQryAfterOpen();
    RotulaCampos(tQry, {{"codigo", "Código"},        {"data", "Data"},     {"localop", "Tipo"},
                        {"pessoa", "Pessoa"},        {"descacres", "Desc./Acrés."}, {"valor", "Valor"},
                        {"registros", "Registros"},  {"obs", "Observação"}, {"dtstatus", "Data Status"},
                        {"operador", "Operador"},    {"data_emissao", "Data de Emissão"}, {"vencimento", "Vencimento"}});
    FormataCampos(tQry, {"data", "data_emissao", "vencimento"}, QStringLiteral("dd/MM/yyyy"));
    FormataCampos(tQry, {"valor", "descacres"}, QStringLiteral("###,###,##0.00"));
    OcultaCampos(tQry, {"posicao"});
    dbGrid()->Recarrega();
}

void TFormFinancQuitacaoLtCon::btnRelatClick()
{
    const int op = CodigoDaLinha();
    if (op == 0) Aviso(QStringLiteral("Registro não encontrado."));
    MsgStatus(QStringLiteral("Aguarde..."));
    TQuery q;
    // The detail is read afresh by operation code, so it does not depend on the columns of the
    // list. The emptiness test comes after the wait message is dealt with and before the report,
    // which reads its title from the rows.
    DetalheOperacao(Receber(), op, &q);
    MsgStatus();
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    ImprimeDetalheOperacao(Receber(), q);
}

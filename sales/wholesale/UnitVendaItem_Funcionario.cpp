/*
 * Lets the user pick the employees who perform one service item of the sale document held in
 * memory, and writes nothing to the database itself. The item's employee list is copied into a
 * text grid when the dialog shows, changed there by the Incluir button, and rebuilt from the grid
 * into the document on F7. The item index must be set before the fraction labels are filled and
 * before the dialog runs, since both read it. In service-order mode a row carries two stages, and
 * an employee whose stage has begun is locked in his edit.
 */
#include "sales/wholesale/UnitVendaItem_Funcionario.h"

#include "sales/documento/DadosServicoItem.h"

#include "sales/documento/Venda.h"

#include "frame/config/Config.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Grid columns in service-order mode, in the same order as the SetColunas titles and the cells in
// GradeAdd; a change to one must be made in all three. The plain mode has just the first two
// columns, so the others may be used only when os_ is true.
enum { cCod, cNome, cFracao, cCod2, cNome2, cFracao2, cIni, cFim, cIni2, cFim2 };

// Dates live in the grid as text between FormShow and processaF7, so writing and reading must
// share this format. It keeps whole seconds; milliseconds are lost on the way.
const QString kFormato = QStringLiteral("dd/MM/yyyy hh:mm:ss");

QString dh(const QDateTime &d) { return d.isValid() ? d.toString(kFormato) : QString(); }
QDateTime lerDh(const QString &t) { return t.trimmed().isEmpty() ? QDateTime() : QDateTime::fromString(t.trimmed(), kFormato); }
// A stage has begun when its start carries a time of day.
bool iniciado(const QDateTime &d) { return d.isValid() && d.time() != QTime(0, 0); }

// Gives an empty name for a code of 0 or less, without a query, and for a code with no record.
// btnOKClick relies on this: an empty name means that no valid employee was typed.
QString nomeFuncionario(int cod)
{
    if (cod <= 0) return QString();
    TQuery q;
    ve_NomeFuncionarioServico(cod, q);
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

} // namespace

bool TFormVendaItem_Funcionario::ModoOrdemServico() { return tConfig::Liga(QStringLiteral("ModoOrdemServico")); }

TFormVendaItem_Funcionario::TFormVendaItem_Funcionario(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormVendaItem_Funcionario"));
    setWindowTitle(QStringLiteral("Funcionários"));
    SetNoTransaction(true);
    SetSalvarComGridVazio(true);
    // Read once here, so that the columns made below and the cells added later follow the same
    // mode for the life of the dialog.
    os_ = ModoOrdemServico();
    auto *lay = new QVBoxLayout(pnlCampos());
    lay->addWidget(new QLabel(QStringLiteral("Seleção de funcionários para serviço."), pnlCampos()));
    lblItem = NovoRotulo(pnlCampos(), "lblItem");
    lay->addWidget(lblItem);
    // Takes the member pointers by reference and fills them, so both stages get an identical row
    // of controls. The members have no value until it has run.
    auto linha = [&](QWidget *&painel, QLineEdit *&edit, QLabel *&nome, QLabel *&fracao, const char *e, const char *n, const char *f) {
        painel = new QWidget(pnlCampos());
        auto *h = new QHBoxLayout(painel);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new QLabel(QStringLiteral("Funcionário:"), painel));
        edit = NovoEditDigitos(painel, e, 6);
        nome = NovoRotulo(painel, n);
        fracao = NovoRotulo(painel, f);
        h->addWidget(edit);
        h->addWidget(nome, 1);
        h->addWidget(fracao);
        lay->addWidget(painel);
    };
    linha(pnlFunario, edtFunario, edtNomeFunario, edtFracao, "edtFunario", "edtNomeFunario", "edtFracao");
    linha(pnlFunario2, edtFunario2, edtNomeFunario2, edtFracao2, "edtFunario2", "edtNomeFunario2", "edtFracao2");
    auto *ok = new QPushButton(QStringLiteral("Incluir"), pnlCampos());
    ok->setObjectName(QStringLiteral("btnOK"));
    lay->addWidget(ok);
    AoClicarProtegido(ok, [this] { btnOKClick(); });
    connect(edtFunario, &QLineEdit::editingFinished, this, [this] { edtFunarioExit(); });
    connect(edtFunario2, &QLineEdit::editingFinished, this, [this] { edtFunario2Exit(); });
    disconnect(grid(), &QAbstractItemView::doubleClicked, this, nullptr);
    if (os_) {
        grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Fração"), QStringLiteral("Código 2"),
                            QStringLiteral("Nome 2"), QStringLiteral("Fração 2"), QStringLiteral("DtIniFracao"),
                            QStringLiteral("DtFimFracao"), QStringLiteral("DtIniFracao2"), QStringLiteral("DtFimFracao2")});
        grid()->setColumnWidth(cNome, 147);
        grid()->setColumnWidth(cNome2, 147);
    } else {
        grid()->SetColunas({QStringLiteral("Código"), QStringLiteral("Nome")});
        pnlFunario2->setVisible(false);
        pnlCampos()->setFixedHeight(125);
    }
}

// A stage counts as used when the product's time field for it is not blank. In service-order mode
// this picks the rows: with only temposerv2 filled, the first employee row is hidden and the
// second stays; with neither filled, the first row stays without fraction labels. Needs SetId
// first, and does nothing for an index outside the item list.
void TFormVendaItem_Funcionario::PreencheedtFracao()
{
    if (id_ < 0 || id_ >= ve_Venda().itens.size()) return;
    TQuery q;
    ve_TemposDoServico(ve_Venda().itens[id_].codProd, q);
    const bool t1 = !q.IsEmpty() && !q.FieldByName(QStringLiteral("temposerv")).AsString().trimmed().isEmpty();
    const bool t2 = !q.IsEmpty() && !q.FieldByName(QStringLiteral("temposerv2")).AsString().trimmed().isEmpty();
    edtFracao->setText(t1 ? tConfig::SeFracao1() : QString());
    edtFracao2->setText(t2 ? tConfig::SeFracao2() : QString());
    edtFracao->setVisible(t1 || t2);
    edtFracao2->setVisible(t1 || t2);
    if (!os_) return;
    if (t1 && t2) {
        pnlFunario->setVisible(true);
        pnlFunario2->setVisible(true);
    } else if (t1) {
        pnlFunario2->setVisible(false);
        pnlCampos()->setFixedHeight(125);
    } else if (t2) {
        pnlFunario->setVisible(false);
        pnlCampos()->setFixedHeight(125);
    } else {
        pnlFunario2->setVisible(false);
        edtFracao->setVisible(false);
        edtFracao2->setVisible(false);
    }
}

void TFormVendaItem_Funcionario::FormShow()
{
    TFormRegLancto::FormShow();
    if (id_ < 0 || id_ >= ve_Venda().itens.size()) return;
    const tve_Itens &it = ve_Venda().itens[id_];
    lblItem->setText(QStringLiteral("Item: ") + it.nome + QStringLiteral(" | Quantidade: ") + fCurrStr(3, it.quant));
    for (const tve_ItensFunc &f : it.funcionarios) {
        // GradeAdd takes the dates and the second stage in reverse of the column order, so check
        // each argument by its parameter name, not by its place in the grid.
        GradeAdd(QString::number(f.funario), f.nome, dh(f.dtFimFracao2), dh(f.dtIniFracao2), dh(f.dtFimFracao), dh(f.dtIniFracao),
                 f.fracao2, f.nome2, f.funario2 > 0 ? QString::number(f.funario2) : QString(), f.fracao);
        if (!os_) continue;
        // A begun stage fixes its employee: the edit is filled and disabled, and the code is kept
        // as text for finding his row in btnOKClick. The exit routine is called by hand because
        // setText does not emit editingFinished.
        if (iniciado(f.dtIniFracao)) {
            edtFunario->setText(QString::number(f.funario));
            edtFunario->setEnabled(false);
            edtFunarioExit();
            iniciado1_ = QString::number(f.funario);
        }
        if (iniciado(f.dtIniFracao2) && f.funario2 > 0) {
            edtFunario2->setText(QString::number(f.funario2));
            edtFunario2->setEnabled(false);
            edtFunario2Exit();
            iniciado2_ = QString::number(f.funario2);
        }
    }
}

void TFormVendaItem_Funcionario::GradeAdd(const QString &funario, const QString &nome, const QString &dtFim2, const QString &dtIni2,
                                          const QString &dtFim, const QString &dtIni, const QString &fracao2, const QString &nome2,
                                          const QString &funario2, const QString &fracao)
{
    if (os_)
        grid()->Adicionar({funario, nome, fracao, funario2, nome2, fracao2, dtIni, dtFim, dtIni2, dtFim2});
    else
        grid()->Adicionar({funario, nome});
}

void TFormVendaItem_Funcionario::edtFunarioExit() { edtNomeFunario->setText(nomeFuncionario(StrToInt2(edtFunario->text()))); }
void TFormVendaItem_Funcionario::edtFunario2Exit() { edtNomeFunario2->setText(nomeFuncionario(StrToInt2(edtFunario2->text()))); }

void TFormVendaItem_Funcionario::btnOKClick()
{
    const bool vazia = grid()->Vazia();
    // Applies when the grid has a row and no edit is locked. A locked edit lets the click through,
    // so that the employee of the other stage can still be chosen.
    if (!vazia && edtFunario->isEnabled() && (!os_ || edtFunario2->isEnabled()))
        Aviso(QStringLiteral("Funcionário já informado."));
    edtFunarioExit();
    edtFunario2Exit();
    // Going through a number drops leading zeros, so "007" becomes "7" and matches the codes
    // FormShow wrote to the grid.
    QString c1 = edtNomeFunario->text().isEmpty() ? QString() : QString::number(StrToInt2(edtFunario->text()));
    QString c2 = edtNomeFunario2->text().isEmpty() ? QString() : QString::number(StrToInt2(edtFunario2->text()));
    if (c1.isEmpty() && c2.isEmpty()) Aviso(QStringLiteral("Informe pelo menos um funcionário."));
    // Each code is looked up in its own stage's column, so one employee may hold both stages of a
    // row.
    const bool jaTem = (!c1.isEmpty() && grid()->Locate(cCod, c1)) || (os_ && !c2.isEmpty() && grid()->Locate(cCod2, c2));
    // With only the second stage begun by 12 and 7 typed for the first, 7 is looked for in the
    // first column; if it is not there, 12 is found in the second column and that row is used.
    // Row() is read right after a successful Locate, which moves to the row found.
    if (!iniciado1_.isEmpty() || !iniciado2_.isEmpty()) {
        // the locked employee's row takes the newly chosen one beside him
        const int l = grid()->Locate(cCod, iniciado1_.isEmpty() ? c1 : iniciado1_) ? grid()->Row()
                      : (grid()->Locate(cCod2, iniciado2_) ? grid()->Row() : -1);
        // Row 0 holds the titles. The date columns are left untouched below, so the begun stage
        // keeps its times.
        if (l > 0) {
            if (os_) {
                grid()->SetCells(cCod, l, c1);
                grid()->SetCells(cNome, l, edtNomeFunario->text());
                grid()->SetCells(cFracao, l, edtFracao->text());
                grid()->SetCells(cCod2, l, c2);
                grid()->SetCells(cNome2, l, edtNomeFunario2->text());
                grid()->SetCells(cFracao2, l, edtFracao2->text());
            }
        }
    } else if (!jaTem) {
        GradeAdd(c1, edtNomeFunario->text(), QString(), QString(), QString(), QString(), edtFracao2->text(), edtNomeFunario2->text(), c2,
                 edtFracao->text());
    }
    // A locked edit keeps its code for the next click. Clearing does not emit editingFinished, so
    // the exit routines are called to blank the names too.
    for (QLineEdit *e : {edtFunario, edtFunario2})
        if (e->isEnabled()) e->clear();
    edtFunarioExit();
    edtFunario2Exit();
    (edtFunario->isEnabled() ? edtFunario : edtFunario2)->setFocus();
}

// Looks in the database, by document code and item sequence, for a fraction already begun, rather
// than in the grid, whose dates were copied when the dialog was shown.
void TFormVendaItem_Funcionario::btnF3Click()
{
    if (id_ >= 0 && id_ < ve_Venda().itens.size()) {
        TQuery q;
        ve_FracaoIniciada(ve_Venda().codigo, ve_Venda().itens[id_].seq, q);
        if (!q.IsEmpty()) Aviso(QStringLiteral("Não é possível editar um serviço iniciado."));
    }
    TFormRegLancto::btnF3Click();
}

// Replaces the item's whole list with what the grid holds, so a row removed from the grid leaves
// the document and an empty grid clears the list. For an index outside the item list it returns
// without closing the dialog.
void TFormVendaItem_Funcionario::processaF7()
{
    if (id_ < 0 || id_ >= ve_Venda().itens.size()) return;
    QVector<tve_ItensFunc> lista;
    for (int l = 1; l < grid()->RowCount(); ++l) {
        // In service-order mode a row with only a second-stage employee is kept; in plain mode the
        // first code alone decides.
        if (grid()->Cells(cCod, l).trimmed().isEmpty() && (!os_ || grid()->Cells(cCod2, l).trimmed().isEmpty())) continue;
        tve_ItensFunc f;
        f.funario = StrToInt2(grid()->Cells(cCod, l));
        f.nome = grid()->Cells(cNome, l).trimmed();
        if (os_) {
            f.fracao = grid()->Cells(cFracao, l).trimmed();
            f.funario2 = StrToInt2(grid()->Cells(cCod2, l));
            f.nome2 = grid()->Cells(cNome2, l).trimmed();
            f.fracao2 = grid()->Cells(cFracao2, l).trimmed();
            f.dtIniFracao = lerDh(grid()->Cells(cIni, l));
            f.dtFimFracao = lerDh(grid()->Cells(cFim, l));
            f.dtIniFracao2 = lerDh(grid()->Cells(cIni2, l));
            f.dtFimFracao2 = lerDh(grid()->Cells(cFim2, l));
        }
        lista << f;
    }
    ve_Venda().itens[id_].funcionarios = lista;
    accept();
}

void InformaFuncionariosItem(int indice)
{
    TFormVendaItem_Funcionario f;
    f.SetId(indice);
    f.PreencheedtFracao();
    Dialogos::Executa(f);
}

/*
 * Lists open receivables for a document or client, lets the user mark rows and prints the marked
 * ones through a label layout. The mark lives in the grid itself, as text in the status column:
 * btnF6Click writes it and Selecionados reads it back. Emission first adds the service fee to the
 * marked documents, if one is given and confirmed. It then leaves their codes in the global list
 * of the label module and starts the printing.
 */
#include "finance/UnitFinancEmissaoDocAvulso.h"

#include "finance/UnitFinancBoletoLancto.h"

#include "finance/management/ControlesGr.h"
#include "finance/rotinas/ManutencaoFinanc.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/session/Util.h"
#include "frame/messages/StatusEscopo.h"
#include "registers/labels/Etiq.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using gerencial::AoSair;
using gerencial::EditDigitos;

namespace {
// Positions in the column list given to SetColunas and in the rows added by btnPesquisarClick. A
// column inserted before the last one shifts cStatus, and the marks would land in another column.
constexpr int cCodigo = 0, cStatus = 7;
}

TFormFinancEmissaoDocAvulso::TFormFinancEmissaoDocAvulso(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFinancEmissaoDocAvulso"));
    setWindowTitle(QStringLiteral("Contas a Receber"));
    QWidget *p = pnlCampos();
    auto *g = new QGridLayout(p);
    g->addWidget(NovoTitulo(p, "", QStringLiteral("Emissão de Documentos - Boleto/Carnê.")), 0, 0, 1, 4);
    edtDocto = NovoEdit(p, "edtDocto", 9);
    edtResp = EditDigitos(p, "edtResp", 6);
    edtNome = NovoRotulo(p, "edtNome");
    edtNome->setMinimumWidth(240);
    boxOp = NovoControle<QComboBox>(p, "boxOp");
    edtTaxa = NovoEditNum(p, "edtTaxa", 2);
    // Five characters leave room for a fee such as 12,50 or 99,99 and keep out anything from
    // 100,00 up.
    edtTaxa->setMaxLength(5);
    g->addWidget(new QLabel(QStringLiteral("Documento:"), p), 1, 0);
    g->addWidget(edtDocto, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Cliente (0 - Geral):"), p), 2, 0);
    g->addWidget(edtResp, 2, 1);
    g->addWidget(edtNome, 2, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Opções:"), p), 3, 0);
    g->addWidget(boxOp, 3, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Taxa (R$):"), p), 4, 0);
    g->addWidget(edtTaxa, 4, 1);
    g->addWidget(NovoBotaoProtegido(p, "btnPesquisar", QStringLiteral("Pesquisar"), [this] { btnPesquisarClick(); }), 4, 3);
    grdDoctos = NovoControle<tGrade>(p, "grdDoctos");
    grdDoctos->SetColunas({QStringLiteral("Código"), QStringLiteral("Documento"), QStringLiteral("Parc."), QStringLiteral("Vencimento"),
                           QStringLiteral("Cliente"), QStringLiteral("Nome"), QStringLiteral("Valor"), QStringLiteral("Status")});
    g->addWidget(grdDoctos, 5, 0, 1, 4);
    g->setRowStretch(5, 1);
    auto *bar = new QHBoxLayout();
    bar->addWidget(NovoBotaoProtegido(p, "btnF5", QStringLiteral("F5.Novo"), [this] { btnF5Click(); }));
    bar->addWidget(NovoBotaoProtegido(p, "btnF6", QStringLiteral("F6.Selecionar"), [this] { btnF6Click(); }));
    bar->addWidget(NovoBotaoProtegido(p, "btnF7", QStringLiteral("F7.Emitir"), [this] { btnF7Click(); }));
    bar->addStretch();
    g->addLayout(bar, 6, 0, 1, 4);
    // The base form brings its own OK button. It is hidden because emission here runs from btnF7.
    Controle<QPushButton>("btnOK")->setVisible(false);
    // Double click goes to the same handler as the F6 button; the filter installed below adds
    // Enter on the grid.
    connect(grdDoctos, &QTableWidget::cellDoubleClicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
    grdDoctos->installEventFilter(this);
    AoSair(edtResp, [this] {
        // A typed 0 stands for the whole register and shows "Geral" instead of a name. A blank
        // field also counts as 0 in the search, but here it goes through the name lookup.
        edtNome->setText(edtResp->text().trimmed() == QLatin1String("0")
                             ? QStringLiteral("Geral")
                             : NomeCadastroFinanc(QStringLiteral("cliente"), edtResp->text().toInt()));
    });
}

void TFormFinancEmissaoDocAvulso::FormShow()
{
    TFormConfRelat2::FormShow();
    // Fills the layout list whose item data btnF7Click later passes to the label module.
    PreencheLayoutsReceber(boxOp);
    grdDoctos->Limpar();
}

void TFormFinancEmissaoDocAvulso::btnPesquisarClick()
{
    MsgStatus(QStringLiteral("Aguarde, processando..."));
    MsgStatusEscopo fim;
    TQuery q;
    // A blank client field becomes 0 through toInt, the same value as the "Geral" choice.
    PesquisaDocAvulso(edtDocto->text(), edtResp->text().toInt(), &q);
    grdDoctos->Limpar();
    // The value column takes valorab, the open amount. The last cell is left empty, which means
    // not selected, so a new search drops earlier marks.
    for (q.First(); !q.Eof(); q.Next())
        grdDoctos->Adicionar({QString::number(q.FieldByName(QStringLiteral("codigo")).AsInteger()),
                              q.FieldByName(QStringLiteral("docto")).AsString().trimmed(),
                              q.FieldByName(QStringLiteral("parcela")).AsString().trimmed(),
                              q.FieldByName(QStringLiteral("vencto")).AsDate().toString(QStringLiteral("dd/MM/yyyy")),
                              QString::number(q.FieldByName(QStringLiteral("resp")).AsInteger()),
                              q.FieldByName(QStringLiteral("nome")).AsString().trimmed(),
                              tUtil::FormataMilhar(2, q.FieldByName(QStringLiteral("valorab")).AsCurrency()), QString()});
    // Data rows start at 1, with the headings on row 0. This puts the cursor on the first document
    // found.
    grdDoctos->SetRow(1);
}

void TFormFinancEmissaoDocAvulso::btnF5Click()
{
    // Back to an empty form: rows and their marks go, and the first layout is chosen again if the
    // list has one.
    grdDoctos->Limpar();
    LimparCampos();
    edtNome->clear();
    if (boxOp->count() > 0) boxOp->setCurrentIndex(0);
    edtDocto->setFocus();
}

void TFormFinancEmissaoDocAvulso::btnF6Click()
{
    const int l = grdDoctos->Row();
    // Row 0 is the heading, and a row without a code holds no document; neither can be marked.
    if (l < 1 || grdDoctos->Cells(cCodigo, l).trimmed().isEmpty()) return;
    // An empty status becomes "Selecionado" and a filled one becomes empty, so two calls on the
    // same row leave it as it was.
    grdDoctos->SetCells(cStatus, l, grdDoctos->Cells(cStatus, l).isEmpty() ? QStringLiteral("Selecionado") : QString());
}

bool TFormFinancEmissaoDocAvulso::eventFilter(QObject *o, QEvent *e)
{
    // Enter on a row toggles it, like the double click
    if (o == grdDoctos && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        // Accepts the main Enter key and the keypad one. The key is consumed after the toggle, so
        // neither the grid nor the base form acts on it too; on an empty grid it passes through.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !grdDoctos->Vazia()) {
            ExecutaProtegido([this] { btnF6Click(); });
            return true;
        }
    }
    return TFormConfRelat2::eventFilter(o, e);
}

QList<int> TFormFinancEmissaoDocAvulso::Selecionados() const
{
    QList<int> r;
    // Skips the heading row and collects codes in grid order. The compared text must stay the same
    // as the one btnF6Click writes, or marked rows are no longer found.
    for (int l = 1; l < grdDoctos->RowCount(); ++l)
        if (grdDoctos->Cells(cStatus, l) == QLatin1String("Selecionado")) r << grdDoctos->Cells(cCodigo, l).toInt();
    return r;
}

void TFormFinancEmissaoDocAvulso::btnF7Click()
{
    if (!pergunta(QStringLiteral("Dados OK?"))) return;
    if (grdDoctos->Vazia()) Aviso(QStringLiteral("Documento não selecionado."));
    // Read once, so that the fee and the printing work on the same documents.
    const QList<int> codigos = Selecionados();
    // A fee of zero skips this block without asking. Refusing the fee still prints the documents,
    // just without it.
    if (edtTaxa->Valor() > Currency() && pergunta(QStringLiteral("Confirma atribuição da taxa de serviço?"))) {
        // Repeats until the fee is written or the user gives up, and giving up aborts before
        // anything is printed. A retry passes the whole list again, so it relies on a failed call
        // leaving no part of the fee behind.
        for (;;) {
            bool ok = true;
            try {
                AtribuiTaxaDocAvulso(codigos, edtTaxa->Valor());
            } catch (const EAbort &) {
                // An abort has to pass through here. Caught by the general handler below, it would
                // turn into the question about trying again.
                throw;
            } catch (...) {
                ok = false;
            }
            if (ok) break;
            if (!pergunta(QStringLiteral("Ocorreu uma falha na atribuição da taxa nos registros de Contas a Receber.\n"
                                         "Deseja tentar novamente?")))
                Abort();
        }
    }
    // The list is global to the label module. Without clearing it, codes left from an earlier
    // emission would be printed along with these.
    Etiq_ListaRegistros.clear();
    for (int c : codigos) Etiq_ListaRegistros << QString::number(c);
    Etiq_Copias = 1;
    // The chosen layout travels as the item data of boxOp; with no layout chosen the invalid value
    // converts to 0.
    Etiq_Emite(boxOp->currentData().toInt(), QStringLiteral("R"), 0, 0);
}

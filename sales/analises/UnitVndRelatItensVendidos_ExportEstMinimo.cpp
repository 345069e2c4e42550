/*
 * Lists the products left in the shared query Dados().tQry1, works out a minimum stock for each
 * from the quantity sold and a factor, and saves the result. The caller must leave that query open
 * on its first row. FormShow copies the rows to the grid, btnOKClick fills the last column and
 * processaF7 reads it back for saving. Between these steps the grid text is the only store of the
 * numbers.
 */
#include "sales/analises/UnitVndRelatItensVendidos_ExportEstMinimo.h"

#include "sales/documento/RelatItensVendidos.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shown both for a factor that is not positive and for F7 before any calculation.
const QString kSemFator = QStringLiteral("Favor informar o fator percentual para aplicação do cálculo.");

// A shown number ("1.234,500") read back.
Currency LeTexto(const QString &t)
{
    // The thousands points must go before the comma becomes a point: "1.234,500" turns into
    // "1234,500" and then "1234.500". In the other order the decimal point would be removed too.
    // Text that cannot be read counts as zero.
    return Currency::fromDecimalText(QString(t).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).trimmed())
        .value_or(Currency());
}

} // namespace

TFormVndRelatItensVendidos_ExportEstMinimo::TFormVndRelatItensVendidos_ExportEstMinimo(QWidget *parent) : TFormRegLancto(parent)
{
    setObjectName(QStringLiteral("FormVndRelatItensVendidos_ExportEstMinimo"));
    setWindowTitle(QStringLiteral("Atualização do Estoque Mínimo com Base na Quantidade de Itens Vendidos"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    auto *atencao = NovoTitulo(p, "", QStringLiteral("Atenção"));
    lay->addWidget(atencao);
    auto *texto = new QLabel(QStringLiteral("A quantidade vendida no período, listada abaixo, multiplicada pelo fator (um percentual "
                                            "aplicado sobre ela) dá o estoque mínimo dos itens listados."),
                             p);
    texto->setWordWrap(true);
    lay->addWidget(texto);
    auto *h = new QHBoxLayout;
    auto *rot = new QLabel(QStringLiteral("Fator:"), p);
    edtFator = NovoControle<TEditNum>(p, "edtFator");
    edtFator->SetDecimais(2);
    edtFator->SetPercentual(true);
    edtFator->setMaximumWidth(100);
    rot->setBuddy(edtFator);
    btnOK = NovoBotao(p, "btnOK", QStringLiteral("Calcular"));
    h->addWidget(rot);
    h->addWidget(edtFator);
    h->addWidget(btnOK);
    h->addStretch();
    lay->addLayout(h);
    AoClicarProtegido(btnOK, [this] { btnOKClick(); });
    SetFecharAposInserir();
}

void TFormVndRelatItensVendidos_ExportEstMinimo::FormShow()
{
    TFormRegLancto::FormShow();
    tGrade *g = grid();
    // The last column, headed Fator, starts empty and receives the computed minimum, not the
    // factor typed above.
    g->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un."), QStringLiteral("Qt.Vendido"),
                   QStringLiteral("Fator")});
    g->ExpandirColuna(1);
    TQuery &q = Dados().tQry1;
    if (q.Active()) {
        // The quantity is optional: when the result has no qtv field, its cell stays empty instead
        // of the load failing.
        const TField *qtv = q.FindField(QStringLiteral("qtv"));
        // Moves the shared cursor to the end, so the query must be rewound before it can be listed
        // again.
        for (; !q.Eof(); q.Next())
            g->Adicionar({q.FieldByName(QStringLiteral("codigo")).AsString().trimmed(),
                          q.FieldByName(QStringLiteral("nome")).AsString().trimmed(), q.FieldByName(QStringLiteral("un")).AsString().trimmed(),
                          qtv ? CurrToStr2(qtv->AsCurrency(), 3) : QString(), QString()});
    }
    calculado_ = false;
    g->SetRow(1);
}

void TFormVndRelatItensVendidos_ExportEstMinimo::btnOKClick()
{
    const Currency fator = edtFator->Valor();
    if (fator <= Currency(0)) Aviso(kSemFator);
    tGrade *g = grid();
    // Row 0 is the heading. Each pass starts from the sold quantity in column 3, never from the
    // earlier minimum, so calculating again with another factor replaces the result and does not
    // compound it.
    for (int l = 1; l < g->RowCount(); ++l) {
        if (g->Cells(0, l).trimmed().isEmpty()) continue;
        const QString un = g->Cells(2, l);
        g->SetCells(4, l, TextoMinimo(MinimoDoVendido(LeTexto(g->Cells(3, l)), fator, un), un));
    }
    calculado_ = true;
    g->SetRow(1);
    g->setFocus();
}

// An empty grid passes the check and goes on to the base class, as there is nothing to calculate.
void TFormVndRelatItensVendidos_ExportEstMinimo::btnF7Click()
{
    // nothing computed yet: F7 would set every minimum to 0
    if (!calculado_ && !grid()->Vazia()) Aviso(kSemFator);
    TFormRegLancto::btnF7Click();
}

void TFormVndRelatItensVendidos_ExportEstMinimo::processaF7()
{
    QList<MinimoProduto> linhas;
    tGrade *g = grid();
    for (int l = 1; l < g->RowCount(); ++l) {
        const QString minimo = g->Cells(4, l).trimmed();
        // Rows without a code or without a minimum are left out, so their products are not in the
        // list handed over for saving.
        if (g->Cells(0, l).trimmed().isEmpty() || minimo.isEmpty()) continue;
        // The minimum is saved as it is shown, with the decimals TextoMinimo wrote in the cell.
        linhas << MinimoProduto{g->Cells(0, l).trimmed().toInt(), LeTexto(minimo)};
    }
    GravaEstoqueMinimo(linhas);
}

/*
 * Shows a bar chart above five framed value labels, and redraws the chart on request from the rows
 * of the window's query. The constructor places an empty chart and empty labels. MontaGrafico
 * replaces the chart's series, axes and title and leaves the labels alone, so their texts are the
 * caller's to set. The query has to be open before MontaGrafico runs: a closed one gives a chart
 * without bars.
 */
#include "sales/analises/UnitRelatGraficos.h"

#include <QBarCategoryAxis>
#include <QLocale>
#include <QStackedBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QColor>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {

QLabel *Valor(QWidget *p, QGridLayout *g, int linha, const QString &rotulo, const char *nome)
{
    g->addWidget(new QLabel(rotulo, p), linha, 0);
    auto *v = new QLabel(p);
    v->setObjectName(QString::fromLatin1(nome));
    v->setFrameShape(QFrame::StyledPanel);
    g->addWidget(v, linha, 1);
    return v;
}

} // namespace

TFormRelatGraficos::TFormRelatGraficos(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormRelatGraficos"));
    setWindowTitle(QStringLiteral("Assistente da Gráficos"));
    resize(900, 600);
    auto *lay = new QVBoxLayout(pnlCampos());
    graficoPesq = new QChartView(new QChart, pnlCampos());
    graficoPesq->setObjectName(QStringLiteral("graficoPesq"));
    lay->addWidget(graficoPesq, 1);
    auto *g = new QGridLayout;
    edtTotalVendas = Valor(pnlCampos(), g, 0, QStringLiteral("Valor:"), "edtTotalVendas");
    edtTotalQuantidadeVendas = Valor(pnlCampos(), g, 1, QStringLiteral("Vendas:"), "edtTotalQuantidadeVendas");
    edtMaiorPico = Valor(pnlCampos(), g, 2, QStringLiteral("Maior Pico de Vendas:"), "edtMaiorPico");
    edtMenorPico = Valor(pnlCampos(), g, 3, QStringLiteral("Menor Pico de Vendas:"), "edtMenorPico");
    edtMediaVendas = Valor(pnlCampos(), g, 4, QStringLiteral("Média de Vendas por Hora:"), "edtMediaVendas");
    lay->addLayout(g);
    Controle<QPushButton>(QStringLiteral("btnOK"))->setVisible(false);
    Controle<QPushButton>(QStringLiteral("btnCancelar"))->setText(QStringLiteral("Fechar"));
}

void TFormRelatGraficos::MontaGrafico(const QString &titulo)
{
    QChart *c = graficoPesq->chart();
    // The chart object is reused between calls, so the old series and axes go first; otherwise a
    // second call would add its own beside them.
    c->removeAllSeries();
    for (QAbstractAxis *a : c->axes()) {
        c->removeAxis(a);
        // removeAxis hands ownership back to the caller, so the axis must be deleted here.
        delete a;
    }
    c->setTitle(titulo);
    // stacked: each hour's bar alone in its place, the full width of it
    auto *serie = new QStackedBarSeries;
    QStringList horas;
    const int n = tQry.Active() ? tQry.RecordCount() : 0;
    int i = 0;
    for (tQry.First(); tQry.Active() && !tQry.Eof(); tQry.Next(), ++i) {
        // one set per bar, so that each bar has its colour
        auto *barra = new QBarSet(tQry.FieldByName(QStringLiteral("coluna")).AsString());
        // The set holds a value for each category, zero except at its own row: with 3 rows, the
        // second set is 0, valor, 0. Zeros add no height to the stack.
        for (int j = 0; j < n; ++j) *barra << (j == i ? tQry.FieldByName(QStringLiteral("valor")).AsFloat() : 0.0);
        // Hues are spread evenly round the colour circle: 4 rows give 0, 90, 180 and 270.
        barra->setColor(QColor::fromHsv((i * 360 / qMax(1, n)) % 360, 160, 220));
        serie->append(barra);
        horas << tQry.FieldByName(QStringLiteral("coluna")).AsString() + QStringLiteral("h");
    }
    serie->setLabelsVisible(false);
    c->addSeries(serie);
    auto *x = new QBarCategoryAxis;
    x->append(horas);
    auto *y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("R$ %.2f"));
    c->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    c->setLocalizeNumbers(true);
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);
    // Attaching works only once the series and both axes belong to the chart, hence the order
    // above.
    serie->attachAxis(x);
    serie->attachAxis(y);
    c->legend()->hide();
}

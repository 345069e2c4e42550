// Laying out and writing the generic grid report over large consults; the
// PDF beside the same pages drawn bare on a QPdfWriter ("raw": each text,
// line and box painted as it stands). Goal: the PDF within 1.2 times raw.
#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include "frame/reportengine/Relatorio.h"
#include "bench/common/LadoALado.h"

namespace {

RelFonteMemoria consulta(int linhas)
{
    RelFonteMemoria f({{QStringLiteral("FILIAL"), QStringLiteral("Filial")},
                       {QStringLiteral("CODIGO"), QStringLiteral("Código")},
                       {QStringLiteral("NOME"), QStringLiteral("Cliente")},
                       {QStringLiteral("DATA"), QStringLiteral("Data")},
                       {QStringLiteral("VALOR"), QStringLiteral("Valor")},
                       {QStringLiteral("SALDO"), QStringLiteral("Saldo")}});
    for (int i = 0; i < linhas; ++i)
        f.adicionaLinha({i * 5 / linhas + 1, 100000 + i, QStringLiteral("CLIENTE NUMERO %1").arg(i),
                         QDate(2026, 1, 1).addDays(i % 365), 10.25 + i, 1.5 * i});
    return f;
}

void BM_MontaGrade(benchmark::State &state)
{
    const RelFonteMemoria f = consulta(int(state.range(0)));
    for (auto _ : state) {
        RelDocumento doc = RelMontaGrade(QStringLiteral("Clientes"), f, QStringLiteral("VALOR;SALDO"), QStringLiteral("FILIAL"));
        benchmark::DoNotOptimize(doc.paginas.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MontaGrade)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_GradePdf(benchmark::State &state)
{
    const RelFonteMemoria f = consulta(int(state.range(0)));
    const RelDocumento doc = RelMontaGrade(QStringLiteral("Clientes"), f, QStringLiteral("VALOR;SALDO"), QStringLiteral("FILIAL"));
    QTemporaryDir dir;
    for (auto _ : state)
        benchmark::DoNotOptimize(RelSalvaPdf(doc, dir.filePath(QStringLiteral("b.pdf"))));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GradePdf)->Name("GradePdf1000/relatorio")->Arg(1000)->Unit(benchmark::kMillisecond);

// The laid-out pages painted bare: the page size, then every item in
// millimetres as the report holds it.
void BM_GradePdfBruto(benchmark::State &state)
{
    const RelFonteMemoria f = consulta(int(state.range(0)));
    const RelDocumento doc = RelMontaGrade(QStringLiteral("Clientes"), f, QStringLiteral("VALOR;SALDO"), QStringLiteral("FILIAL"));
    QTemporaryDir dir;
    for (auto _ : state) {
        QPdfWriter w(dir.filePath(QStringLiteral("raw.pdf")));
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        w.setResolution(300);
        QPainter p(&w);
        const double escala = 300 / 25.4;
        const auto px = [escala](const QRectF &r) {
            return QRectF(r.x() * escala, r.y() * escala, r.width() * escala, r.height() * escala);
        };
        for (int i = 0; i < doc.paginas.size(); ++i) {
            if (i > 0) w.newPage();
            for (const RelItem &it : doc.paginas[i].itens) {
                switch (it.tipo) {
                case RelItem::Texto:
                    p.setFont(it.fonte);
                    p.setPen(it.cor);
                    p.drawText(px(it.ret), int(it.alinhamento), it.texto);
                    break;
                case RelItem::Linha: {
                    p.setPen(QPen(it.cor, it.espessuraMm * escala, it.estilo));
                    const QRectF r = px(it.ret);
                    p.drawLine(r.topLeft(), r.bottomRight());
                    break;
                }
                case RelItem::Retangulo:
                    p.setPen(QPen(it.cor, it.espessuraMm * escala, it.estilo));
                    p.setBrush(it.preenchimento.isValid() ? QBrush(it.preenchimento) : QBrush());
                    p.drawRect(px(it.ret));
                    break;
                default: break;
                }
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GradePdfBruto)->Name("GradePdf1000/raw")->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts need it
    MetaRazao(QStringLiteral("relatorio_pdf1000"), QStringLiteral("none"), "GradePdf1000/relatorio/1000", "GradePdf1000/raw/1000", 1.2);
    return ExecutaLadoALado(argc, argv, {"raw"});
}

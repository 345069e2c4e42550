// Laying out and writing the generic grid report over large consults.
#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QTemporaryDir>
#include "frame/reportengine/Relatorio.h"
#include "bench/common/Metas.h"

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
BENCHMARK(BM_GradePdf)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts need it
    benchmark::Initialize(&argc, argv);
    RelatorioMetas relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();
    return SaidaDasMetas();
}

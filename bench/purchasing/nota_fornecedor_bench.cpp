// Refusing hostile supplier NF-e files before any tree is built: 100 000 and
// 1.5 million nested elements (0.7 and 10.5 MB) through the file checks of
// the import. Goal: each refused in well under a second.
#include "purchasing/documento/NotaFornecedor.h"

#include <QByteArray>
#include <benchmark/benchmark.h>

namespace {

QByteArray aninhado(int niveis)
{
    return QByteArrayLiteral("<?xml version=\"1.0\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\">") +
           QByteArray("<a>").repeated(niveis) + QByteArray("</a>").repeated(niveis) + QByteArrayLiteral("</nfeProc>");
}

void BM_RecusaAninhada(benchmark::State &state)
{
    const QByteArray xml = aninhado(int(state.range(0)));
    for (auto _ : state) {
        const QString motivo = ConfereNotaAutorizada(xml, false);
        if (motivo.isEmpty()) state.SkipWithError("not refused");
        benchmark::DoNotOptimize(motivo.constData());
    }
    state.SetBytesProcessed(state.iterations() * xml.size());
}
BENCHMARK(BM_RecusaAninhada)->Arg(100000)->Arg(1500000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

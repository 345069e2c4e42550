// The SPED line writer alone: a month's worth of item lines (250 000 C170
// and their 50 000 C100) normalised, counted, buffered and written in
// ISO-8859-1, then block 9. Items per second are lines written per second;
// the whole file's goal is set on the gathering and the writers above this.
#include "fiscal/sped/Sped.h"

#include "bench/common/ExecucaoBench.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int kDocumentos = 50000;
constexpr int kItens = 5;

void BM_LinhasSped(benchmark::State &state)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("SPED Fiscal.TXT"));
    qint64 linhas = 0;
    for (auto _ : state) {
        tSpedArquivo a;
        a.Abre(caminho);
        for (int d = 1; d <= kDocumentos; ++d) {
            a.w(QStringLiteral("C100|1|0|F%1|55|00|1|%2|35240311222333000181550010000000011000000019|05032024|05032024|"
                               "250,00|0|0,00|0,00|250,00|9|0,00|0,00|0,00|250,00|45,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00")
                    .arg(d % 1000)
                    .arg(d));
            for (int i = 1; i <= kItens; ++i)
                a.w(QStringLiteral("C170|%1|%2|PRODUTO DE TESTE #%2 | 1,00000|UN|50,00|0,00|0|000|5102||50,00|18,00|9,00|"
                                   "0,00|0,00|0,00|0||||0,00|0,00|0,00|01|50,00|1,6500|||0,83|01|50,00|7,6000|||3,80|")
                        .arg(i)
                        .arg(d * 10 + i));
        }
        a.p9999();
        a.Conclui();
        linhas += a.linhasGravadas();
    }
    state.SetItemsProcessed(linhas);
    const qint64 esperado = qint64(kDocumentos) * (1 + kItens) + 1 + 3 + 3 + 2;   // 9001, 9900 of C100, C170 and 9001, 9900 of block 9, 9990, 9999
    if (linhas != esperado * state.iterations()) state.SkipWithError("the file does not hold every line");
}

}  // namespace

BENCHMARK(BM_LinhasSped)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

int main(int argc, char **argv) { return ExecutaBenchmarks(argc, argv); }

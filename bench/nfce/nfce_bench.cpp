// 1 000 NFC-e of 20 items on one core, as the issuing code makes them: each
// note filled in the part data sets and written by the pl_009 writer, then
// signed and given its QR code supplement; goal: 100 notes/s or more
// (counter "notas/s").
#include "nfce/component/nfcNFCeAssinatura.h"
#include "tests/nfce/NotaTeste.h"

#include <QFile>
#include <QTemporaryDir>

#include "bench/common/Metas.h"

#include <benchmark/benchmark.h>

using namespace nfc;

namespace {

void BM_EscreverAssinarESuplementar(benchmark::State &estado)
{
    // Set only when the variable is empty, so a source folder given from outside takes precedence
    // over the built-in one.
    if (qEnvironmentVariableIsEmpty("ORVAN_SOURCE_DIR"))
        qputenv("ORVAN_SOURCE_DIR", NFCE_FONTES);
    // Deleted with its contents when the function returns, so the server list stays available for
    // as long as the signer below is in use.
    QTemporaryDir pasta;
    const QString servidores = pasta.filePath(QStringLiteral("nfceServidoresHom.ini"));
    QFile f(servidores);
    if (!f.open(QIODevice::WriteOnly))
        estado.SkipWithError("pasta temporária indisponível");
    f.write("[URLQRCODE]\nSP_6.0=https://hom.exemplo/qrcode\n[URLCONSULTACHAVE]\nSP=https://hom.exemplo/chave\n");
    // Closing flushes the text to disk before the signer is given the path.
    f.close();

    TnfcParametrosAssinatura p;
    p.UF = QStringLiteral("SP");
    p.DiretorioTemplates = nfcteste::Fonte(QStringLiteral("nfce/component/Templates/vm60"));
    p.ArquivoServidoresHom = p.ArquivoServidoresProd = servidores;
    p.CaminhoCertificado = nfcteste::Fonte(QStringLiteral("tests/nfce/dados/certificado_teste.pfx"));
    p.SenhaCertificado = QStringLiteral("teste1234");
    p.DanfceSettings.TokenNFCe = QStringLiteral("CSCTESTE0123456789ABCDEFGHIJKLMN0123");
    p.DanfceSettings.IdTokenNFCe = QStringLiteral("000001");
    // Built once, after its parameters are complete and before the loop, so its construction is
    // not part of the rate.
    TnfcAssinaturaNFCe assinatura(p);

    TnfcNFCeDataSets ds;
    ds.SetVersaoEsquema(pl_009);
    ds.SetXMLDicionario(nfcteste::Dicionario());
    nfcteste::OpcoesNota o;
    o.itens = 20;
    // The loop body makes the whole batch, so one iteration stands for 1 000 notes and the counter
    // below multiplies by it.
    const int notas = 1000;
    for (auto _ : estado) {
        for (int n = 1; n <= notas; ++n) {
            // Gives each note of the batch its own number; the count starts again at 1 in the next
            // iteration.
            o.nNF = n;
            // Emptied before each note, so the data set holds only the one being written;
            // otherwise the batch would pile up and each note would cost more than the last.
            ds.LoteNFCe().clear();
            benchmark::DoNotOptimize(assinatura.AssinarNota(nfcteste::EscreverNota(ds, o)));
        }
    }
    estado.counters["notas/s"] = benchmark::Counter(double(notas) * double(estado.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EscreverAssinarESuplementar)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// The goal is registered before the run under the engine name "none", as no database takes part.
// The results pass through the goals' reporter, and the exit code comes from SaidaDasMetas, so it
// can be asked for only after the run.
int main(int argc, char **argv)
{
    MetaTaxa(QStringLiteral("nfce20_assinatura"), QStringLiteral("none"), "BM_EscreverAssinarESuplementar", 100, {}, "notas/s");
    benchmark::Initialize(&argc, argv);
    RelatorioMetas relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();
    return SaidaDasMetas();
}

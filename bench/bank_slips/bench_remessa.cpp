// Remittance files of 10 000 titles and the reading of a 10 000-title return.
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bank_slips/BolRemessa.h"
#include "bank_slips/BolTexto.h"
#include "bench/common/Metas.h"

namespace {

// Shared by the loading, the throughput figures, the trailer counts and the final check, so they
// change together. The trailers write 2 × titles + 4 in six digits, which leaves room for up to
// 499997 titles.
constexpr int kTitulos = 10000;

// Fills every field from constants and n alone, so each run works on the same data.
void preencher(TBolTitulo &t, int n)
{
    TBolContaBancaria &c = t.Cedente.ContaBancaria;
    c.Banco.DefinirCodigo(QStringLiteral("001"));
    c.CodigoAgencia = QStringLiteral("1234");
    c.DigitoAgencia = QStringLiteral("5");
    c.NumeroConta = QStringLiteral("98765");
    c.DigitoConta = QStringLiteral("4");
    c.Convenio = QStringLiteral("1234567");
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Comércio Orvan Ltda");
    t.Cedente.CodigoCedente = QStringLiteral("1234567");
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Conceição %1").arg(n);
    t.Sacado.Endereco.Rua = QStringLiteral("Av. Brasil");
    t.Sacado.Endereco.Numero = QString::number(n);
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.Cidade = QStringLiteral("São Paulo");
    t.Sacado.Endereco.Estado = QStringLiteral("SP");
    t.Sacado.Endereco.CEP = QStringLiteral("01310100");
    t.Carteira = QStringLiteral("18");
    t.LayoutNN = lnC7_N10;
    t.NossoNumero = QString::number(n);
    t.SeuNumero = QString::number(n);
    t.NumeroDocumento = QString::number(n);
    t.DataDocumento = QDate(2025, 3, 1);
    // Spreads the due dates over 60 days, from 1 April to 30 May 2025.
    t.DataVencimento = QDate(2025, 4, 1).addDays(n % 60);
    // Title 1 is worth 1001 cents and title 10000 is worth 11000; retornoDe writes the same
    // amounts in its T segments.
    t.ValorDocumento = TBolMoeda::DeCentavos(1000 + n);
}

void carregar(TBolRemessa &r)
{
    // One title object serves the whole loop, which works because preencher sets every field that
    // depends on n again on each pass.
    TBolTitulo t;
    for (int n = 1; n <= kTitulos; ++n) {
        preencher(t, n);
        r.Titulos.IncluirCopia(t);
    }
    r.DataArquivo = QDateTime(QDate(2025, 3, 5), QTime(8, 0));
}

void BM_Remessa(benchmark::State &state)
{
    QTemporaryDir dir;
    TBolRemessa r;
    // Loaded before the timed loop, so the measurement covers only GerarRemessa, which runs on the
    // same file name each time.
    carregar(r);
    // An argument of 240 selects CNAB 240, and any other value selects CNAB 400.
    r.LayoutArquivo = state.range(0) == 240 ? laCNAB240 : laCNAB400;
    r.NomeArquivo = QDir(dir.path()).filePath(QStringLiteral("cob.rem"));
    for (auto _ : state)
        benchmark::DoNotOptimize(r.GerarRemessa());
    state.SetItemsProcessed(state.iterations() * kTitulos);
}
BENCHMARK(BM_Remessa)->Arg(400)->Arg(240)->Unit(benchmark::kMillisecond);

// A return of the bank's own layout: the remittance turned into a return
// by rewriting the header marks (CNAB 240: T and U segments per title, the
// batch and file trailers), every record 240 long as the reader demands.
QString retornoDe(const TBolRemessa &r, const QString &dir)
{
    QStringList l;
    // Only the first record of the remittance is reused. The file object lives inside the lambda,
    // so it is closed before the lines are split.
    const QString cab = LinhasDeArquivo([&] {
        QFile f(r.NomeArquivo);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }()).first();
    QString h = cab;
    // Index 142 is position 143, the mark that tells a return (2) from a remittance (1).
    h.replace(142, 1, u'2');
    l << h;
    // Starts as 240 blanks, and each replacement puts in as many characters as it takes out, so
    // the length stays 240.
    QString lote(240, u' ');
    lote.replace(0, 8, QStringLiteral("00100011"));
    lote.replace(8, 3, QStringLiteral("T01"));
    lote.replace(183, 16, QStringLiteral("0000000105032025"));
    l << lote;
    for (int n = 1; n <= kTitulos; ++n) {
        QString t(240, u' ');
        t.replace(0, 17, QStringLiteral("0010001300001T 06"));
        t.replace(37, 17, QStringLiteral("%1").arg(n, 17, 10, QChar(u'0')));
        t.replace(81, 15, QStringLiteral("%1").arg(1000 + n, 15, 10, QChar(u'0')));
        // Padded to 25 because a shorter replacement would shorten the record and move the fields
        // after it.
        t.replace(105, 25, QString::number(n).leftJustified(25));
        t.replace(198, 15, QString(15, u'0'));
        l << t;
        QString u(240, u' ');
        u.replace(0, 14, QStringLiteral("0010001300002U"));
        u.replace(17, 60, QString(60, u'0'));
        u.replace(107, 30, QString(30, u'0'));
        u.replace(137, 16, QStringLiteral("0504202505042025"));
        l << u;
    }
    // the trailers count what the file holds: the batch its header, the
    // segments and itself; the file its one batch and every record
    QString trailerLote = QString(QStringLiteral("00100015")).leftJustified(240);
    // 20000 segments plus the batch header and this trailer give 020002.
    trailerLote.replace(17, 6, QStringLiteral("%1").arg(2 * kTitulos + 2, 6, 10, QChar(u'0')));
    QString trailerArquivo = QString(QStringLiteral("00199999")).leftJustified(240);
    // Adds the file's own header and trailer to the batch count, giving 000001020004.
    trailerArquivo.replace(17, 12, QStringLiteral("000001%1").arg(2 * kTitulos + 4, 6, 10, QChar(u'0')));
    l << trailerLote << trailerArquivo;
    const QString caminho = QDir(dir).filePath(QStringLiteral("cob.ret"));
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(LinhasParaArquivo(l));
    // The file object is destroyed on return, which flushes and closes the file before the caller
    // reads it.
    return caminho;
}

void BM_Retorno(benchmark::State &state)
{
    QTemporaryDir dir;
    TBolRemessa r;
    {
        TBolRemessa rem;
        carregar(rem);
        rem.LayoutArquivo = laCNAB240;
        rem.NomeArquivo = QDir(dir.path()).filePath(QStringLiteral("cob.rem"));
        // Must run before retornoDe, which takes the header from the file written here. The
        // enclosing block then frees the remittance's titles before timing starts.
        rem.GerarRemessa();
        r.NomeArquivo = retornoDe(rem, dir.path());
    }
    for (auto _ : state) {
        r.LerRetorno();
        // The same object is read again on every pass, so this also catches titles piling up: a
        // second reading that only added would count 20000.
        if (r.Titulos.Count() != kTitulos) {
            state.SkipWithError("the return did not give every title");
            // SkipWithError does not leave the loop by itself.
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kTitulos);
}
BENCHMARK(BM_Retorno)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Runs without a display, like the tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created after the platform variable is set, because the constructor is what chooses the
    // display platform.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RelatorioMetas relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();
    // The exit status comes from the goals, so a script can act on the result.
    return SaidaDasMetas();
}

// Laying out and writing the generic grid report over large consults; the
// PDF beside the same pages drawn bare on a QPdfWriter ("raw": each text,
// line and box painted as it stands). Goals: the PDF within 1.2 times raw;
// the memory of printing 100 000 rows within 1.5 times that of 1 000.
//
// The PDF is written as the program prints: the report laid out on demand,
// each page built as it is drawn (its pages counted before the timing, as
// the bare arm's are laid out before it).
//
// Memory: each size is printed by a fresh run of this program
// ("--pico-memoria=N"), which reports its peak resident memory (VmHWM) for
// the whole run: start-up, fonts, the layout and the PDF. Its rows are
// computed when read, so the figure is the report's and not its data's (a
// dataset holds its rows whatever prints them).
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include "frame/reportengine/Relatorio.h"
#include "bench/common/LadoALado.h"

#include <cstdio>
#include <cstring>

namespace {

const QList<RelColuna> kColunas = {{QStringLiteral("FILIAL"), QStringLiteral("Filial")},
                                   {QStringLiteral("CODIGO"), QStringLiteral("Código")},
                                   {QStringLiteral("NOME"), QStringLiteral("Cliente")},
                                   {QStringLiteral("DATA"), QStringLiteral("Data")},
                                   {QStringLiteral("VALOR"), QStringLiteral("Valor")},
                                   {QStringLiteral("SALDO"), QStringLiteral("Saldo")}};

QVariant valorDaLinha(int i, int coluna, int linhas)
{
    switch (coluna) {
    case 0: return int(qint64(i) * 5 / linhas + 1);
    case 1: return 100000 + i;
    case 2: return QStringLiteral("CLIENTE NUMERO %1").arg(i);
    case 3: return QDate(2026, 1, 1).addDays(i % 365);
    case 4: return 10.25 + i;
    case 5: return 1.5 * i;
    default: return {};
    }
}

RelFonteMemoria consulta(int linhas)
{
    RelFonteMemoria f(kColunas);
    for (int i = 0; i < linhas; ++i) {
        QVariantList v;
        for (int c = 0; c < kColunas.size(); ++c) v << valorDaLinha(i, c, linhas);
        f.adicionaLinha(v);
    }
    return f;
}

// The same rows, computed when read.
class FonteCalculada : public RelFonte
{
public:
    explicit FonteCalculada(int linhas) : linhas_(linhas) {}
    QList<RelColuna> colunas() const override { return kColunas; }
    int linhas() const override { return linhas_; }
    QVariant valor(int linha, int coluna) const override { return valorDaLinha(linha, coluna, linhas_); }

private:
    int linhas_;
};

RelBandas bandas(const RelFonte &f)
{
    return RelBandasGrade(QStringLiteral("Clientes"), f, QStringLiteral("VALOR;SALDO"), QStringLiteral("FILIAL"));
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
    const RelDocumento doc = bandas(f).geraSobDemanda();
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

// ---- memory ------------------------------------------------------------------------

// The peak resident memory of this process so far, in kB (0 when unknown).
long picoKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("VmHWM:\\s+(\\d+)")).match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() ? m.captured(1).toLong() : 0;
}

// The child run: prints `linhas` rows to a PDF and reports its peak.
int imprimeEMedePico(int linhas)
{
    FonteCalculada f(linhas);
    QTemporaryDir dir;
    QString erro;
    if (!RelSalvaPdf(bandas(f).geraSobDemanda(), dir.filePath(QStringLiteral("m.pdf")), &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    std::printf("pico_kb %ld\n", picoKb());
    return 0;
}

double g_picoMb1000 = 0, g_picoMb100000 = 0;
QString g_erroMemoria;
QString g_programa;

double picoDeUmaExecucao(int linhas)
{
    QProcess p;
    p.start(g_programa, {QStringLiteral("--pico-memoria=%1").arg(linhas)});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        g_erroMemoria = QStringLiteral("the %1-row print failed: %2").arg(linhas).arg(QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
        return 0;
    }
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("pico_kb (\\d+)")).match(QString::fromLatin1(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toDouble() / 1024.0 : 0;
}

void BM_MemoriaImpressao(benchmark::State &state)
{
    for (auto _ : state) {
        g_erroMemoria.clear();
        g_picoMb1000 = picoDeUmaExecucao(1000);
        g_picoMb100000 = picoDeUmaExecucao(100000);
        if (!g_erroMemoria.isEmpty()) {
            state.SkipWithError(qPrintable(g_erroMemoria));
            break;
        }
    }
    state.counters["pico_1000_mb"] = g_picoMb1000;
    state.counters["pico_100000_mb"] = g_picoMb100000;
}
BENCHMARK(BM_MemoriaImpressao)->Name("MemoriaImpressao/pico")->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts need it
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--pico-memoria=", 15) == 0) return imprimeEMedePico(std::atoi(argv[i] + 15));
    g_programa = QCoreApplication::applicationFilePath();
    MetaRazao(QStringLiteral("relatorio_pdf1000"), QStringLiteral("none"), "GradePdf1000/relatorio/1000", "GradePdf1000/raw/1000", 1.2);
    ExecutaLadoALado(argc, argv, {"raw"});
    // peak at 100 000 rows within 1.5 times the peak at 1 000 (run by the
    // same program, start-up included)
    if (g_picoMb1000 > 0 && g_picoMb100000 > 0)
        ImprimeMetaMemoria(QStringLiteral("relatorio_memoria100000"), QStringLiteral("none"), g_picoMb100000, g_picoMb1000, 1.5);
    else if (!g_erroMemoria.isEmpty())
        ImprimeMetaNaoExecutada(QStringLiteral("relatorio_memoria100000"), QStringLiteral("none"), g_erroMemoria);
    return SaidaDasMetas();
}

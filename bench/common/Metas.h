// The goals of the benchmarks. Each goal is printed on one line,
//   goal <name> <engine>: <measured> (raw <raw>, <ratio>×) met
// or "… missed", and remembered: SaidaDasMetas() is the program's exit
// status, non-zero when a goal was missed or an arm could not run.
//
// A goal is either printed at once (ImprimeMeta, ImprimeMetaTaxa,
// ImprimeMetaTempo: for figures a program works out itself) or declared
// before the run over the benchmarks' names (MetaRazao, MetaTaxa,
// MetaTempo) and judged by RelatorioMetas when the runs are over, from the
// best repetition of each (a goal one of whose runs the command line's
// filter left out is not judged). A benchmark is named by its function name and
// its arguments, "BM_Quita/0" or "sqlite/Pedido1000/gravacao".
// The ratio is a time ratio: the measured run's time over the raw one's
// (for rates, the raw rate over the measured rate), so 2× is twice as slow
// as the raw statements; a memory goal's is its peak over the reference's.
#pragma once

#include <QString>
#include <QtGlobal>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The message of a PostgreSQL arm skipped because no server was named: not
// a failure (the run asked for SQLite alone).
inline constexpr const char *kSemServidorBench = "ORVAN_BENCH_DATABASE names no PostgreSQL server";

namespace metas_bench {

inline int &falhas()
{
    static int n = 0;
    return n;
}

inline std::string numero(double v)
{
    if (!std::isfinite(v) || v <= 0) return "-";
    char b[64];
    if (v >= 1000) std::snprintf(b, sizeof b, "%.0f", v);
    else if (v >= 10) std::snprintf(b, sizeof b, "%.2f", v);
    else std::snprintf(b, sizeof b, "%.4f", v);
    return b;
}

inline bool imprime(const QString &nome, const QString &motor, const std::string &medido, const std::string &bruto, double razao,
                    bool ok)
{
    char r[64] = "-";
    if (std::isfinite(razao) && razao > 0) std::snprintf(r, sizeof r, "%.2f", razao);
    std::printf("goal %s %s: %s (raw %s, %s×) %s\n", qPrintable(nome), qPrintable(motor), medido.c_str(), bruto.c_str(), r,
                ok ? "met" : "missed");
    std::fflush(stdout);
    if (!ok) ++falhas();
    return ok;
}

}  // namespace metas_bench

// A ratio goal: `medido` at most `limiteRazao` times `bruto` (two times, in
// milliseconds). True when met.
inline bool ImprimeMeta(const QString &nome, const QString &motor, double medido, double bruto, double limiteRazao)
{
    const double razao = bruto > 0 ? medido / bruto : NAN;
    return metas_bench::imprime(nome, motor, metas_bench::numero(medido) + "ms", metas_bench::numero(bruto) + "ms", razao,
                                std::isfinite(razao) && razao <= limiteRazao);
}

// A rate goal: `taxa` (per second) at least `minimo`; `bruto` the raw
// statements' rate, 0 when there are none.
inline bool ImprimeMetaTaxa(const QString &nome, const QString &motor, double taxa, double bruto, double minimo)
{
    return metas_bench::imprime(nome, motor, metas_bench::numero(taxa) + "/s", bruto > 0 ? metas_bench::numero(bruto) + "/s" : "-",
                                taxa > 0 && bruto > 0 ? bruto / taxa : NAN, taxa >= minimo);
}

// A time goal: `ms` at most `limiteMs`; `bruto` the raw statements' time, 0
// when there are none.
inline bool ImprimeMetaTempo(const QString &nome, const QString &motor, double ms, double bruto, double limiteMs)
{
    return metas_bench::imprime(nome, motor, metas_bench::numero(ms) + "ms", bruto > 0 ? metas_bench::numero(bruto) + "ms" : "-",
                                bruto > 0 ? ms / bruto : NAN, ms > 0 && ms <= limiteMs);
}

// A memory goal: `mb` (a peak of resident memory, in MB) at most
// `limiteRazao` times `referenciaMb` (the same measure of the reference
// run, printed as raw) plus `folgaMb`.
inline bool ImprimeMetaMemoria(const QString &nome, const QString &motor, double mb, double referenciaMb, double limiteRazao,
                               double folgaMb = 0)
{
    return metas_bench::imprime(nome, motor, metas_bench::numero(mb) + "MB", metas_bench::numero(referenciaMb) + "MB",
                                referenciaMb > 0 ? mb / referenciaMb : NAN,
                                mb > 0 && referenciaMb > 0 && mb <= limiteRazao * referenciaMb + folgaMb);
}

// A goal whose arm could not run (its benchmark failed or was never run):
// printed as missed.
inline void ImprimeMetaNaoExecutada(const QString &nome, const QString &motor, const QString &motivo)
{
    std::printf("goal %s %s: not run, %s (raw -, -×) missed\n", qPrintable(nome), qPrintable(motor), qPrintable(motivo));
    std::fflush(stdout);
    ++metas_bench::falhas();
}

// Counts a failure that is no goal of its own (an arm that stopped with an error).
inline void MarcaFalhaBench() { ++metas_bench::falhas(); }

// The program's exit status: 1 when a goal was missed or an arm could not run.
inline int SaidaDasMetas() { return metas_bench::falhas() > 0 ? 1 : 0; }

namespace metas_bench {

enum class Tipo { Razao, Taxa, Tempo };

struct Meta
{
    Tipo tipo;
    QString nome, motor;
    std::string corrida, bruta, contador;
    double limite;
};

inline std::vector<Meta> &declaradas()
{
    static std::vector<Meta> v;
    return v;
}

// A goal on PostgreSQL is declared only when the run has a server.
inline void declara(Meta m)
{
    if (m.motor == QLatin1String("postgresql") && !qEnvironmentVariable("ORVAN_BENCH_DATABASE").startsWith(QLatin1String("postgres")))
        return;
    declaradas().push_back(std::move(m));
}

}  // namespace metas_bench

// Declares: run `corrida`'s best time at most `limiteRazao` times run `bruta`'s.
inline void MetaRazao(const QString &nome, const QString &motor, const std::string &corrida, const std::string &bruta, double limiteRazao)
{
    metas_bench::declara({metas_bench::Tipo::Razao, nome, motor, corrida, bruta, {}, limiteRazao});
}

// Declares: run `corrida`'s best rate (the counter `contador`, items per
// second by default) at least `minimo`; `bruta` the raw run, or empty.
inline void MetaTaxa(const QString &nome, const QString &motor, const std::string &corrida, double minimo, const std::string &bruta = {},
                     const std::string &contador = "items_per_second")
{
    metas_bench::declara({metas_bench::Tipo::Taxa, nome, motor, corrida, bruta, contador, minimo});
}

// Declares: run `corrida`'s best time at most `limiteMs`; `bruta` the raw run, or empty.
inline void MetaTempo(const QString &nome, const QString &motor, const std::string &corrida, double limiteMs, const std::string &bruta = {})
{
    metas_bench::declara({metas_bench::Tipo::Tempo, nome, motor, corrida, bruta, {}, limiteMs});
}

// Declares MetaTempo `nome` for both arms of a benchmark that takes the engine
// as its argument (->Arg(0)->Arg(1)): "<benchmark>/0" on SQLite within
// `limiteMs` and "<benchmark>/1" on PostgreSQL within `limitePgMs` (0: the
// same). Gives true, for a declaration that initialises a global.
inline bool MetaTempoNosDoisMotores(const QString &nome, const std::string &benchmark, double limiteMs, double limitePgMs = 0)
{
    MetaTempo(nome, QStringLiteral("sqlite"), benchmark + "/0", limiteMs);
    MetaTempo(nome, QStringLiteral("postgresql"), benchmark + "/1", limitePgMs > 0 ? limitePgMs : limiteMs);
    return true;
}

// Declares MetaTaxa `nome` for both arms of such a benchmark: at least
// `minimo` items per second (its "items_per_second" counter) on each engine.
inline bool MetaItensPorSegundoNosDoisMotores(const QString &nome, const std::string &benchmark, double minimo)
{
    MetaTaxa(nome, QStringLiteral("sqlite"), benchmark + "/0", minimo, {}, "items_per_second");
    MetaTaxa(nome, QStringLiteral("postgresql"), benchmark + "/1", minimo, {}, "items_per_second");
    return true;
}

// The console report, which also keeps each benchmark's best repetition,
// counts the arms that stopped with an error (a PostgreSQL arm without a
// server aside) and, at the end, judges the declared goals.
class RelatorioMetas : public benchmark::ConsoleReporter
{
public:
    struct Melhor
    {
        double ms = 0;                               // best real time per iteration
        std::map<std::string, double> contadores;    // best (highest) of each counter
        bool erro = false;
        std::string motivo;
    };

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            const std::string nome = NomeDe(r);
            Melhor &m = melhores_[nome];
            if (r.error_occurred) {
                if (r.error_message == kSemServidorBench) continue;
                if (!m.erro) MarcaFalhaBench();
                m.erro = true;
                m.motivo = r.error_message;
                continue;
            }
            if (r.iterations == 0) continue;
            const double ms = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e3;
            m.ms = m.ms > 0 ? std::min(m.ms, ms) : ms;
            for (const auto &[k, c] : r.counters) m.contadores[k] = std::max(m.contadores[k], double(c.value));
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        JulgaMetas();
    }

    // "função/argumentos" of a run.
    static std::string NomeDe(const Run &r)
    {
        return r.run_name.args.empty() ? r.run_name.function_name : r.run_name.function_name + "/" + r.run_name.args;
    }

protected:
    const std::map<std::string, Melhor> &melhores() const { return melhores_; }

    void JulgaMetas()
    {
        if (metas_bench::declaradas().empty()) return;
        std::printf("\n");
        for (const auto &g : metas_bench::declaradas()) {
            // a goal one of whose runs the command line's filter left out (an
            // arm that failed is among the runs, and counted as a failure)
            if (!acha(g.corrida) || (!g.bruta.empty() && !acha(g.bruta))) continue;
            const Melhor *m = acha(g.corrida);
            if (!m || m->erro || m->ms <= 0) {
                ImprimeMetaNaoExecutada(g.nome, g.motor, QString::fromStdString(m ? m->motivo : g.corrida + " did not run"));
                continue;
            }
            const Melhor *b = g.bruta.empty() ? nullptr : acha(g.bruta);
            if (!g.bruta.empty() && (!b || b->erro || b->ms <= 0)) {
                ImprimeMetaNaoExecutada(g.nome, g.motor, QString::fromStdString(b ? b->motivo : g.bruta + " did not run"));
                continue;
            }
            switch (g.tipo) {
            case metas_bench::Tipo::Razao: ImprimeMeta(g.nome, g.motor, m->ms, b->ms, g.limite); break;
            case metas_bench::Tipo::Tempo: ImprimeMetaTempo(g.nome, g.motor, m->ms, b ? b->ms : 0, g.limite); break;
            case metas_bench::Tipo::Taxa: {
                const auto taxa = [&](const Melhor *x) {
                    if (!x) return 0.0;
                    auto it = x->contadores.find(g.contador);
                    return it == x->contadores.end() ? 0.0 : it->second;
                };
                ImprimeMetaTaxa(g.nome, g.motor, taxa(m), taxa(b), g.limite);
                break;
            }
            }
        }
    }

private:
    const Melhor *acha(const std::string &nome) const
    {
        auto it = melhores_.find(nome);
        return it == melhores_.end() ? nullptr : &it->second;
    }

    std::map<std::string, Melhor> melhores_;
};

// What every database benchmark program sets up around its runs: the run's
// folders in one temporary folder, the engine check, a quiet message sink
// with the logged-in firm and user, and the plain console run.
#pragma once

#include "bench/common/BancoBench.h"
#include "bench/common/LadoALado.h"
#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>
#include <type_traits>

// A figure of this process's memory from /proc/self/status, in kB (VmRSS,
// VmHWM, RssAnon, RssFile, ...); -1 when the line is not there.
inline long kibDe(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray chave = QByteArray(campo) + ':';
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(chave)) return l.mid(chave.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The temporary folder the run's folders point at; it lives as long as the run.
inline QTemporaryDir &PastaBench()
{
    static QTemporaryDir d;
    return d;
}

// Points the program, data and temporary folders at PastaBench().
inline void ApontaPastasBench()
{
    Pastas().programa = PastaBench().path();
    Pastas().dados = PastaBench().path();
    Pastas().temp = PastaBench().path();
    Pastas().tempSub = PastaBench().path();
}

// The program's body: the Qt application (`App`; one with screens runs
// offscreen unless QT_QPA_PLATFORM says otherwise), the folders, the
// program's own `prepara`, then Initialize, run with the console report,
// Shutdown. Returns the exit status of the goals (SaidaDasMetas).
template <class App = QCoreApplication>
int ExecutaBenchmarks(int argc, char **argv, const std::function<void()> &prepara = {})
{
    if constexpr (std::is_base_of_v<QGuiApplication, App>)
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    ApontaPastasBench();
    if (prepara) prepara();
    benchmark::Initialize(&argc, argv);
    RelatorioMetas relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();
    return SaidaDasMetas();
}

// False, with the run marked skipped, when it is the PostgreSQL run and
// ORVAN_BENCH_DATABASE names no server.
inline bool MotorDisponivelBench(benchmark::State &state, bool postgres)
{
    if (postgres && !BenchComPostgres()) {
        state.SkipWithError(kSemServidorBench);
        return false;
    }
    return true;
}

// For as long as it lives: messages recorded instead of shown, and firm 1,
// user 1 logged in.
struct SessaoBench
{
    RecordingMessageSink sink;
    ScopedMessageSink escopo{&sink};

    SessaoBench()
    {
        SessaoAtual().codFilial = 1;
        SessaoAtual().codUsuario = 1;
    }
};

// For as long as it lives: a recorded-messages session and a database of kind
// `Banco` (one with `abre(postgres)`, such as a BancoComEsquema), the engine by
// the run's argument (0 SQLite, 1 PostgreSQL). `pronto` is false, with the run
// marked skipped, when the engine or the database cannot be had.
template <class Banco>
struct BancoDaExecucaoBench
{
    SessaoBench sessao;
    Banco banco;
    bool pronto = false;

    explicit BancoDaExecucaoBench(benchmark::State &state)
    {
        const bool pg = state.range(0) == 1;
        if (!MotorDisponivelBench(state, pg)) return;
        if (!banco.abre(pg)) {
            state.SkipWithError("database not available");
            return;
        }
        pronto = true;
    }
};

// One run on a fresh database: the engine by the run's argument (0 SQLite,
// 1 PostgreSQL), a recorded-messages session, the database that
// `banco(postgres, criado)` builds, then `corpo()`, then the database dropped.
// The run is marked skipped when the engine or the database cannot be had.
template <class Banco, class Corpo>
void ExecutaNoBancoBench(benchmark::State &state, Banco &&banco, Corpo &&corpo)
{
    const bool pg = state.range(0) == 1;
    if (!MotorDisponivelBench(state, pg)) return;
    SessaoBench sessao;
    QString criado;
    auto d = banco(pg, criado);
    if (!d) {
        state.SkipWithError("no database");
        return;
    }
    corpo();
    LargaBancoBench(std::move(d), criado);
}

// Opens a database of kind `Banco` (one with `abre(postgres)`) on SQLite and,
// when ORVAN_BENCH_DATABASE names a server, on PostgreSQL, hands each to
// `registra(motor, banco)` ("sqlite", "postgresql"), then runs the registered
// benchmarks side by side with their "raw" variants. A database that cannot
// be opened stops the program. Returns the exit status of the goals.
template <class Banco, class Registra>
int ExecutaLadoALadoNosMotores(int argc, char **argv, Registra &&registra)
{
    Banco sqlite;
    if (!sqlite.abre(false)) qFatal("SQLite database not available");
    registra("sqlite", sqlite);
    Banco pg;
    if (BenchComPostgres()) {
        if (!pg.abre(true)) qFatal("PostgreSQL database not available");
        registra("postgresql", pg);
    }
    return ExecutaLadoALado(argc, argv, {"raw"});
}

// Registers `f` run on `banco` under the name, timed in milliseconds of real
// time; the run's own iterations when `iteracoes` is above 0.
template <class Banco>
void RegistraNoBancoBench(const std::string &nome, Banco &banco, void (*f)(benchmark::State &, Banco &), int iteracoes = 0)
{
    auto *b = benchmark::RegisterBenchmark(nome.c_str(), [&banco, f](benchmark::State &st) { f(st, banco); })
                  ->Unit(benchmark::kMillisecond)
                  ->UseRealTime();
    if (iteracoes > 0) b->Iterations(iteracoes);
}

// The whole program of a side-by-side benchmark over a database of kind
// `Banco`: the application, the folders, the settings cleared, a recorded
// session, then ExecutaLadoALadoNosMotores with `registra`.
template <class Banco, class Registra>
int ExecutaProgramaLadoALado(int argc, char **argv, Registra &&registra)
{
    QCoreApplication app(argc, argv);
    ApontaPastasBench();
    tConfig::Limpa();
    SessaoBench sessaoBench;
    return ExecutaLadoALadoNosMotores<Banco>(argc, argv, registra);
}

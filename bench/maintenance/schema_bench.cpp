// Creating a new database and running the update on an up-to-date one, on
// SQLite and, when ORVAN_BENCH_DATABASE names a PostgreSQL server, there too.
#include "frame/config/Pastas.h"
#include "frame/db/Dados.h"
#include "frame/db/TabelasFrame.h"
#include "frame/messages/Mensagens.h"
#include "maintenance/schema/AtuBancoDados.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Created on the first call and kept until the process ends, when the folder and the SQLite files
// in it are removed. main and novoBanco share this one folder.
QTemporaryDir &pasta()
{
    static QTemporaryDir d;
    return d;
}

// Counts databases for the whole run, so no two share a name, whichever benchmark asks for them.
int g_seq = 0;

// A fresh, empty database of the engine; its name for dropping it.
std::unique_ptr<TDados> novoBanco(bool postgres, QString &criado)
{
    ConfigConexao cfg;
    if (postgres) {
        if (!ConfigConexao::DeTexto(qEnvironmentVariable("ORVAN_BENCH_DATABASE"), cfg))
            return nullptr;
        TDados admin(cfg);
        if (!admin.Conecta())
            return nullptr;
        // The process number keeps runs that share a server apart: process 4321 names its first
        // database orvan_bench_4321_1. On SQLite criado stays empty, which is how largaBanco knows
        // there is nothing to drop.
        criado = QStringLiteral("orvan_bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(++g_seq);
        QSqlQuery(admin.dbConnect()).exec(QStringLiteral("CREATE DATABASE %1").arg(criado));
        cfg.banco = criado;
    } else {
        cfg.motor = Motor::SQLite;
        cfg.arquivo = pasta().path() + QStringLiteral("/b%1.db").arg(++g_seq);
    }
    auto d = std::make_unique<TDados>(cfg);
    if (!d->Conecta())
        return nullptr;
    // Only the raw pointer is registered and the caller keeps ownership, so largaBanco has to
    // clear it before the object goes.
    SetDadosAtual(d.get());
    CriaTabelasDoFrame(*d);
    return d;
}

// Takes ownership, and the order matters: the current pointer is cleared, the settings are copied
// out, and the connection is closed before the drop. The drop runs from the "postgres" database
// because a server refuses to drop the one a session is connected to.
void largaBanco(std::unique_ptr<TDados> d, const QString &criado)
{
    SetDadosAtual(nullptr);
    ConfigConexao cfg = d->Config();
    d.reset();
    if (!criado.isEmpty()) {
        cfg.banco = QStringLiteral("postgres");
        TDados admin(cfg);
        if (admin.Conecta())
            QSqlQuery(admin.dbConnect()).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(criado));
    }
}

// Tests the prefix only, so both the postgres and postgresql schemes pass, and an unset variable
// gives false.
bool temPostgres() { return qEnvironmentVariable("ORVAN_BENCH_DATABASE").startsWith(QLatin1String("postgres")); }

void BM_CriaBancoNovo(benchmark::State &state)
{
    const bool pg = state.range(0) == 1;
    if (pg && !temPostgres()) {
        state.SkipWithError("ORVAN_BENCH_DATABASE names no PostgreSQL server");
        return;
    }
    // Messages raised during the run go to this sink. It is declared before the scope object that
    // points to it, so it is destroyed after it.
    RecordingMessageSink sink;
    ScopedMessageSink escopo(&sink);
    for (auto _ : state) {
        // Making the empty database and its frame tables, and dropping it later, stay outside the
        // clock; the schema creation is what gets timed.
        state.PauseTiming();
        QString criado;
        auto d = novoBanco(pg, criado);
        state.ResumeTiming();
        esquema::BancoDados b(*d);
        esquema::tAtuBancoDados run(b);
        benchmark::DoNotOptimize(run.criaBancoNovo());
        state.PauseTiming();
        largaBanco(std::move(d), criado);
        state.ResumeTiming();
    }
}

void BM_ExecucaoSemMudancas(benchmark::State &state)
{
    const bool pg = state.range(0) == 1;
    if (pg && !temPostgres()) {
        state.SkipWithError("ORVAN_BENCH_DATABASE names no PostgreSQL server");
        return;
    }
    RecordingMessageSink sink;
    ScopedMessageSink escopo(&sink);
    QString criado;
    auto d = novoBanco(pg, criado);
    esquema::BancoDados b(*d);
    {
        // Builds the full schema once, in a scope of its own, so this run object is gone before
        // the timed rounds begin.
        esquema::tAtuBancoDados run(b);
        run.criaBancoNovo();
    }
    for (auto _ : state) {
        // A new run object each round, its construction included in the time, over a schema the
        // previous step has already brought up to date.
        esquema::tAtuBancoDados run(b);
        benchmark::DoNotOptimize(run.ProcessarRelat());
    }
    largaBanco(std::move(d), criado);
}

}  // namespace

BENCHMARK(BM_CriaBancoNovo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExecucaoSemMudancas)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // The application object comes first because Qt looks up its SQL driver plugins through it.
    // The folders set next must point to the temporary one before any benchmark runs.
    QCoreApplication app(argc, argv);
    Pastas().programa = pasta().path();
    Pastas().dados = pasta().path();
    Pastas().temp = pasta().path();
    Pastas().tempSub = pasta().path();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

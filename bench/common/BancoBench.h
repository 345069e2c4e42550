// The PostgreSQL server the benchmarks run on: scripts/bench names it in
// ORVAN_BENCH_DATABASE (one variable for every benchmark); empty when unset
// or not a PostgreSQL address, and then only SQLite is measured.
#pragma once

#include <QString>
#include <QtGlobal>

inline QString UrlPostgresBench()
{
    const QString u = qEnvironmentVariable("ORVAN_BENCH_DATABASE");
    return u.startsWith(QLatin1String("postgres")) ? u : QString();
}

inline bool BenchComPostgres() { return !UrlPostgresBench().isEmpty(); }

#include "frame/db/Dados.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

// A fresh, empty throwaway database, connected and made current: a new
// database "orvan_bench_<tag>_<n>_<pid>" on the benchmark server, or the
// SQLite file "<tag>_<n>.db" in the run's temporary folder (`n` counts the
// calls, so a tag may come again). nullptr when it cannot be opened;
// `criado` names the server database for LargaBancoBench.
inline std::unique_ptr<TDados> AbreBancoBench(bool postgres, const QString &tag, QString &criado)
{
    static QTemporaryDir pasta;
    // a database of its own for every call, though a tag comes again (a
    // benchmark's repetitions)
    static int seq = 0;
    const QString nome = tag + QStringLiteral("_") + QString::number(++seq);
    ConfigConexao cfg;
    if (postgres) {
        if (!ConfigConexao::DeTexto(UrlPostgresBench(), cfg)) return nullptr;
        TDados admin(cfg);
        if (!admin.Conecta()) return nullptr;
        criado = QStringLiteral("orvan_bench_%1_%2").arg(nome).arg(QCoreApplication::applicationPid());
        QSqlQuery(admin.dbConnect()).exec(QStringLiteral("CREATE DATABASE %1").arg(criado));
        cfg.banco = criado;
    } else {
        cfg.motor = Motor::SQLite;
        cfg.arquivo = pasta.path() + QLatin1Char('/') + nome + QStringLiteral(".db");
    }
    auto d = std::make_unique<TDados>(cfg);
    if (!d->Conecta()) return nullptr;
    SetDadosAtual(d.get());
    return d;
}

// Closes the database and drops it from the server when it was created there.
inline void LargaBancoBench(std::unique_ptr<TDados> d, const QString &criado)
{
    SetDadosAtual(nullptr);
    if (!d) return;
    ConfigConexao cfg = d->Config();
    d.reset();
    if (criado.isEmpty()) return;
    cfg.banco = QStringLiteral("postgres");
    TDados admin(cfg);
    if (admin.Conecta())
        QSqlQuery(admin.dbConnect()).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(criado));
}

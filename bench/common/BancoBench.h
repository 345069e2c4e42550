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

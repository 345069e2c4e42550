// Rows inserted `n` at a time in one statement, for the benchmarks' data.
#pragma once

#include "frame/db/Sql.h"

#include <QStringList>

// `linha(i)` gives the values of row i (1..total).
template <class F>
void InsereEmLotes(const QString &inicio, int total, F linha)
{
    QStringList lote;
    for (int i = 1; i <= total; ++i) {
        lote << linha(i);
        if (lote.size() == 500 || i == total) {
            SQL_Executa(inicio + lote.join(u','));
            lote.clear();
        }
    }
}

// A query's rows as maps of column name to value, for tests that compare
// whole rows.
#pragma once

#include "frame/db/Sql.h"

#include <QList>
#include <QVariantMap>

// The current row of `q`, its column names in upper case.
inline QVariantMap LinhaAtual(TQuery &q)
{
    QVariantMap m;
    for (int i = 0; i < q.FieldCount(); ++i) m.insert(q.Fields(i).FieldName().toUpper(), q.Fields(i).Value());
    return m;
}

// The first column of the first row `sql` reads (null when it reads none).
inline QVariant ValorDaConsulta(const QString &sql, const ParametrosSql &params = {})
{
    TQuery q;
    SQL_Consulta(sql, params, &q);
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

// ValorDaConsulta as a whole number (0 when it reads none).
inline int InteiroDaConsulta(const QString &sql, const ParametrosSql &params = {})
{
    TQuery q;
    SQL_Consulta(sql, params, &q);
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

// Every row `sql` reads, in order (LinhaAtual).
inline QList<QVariantMap> LinhasDaConsulta(const QString &sql, const ParametrosSql &params = {})
{
    TQuery q;
    SQL_Consulta(sql, params, &q);
    QList<QVariantMap> r;
    for (q.First(); !q.Eof(); q.Next()) r << LinhaAtual(q);
    return r;
}

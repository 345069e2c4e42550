// A query's rows as maps of column name to value, for tests that compare
// whole rows.
#pragma once

#include "frame/db/Sql.h"

#include <QList>
#include <QStringList>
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

// The current row of `q` as its columns, trimmed, joined by "|".
inline QString LinhaEmTexto(TQuery &q)
{
    QStringList t;
    for (int i = 0; i < q.FieldCount(); ++i) t << q.Fields(i).AsString().trimmed();
    return t.join(u'|');
}

// Every row `sql` reads as LinhaEmTexto, in order.
inline QStringList LinhasEmTexto(const QString &sql, const ParametrosSql &params = {})
{
    TQuery q;
    SQL_Consulta(sql, params, &q);
    QStringList r;
    for (q.First(); !q.Eof(); q.Next()) r << LinhaEmTexto(q);
    return r;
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

// The column `campo` of every row read by the search `sql` builds (it fills
// the parameters it is given), as whole numbers in order.
template <class F> QList<int> CodigosDaPesquisa(F sql, const QString &campo = QStringLiteral("codigo"))
{
    ParametrosSql p;
    const QString texto = sql(p);
    TQuery q;
    SQL_Consulta(texto, p, &q);
    QList<int> r;
    for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(campo).AsInteger();
    return r;
}

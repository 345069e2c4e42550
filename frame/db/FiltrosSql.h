// The optional conditions of a statement built as text: a condition and the
// parameter it binds are added in one call, so that the name written in the
// text and the one bound cannot part.
#pragma once

#include "frame/db/Sql.h"

#include <QStringView>

#include <concepts>

// Appends " AND <coluna> = :<nome>" to `sql` and binds `valor` to `nome`.
inline void CondicaoIgual(QString &sql, ParametrosSql &ps, QStringView coluna, QStringView nome, const QVariant &valor)
{
    sql += QLatin1String(" AND ");
    sql += coluna;
    sql += QLatin1String(" = :");
    sql += nome;
    ps.append({nome.toString(), valor});
}

// The same only for a code given (not 0): a filter left at 0 means all.
template <std::integral T> void FiltroCodigo(QString &sql, ParametrosSql &ps, QStringView coluna, QStringView nome, T codigo)
{
    if (codigo != 0) CondicaoIgual(sql, ps, coluna, nome, codigo);
}

// Reading the rows of the load list's statements: a column by its name,
// trimmed text, whole number, amount or moment, "code.name" texts, and the
// rows of a statement as the load list's documents.
#pragma once

#include "logistics/documento/Romaneio.h"

#include "frame/core/Currency.h"
#include "frame/db/DataSet.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace romaneio {

inline QString txt(const TQuery &q, const char *campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString().trimmed(); }
inline int inteiro(const TQuery &q, const char *campo) { return q.FieldByName(QString::fromLatin1(campo)).AsInteger(); }
inline Currency moeda(const TQuery &q, const char *campo) { return q.FieldByName(QString::fromLatin1(campo)).AsCurrency(); }
inline QDateTime data(const TQuery &q, const char *campo) { return q.FieldByName(QString::fromLatin1(campo)).AsDateTime(); }
inline QString codigoNome(int codigo, const QString &nome) { return QString::number(codigo) + QStringLiteral(".") + nome; }

// The rows of the open statement `q` as documents: each one's code (its
// number too), its date (the column `colunaData`) and its person's name
// ("nome") read alike, what else it shows by `le`.
inline QList<DocRomaneio> documentosDasLinhas(TQuery &q, const char *colunaData, const std::function<void(TQuery &, DocRomaneio &)> &le)
{
    QList<DocRomaneio> l;
    for (q.First(); !q.Eof(); q.Next()) {
        DocRomaneio d;
        d.codigo = d.numero = inteiro(q, "codigo");
        d.data = data(q, colunaData);
        d.pessoa = txt(q, "nome");
        le(q, d);
        l << d;
    }
    return l;
}

} // namespace romaneio

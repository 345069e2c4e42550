// Reading the rows of the load list's statements: a column by its name,
// trimmed text, whole number, amount or moment, and "code.name" texts.
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/DataSet.h"

#include <QDateTime>
#include <QString>

namespace romaneio {

inline QString txt(const TQuery &q, const char *campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString().trimmed(); }
inline int inteiro(const TQuery &q, const char *campo) { return q.FieldByName(QString::fromLatin1(campo)).AsInteger(); }
inline Currency moeda(const TQuery &q, const char *campo) { return q.FieldByName(QString::fromLatin1(campo)).AsCurrency(); }
inline QDateTime data(const TQuery &q, const char *campo) { return q.FieldByName(QString::fromLatin1(campo)).AsDateTime(); }
inline QString codigoNome(int codigo, const QString &nome) { return QString::number(codigo) + QStringLiteral(".") + nome; }

} // namespace romaneio

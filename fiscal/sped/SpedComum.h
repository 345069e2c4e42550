// Small helpers shared by the SPED record writers.
#pragma once

#include "fiscal/sped/Sped.h"

#include "frame/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace SpedComum {

inline QString digitos(const QString &t)
{
    QString r;
    r.reserve(t.size());
    for (const QChar c : t)
        if (c.isDigit()) r.append(c);
    return r;
}
// A PIS/COFINS CST of two digits (a register may hold "1" for "01").
inline QString cst2(const QString &cst)
{
    const QString t = cst.trimmed();
    return t.size() == 1 && t.front().isDigit() ? QString(u'0' + t) : t;
}
inline QString v2(Currency v) { return tSpedArquivo::fValor(v, 2); }
inline QString v4(Currency v) { return tSpedArquivo::fValor(v, 4); }
inline QString fd(const QDate &d) { return tSpedArquivo::fData(d); }
inline QDateTime inicioDia(const QDate &d) { return QDateTime(d, QTime(0, 0)); }
inline QDateTime fimDia(const QDate &d) { return QDateTime(d, QTime(23, 59, 59)); }
// Money times a rate in percent, to two decimals.
inline Currency percentual(Currency base, Currency aliquota) { return (base * aliquota / Currency(100)).rounded(2); }

// The line of `lista` that `igual` finds, else a new one made by `nova`.
template <typename Lista, typename Igual, typename Nova> auto &linha(Lista &lista, Igual igual, Nova nova)
{
    for (auto &l : lista)
        if (igual(l)) return l;
    lista.append(nova());
    return lista.last();
}

} // namespace SpedComum

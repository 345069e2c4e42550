// Small helpers shared by the SPED record writers.
#pragma once

#include "fiscal/sped/Sped.h"

#include "frame/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringBuilder>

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
// An amount of a record line: concatenated, it is written straight into the
// line (no text of its own); it turns into its text where one is needed.
struct ValorSped
{
    Currency valor;
    int casas;
    operator QString() const { return tSpedArquivo::fValor(valor, casas); }
};
inline ValorSped v2(Currency v) { return {v, 2}; }
inline ValorSped v4(Currency v) { return {v, 4}; }
// A whole number of a record line, written straight into it the same way.
struct NumeroSped
{
    qlonglong valor;
    operator QString() const { return QString::number(valor); }
};
inline NumeroSped n(qlonglong v) { return {v}; }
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

template <> struct QConcatenable<SpedComum::ValorSped>
{
    typedef SpedComum::ValorSped type;
    typedef QString ConvertTo;
    enum { ExactSize = false };
    static qsizetype size(const SpedComum::ValorSped &v) { return 22 + qMax(v.casas, 0); }
    static void appendTo(const SpedComum::ValorSped &v, QChar *&out) { tSpedArquivo::EscreveValor(v.valor, v.casas, out); }
};

template <> struct QConcatenable<SpedComum::NumeroSped>
{
    typedef SpedComum::NumeroSped type;
    typedef QString ConvertTo;
    enum { ExactSize = false };
    static qsizetype size(const SpedComum::NumeroSped &) { return 20; }
    static void appendTo(const SpedComum::NumeroSped &n, QChar *&out)
    {
        const qlonglong v = n.valor;
        uint64_t a = v < 0 ? uint64_t(-(v + 1)) + 1 : uint64_t(v);
        char16_t b[20];
        int i = 20;
        do {
            b[--i] = char16_t(u'0' + a % 10);
            a /= 10;
        } while (a);
        if (v < 0) *out++ = u'-';
        for (; i < 20; ++i) *out++ = QChar(b[i]);
    }
};

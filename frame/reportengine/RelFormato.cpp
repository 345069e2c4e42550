// Brazilian number and date texts built by hand: the machine's locale (often
// C or en_US on servers) must never change what a printed page shows.
#include "frame/reportengine/Relatorio.h"

#include <cmath>
#include <cstdlib>

namespace {

// Walks back from the end three digits at a time, so 1234567 becomes 1234.567 and then 1.234.567.
// The number must not be negative: a minus sign would count as a digit and -123 would come out as
// -.123.
QString agrupaMilhar(qint64 inteiro)
{
    QString digitos = QString::number(inteiro);
    for (qsizetype pos = digitos.size() - 3; pos > 0; pos -= 3)
        digitos.insert(pos, QLatin1Char('.'));
    return digitos;
}

} // namespace

// Scales to a whole number of the last decimal place, then splits it with integer division, so no
// binary fraction reaches the text. 1234567.891 with 2 places becomes 123456789, then
// 1.234.567,89.
QString RelFormataMoeda(double valor, int casas)
{
    if (!std::isfinite(valor))
        return {};
    casas = qBound(0, casas, 8);
    qint64 escalado;
    if (casas <= 4) {
        // Through ten-thousandths first, so 1.005 (stored as 1.00499...) rounds
        // the way the money type rounds it.
        const qint64 decimos = std::llround(valor * 10000.0);
        qint64 divisor = 1;
        for (int i = casas; i < 4; ++i)
            divisor *= 10;
        // Halves round away from zero, on the absolute value so that both signs behave alike. For
        // 1.005 and 2 places: decimos 10050, divisor 100, (10050 + 50) / 100 = 101, printed 1,01.
        const qint64 absoluto = (std::llabs(decimos) + divisor / 2) / divisor;
        escalado = decimos < 0 ? -absoluto : absoluto;
    } else {
        escalado = std::llround(valor * std::pow(10.0, casas));
    }
    qint64 fator = 1;
    for (int i = 0; i < casas; ++i)
        fator *= 10;
    const qint64 absoluto = std::llabs(escalado);
    QString texto = agrupaMilhar(absoluto / fator);
    // The remainder loses its leading zeros as a number: 505 % 100 is 5, padded back to 05 for
    // 5,05.
    if (casas > 0)
        texto += QLatin1Char(',') + QString::number(absoluto % fator).rightJustified(casas, QLatin1Char('0'));
    // The sign comes from the rounded number, so -0.004 with 2 places prints 0,00 without a minus.
    return escalado < 0 ? QLatin1Char('-') + texto : texto;
}

namespace {

// Two digits of `n` at b[i], b[i + 1].
void doisDigitos(char16_t *b, int i, int n)
{
    b[i] = char16_t(u'0' + n / 10);
    b[i + 1] = char16_t(u'0' + n % 10);
}

// "dd/MM/yyyy" of a date of the years 1000 to 9999 into b[0..9].
void escreveData(char16_t *b, const QDate &d)
{
    doisDigitos(b, 0, d.day());
    b[2] = u'/';
    doisDigitos(b, 3, d.month());
    b[5] = u'/';
    doisDigitos(b, 6, d.year() / 100);
    doisDigitos(b, 8, d.year() % 100);
}

// The range escreveData can hold: a year above 9999 would make doisDigitos write a character past
// '9'.
bool anoDeQuatroDigitos(const QDate &d) { return d.year() >= 1000 && d.year() <= 9999; }

} // namespace

// Written out by hand for the years of four digits (a report prints a date
// on every row; QDate::toString goes through the calendar every time).
QString RelFormataData(const QDate &data)
{
    if (!data.isValid())
        return {};
    if (!anoDeQuatroDigitos(data))
        return data.toString(QStringLiteral("dd/MM/yyyy"));
    char16_t b[10];
    escreveData(b, data);
    // The length is passed because the buffer has no terminating zero.
    return QString(reinterpret_cast<const QChar *>(b), 10);
}

QString RelFormataDataHora(const QDateTime &dh)
{
    if (!dh.isValid())
        return {};
    const QDate d = dh.date();
    if (!anoDeQuatroDigitos(d))
        return dh.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    const QTime t = dh.time();
    char16_t b[19];
    escreveData(b, d);
    b[10] = u' ';
    doisDigitos(b, 11, t.hour());
    b[13] = u':';
    doisDigitos(b, 14, t.minute());
    b[16] = u':';
    doisDigitos(b, 17, t.second());
    return QString(reinterpret_cast<const QChar *>(b), 19);
}

QString RelFormataValor(const QVariant &valor, RelFormato formato, int casas)
{
    // Null prints as empty text under each format, never as 0.
    if (!valor.isValid() || valor.isNull())
        return {};
    const int tipo = valor.metaType().id();
    if (formato == RelFormato::Automatico) {
        switch (tipo) {
        case QMetaType::QDate: formato = RelFormato::Data; break;
        case QMetaType::QDateTime: formato = RelFormato::DataHora; break;
        case QMetaType::Double:
        case QMetaType::Float: formato = RelFormato::Moeda; break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short: formato = RelFormato::Inteiro; break;
        default: formato = RelFormato::Texto; break;
        }
    }
    bool ok = true;
    switch (formato) {
    case RelFormato::Moeda:
    case RelFormato::Decimal: {
        const double v = valor.toDouble(&ok);
        return ok ? RelFormataMoeda(v, casas) : valor.toString();
    }
    case RelFormato::Inteiro: {
        const qlonglong v = valor.toLongLong(&ok);
        if (ok)
            return QString::number(v);
        // Text such as 12.7 fails as an integer and is then rounded as a double, to 13; text that
        // is no number prints as it stands.
        const double d = valor.toDouble(&ok);
        return ok ? QString::number(std::llround(d)) : valor.toString();
    }
    case RelFormato::Data:
        if (tipo == QMetaType::QDateTime)
            return RelFormataData(valor.toDateTime().date());
        return valor.canConvert<QDate>() && valor.toDate().isValid() ? RelFormataData(valor.toDate()) : valor.toString();
    case RelFormato::DataHora:
        // A plain date has no time to show, so it prints without 00:00:00.
        if (tipo == QMetaType::QDate)
            return RelFormataData(valor.toDate());
        return valor.toDateTime().isValid() ? RelFormataDataHora(valor.toDateTime()) : valor.toString();
    case RelFormato::Texto:
    case RelFormato::Automatico:
        break;
    }
    return valor.toString();
}

int RelFonte::indiceColuna(const QString &nome) const
{
    const QList<RelColuna> cols = colunas();
    // Results, -1 for unknown names included, are kept under the name as the caller spelled it; a
    // changed number of columns empties them.
    if (cols.size() != m_colunasIndexadas) {
        m_indices.clear();
        m_colunasIndexadas = cols.size();
    }
    if (const auto achado = m_indices.constFind(nome); achado != m_indices.constEnd())
        return *achado;
    const QString procurado = nome.trimmed();
    int indice = -1;
    for (int i = 0; i < cols.size() && indice < 0; ++i)
        if (cols[i].nome.compare(procurado, Qt::CaseInsensitive) == 0)
            indice = i;
    m_indices.insert(nome, indice);
    return indice;
}

QVariant RelFonteMemoria::valor(int linha, int coluna) const
{
    if (linha < 0 || linha >= m_linhas.size())
        return {};
    // value() gives an invalid QVariant for an unknown column, such as the -1 of indiceColuna, and
    // RelFormataValor prints that as empty.
    return m_linhas[linha].value(coluna);
}

// Goes by the stored type, so the text "12" is no number. The types match those that Automatico
// formats as Moeda or Inteiro in RelFormataValor.
bool RelEhNumero(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short: return true;
    default: return false;
    }
}

#include "frame/core/Currency.h"

#include <algorithm>
#include <cmath>

namespace {

using moeda_interno::divRoundPositivo;

// Divides rounding halves away from zero.
int64_t divRound(__int128 num, __int128 den)
{
    // in 64 bits when both fit (the usual case): a 128-bit division is a
    // library call many times slower
    if (num >= INT64_MIN / 2 && num <= INT64_MAX / 2 && den > 0 && den <= INT64_MAX / 2)
        return divRoundPositivo<int64_t>(int64_t(num), int64_t(den));
    if (den < 0) { num = -num; den = -den; }
    return int64_t(divRoundPositivo<__int128>(num, den));
}

constexpr int64_t pow10(int n)
{
    int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

} // namespace

Currency Currency::fromDouble(double value)
{
    if (!std::isfinite(value)) return {};
    // The value is its eight-decimal text rounded to four places. Within a
    // billion the scaled double is off by under 0.001 of a ten-thousandth,
    // so when it lies clearly away from a half the nearest whole number is
    // that rounding, without the text.
    if (std::fabs(value) < 1e9) {
        const double escalado = value * double(Scale);
        const double inteiro = std::nearbyint(escalado);
        if (std::fabs(escalado - inteiro) < 0.4) return fromRaw(int64_t(inteiro));
    }
    // Through the shortest decimal text so that 0.285 is 0,2850 and not 0,2849.
    const QString text = QString::number(value, 'f', 8);
    return fromDecimalText(text).value_or(Currency());
}

std::optional<Currency> Currency::fromDecimalText(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty()) return std::nullopt;
    bool negative = false;
    qsizetype i = 0;
    if (text[0] == u'-' || text[0] == u'+') { negative = text[0] == u'-'; ++i; }
    __int128 whole = 0;
    bool anyDigit = false;
    for (; i < text.size() && text[i].isDigit(); ++i) {
        whole = whole * 10 + text[i].digitValue();
        anyDigit = true;
        if (whole > (__int128(1) << 100)) return std::nullopt;
    }
    __int128 frac = 0;
    int fracDigits = 0;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        for (; i < text.size() && text[i].isDigit(); ++i) {
            if (fracDigits < 18) { frac = frac * 10 + text[i].digitValue(); ++fracDigits; }
            anyDigit = true;
        }
    }
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok) return std::nullopt;
        return fromDouble(d);
    }
    if (!anyDigit || i != text.size()) return std::nullopt;
    __int128 raw = whole * Scale;
    if (fracDigits <= 4)
        raw += frac * pow10(4 - fracDigits);
    else
        raw += divRound(frac, pow10(fracDigits - 4));
    Currency c = fromRaw(int64_t(raw));
    return negative ? -c : c;
}

Currency Currency::fromVariant(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) return {};
    if (value.canConvert<Currency>() && value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return Currency((long long)value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    default:
        return fromDecimalText(value.toString()).value_or(Currency());
    }
}

QString Currency::toDecimalText(int decimals) const
{
    char b[24];
    const char *inicio = toDecimalChars(decimals, b);
    return QString::fromLatin1(inicio, b + sizeof b - inicio);
}

char *Currency::toDecimalChars(int decimals, char (&buffer)[24]) const
{
    return rounded(decimals).truncatedDecimalChars(decimals, buffer);
}

char *Currency::truncatedDecimalChars(int decimals, char (&buffer)[24]) const
{
    // "00" to "99", two digits at a time
    static constexpr char kPares[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    const uint64_t a = v_ < 0 ? uint64_t(-(v_ + 1)) + 1 : uint64_t(v_);
    // written from the end: the sign, the whole part, the point and the
    // decimals (at most 1 + 15 + 1 + 4 characters)
    char *b = buffer + sizeof buffer;
    const auto par = [&b](uint64_t n) {
        b -= 2;
        b[0] = kPares[2 * n];
        b[1] = kPares[2 * n + 1];
    };
    const uint64_t fracao = a % Scale;
    switch (std::clamp(decimals, 0, 4)) {
    case 0: break;
    case 1: *--b = char('0' + fracao / 1000); break;
    case 2: par(fracao / 100); break;
    case 3: *--b = char('0' + fracao / 10 % 10); par(fracao / 100); break;
    default: par(fracao % 100); par(fracao / 100); break;
    }
    if (decimals > 0) *--b = '.';
    uint64_t inteiro = a / Scale;
    for (; inteiro >= 100; inteiro /= 100) par(inteiro % 100);
    if (inteiro >= 10)
        par(inteiro);
    else
        *--b = char('0' + inteiro);
    if (v_ < 0) *--b = '-';
    return b;
}

Currency Currency::truncated(int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
    const int64_t unit = pow10(4 - decimals);
    return fromRaw((v_ / unit) * unit);
}

Currency Currency::operator*(Currency o) const
{
    return fromRaw(divRound(__int128(v_) * o.v_, Scale));
}

Currency Currency::operator/(Currency o) const
{
    if (o.v_ == 0) return {};
    return fromRaw(divRound(__int128(v_) * Scale, o.v_));
}

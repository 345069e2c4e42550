#include "frame/core/Currency.h"

#include "frame/core/Conversoes.h"

#include <QLocale>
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

namespace {

// What the 64-bit count holds: the bound of values the program computes
// (fromDouble, database sums); texts from people and files get MaximoRaw.
constexpr __int128 kLimiteDoTipo = INT64_MAX;
// The largest whole number and the bound of the doubles the count holds.
constexpr int64_t kMaiorInteiro = INT64_MAX / Currency::Scale;
constexpr double kMaiorDouble = 9.2e14;

Currency::Leitura leDecimal(QStringView text, __int128 limite, Currency &out);

Currency deDouble(double value)
{
    if (!std::isfinite(value)) return {};
    // The value is its eight-decimal text rounded to four places. Within a
    // billion the scaled double is off by under 0.001 of a ten-thousandth,
    // so when it lies clearly away from a half the nearest whole number is
    // that rounding, without the text.
    if (std::fabs(value) < 1e9) {
        const double escalado = value * double(Currency::Scale);
        const double inteiro = std::nearbyint(escalado);
        if (std::fabs(escalado - inteiro) < 0.4) return Currency::fromRaw(int64_t(inteiro));
    }
    // beyond what the count holds: nothing (never a wrapped value)
    if (std::fabs(value) >= kMaiorDouble) return {};
    // Through the shortest decimal text that gives the double back, so that
    // 0.285 is 0,2850 and not 0,2849, and the double nearest to
    // 99999999999999.9 (…,90625 in binary) is that amount again.
    const QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    Currency c;
    return leDecimal(text, kLimiteDoTipo, c) == Currency::Leitura::Ok ? c : Currency();
}

Currency::Leitura leDecimal(QStringView text, __int128 limite, Currency &out)
{
    using L = Currency::Leitura;
    text = text.trimmed();
    if (text.isEmpty()) return L::NaoNumero;
    bool negative = false;
    qsizetype i = 0;
    if (text[0] == u'-' || text[0] == u'+') { negative = text[0] == u'-'; ++i; }
    // the whole part stops growing once it is past the limit (the digits
    // are still read, to tell "too large" from "not a number")
    const __int128 maiorInteiro = limite / Currency::Scale + 1;
    __int128 whole = 0;
    bool anyDigit = false;
    for (; i < text.size() && text[i].isDigit(); ++i) {
        if (whole <= maiorInteiro) whole = whole * 10 + text[i].digitValue();
        anyDigit = true;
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
    if (anyDigit && i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        bool ok = false;
        const double d = text.toDouble(&ok);
        // a double overflowing ("1e400") reads as an infinity
        if (!ok && !std::isinf(d)) return L::NaoNumero;
        if (!std::isfinite(d)) return L::ForaDoLimite;
        if (std::fabs(d) >= double(limite) / double(Currency::Scale) + 1.0) return L::ForaDoLimite;
        const Currency c = deDouble(d);
        if (c.raw() > limite || -__int128(c.raw()) > limite) return L::ForaDoLimite;
        out = c;
        return L::Ok;
    }
    if (!anyDigit || i != text.size()) return L::NaoNumero;
    if (whole > maiorInteiro) return L::ForaDoLimite;
    __int128 raw = whole * Currency::Scale;
    if (fracDigits <= 4)
        raw += frac * pow10(4 - fracDigits);
    else
        raw += divRound(frac, pow10(fracDigits - 4));
    if (raw > limite) return L::ForaDoLimite;
    const Currency c = Currency::fromRaw(int64_t(raw));
    out = negative ? -c : c;
    return L::Ok;
}

} // namespace

Currency Currency::fromDouble(double value) { return deDouble(value); }

std::optional<Currency> Currency::fromDoubleChecked(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= double(MaximoRaw) / double(Scale) + 1.0) return std::nullopt;
    const Currency c = deDouble(value);
    if (c.raw() > MaximoRaw || c.raw() < -MaximoRaw) return std::nullopt;
    return c;
}

std::optional<Currency> Currency::fromDecimalText(QStringView text)
{
    Currency c;
    if (leDecimal(text, MaximoRaw, c) != Leitura::Ok) return std::nullopt;
    return c;
}

Currency::Leitura Currency::readDecimalText(QStringView text, Currency &out)
{
    return leDecimal(text, MaximoRaw, out);
}

QString Currency::maximoTexto() { return QStringLiteral("99.999.999.999.999,9999"); }

Currency::Leitura Currency::readVariant(const QVariant &value, Currency &out)
{
    if (!value.isValid() || value.isNull()) {
        out = Currency();
        return Leitura::Ok;
    }
    if (value.metaType() == QMetaType::fromType<Currency>()) {
        out = value.value<Currency>();
        return Leitura::Ok;
    }
    switch (value.typeId()) {
    case QMetaType::ULongLong:
        if (value.toULongLong() > uint64_t(kMaiorInteiro)) return Leitura::ForaDoLimite;
        out = Currency((long long)value.toULongLong());
        return Leitura::Ok;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        return fromWhole(value.toLongLong(), out);
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDoubleRead(value.toDouble(), out);
    default: {
        // a database value: what the count holds (a sum may pass the
        // amounts a person types); a text that is no number is 0
        Currency c;
        const Leitura l = leDecimal(value.toString(), kLimiteDoTipo, c);
        if (l == Leitura::ForaDoLimite) return l;
        out = l == Leitura::Ok ? c : Currency();
        return Leitura::Ok;
    }
    }
}

Currency::Leitura Currency::fromWhole(long long whole, Currency &out)
{
    if (whole > kMaiorInteiro || whole < -kMaiorInteiro) return Leitura::ForaDoLimite;
    out = Currency(whole);
    return Leitura::Ok;
}

Currency::Leitura Currency::fromDoubleRead(double value, Currency &out)
{
    if (!std::isfinite(value) || std::fabs(value) >= kMaiorDouble) return Leitura::ForaDoLimite;
    out = deDouble(value);
    return Leitura::Ok;
}

Currency Currency::fromVariant(const QVariant &value)
{
    Currency c;
    if (readVariant(value, c) == Leitura::ForaDoLimite)
        throw EConversao(MensagemLidoForaDoLimite(value, QString()).toStdString());
    return c;
}

QString Currency::maiorLidoTexto() { return QStringLiteral("922.337.203.685.477,5807"); }

bool Currency::cabeEmReal() const
{
    // the digits left once the zeros at the end are dropped
    int64_t r = v_;
    for (int i = 0; i < 4 && r % 10 == 0; ++i) r /= 10;
    return r < 1000000000000000LL && r > -1000000000000000LL;
}

double Currency::nearestDouble() const
{
    // the digits and a power of ten both exact in a double: one rounding
    int64_t r = v_;
    int64_t divisor = Scale;
    while (divisor > 1 && r % 10 == 0) {
        r /= 10;
        divisor /= 10;
    }
    if (r < (int64_t(1) << 53) && r > -(int64_t(1) << 53)) return double(r) / double(divisor);
    return toDecimalText(4).toDouble();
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

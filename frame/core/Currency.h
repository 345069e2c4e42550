// Money and quantities: a 64-bit count of ten-thousandths (four decimals),
// exact in sums, with explicit half-away-from-zero rounding.
#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

namespace moeda_interno {

// Divides rounding halves away from zero; `den` > 0.
template <class T> constexpr T divRoundPositivo(T num, T den)
{
    T q = num / den;
    T r = num % den;
    if (r < 0) r = -r;
    if (2 * r >= den) q += (num < 0 ? -1 : 1);
    return q;
}

} // namespace moeda_interno

class Currency
{
public:
    static constexpr int64_t Scale = 10000;
    // The largest amount a text or a file may give: 14 whole digits and four
    // decimals, what the widest money column (numeric(18,4)) holds; sums of
    // many such amounts still fit the 64-bit count.
    static constexpr int64_t MaximoRaw = 999999999999999999LL;   // 99.999.999.999.999,9999

    constexpr Currency() = default;
    // Whole amounts: Currency(5) is 5,0000.
    constexpr Currency(int whole) : v_(int64_t(whole) * Scale) {}
    constexpr Currency(long long whole) : v_(int64_t(whole) * Scale) {}

    static constexpr Currency fromRaw(int64_t tenThousandths) { Currency c; c.v_ = tenThousandths; return c; }
    // Rounded to four decimals, halves away from zero.
    static Currency fromDouble(double value);
    // Why a text gives no amount.
    enum class Leitura { Ok, NaoNumero, ForaDoLimite };
    // "1234.5678", "-0.5", "12" (a '.' decimal point, no thousand separators);
    // empty optional when the text is not a number or lies beyond
    // ±MaximoRaw (never wrapped round). More than four decimals are rounded
    // half away from zero.
    static std::optional<Currency> fromDecimalText(QStringView text);
    // The same, saying why there is no amount.
    static Leitura readDecimalText(QStringView text, Currency &out);
    // A double that is a number within ±MaximoRaw, rounded as fromDouble;
    // empty for NaN, infinities and what lies beyond.
    static std::optional<Currency> fromDoubleChecked(double value);
    // The largest amount as shown: "99.999.999.999.999,9999".
    static QString maximoTexto();
    // A database value (numeric text, integer or double); NULL and a text
    // that is no number give 0. What the count cannot hold (a whole number
    // beyond 922.337.203.685.477, a double or a text beyond that, an
    // infinity) is ForaDoLimite, never wrapped round or taken as 0, and
    // `out` is left as it was.
    static Leitura readVariant(const QVariant &value, Currency &out);
    // The same for a whole number and for a double read from the database.
    static Leitura fromWhole(long long whole, Currency &out);
    static Leitura fromDoubleRead(double value, Currency &out);
    // readVariant; what the count cannot hold throws EConversao
    // (Conversoes.h) with MensagemLidoForaDoLimite.
    static Currency fromVariant(const QVariant &value);
    // The largest amount a database value may give: "922.337.203.685.477,5807".
    static QString maiorLidoTexto();

    constexpr int64_t raw() const { return v_; }
    double toDouble() const { return double(v_) / Scale; }
    // The double nearest to the amount (toDouble may round twice past 2^53
    // ten-thousandths).
    double nearestDouble() const;
    // True when the amount has at most 15 significant digits, what a double
    // gives back exactly (also as SQLite writes it in text).
    bool cabeEmReal() const;
    // Whole part, truncated towards zero.
    constexpr int64_t toInt() const { return v_ / Scale; }
    // Plain decimal text with '.' and exactly `decimals` places (rounded).
    QString toDecimalText(int decimals = 4) const;
    // The same text in ASCII at the end of `buffer`; returns where it starts.
    char *toDecimalChars(int decimals, char (&buffer)[24]) const;
    // The same with the places after `decimals` cut, not rounded: for a
    // value already rounded to `decimals` places, its text without rounding
    // it again.
    char *truncatedDecimalChars(int decimals, char (&buffer)[24]) const;

    // Half away from zero to `decimals` places (0..4).
    constexpr Currency rounded(int decimals) const
    {
        switch (decimals <= 0 ? 0 : decimals >= 4 ? 4 : decimals) {
        case 0: return fromRaw(roundedTo(10000));
        case 1: return fromRaw(roundedTo(1000));
        case 2: return fromRaw(roundedTo(100));
        case 3: return fromRaw(roundedTo(10));
        default: return *this;
        }
    }
    // Cut towards zero to `decimals` places (0..4).
    Currency truncated(int decimals) const;
    constexpr bool isZero() const { return v_ == 0; }
    constexpr Currency abs() const { return fromRaw(v_ < 0 ? -v_ : v_); }

    constexpr Currency operator-() const { return fromRaw(-v_); }
    constexpr Currency operator+(Currency o) const { return fromRaw(v_ + o.v_); }
    constexpr Currency operator-(Currency o) const { return fromRaw(v_ - o.v_); }
    // Product rounded to four decimals, halves away from zero.
    Currency operator*(Currency o) const;
    // Quotient rounded to four decimals; division by zero gives 0.
    Currency operator/(Currency o) const;
    Currency &operator+=(Currency o) { v_ += o.v_; return *this; }
    Currency &operator-=(Currency o) { v_ -= o.v_; return *this; }
    Currency &operator*=(Currency o) { return *this = *this * o; }
    Currency &operator/=(Currency o) { return *this = *this / o; }

    constexpr auto operator<=>(const Currency &) const = default;
    constexpr bool operator==(const Currency &) const = default;

private:
    // The value to a multiple of `unit`, halves away from zero (inline: a
    // unit known when compiling divides by a multiplication).
    constexpr int64_t roundedTo(int64_t unit) const { return moeda_interno::divRoundPositivo(v_, unit) * unit; }

    int64_t v_ = 0;
};

Q_DECLARE_METATYPE(Currency)

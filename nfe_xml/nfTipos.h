// Value types shared by the NF-e model, generator and writer: fixed-point
// money, the "zero date" of the document model and the library's errors.
#pragma once

#include <QDateTime>
#include <QString>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace nfe {

// Raised where a value cannot be converted (integer or date texts); the
// message is Portuguese so a screen can show it as it stands.
class ENFeErro : public std::runtime_error
{
public:
    explicit ENFeErro(const QString &msg) : std::runtime_error(msg.toStdString()), mensagem(msg) {}
    QString mensagem;
};

// Fixed point with four decimals (ten-thousandths), exact for sums and
// comparisons; built from a double by rounding half away from zero.
class Currency
{
public:
    constexpr Currency() = default;
    Currency(double d) : m(static_cast<int64_t>(std::llround(d * 10000.0))) {}
    Currency(int i) : m(static_cast<int64_t>(i) * 10000) {}
    static constexpr Currency DeBruto(int64_t bruto) { Currency c; c.m = bruto; return c; }
    constexpr int64_t bruto() const { return m; }
    double toDouble() const { return static_cast<double>(m) / 10000.0; }
    friend Currency operator+(Currency a, Currency b) { return DeBruto(a.m + b.m); }
    friend Currency operator-(Currency a, Currency b) { return DeBruto(a.m - b.m); }
    friend bool operator==(Currency a, Currency b) { return a.m == b.m; }
    friend auto operator<=>(Currency a, Currency b) { return a.m <=> b.m; }
    Currency &operator+=(Currency o) { m += o.m; return *this; }

private:
    int64_t m = 0;
};

// The model's empty date: a null date-time, or the day count origin
// (30 December 1899) that the files of the old format carry.
inline bool DataVazia(const QDateTime &d)
{
    return !d.isValid() || d.date() == QDate(1899, 12, 30);
}

// Whole-number conversion that fails like the platform's StrToInt.
int StrToIntEstrito(const QString &s);
// Whole-number conversion with a fallback value.
int StrToIntDef(const QString &s, int padrao);

} // namespace nfe

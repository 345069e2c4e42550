/*
 * Checks the program version text and the arithmetic, rounding and text output of Currency. Its
 * amounts are an int64_t count of ten-thousandths, so tests can build any case with fromRaw,
 * including the two ends of the range. Conversion from double is compared with a slower route
 * through decimal text, over fixed and generated values.
 */
#include <gtest/gtest.h>
#include "frame/core/Versao.h"

TEST(Versao, ProgramVersion) { EXPECT_EQ(VersaoPrograma, QStringLiteral("9.5")); }

#include "frame/core/Currency.h"

#include <cmath>
#include <vector>

TEST(Currency, ExactSumsAndRounding)
{
    Currency sum;
    for (int i = 0; i < 10; ++i) sum += Currency::fromDecimalText(u"0.1").value();
    EXPECT_EQ(sum, Currency(1));
    EXPECT_EQ(Currency::fromDouble(0.285).rounded(2).toDecimalText(2), QStringLiteral("0.29"));
    EXPECT_EQ(Currency::fromDecimalText(u"-2.5").value().rounded(0), Currency(-3));
    EXPECT_EQ((Currency(10) / Currency(3)).toDecimalText(), QStringLiteral("3.3333"));
    // The exact product is 0.416625, which is rounded back to four places.
    EXPECT_EQ((Currency::fromDecimalText(u"1.25").value() * Currency::fromDecimalText(u"0.3333").value()).toDecimalText(), QStringLiteral("0.4166"));
    // Dividing by zero gives zero and does not throw.
    EXPECT_EQ(Currency(7) / Currency(), Currency());
    EXPECT_FALSE(Currency::fromDecimalText(u"1,5").has_value());
    EXPECT_EQ(Currency::fromDecimalText(u"0.12345").value().raw(), 1235);
    EXPECT_EQ(Currency::fromVariant(QVariant(QStringLiteral("12.3400"))), Currency::fromRaw(123400));
}

// A double becomes its eight-decimal text rounded to four places, however it
// is computed: near halves, negatives, large and tiny values, and a spread of
// values of every size.
TEST(Currency, FromDoubleIsItsEightDecimalTextRounded)
{
    // A text that the parser refuses counts as zero here.
    const auto peloTexto = [](double v) { return Currency::fromDecimalText(QString::number(v, 'f', 8)).value_or(Currency()); };
    std::vector<double> casos = {0.0,     -0.0,    0.285,    1.65,     7.6,      0.1,       10.5,     -0.01,   0.00005,
                                 0.00015, -0.00005, 1.00025, 2.34565,  -2.34565, 12345.67895, 99999999.99995,
                                 999999999.9999, 1e9,   -1e9 - 0.00005, 1e12 + 0.5, 3.3333333, 1.0 / 3.0, 2.0 / 3.0};
    // The seed is fixed, so this xorshift sequence is the same on each run and a failure can be
    // repeated.
    uint64_t x = 88172645463325252ull;
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        // The exponent runs from -4 to 8. The remainder becomes a double before 4 is taken away,
        // since an unsigned subtraction would wrap below zero.
        const double escala = std::pow(10.0, double(x % 13) - 4.0);
        double v = double(x % 1000000007ull) / 1000000007.0 * escala;
        if (x & 1) v = -v;
        casos.push_back(v);
        // a value a hair off a half of the fourth decimal
        casos.push_back(std::round(v * 10000.0) / 10000.0 + 0.00005 * ((x & 2) ? 1 : -1));
    }
    for (double v : casos) EXPECT_EQ(Currency::fromDouble(v), peloTexto(v)) << QString::number(v, 'g', 17).toStdString();
}

TEST(Currency, DecimalTextOfEverySignSizeAndWidth)
{
    struct Caso
    {
        int64_t raw;
        int decimais;
        const char *texto;
    };
    // INT64_MIN has no positive counterpart in 64 bits, so its digits cannot come from simply
    // negating it. A width above four still writes four places, and a negative that rounds to zero
    // shows no minus.
    const Caso casos[] = {
        {0, 2, "0.00"},          {0, 0, "0"},          {50, 2, "0.01"},      {-50, 2, "-0.01"},
        {-49, 2, "0.00"},        {123456, 4, "12.3456"}, {123456, 1, "12.3"}, {-123456, 0, "-12"},
        {10000000, 3, "1000.000"}, {INT64_MAX, 4, "922337203685477.5807"}, {INT64_MIN, 4, "-922337203685477.5808"},
        {5, 9, "0.0005"},
        // halves and a hair below them, in each width
        {15, 3, "0.002"},        {-15, 3, "-0.002"},   {14, 3, "0.001"},     {1500, 1, "0.2"},
        {-1499, 1, "-0.1"},      {14999, 0, "1"},      {-15000, 0, "-2"},    {-4999, 0, "0"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Currency::fromRaw(c.raw).toDecimalText(c.decimais), QString::fromLatin1(c.texto)) << c.raw << " " << c.decimais;
}

// The cut text leaves the places after the width out instead of rounding
// them: a value rounded first gives the rounded text.
TEST(Currency, TruncatedDecimalCharsCutWithoutRounding)
{
    const struct
    {
        int64_t raw;
        int decimais;
        const char *texto;
    } casos[] = {{12399, 2, "1.23"}, {-12399, 2, "-1.23"}, {123456789, 3, "12345.678"}, {9999, 0, "0"}, {1234567, 1, "123.4"}};
    for (const auto &c : casos) {
        char b[24];
        // The text is written against the end of the buffer and the returned pointer marks its
        // start. The test takes the range up to the end and relies on no terminating null. The
        // longest amount needs 21 characters.
        const char *inicio = Currency::fromRaw(c.raw).truncatedDecimalChars(c.decimais, b);
        const char *fim = b + sizeof b;
        EXPECT_EQ(std::string(inicio, fim), c.texto) << c.raw << " " << c.decimais;
    }
}

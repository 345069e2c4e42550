#include <gtest/gtest.h>
#include "frame/core/Versao.h"

TEST(Versao, ProgramVersion) { EXPECT_EQ(VersaoPrograma, QStringLiteral("9.5")); }

#include "frame/core/Currency.h"

TEST(Currency, ExactSumsAndRounding)
{
    Currency sum;
    for (int i = 0; i < 10; ++i) sum += Currency::fromDecimalText(u"0.1").value();
    EXPECT_EQ(sum, Currency(1));
    EXPECT_EQ(Currency::fromDouble(0.285).rounded(2).toDecimalText(2), QStringLiteral("0.29"));
    EXPECT_EQ(Currency::fromDecimalText(u"-2.5").value().rounded(0), Currency(-3));
    EXPECT_EQ((Currency(10) / Currency(3)).toDecimalText(), QStringLiteral("3.3333"));
    EXPECT_EQ((Currency::fromDecimalText(u"1.25").value() * Currency::fromDecimalText(u"0.3333").value()).toDecimalText(), QStringLiteral("0.4166"));
    EXPECT_EQ(Currency(7) / Currency(), Currency());
    EXPECT_FALSE(Currency::fromDecimalText(u"1,5").has_value());
    EXPECT_EQ(Currency::fromDecimalText(u"0.12345").value().raw(), 1235);
    EXPECT_EQ(Currency::fromVariant(QVariant(QStringLiteral("12.3400"))), Currency::fromRaw(123400));
}

TEST(Currency, DecimalTextOfEverySignSizeAndWidth)
{
    struct Caso
    {
        int64_t raw;
        int decimais;
        const char *texto;
    };
    const Caso casos[] = {
        {0, 2, "0.00"},          {0, 0, "0"},          {50, 2, "0.01"},      {-50, 2, "-0.01"},
        {-49, 2, "0.00"},        {123456, 4, "12.3456"}, {123456, 1, "12.3"}, {-123456, 0, "-12"},
        {10000000, 3, "1000.000"}, {INT64_MAX, 4, "922337203685477.5807"}, {INT64_MIN, 4, "-922337203685477.5808"},
        {5, 9, "0.0005"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Currency::fromRaw(c.raw).toDecimalText(c.decimais), QString::fromLatin1(c.texto)) << c.raw << " " << c.decimais;
}

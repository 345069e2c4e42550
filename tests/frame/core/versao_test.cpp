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

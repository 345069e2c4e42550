#include <gtest/gtest.h>
#include "RelTesteUtil.h"
#include <QLocale>
#include "frame/reportengine/Relatorio.h"

namespace {

// Money, dates and numbers must read the same on a machine set to English.
class RelFormatoTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

} // namespace

TEST_F(RelFormatoTest, MoneyInBrazilianForm)
{
    const struct { double valor; int casas; const char *esperado; } casos[] = {
        {1234.56, 2, "1.234,56"},     {0, 2, "0,00"},
        {-0.5, 2, "-0,50"},           {1.005, 2, "1,01"},      // half away from zero, as the money type
        {-1.005, 2, "-1,01"},         {999.995, 2, "1.000,00"},
        {1234567.891, 2, "1.234.567,89"}, {12.3456, 4, "12,3456"},
        {1234.5, 0, "1.235"},         {0.004, 2, "0,00"},
        {100, 3, "100,000"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(RelFormataMoeda(c.valor, c.casas), QString::fromUtf8(c.esperado)) << c.valor;
}

TEST_F(RelFormatoTest, ValuesByTypeAndByFormat)
{
    EXPECT_EQ(RelFormataValor(QDate(2026, 3, 7)), QStringLiteral("07/03/2026"));
    EXPECT_EQ(RelFormataValor(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 1))), QStringLiteral("07/03/2026 09:05:01"));
    EXPECT_EQ(RelFormataValor(QVariant(1234.5)), QStringLiteral("1.234,50"));
    EXPECT_EQ(RelFormataValor(QVariant(123456)), QStringLiteral("123456")); // codes are not grouped
    EXPECT_EQ(RelFormataValor(QStringLiteral("ABC")), QStringLiteral("ABC"));
    EXPECT_EQ(RelFormataValor(QVariant()), QString());
    EXPECT_EQ(RelFormataValor(QVariant(QMetaType::fromType<double>())), QString()); // a NULL column
    EXPECT_EQ(RelFormataValor(QStringLiteral("1234.5"), RelFormato::Moeda), QStringLiteral("1.234,50"));
    EXPECT_EQ(RelFormataValor(2.5, RelFormato::Decimal, 3), QStringLiteral("2,500"));
    EXPECT_EQ(RelFormataValor(QDateTime(QDate(2026, 1, 2), QTime(23, 0)), RelFormato::Data), QStringLiteral("02/01/2026"));
    EXPECT_EQ(RelFormataValor(QDate(), RelFormato::Data), QString());
    EXPECT_EQ(RelFormataValor(QStringLiteral("x"), RelFormato::Moeda), QStringLiteral("x"));
}

TEST(RelContexto, SumsExactlyInTenThousandths)
{
    RelFonteMemoria fonte({{QStringLiteral("V")}});
    for (int i = 0; i < 60; ++i)
        fonte.adicionaLinha({0.1});
    fonte.adicionaLinha({QVariant()});
    fonte.adicionaLinha({QStringLiteral("não é número")});
    RelContexto ctx;
    ctx.fonte = &fonte;
    ctx.inicio = 0;
    ctx.fim = fonte.linhas() - 1;
    EXPECT_EQ(ctx.soma(0), 6.0);
    EXPECT_EQ(RelFormataMoeda(ctx.soma(0)), QStringLiteral("6,00"));
    EXPECT_EQ(ctx.soma(-1), 0.0);
    EXPECT_EQ(fonte.indiceColuna(QStringLiteral(" v ")), 0);
    EXPECT_EQ(fonte.indiceColuna(QStringLiteral("W")), -1);
}

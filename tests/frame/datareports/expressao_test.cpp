// The report expression language and number masks.
#include "frame/datareports/ExpressaoRelat.h"
#include "frame/datareports/FormRelat.h"
#include "frame/datareports/Totaliza.h"

#include <gtest/gtest.h>

namespace {

TEST(FormataNumeroMascara, MasksInTheBrazilianStyle)
{
    struct Caso { const char *mascara; double valor; const char *esperado; };
    // A percent sign in the mask is only appended, so 12.345 gives 12,35% and is not multiplied by
    // 100. A section after the semicolon formats negative values and brings its own sign, so -5
    // gives (5,00) without a minus.
    const Caso casos[] = {
        {"###,###,##0.00", 1234567.891, "1.234.567,89"},
        {"###,###,##0.00", 0, "0,00"},
        {"###,###,##0.00", -1234.5, "-1.234,50"},
        {"#,##0.00", 2.675, "2,68"},          // half away from zero, not binary noise
        {"#,##0.00", -0.004, "0,00"},         // no "-0,00"
        {"0.000", 1.5, "1,500"},
        {"0.00", 12, "12,00"},
        {"0.##", 12.5, "12,5"},
        {"0", 12.5, "13"},
        {"0.00%", 12.345, "12,35%"},
        {"#,##0.00;(#,##0.00)", -5, "(5,00)"},
        {"", 7.25, "7,25"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(FormataNumeroMascara(QString::fromUtf8(c.mascara), c.valor), QString::fromUtf8(c.esperado))
            << c.mascara << " " << c.valor;
}

class Expressoes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fonte.adicionaColuna({QStringLiteral("CODIGO")});
        fonte.adicionaColuna({QStringLiteral("NOME")});
        RelColuna valor{QStringLiteral("VALOR")};
        valor.formato = RelFormato::Moeda;
        fonte.adicionaColuna(valor);
        fonte.adicionaColuna({QStringLiteral("QTD")});
        // The last VALOR is text on purpose, to show that sums convert it: 10.10 + 0.20 + 5.5 =
        // 15.8. QTD adds up to 3, and to 0 over the last row alone.
        fonte.adicionaLinha({12, QStringLiteral("ANA"), 10.10, 2});
        fonte.adicionaLinha({13, QStringLiteral("BIA"), 0.20, 1});
        fonte.adicionaLinha({14, QStringLiteral("CIA"), QStringLiteral("5.5"), 0});
        // The context only points to the source, so both are members of the fixture and live
        // equally long.
        ctx.fonte = &fonte;
        ctx.inicio = 0;
        // The range includes both ends: 0 to 2 is three rows.
        ctx.fim = 2;
    }
    // Plain fields are read from row linha, while SUM and COUNT run over the range in ctx.
    QString texto(const char *e, int linha = 0) { return ExpressaoRelat(QString::fromUtf8(e)).avaliaTexto(ctx, linha); }

    RelFonteMemoria fonte;
    RelContexto ctx;
};

TEST_F(Expressoes, FieldsTextsArithmeticAndComparisons)
{
    EXPECT_EQ(texto("CODIGO + '.' + NOME"), "12.ANA");
    EXPECT_EQ(texto("codigo + '.' + nome", 1), "13.BIA");
    EXPECT_EQ(texto("'    ' + NOME", 2), "    CIA");
    // The query name before the dot does not affect which column is found.
    EXPECT_EQ(texto("tQry1.NOME"), "ANA");
    EXPECT_EQ(texto("(CODIGO + 3) * 2"), "30");
    EXPECT_EQ(texto("-QTD + 1"), "-1");
    EXPECT_EQ(texto("'it''s'"), "it's");
    EXPECT_EQ(texto("QTD = 2"), "Sim");
    EXPECT_EQ(texto("NOME <> 'ANA'"), "Não");
    // An unknown field counts as empty text instead of making the expression invalid.
    EXPECT_EQ(texto("CAMPO_QUE_NAO_HA + 'x'"), "x");
}

TEST_F(Expressoes, AggregatesOverTheRowsOfTheBand)
{
    // Money as double and as numeric text, summed exactly.
    EXPECT_EQ(texto("SUM(VALOR)"), "15,8");
    EXPECT_EQ(texto("COUNT(CODIGO)"), "3");
    // 15.8 / 3 = 5.2666..., printed as 5,27.
    EXPECT_EQ(texto("FORMATNUMERIC('#,###,##0.00', SUM(VALOR) / SUM(QTD))"), "5,27");
    EXPECT_EQ(texto("if( INT(SUM(QTD)) = SUM(QTD), SUM(QTD), FORMATNUMERIC('0.000', SUM(QTD)) )"), "3");
    EXPECT_EQ(texto("IF(INT(SUM(VALOR)) = SUM(VALOR), SUM(VALOR), FORMATNUMERIC('0.000', SUM(VALOR)))"), "15,800");
    // (15.8 - 3) / 3 * 100 = 426.666..., and the sign is joined on as text.
    EXPECT_EQ(texto("FORMATNUMERIC('0.000', (SUM(VALOR) - SUM(QTD)) / SUM(QTD) * 100) + '%'"), "426,667%");
    ctx.inicio = ctx.fim = 2;   // a group whose quantities add up to zero
    // 5.5 divided by 0 gives 0 rather than an error or infinity.
    EXPECT_EQ(texto("FORMATNUMERIC('0.00', SUM(VALOR) / SUM(QTD))", 2), "0,00");
}

TEST_F(Expressoes, InvalidTextIsReportedAndPrintedAsWritten)
{
    // In turn: an open parenthesis, an open quote, an unknown function, a missing operand and a
    // stray closing parenthesis.
    for (const char *e : {"SUM(VALOR", "'sem fim", "FUNCAO(1)", "1 +", "VALOR )"}) {
        const ExpressaoRelat x(QString::fromUtf8(e));
        EXPECT_FALSE(x.valida()) << e;
        EXPECT_FALSE(x.erro().isEmpty()) << e;
        EXPECT_EQ(x.avaliaTexto(ctx, 0), QString::fromUtf8(e));
    }
}

TEST(SeparaEntradasRelat, KeepsSemicolonsInsideQuotesAndParentheses)
{
    // Only semicolons outside quotes and parentheses separate entries. The empty entry between the
    // two in a row is dropped and the space after C is trimmed, which leaves three.
    EXPECT_EQ(SeparaEntradasRelat(QStringLiteral("A;B|FORMATNUMERIC('#,##0.00;-#,##0.00', SUM(B));;C ")),
              QStringList({"A", "B|FORMATNUMERIC('#,##0.00;-#,##0.00', SUM(B))", "C"}));
    EXPECT_TRUE(SeparaEntradasRelat(QStringLiteral(" ; ")).isEmpty());
}

TEST(CorDaConfiguracao, NamesHexBgrNumbersAndEmpty)
{
    EXPECT_EQ(CorDaConfiguracao(QStringLiteral("clSilver")), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(CorDaConfiguracao(QStringLiteral("clMoneyGreen")), QColor(0xC0, 0xDC, 0xC0));
    // The bytes run blue, green, red: FF, CC, 99 becomes red 99, green CC, blue FF. Plain numbers
    // follow the same order, so 255 is pure red.
    EXPECT_EQ(CorDaConfiguracao(QStringLiteral("$00FFCC99")), QColor(0x99, 0xCC, 0xFF));
    EXPECT_EQ(CorDaConfiguracao(QStringLiteral("16777215")), QColor(Qt::white));
    EXPECT_EQ(CorDaConfiguracao(QStringLiteral("255")), QColor(Qt::red));
    EXPECT_EQ(CorDaConfiguracao(QStringLiteral("#e0e0e0")), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_FALSE(CorDaConfiguracao(QString()).isValid());
    EXPECT_FALSE(CorDaConfiguracao(QStringLiteral("clNaoExiste")).isValid());
}

} // namespace

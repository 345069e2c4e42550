/*
 * Checks the conversions between text, doubles and Currency, and the helpers for padding, document
 * digits, amounts in words and instalments. Tables of literals hold inputs beside expected
 * results, and expected amounts are themselves read by Currency's decimal parser, so a fault in
 * that parser shows up in many tests at once. Two notations meet here: money text has a decimal
 * comma and dots between thousands, while Currency's own text has a decimal dot. Currency counts
 * ten-thousandths in an integer, which is why amounts can be compared for exact equality. The
 * default locale is the one piece of global state changed, and the test that changes it puts it
 * back.
 */
#include <gtest/gtest.h>

#include "frame/core/Conversoes.h"
#include "frame/core/Documentos.h"
#include "frame/core/Extenso.h"
#include "frame/core/Parcelas.h"
#include "frame/session/Util.h"

#include <QLocale>
#include <cmath>

namespace {
// value() throws when the parser refuses the text, so a mistyped amount in a table ends the test
// instead of passing as zero. The text needs a decimal dot.
Currency C(const char *t) { return Currency::fromDecimalText(QString::fromLatin1(t)).value(); }
} // namespace

TEST(Conversoes, StrToCurr2ReadsBrazilianMoneyText)
{
    // Empty or blank text is a valid zero, whereas a lone sign is refused, and both give the value
    // 0, so the flag alone tells them apart. Places past the fourth are rounded: 0,00005 is half a
    // unit and becomes 0.0001, 0,00004 becomes 0.
    const struct { const char *texto; const char *valor; bool ok; } casos[] = {
        {"1.234,56", "1234.56", true}, {" 1.234.567,8 ", "1234567.8", true}, {"-0,01", "-0.01", true},
        {"12,5%", "12.5", true},       {"", "0", true},                     {"   ", "0", true},
        {"0,00005", "0.0001", true},   {"0,00004", "0", true},              {"12", "12", true},
        {"abc", "0", false},           {"1,2,3", "0", false},               {"R$ 5", "0", false},
        {",5", "0.5", true},           {"5,", "5", true},                   {"-", "0", false},
        {"...", "0", false},           {"1,2.3", "0", false},               {"+5", "5", true},
        {"-1.234,5678", "-1234.5678", true}, {"12345678901234,5", "12345678901234.5", true},
        {"--5", "0", false},           {"5-", "0", false},
        // a dot groups exactly three digits, or the text is no amount
        {"1.234", "1234", true},       {"-1.234,5", "-1234.5", true},       {"1.234.567", "1234567", true},
        {"12.34", "0", false},         {"1.2.3", "0", false},               {"0.500", "0", false},
        {"1234.567", "0", false},      {"1.2345", "0", false},              {".5", "0", false},
        {"5.", "0", false},            {"1.234,5.6", "0", false},           {" 12.34 ", "0", false},
        {"1.234%", "1234", true},      {"+1.234,5", "1234.5", true},
    };
    for (const auto &c : casos) {
        // The flag starts as the opposite of the expected answer, so a call that forgets to write
        // it fails in the accepted and the refused cases alike.
        bool ok = !c.ok;
        EXPECT_EQ(StrToCurr2(QString::fromLatin1(c.texto), &ok), C(c.valor)) << c.texto;
        EXPECT_EQ(ok, c.ok) << c.texto;
    }
    // without `ok`, a dot that groups no thousands stops the action, where a
    // text that is no number at all still gives 0
    try {
        StrToCurr2(QStringLiteral("12.34"));
        ADD_FAILURE() << "taken without ok";
    } catch (const EConversao &e) {
        // The message has accented letters, so the bytes of what() must be read as UTF-8 for the
        // comparison to hold.
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("O valor \"12.34\" não é válido: o ponto separa os milhares, em grupos de três dígitos, e os "
                                 "centavos vêm depois da vírgula (por exemplo 1.234,56)."));
    }
    EXPECT_EQ(StrToCurr2(QStringLiteral("1.234,56")), C("1234.56"));
}

TEST(Conversoes, MoneyTextIsBrazilianWhateverTheLocale)
{
    // A default-constructed QLocale takes the current default, which is kept here to be restored
    // at the end. US English swaps the roles of dot and comma, so formatting that followed the
    // default locale would show up at once.
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // With exato true the extra places are cut, otherwise they are rounded: at two decimals
    // 1234.569 is cut to 1.234,56, while 1234.565 rounds to 1.234,57. A negative amount that
    // rounds to zero loses its sign, as -0.004 does.
    const struct { int dec; bool exato; const char *valor; const char *texto; } casos[] = {
        {2, false, "1234.565", "1.234,57"},  {0, false, "1234.565", "1.234,57"},   // 0 = two decimals
        {2, true, "1234.569", "1.234,56"},   {2, false, "-1234567.891", "-1.234.567,89"},
        {3, false, "0.0005", "0,001"},       {2, false, "-0.004", "0,00"},
        {2, false, "999.995", "1.000,00"},   {4, false, "12.3456", "12,3456"},
        {2, false, "100", "100,00"},         {2, true, "-2.999", "-2,99"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CurrToStr2(c.dec, c.exato, C(c.valor)), QString::fromLatin1(c.texto)) << c.valor;
    EXPECT_EQ(CurrToStr2(C("1500")), QStringLiteral("1.500,00"));
    // The two-argument forms round too, as 2.25 at one place gives 2,3.
    EXPECT_EQ(CurrToStr2(1, C("2.25")), QStringLiteral("2,3"));
    // fCurrStr drops the decimals of a whole amount whatever width is asked for, and puts no dot
    // between thousands, unlike CurrToStr2.
    EXPECT_EQ(fCurrStr(4, C("5")), QStringLiteral("5"));
    EXPECT_EQ(fCurrStr(4, C("1234.5")), QStringLiteral("1234,5000"));
    EXPECT_EQ(fCurrStr(2, C("-0.125")), QStringLiteral("-0,13"));
    // EXPECT failures do not leave the test, so this restore still runs after a mismatch and later
    // tests see the locale they expect.
    QLocale::setDefault(anterior);
}

TEST(Conversoes, RoundingIsExactAndHalfAwayFromZero)
{
    // The amounts are halves that binary cannot hold. As a double, 1.005 lies slightly below the
    // half and could round down to 1.00; counted in ten-thousandths it is exactly 10050, which
    // rounds to 1.01.
    const struct { int dec; const char *valor; const char *esperado; } casos[] = {
        {2, "0.285", "0.29"}, {2, "-0.285", "-0.29"}, {2, "1.005", "1.01"}, {2, "2.675", "2.68"},
        {0, "2.5", "3"},      {0, "-2.5", "-3"},      {1, "0.04", "0"},     {3, "1.0005", "1.001"},
        {2, "0.0049", "0"},   {4, "1.2345", "1.2345"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(RoundTo(c.dec, C(c.valor)), C(c.esperado)) << c.valor;
        EXPECT_EQ(ArredondaValor(C(c.valor), c.dec), C(c.esperado)) << c.valor;
        // The double version is compared with exact equality, which works because the expected
        // side is the double made from the same decimal amount. An answer off by one last bit
        // would fail.
        EXPECT_EQ(tUtil::ArredondaDecimais(c.dec, C(c.valor).toDouble()), C(c.esperado).toDouble()) << c.valor;
    }
    // A thousand sums of 0,01 are exactly 10.
    Currency soma;
    // Each 0,01 is 100 ten-thousandths, so the sum is an integer 100000 with nothing lost. Adding
    // the double 0.01 a thousand times would drift.
    for (int i = 0; i < 1000; ++i) soma += StrToCurr2(QStringLiteral("0,01"));
    EXPECT_EQ(soma, Currency(10));
    // The cost comes first and the sale price second: (100 - 80) / 80 is 25 percent. Swapping them
    // would give -20. A zero cost yields zero instead of a division by zero.
    EXPECT_EQ(PercLucroSobreCusto(C("80"), C("100")), C("25"));
    EXPECT_EQ(PercLucroSobreCusto(C("3"), C("4")), C("33.3333"));
    EXPECT_EQ(PercLucroSobreCusto(Currency(), C("4")), Currency());
}

TEST(Conversoes, IntegersDigitsAndPadding)
{
    bool ok = true;
    EXPECT_EQ(StrToInt2(QStringLiteral(" 42 ")), 42);
    EXPECT_EQ(StrToInt2(QString()), 0);
    EXPECT_EQ(StrToInt2(QStringLiteral("4x"), &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(tUtil::StrParaInt(QStringLiteral("  ")), 0);
    EXPECT_EQ(tUtil::StrParaInt(QStringLiteral("-7")), -7);
    // StrParaInt throws on text that is no number, where StrToInt2 returns 0 and reports through
    // ok. Blank text is 0 for both.
    EXPECT_THROW(tUtil::StrParaInt(QStringLiteral("sete")), EConversao);

    // Only ASCII digits are kept. The Arabic-Indic three at the end counts as a digit for
    // QChar::isDigit, so a filter built on that would let it through.
    EXPECT_EQ(soNumero(QStringLiteral("12.345-678/ab٣")), QStringLiteral("12345678"));
    // rStr fills on the right and lStr on the left, with a space unless another character is
    // given. Both also cut text that is too long and keep its beginning, so lStr(2, "12345") is
    // "12", not "45". The overloads take width and text in either order.
    EXPECT_EQ(rStr(5, QStringLiteral("ab"), u'.'), QStringLiteral("ab..."));
    EXPECT_EQ(rStr(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
    EXPECT_EQ(lStr(6, QStringLiteral("42"), u'0'), QStringLiteral("000042"));
    EXPECT_EQ(lStr(QStringLiteral("42"), 4), QStringLiteral("  42"));
    EXPECT_EQ(lStr(2, QStringLiteral("12345")), QStringLiteral("12"));
    EXPECT_EQ(iif(true, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a"));
    EXPECT_EQ(iifn(false, 1, 2), 2);
    EXPECT_EQ(iifCurr(false, Currency(1), Currency(2)), Currency(2));

    // Empty fields are kept, also after a trailing separator, so field positions stay reliable.
    // Empty text gives one empty field, not an empty list.
    EXPECT_EQ(SeparaTexto(QStringLiteral("a;;b"), QStringLiteral(";")), QStringList({"a", "", "b"}));
    EXPECT_EQ(SeparaTexto(QStringLiteral("a;"), QStringLiteral(";")), QStringList({"a", ""}));
    EXPECT_EQ(SeparaTexto(QString(), QStringLiteral(";")), QStringList({""}));
    // The old entry proves that the overload filling a list replaces its content instead of
    // appending to it.
    QStringList l{"velho"};
    SeparaTexto(l, QStringLiteral("x|y"), QStringLiteral("|"));
    EXPECT_EQ(l, QStringList({"x", "y"}));

    // Besides dropping accents, it turns the ampersand into "e" and the ordinal signs into plain
    // letters, and leaves out characters such as angle brackets. The next case lists punctuation
    // that must survive.
    EXPECT_EQ(RemoveAcentos(QStringLiteral("Ação & Pão nº 5 <ok>!")), QStringLiteral("Acao e Pao no 5 ok"));
    EXPECT_EQ(RemoveAcentos(QStringLiteral("CX C/ 12 (0.5MM) - 10%: A|B")), QStringLiteral("CX C/ 12 (0.5MM) - 10%: A|B"));
    EXPECT_EQ(RemoveAcentos(QStringLiteral("CX C/ 12 & 1ª")), QStringLiteral("CX C/ 12 e 1a"));
    EXPECT_EQ(RemoveAcentos(QStringLiteral("   ")), QString());
    EXPECT_EQ(RetornarMes(3), QStringLiteral("Março"));
    // Saturday is 7 here, whereas QDate::dayOfWeek() gives 6 for it, so a Qt weekday cannot be
    // passed in unchanged. A number past the week gives a text, not an error.
    EXPECT_EQ(RetornarSemana(7), QStringLiteral("Sábado"));
    EXPECT_EQ(RetornarSemana(8), QStringLiteral("Semana inválida."));
    // The age goes up on the birthday itself: one day before it the person is still 25.
    EXPECT_EQ(tUtil::IdadeEmAnos(QDate(2000, 6, 15), QDate(2026, 6, 14)), 25);
    EXPECT_EQ(tUtil::IdadeEmAnos(QDate(2000, 6, 15), QDate(2026, 6, 15)), 26);
}

TEST(Documentos, MasksAndCheckDigits)
{
    // Punctuation is stripped before the mask is applied, so text that is already masked comes out
    // the same.
    EXPECT_EQ(FormataCEP(QStringLiteral("12345678")), QStringLiteral("12.345-678"));
    EXPECT_EQ(FormataCEP(QStringLiteral("12.345-678")), QStringLiteral("12.345-678"));
    EXPECT_EQ(FormataCEP(QStringLiteral("abc")), QString());
    EXPECT_EQ(FormataCpfCnpj(QStringLiteral("52998224725")), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(FormataCpfCnpj(QStringLiteral("11222333000181")), QStringLiteral("11.222.333/0001-81"));
    // A digit count that fits neither document gets no mask, and the bare digits come back.
    EXPECT_EQ(FormataCpfCnpj(QStringLiteral("12-34")), QStringLiteral("1234"));
    EXPECT_EQ(FormataCpfCnpj(QString()), QString());

    // By the standard rule the nine digits are weighted 10 down to 2: the sum is 295, which leaves
    // 9 on division by 11, so the first digit is 11 - 9 = 2. The second pass, weighted 11 down to
    // 2 and including that 2, sums to 347, leaves 6 and gives 5.
    EXPECT_EQ(DigitosCPF(QStringLiteral("529982247")), QStringLiteral("25"));
    EXPECT_EQ(DigitosCNPJ(QStringLiteral("112223330001")), QStringLiteral("81"));
    // The repeated-digit numbers satisfy the check-digit arithmetic, so they need a refusal of
    // their own. For 111.111.111-11 the first sum is 54, which leaves 10 and gives the digit 1.
    const struct { const char *doc; bool valido; } casos[] = {
        {"529.982.247-25", true},  {"52998224724", false},       {"111.111.111-11", false},
        {"11.222.333/0001-81", true}, {"11222333000180", false}, {"00000000000000", false},
        {"04.252.011/0001-10", true}, {"1234567890", false},     {"", false},
    };
    for (const auto &c : casos) EXPECT_EQ(ValidaCPFCNPJ(QString::fromLatin1(c.doc)), c.valido) << c.doc;
}

TEST(Documentos, Ean)
{
    // Weights 1 and 3 alternate from the left: the sum is 73, and 7 more reach the next multiple
    // of ten. Twelve digits gain this digit, thirteen have their last one recomputed, and the
    // five-digit code below comes back as it was.
    EXPECT_EQ(CompletaDigitoEan13(QStringLiteral(" 789100031550 ")), QStringLiteral("7891000315507"));
    EXPECT_EQ(CompletaDigitoEan13(QStringLiteral("7896022519009")), QStringLiteral("7896022519001"));  // digit replaced
    EXPECT_EQ(CompletaDigitoEan13(QStringLiteral("78910")), QStringLiteral("78910"));
    EXPECT_TRUE(EanValido(QStringLiteral("7891000315507")));
    EXPECT_FALSE(EanValido(QStringLiteral("7891000315508")));
    EXPECT_FALSE(EanValido(QStringLiteral("4006381333931")));   // valid digit, foreign prefix
    EXPECT_TRUE(EanValido(QStringLiteral("96385074")));         // EAN-8
    EXPECT_FALSE(EanValido(QStringLiteral("9638507")));
    EXPECT_FALSE(EanValido(QStringLiteral("78910003155a7")));
}

TEST(Extenso, AmountsInWords)
{
    // The value is rounded to cents before it is worded, so 0.999 reads as one real. The last
    // group is joined by "e" in 1100 and 1000001 but by a comma in 1234, and "de" appears when the
    // whole part ends at the millions or billions.
    const struct { const char *valor; const char *texto; } casos[] = {
        {"0", "zero reais"},
        {"1", "um real"},
        {"1.01", "um real e um centavo"},
        {"0.5", "cinquenta centavos"},
        {"2", "dois reais"},
        {"100", "cem reais"},
        {"101", "cento e um reais"},
        {"115.15", "cento e quinze reais e quinze centavos"},
        {"1000", "mil reais"},
        {"1100", "mil e cem reais"},
        {"1234", "mil, duzentos e trinta e quatro reais"},
        {"21000", "vinte e um mil reais"},
        {"1000000", "um milhão de reais"},
        {"1000001", "um milhão e um reais"},
        {"3000000.25", "três milhões de reais e vinte e cinco centavos"},
        {"2345678.90", "dois milhões, trezentos e quarenta e cinco mil, seiscentos e setenta e oito reais e noventa centavos"},
        {"1000000000", "um bilhão de reais"},
        {"0.999", "um real"},
        {"-12", "menos doze reais"},
    };
    for (const auto &c : casos) EXPECT_EQ(ValorPorExtenso(C(c.valor)), QString::fromUtf8(c.texto)) << c.valor;
}

// A number that does not fit is refused, never wrapped round: by the text
// parser, by the money conversion (ok false, or EConversao without ok) and
// by the checked double conversion; the largest amount still reads.
TEST(Conversoes, NumbersThatDoNotFitAreRefusedNotWrapped)
{
    using L = Currency::Leitura;
    // The powers 2^64 and 2^100 are multiples of 2^64, so wrapped to 64 bits they would become a
    // plausible 0. Infinity counts as no number, while 1e400, which is written as a number but
    // exceeds a double, counts as out of range.
    const struct { const char *texto; L leitura; } textos[] = {
        {"99999999999999999999", L::ForaDoLimite},   // wrapped to 200.376.420.520.688,6640 once
        {"18446744073709551616", L::ForaDoLimite},   // 2^64
        {"1267650600228229401496703205376", L::ForaDoLimite},   // 2^100
        {"1e30", L::ForaDoLimite},   {"-1e30", L::ForaDoLimite},   {"1e400", L::ForaDoLimite},
        {"100000000000000", L::ForaDoLimite},   {"-100000000000000", L::ForaDoLimite},
        {"nan", L::NaoNumero},       {"inf", L::NaoNumero},        {"-inf", L::NaoNumero},   {"1e", L::NaoNumero},
        {"99999999999999.9999", L::Ok}, {"-99999999999999.9999", L::Ok}, {"1.5e3", L::Ok},
    };
    for (const auto &c : textos) {
        SCOPED_TRACE(c.texto);
        // The starting 7 is neither zero nor an expected amount, so a refusal that cleared the
        // output would be noticed.
        Currency v = Currency(7);
        EXPECT_EQ(Currency::readDecimalText(QString::fromLatin1(c.texto), v), c.leitura);
        EXPECT_EQ(Currency::fromDecimalText(QString::fromLatin1(c.texto)).has_value(), c.leitura == L::Ok);
        if (c.leitura != L::Ok) {
            EXPECT_EQ(v, Currency(7)) << "nothing written on a refusal";
        }
    }
    EXPECT_EQ(Currency::fromDecimalText(u"99999999999999.9999")->raw(), Currency::MaximoRaw);
    EXPECT_EQ(*Currency::fromDecimalText(u"1.5e3"), Currency(1500));

    // money text: ok false, or the action stops with the reason
    for (const char *t : {"99.999.999.999.999.999.999", "18446744073709551616", "1e30", "100.000.000.000.000,00"}) {
        SCOPED_TRACE(t);
        bool ok = true;
        EXPECT_EQ(StrToCurr2(QString::fromLatin1(t), &ok), Currency());
        EXPECT_FALSE(ok);
        EXPECT_TRUE(ForaDoLimite(QString::fromLatin1(t)));
        try {
            StrToCurr2(QString::fromLatin1(t));
            ADD_FAILURE() << "taken without ok";
        } catch (const EConversao &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), MensagemForaDoLimite(QString::fromLatin1(t)));
        }
    }
    EXPECT_EQ(MensagemForaDoLimite(QStringLiteral(" 1e30 ")),
              QStringLiteral("O valor \"1e30\" está fora do limite aceito (até 99.999.999.999.999,9999)."));
    // ForaDoLimite separates the two kinds of refusal: too large is true, no number at all is
    // false. This lets StrToCurr2 without ok throw for one and return 0 for the other.
    EXPECT_FALSE(ForaDoLimite(QStringLiteral("abc")));
    EXPECT_EQ(StrToCurr2(QStringLiteral("99.999.999.999.999,9999")).raw(), Currency::MaximoRaw);
    EXPECT_EQ(StrToCurr2(QStringLiteral("abc")), Currency());   // not a number: 0, as always

    for (double d : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e30, 1e15, -1e15, 1.8446744073709552e19})
        EXPECT_FALSE(Currency::fromDoubleChecked(d).has_value()) << d;
    EXPECT_EQ(*Currency::fromDoubleChecked(0.285), *Currency::fromDecimalText(u"0.285"));
    // a double past what the count holds gives nothing, not a wrapped value
    EXPECT_EQ(Currency::fromDouble(1e30), Currency());
    // a large double is the amount whose shortest text it is (the double
    // nearest to 99999999999999.9 is …,90625 in binary)
    for (const char *t : {"99999999999999.9", "12345678901.2345", "-1234567890123.45", "0.285"})
        EXPECT_EQ(Currency::fromDouble(C(t).nearestDouble()), C(t)) << t;
    // The accepted amounts have 15 significant digits and the refused ones 16. A double guarantees
    // 15 decimal digits, so beyond that an amount may not survive the trip.
    EXPECT_TRUE(C("99999999999999.9").cabeEmReal());
    EXPECT_TRUE(C("-12345678901.2345").cabeEmReal());
    EXPECT_FALSE(C("123456789012.3456").cabeEmReal());
    EXPECT_FALSE(C("99999999999999.99").cabeEmReal());
    // a database sum past the typed limit but within the count still reads
    EXPECT_EQ(Currency::fromVariant(QVariant(QStringLiteral("500000000000000.5"))).raw(), 5000000000000005000LL);
}

TEST(Parcelas, DivididasAoCentavoComAUltimaLevandoOArredondamento)
{
    const struct
    {
        const char *total;
        int n;
        // The first n - 1 instalments are the total divided by n and rounded to cents; the last
        // takes whatever remains. For 200 in 6 that is five times 33.33, or 166.65, leaving 33.35.
        // When the share rounds up, the last is smaller: 0.05 in 3 leaves 0.01.
        std::vector<const char *> parcelas;
    } casos[] = {
        {"100", 3, {"33.33", "33.33", "33.34"}},
        {"100", 1, {"100"}},
        {"0.05", 3, {"0.02", "0.02", "0.01"}},
        {"200", 6, {"33.33", "33.33", "33.33", "33.33", "33.33", "33.35"}},
        {"-10", 3, {"-3.33", "-3.33", "-3.34"}},
        {"10", 0, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.total) + " / " + std::to_string(c.n));
        Currency total;
        ASSERT_EQ(Currency::readDecimalText(QString::fromLatin1(c.total), total), Currency::Leitura::Ok);
        const QList<Currency> p = DivideEmParcelas(total, c.n);
        // This must be an ASSERT, because the loop below indexes both lists by the same position.
        ASSERT_EQ(p.size(), qsizetype(c.parcelas.size()));
        Currency soma;
        for (qsizetype i = 0; i < p.size(); ++i) {
            Currency esperada;
            ASSERT_EQ(Currency::readDecimalText(QString::fromLatin1(c.parcelas[size_t(i)]), esperada), Currency::Leitura::Ok);
            EXPECT_EQ(p[i], esperada) << i;
            soma += p[i];
        }
        if (c.n > 0) {
            EXPECT_EQ(soma, total);
        }
    }
}

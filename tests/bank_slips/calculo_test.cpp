/*
 * Checks the arithmetic and text helpers that the bank layouts rest on: modulus 10 and 11 digits,
 * the due date factor, fixed-width fields, Brazilian formats, the byte form of the files and the
 * codes of TBolBanco. The calls are independent and mostly run from tables of input and expected
 * result.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolTexto.h"

TEST(BolCalculo, Modulo10e11)
{
    struct Caso { const char *numero; const char *m10; const char *m11; };
    // Modulus 10 doubles alternate digits from the right and adds the digits of each product:
    // 261533 gives 6 + 3 + 1 + 1 + 3 + 2 = 16, and 20 - 16 = 4. Modulus 11 weights from 2 upwards:
    // 237 gives 14 + 9 + 8 = 31, remainder 9, digit 2. A nullptr means that the case skips that
    // function.
    const Caso casos[] = {
        {"261533", "4", nullptr},
        {"0019", "0", nullptr},
        {"001", nullptr, "9"},
        {"237", nullptr, "2"},
        {"341", nullptr, "7"},
        {"104", nullptr, "0"},   // remainder 1
    };
    for (const Caso &c : casos) {
        if (c.m10) {
            EXPECT_EQ(Modulo10(QString::fromLatin1(c.numero)), QString::fromLatin1(c.m10)) << c.numero;
        }
        if (c.m11) {
            EXPECT_EQ(Modulo11(QString::fromLatin1(c.numero), 9), QString::fromLatin1(c.m11)) << c.numero;
        }
    }
    // Weights restart after the base; the remainder flag gives it whole.
    EXPECT_EQ(Modulo11(QStringLiteral("00000000014"), 9, true), QStringLiteral("0"));
    EXPECT_EQ(Modulo11(QStringLiteral("00000000006"), 9, true), QStringLiteral("1"));
    // Ten ones add up the weights themselves: 2 to 9 make 44, the restart adds 2 + 3, and 49 mod
    // 11 = 5.
    EXPECT_EQ(Modulo11(QStringLiteral("1111111111"), 9, true), QString::number((2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 2 + 3) % 11));
    EXPECT_EQ(MensagemDe([] { Modulo10(QStringLiteral("12a4")); }), QStringLiteral("'a' não é um valor inteiro válido"));
}

TEST(BolCalculo, FatorVencimento)
{
    struct Caso { QDate data; const char *fator; };
    // The factor counts days from 07/10/1997. After 9999 it goes back to 1000, so a cycle lasts
    // 9000 days: 22/02/2025 and 14/10/2049 both give 1000.
    const Caso casos[] = {
        {QDate(1997, 10, 8), "1"},
        {QDate(2000, 7, 3), "1000"},
        {QDate(2025, 2, 21), "9999"},
        {QDate(2025, 2, 22), "1000"},   // the cycle restarts, never "0000"
        {QDate(2025, 2, 23), "1001"},
        {QDate(2026, 12, 30), "1676"},
        {QDate(2049, 10, 13), "9999"},  // end of the second cycle
        {QDate(2049, 10, 14), "1000"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(FatorVencimento(c.data), QString::fromLatin1(c.fator)) << c.data.toString().toStdString();

    const QDate hoje = QDate::currentDate();
    // Today's factor changes daily, so only its range can be checked; from 03/07/2000 on it has
    // four digits.
    const int fator = FatorVencimento(hoje).toInt();
    EXPECT_GE(fator, 1000);
    EXPECT_LE(fator, 9999);

    EXPECT_EQ(MensagemDe([] { FatorVencimento(QDate(1997, 10, 2)); }),
              QStringLiteral("Data de vencimento 02/10/1997 anterior a 07/10/1997: o fator de vencimento não pode ser calculado"));
    // The base date would give 0000, the banks' "no due date".
    EXPECT_EQ(MensagemDe([] { FatorVencimento(QDate(1997, 10, 7)); }),
              QStringLiteral("Data de vencimento 07/10/1997 dá o fator 0000, que os bancos leem como sem vencimento: o fator de vencimento não pode ser calculado"));
    EXPECT_FALSE(MensagemDe([] { FatorVencimento(QDate()); }).isEmpty());
}

TEST(BolTexto, FormatarTamanhoFixo)
{
    struct Caso { QString texto; int n; bool direita; QChar pad; QString esperado; };
    // With direita false the text is padded on the left and loses its leading characters when too
    // long; with true it is padded on the right and loses its end. In the seventh case the
    // question mark and the Å turn into blanks, which with the space between them makes three.
    const Caso casos[] = {
        {QStringLiteral("98765"), 4, false, u'0', QStringLiteral("8765")},
        {QStringLiteral("12"), 4, false, u'0', QStringLiteral("0012")},
        {QString(), 3, false, u'0', QStringLiteral("000")},
        {QStringLiteral("João"), 6, true, u' ', QStringLiteral("JOAO  ")},
        {QStringLiteral("ab"), 4, true, u'#', QStringLiteral("AB  ")},       // a sign pads as a blank
        {QStringLiteral("  Conceição \t"), 12, true, u' ', QStringLiteral("CONCEICAO   ")},
        {QStringLiteral("Què? Åse"), 8, true, u' ', QStringLiteral("QUE   SE")},
        {QStringLiteral("ABCDEFGH"), 3, true, u' ', QStringLiteral("ABC")},
        {QStringLiteral("x"), 3, true, u'a', QStringLiteral("XAA")},         // pad upper-cased too
        {QStringLiteral("a@b.com"), 8, true, u' ', QStringLiteral("A@B.COM ")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(FormatarTamanhoFixo(c.texto, c.n, c.direita, c.pad), c.esperado) << c.texto.toStdString();
}

TEST(BolTexto, CapitaisMascarasEFormatosBrasileiros)
{
    // The letters ß and µ stay as they are, so the length of the text does not change.
    EXPECT_EQ(MaiusculasLatin1(QStringLiteral("ação ß µ ÿ")), QStringLiteral("AÇÃO ß µ Ÿ"));
    EXPECT_EQ(FormatarMascara(QStringLiteral("000.000.000-00"), QStringLiteral("12345678909")), QStringLiteral("123.456.789-09"));
    // A short value fills the mask from the left, the literal hyphen keeps its place and unfilled
    // digits become blanks.
    EXPECT_EQ(FormatarMascara(QStringLiteral("00000-000"), QStringLiteral("0131")), QStringLiteral("0131 -   "));
    EXPECT_EQ(FormatarValorBR(TBolMoeda::DeCentavos(123456789)), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(FormatarValorBR(TBolMoeda::DeCentavos(5)), QStringLiteral("0,05"));
    EXPECT_EQ(FormatarValorBR(TBolMoeda::DeDezMilesimos(12345)), QStringLiteral("1,23"));   // 1,2345 rounds to 1,23
    EXPECT_EQ(FormatarValorBR(TBolMoeda::DeDezMilesimos(12350)), QStringLiteral("1,24"));
    EXPECT_EQ(FormatarDataBR(QDate(2025, 3, 4)), QStringLiteral("04/03/2025"));
}

TEST(BolTexto, Windows1252ComCrLf)
{
    const QStringList linhas = {QStringLiteral("COBRANÇA €"), QStringLiteral("fim")};
    const QByteArray bytes = LinhasParaArquivo(linhas);
    // The literal is split after \xC7 because a hexadecimal escape would also take the A that
    // follows as one of its digits.
    EXPECT_EQ(bytes, QByteArray("COBRAN\xC7" "A \x80\r\nfim\r\n"));
    EXPECT_EQ(LinhasDeArquivo(bytes), linhas);
    // A lone LF and a lone CR each end a line too, and the last line needs no ending.
    EXPECT_EQ(LinhasDeArquivo("a\nb\rc"), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(ParaWindows1252(QStringLiteral("日")), QByteArray("?"));
}

TEST(BolBanco, CodigoEDigito)
{
    TBolBanco b;
    b.DefinirCodigo(QStringLiteral("1"));
    EXPECT_EQ(b.Codigo(), QStringLiteral("001"));
    EXPECT_EQ(b.Digito(), QStringLiteral("9"));
    b.DefinirCodigo(QStringLiteral("ABC"));
    EXPECT_EQ(b.Codigo(), QStringLiteral("ABC"));
    b.DefinirCodigo(QStringLiteral("748"));
    // 748 leaves remainder 1 (16 + 12 + 28 = 56), for which Modulo11 gives 0, as with 104 above;
    // the bank's own digit is X.
    EXPECT_EQ(b.Digito(), QStringLiteral("X"));
    for (const QString &vazio : {QStringLiteral("000"), QString()}) {
        b.DefinirCodigo(vazio);
        EXPECT_TRUE(b.Codigo().isEmpty());
        EXPECT_TRUE(b.Digito().isEmpty());
    }
    b.DefinirCodigo(QStringLiteral("001"));
    EXPECT_EQ(b.Nome(), QStringLiteral("BANCO DO BRASIL"));
    // An unknown code is accepted when it is set; the failure comes only when the name is asked
    // for.
    b.DefinirCodigo(QStringLiteral("999"));
    EXPECT_EQ(MensagemDe([&] { b.Nome(); }), QStringLiteral("O banco 999 não está disponível"));
}

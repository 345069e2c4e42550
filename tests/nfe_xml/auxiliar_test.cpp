// State codes, XML text clean-up, access key and document-number checks.
#include "nfe_xml/nfAuxiliar.h"
#include "nfe_xml/nfTipos.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace nfe;

TEST(NFeAuxiliar, CodigosDeUF)
{
    EXPECT_EQ(UFDoCodigo(35), "SP");
    EXPECT_EQ(UFDoCodigo(12), "AC");
    EXPECT_EQ(UFDoCodigo(17), "TO");
    // An unknown code gives an empty string, and an unknown abbreviation gives 0 in the other
    // direction.
    EXPECT_EQ(UFDoCodigo(99), "");
    EXPECT_EQ(UFDoCodigo(5), "");
    EXPECT_EQ(CodigoDaUF("SP"), 35);
    EXPECT_EQ(CodigoDaUF("RS"), 43);
    // Abbreviations are matched in capitals and at full length, so neither "sp" nor "S" finds São
    // Paulo.
    EXPECT_EQ(CodigoDaUF("sp"), 0);
    EXPECT_EQ(CodigoDaUF("EX"), 0);
    EXPECT_EQ(CodigoDaUF("S"), 0);
    // "EX", for abroad, is a valid abbreviation although it has no numeric code and gives 0 above.
    EXPECT_TRUE(UFValida("EX"));
    EXPECT_FALSE(UFValida("XX"));
    EXPECT_FALSE(UFValida(".S"));
}

TEST(NFeAuxiliar, TextosParaXML)
{
    // With both flags true, accents go, the double space shrinks to one and markup characters
    // become entities. With both false, accents and the tab stay, but quotes are still escaped.
    EXPECT_EQ(TextoParaXML(true, QStringLiteral("Ação  & <Cia>"), true), "Acao &amp; &lt;Cia&gt;");
    EXPECT_EQ(TextoParaXML(false, QStringLiteral("Ação\t\"x\" 'y'"), false), "Ação\t&quot;x&quot; &#39;y&#39;");
    EXPECT_EQ(TextoParaXML(true, QStringLiteral("a\tb"), true), "a b");
    // With the flag set, a house number is trimmed and padded to three digits, while text such as
    // "S/N" is only trimmed.
    EXPECT_EQ(AjustarNumeroEndereco(true, " 7 "), "007");
    EXPECT_EQ(AjustarNumeroEndereco(true, "12"), "012");
    EXPECT_EQ(AjustarNumeroEndereco(true, "123"), "123");
    EXPECT_EQ(AjustarNumeroEndereco(true, " S/N "), "S/N");
    EXPECT_EQ(AjustarNumeroEndereco(false, "7"), "7");
    // A number wider than asked loses its leading digits: 1234 in width 3 gives "234".
    EXPECT_EQ(ZerosAEsquerda(1234, 3), "234");
    EXPECT_EQ(ZerosAEsquerda(5, 2), "05");
    // The accented letter is dropped along with the punctuation, not turned into a plain "A".
    EXPECT_EQ(ApenasLetrasEDigitos(QStringLiteral("12.3-Á b")), "123b");
    EXPECT_EQ(TextoEntreMarcas("a=\"xy\" b", "\"", "\""), "xy");
    EXPECT_EQ(TextoEntreMarcas("abc", "[", "]"), "");
    // The list is split by bars, and the text has to begin with one of its items.
    EXPECT_TRUE(ComecaComItemDaLista("NFe xmlns=\"x\"", "|?xml version|NFe xmlns|"));
    EXPECT_FALSE(ComecaComItemDaLista("ide", "|?xml version|NFe xmlns|"));
    // The closing separator follows the style of the path, backslash or slash. An empty path stays
    // empty; a slash added to it would mean the root folder.
    EXPECT_EQ(ComBarraFinal(" C:\\Dados "), "C:\\Dados\\");
    EXPECT_EQ(ComBarraFinal("C:\\"), "C:\\");
    EXPECT_EQ(ComBarraFinal(""), "");
    EXPECT_EQ(ComBarraFinal("/tmp/orvan"), "/tmp/orvan/");
}

TEST(NFeAuxiliar, ChaveDeAcesso)
{
    int dv = -1;
    // The digit is modulo 11 with weights 2 to 9 repeating from the right. Here the weighted sum
    // is 644, which leaves 6 when divided by 11, and 11 - 6 = 5.
    EXPECT_TRUE(DigitoChaveNFe(dv, "5206043300991100250655012000000780026730161"));
    EXPECT_EQ(dv, 5);
    EXPECT_TRUE(DigitoChaveNFe(dv, "3512031122233300018155001000000123100000001"));
    EXPECT_EQ(dv, 6);
    // One digit short of the 43 needed, so no check digit is computed.
    EXPECT_FALSE(DigitoChaveNFe(dv, "351203112223330001815500100000012310000000"));
    // A weighted sum leaving remainder 0 or 1 gives the digit 0.
    EXPECT_TRUE(DigitoChaveNFe(dv, "0000000000000000000000000000000000000000000"));
    EXPECT_EQ(dv, 0);

    QString chave;
    ASSERT_TRUE(MontarChaveNFe(chave, 35, 1, "11.222.333/0001-81", QDateTime(QDate(2012, 3, 5), QTime()), 1, 123, 1, 55));
    // After "NFe" come state 35, year and month 1203, the 14-digit CNPJ, model 55, series 001,
    // number 000000123, a 1, the code 00000001 and the check digit 6.
    EXPECT_EQ(chave, "NFe35120311222333000181550010000001231000000016");
    EXPECT_TRUE(ValidaIdNFe(chave));
    // The prefix is required and its letter case counts. The last refusal keeps the first 46
    // characters and puts 7 where the check digit 6 belongs.
    EXPECT_FALSE(ValidaIdNFe(chave.mid(3)));
    EXPECT_FALSE(ValidaIdNFe("NFE" + chave.mid(3)));
    EXPECT_FALSE(ValidaIdNFe(chave.left(46) + "7"));
    EXPECT_FALSE(ValidaIdNFe("NFe"));
    // Layout 2.0 has an eight-digit code, 00000001. Layout 1.1 has nine digits in the same place,
    // so the 1 before them belongs to the code and the result is 100000001.
    EXPECT_EQ(CodigoNumericoDaChave(chave, 2.0), 1);
    EXPECT_EQ(CodigoNumericoDaChave(chave, 1.1), 100000001);
    EXPECT_EQ(UltimoDigito(chave), 6);
    EXPECT_THROW(CodigoNumericoDaChave("NFe123", 2.0), ENFeErro);

    // A CPF issuer: 11 digits and three zeros.
    ASSERT_TRUE(MontarChaveNFe(chave, 35, 99999999, "111.444.777-35", QDateTime(QDate(2012, 3, 5), QTime()), 1, 1, 1, 55));
    // The issuer starts at position 9: three letters, two digits of state and four of year and
    // month. The CPF fills 11 of the 14 places.
    EXPECT_EQ(chave.mid(9, 14), "11144477735000");

    // An empty emission date is the model's empty date, 30/12/1899, in the
    // key as everywhere else: "9912", never "0000".
    for (const QDateTime &vazia : {QDateTime(), QDateTime(QDate(1899, 12, 30), QTime())}) {
        ASSERT_TRUE(MontarChaveNFe(chave, 35, 1, "11222333000181", vazia, 1, 123, 1, 55));
        EXPECT_EQ(chave.mid(5, 4), "9912");
        ASSERT_TRUE(MontarChaveNFeV1(chave, 35, 1, "11222333000181", vazia, 123, 1, 55));
        EXPECT_EQ(chave.mid(5, 4), "9912");
    }

    // Random numeric codes are drawn from one seeded source: never 0, and
    // not the same code each time.
    QSet<int> codigos;
    for (int i = 0; i < 20; ++i) {
        // A code of 0 asks for a random one.
        ASSERT_TRUE(MontarChaveNFe(chave, 35, 0, "11222333000181", QDateTime(QDate(2012, 3, 5), QTime()), 1, 1, 1, 55));
        const int c = CodigoNumericoDaChave(chave, 2.0);
        EXPECT_GT(c, 0);
        EXPECT_LT(c, 99999999);
        codigos.insert(c);
    }
    // Asking for more than 15 distinct codes in 20 draws leaves room for a chance repeat but fails
    // if the source is restarted on each call.
    EXPECT_GT(codigos.size(), 15);
    // A code of -1 derives it from the note number, so the same number 123 gives the same code
    // each time.
    ASSERT_TRUE(MontarChaveNFe(chave, 35, -1, "11222333000181", QDateTime(QDate(2012, 3, 5), QTime()), 1, 123, 1, 55));
    EXPECT_EQ(CodigoNumericoDaChave(chave, 2.0), CodigoNumericoPorNumero(123));
    EXPECT_EQ(QString::number(CodigoNumericoPorNumero(123)).size() <= 8, true);
    EXPECT_EQ(VersaoDoLayout(TsPL006, LayNFe), "2.00");
    EXPECT_EQ(VersaoDoLayout(TsPL005c, LayNFe), "1.10");
}

TEST(NFeAuxiliar, DocumentosValidosEInvalidos)
{
    struct Caso { const char *valor; bool valido; };
    // The check wants 14 bare digits, so a punctuated number is refused even when its digits are
    // right. For 11222333000181 the first weighted sum is 102, which leaves 3 when divided by 11,
    // and 11 - 3 = 8.
    for (auto [v, ok] : {Caso{"11222333000181", true}, {"99999999000191", true}, {"11222333000182", false},
                         {"1122233300018", false}, {"11.222.333/0001-81", false}})
        EXPECT_EQ(CNPJValido(v), ok) << v;
    for (auto [v, ok] : {Caso{"11144477735", true}, {"11144477736", false}, {"111444777", false}, {"111.444.777-35", false}})
        EXPECT_EQ(CPFValido(v), ok) << v;
    for (auto [v, ok] : {Caso{"100000001", true}, {"100000002", false}, {"1000000", false}})
        EXPECT_EQ(SUFRAMAValido(v), ok) << v;
    // The last two digits are a month from 01 to 12, so 13 and 00 fail.
    for (auto [v, ok] : {Caso{"1203", true}, {"1213", false}, {"1200", false}, {"12a3", false}, {"120", false}})
        EXPECT_EQ(AAMMValido(v), ok) << v;

    // The last digit is modulo 10 with weights 1 and 2: 355030 sums to 12 and gives 8. Some codes
    // are accepted against the rule: 520393 sums to 30 and would give 0, yet 5203939 is valid and
    // 5203930, refused below, is not.
    for (int c : {3550308, 3304557, 5300108, 9999999, 5203939, 4305871})
        EXPECT_TRUE(CodigoMunicipioValido(c)) << c;
    for (int c : {3550307, 355030, 5203930, 9950308, 3500000})
        EXPECT_FALSE(CodigoMunicipioValido(c)) << c;
    EXPECT_TRUE(CodigoPaisValido(1058));
    EXPECT_TRUE(CodigoPaisValido(2496));
    EXPECT_FALSE(CodigoPaisValido(1059));
    EXPECT_TRUE(ItemListaServicoValido(1401));
    EXPECT_TRUE(ItemListaServicoValido(101));
    EXPECT_TRUE(ItemListaServicoValido(4001));
    // 714 and 1707 lie between accepted codes and are still refused, so a range check would not be
    // enough.
    EXPECT_FALSE(ItemListaServicoValido(714));
    EXPECT_FALSE(ItemListaServicoValido(1707));
    EXPECT_TRUE(ModeloNFValido(1));
    // 55 is the electronic note's own model, and this check does not accept it.
    EXPECT_FALSE(ModeloNFValido(55));
}

// Every country code of the published table (the schema's Tpais type) is
// accepted, also those whose last digit breaks the check-digit rule.
TEST(NFeAuxiliar, CodigosDePaisDaTabelaPublicada)
{
    QString dir = QString::fromLocal8Bit(qgetenv("ORVAN_SCHEMAS_DIR"));
    if (dir.isEmpty() || !QFileInfo::exists(dir))
        dir = QStringLiteral(NFE_SCHEMAS_DIR);
    QFile f(dir + QStringLiteral("/nfe-2.00/tiposBasico_v1.03.xsd"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(f.fileName());
    const QString xsd = QString::fromUtf8(f.readAll());
    const int inicio = xsd.indexOf(QStringLiteral("name=\"Tpais\""));
    ASSERT_GE(inicio, 0);
    // Cuts the text down to the one type, up to its closing tag, so that values listed for other
    // types are not taken for countries.
    const QString tipo = xsd.mid(inicio, xsd.indexOf(QStringLiteral("</xs:simpleType>"), inicio) - inicio);
    static const QRegularExpression valor(QStringLiteral("value=\"(\\d+)\""));
    int total = 0;
    for (auto it = valor.globalMatch(tipo); it.hasNext(); ++total) {
        const int codigo = it.next().captured(1).toInt();
        EXPECT_TRUE(CodigoPaisValido(codigo)) << codigo;
    }
    // Without a minimum count, a pattern that matched nothing would let the test pass with no code
    // checked.
    EXPECT_GT(total, 240);
    // Codes outside the table still follow the rule.
    EXPECT_FALSE(CodigoPaisValido(1059));
    EXPECT_FALSE(CodigoPaisValido(9951));
}

// One published or rule-built registration per state, valid, and the same
// with its last digit changed.
TEST(NFeAuxiliar, InscricaoEstadualPorUF)
{
    struct Caso { const char *uf; const char *ie; };
    const Caso casos[] = {
        {"AC", "0100482300112"}, {"AL", "240000048"}, {"AP", "030123459"}, {"AM", "999999990"},
        {"BA", "12345663"},      {"BA", "100000306"}, {"CE", "060000015"}, {"DF", "0730000100109"},
        {"ES", "999999990"},     {"GO", "109876547"}, {"MA", "120000385"}, {"MT", "00130000019"},
        {"MS", "280000006"},     {"MG", "0623079040081"}, {"PA", "159999995"}, {"PB", "060000015"},
        {"PR", "1234567850"},    {"PE", "032141840"}, {"PE", "18100100000049"}, {"PI", "012345679"},
        {"RJ", "99999993"},      {"RN", "200400401"}, {"RN", "2000400400"}, {"RS", "2243658792"},
        {"RO", "101625213"},     {"RO", "00000000625213"}, {"RR", "240066281"}, {"SC", "251040852"},
        {"SP", "110042490114"},  {"SP", "P-01100424.3/002"}, {"SE", "271234563"}, {"TO", "290000009"},
    };
    for (const Caso &c : casos) {
        const QString ie = QString::fromLatin1(c.ie);
        EXPECT_TRUE(IEValida(ie, c.uf, true)) << c.uf << " " << c.ie;
        // The rural producer form has its check digit before the "/".
        QString errada = ie;
        const int pos = ie.startsWith('P') ? ie.indexOf('/') - 1 : ie.size() - 1;
        // Moves the check digit up by one and wraps 9 to 0, so 240000048 becomes 240000049. The
        // result is still a digit, which makes the check sum the reason for refusal.
        errada[pos] = QChar('0' + (ie.at(pos).digitValue() + 1) % 10);
        EXPECT_FALSE(IEValida(errada, c.uf, true)) << c.uf << " " << qPrintable(errada);
    }
    // Surrounding spaces and punctuation do not count against a registration.
    EXPECT_TRUE(IEValida(" 110.042.490.114 ", "SP", true));
    // The word for exempt is accepted in small letters and for any of these states, "EX" included.
    for (const char *uf : {"SP", "RJ", "AC", "EX"})
        EXPECT_TRUE(IEValida("isento", uf, true)) << uf;
    EXPECT_TRUE(IEValida("EM ANDAMENTO", "MG", true));
    // An empty registration is an error inside the country, but it is valid for "EX", where a
    // number is refused.
    EXPECT_FALSE(IEValida("", "SP", true));
    EXPECT_TRUE(IEValida("", "EX", true));
    EXPECT_FALSE(IEValida("123", "EX", true));
    // The number is valid for SP, so it is the unknown state that causes the refusal.
    EXPECT_FALSE(IEValida("110042490114", "XX", true));
    // AP registrations with punctuation are read by their digits.
    EXPECT_TRUE(IEValida("03.012.345-9", "AP", true));
}

TEST(NFeAuxiliar, BibliotecaSoComCaminhoAbsoluto)
{
    // Starting from a non-null value shows that a failed lookup clears the pointer and does not
    // just leave it alone.
    void *endereco = reinterpret_cast<void *>(1);
    EXPECT_FALSE(DetectaFuncaoDll("/nao/existe/libnada.so", "f", endereco));
    EXPECT_EQ(endereco, nullptr);
    endereco = reinterpret_cast<void *>(1);
    // A bare name would be searched along the loader path: refused.
    EXPECT_FALSE(DetectaFuncaoDll("libc.so.6", "strlen", endereco));
    EXPECT_EQ(endereco, nullptr);
    // The C library sits in different folders on different systems. The first path that exists is
    // tested and the loop ends; if neither exists, this part is skipped.
    for (const char *lib : {"/lib/x86_64-linux-gnu/libc.so.6", "/usr/lib/x86_64-linux-gnu/libc.so.6"}) {
        if (QFileInfo::exists(QString::fromLatin1(lib))) {
            EXPECT_TRUE(DetectaFuncaoDll(lib, "strlen", endereco));
            EXPECT_NE(endereco, nullptr);
            // The library loads but lacks the function, and the address found just before must not
            // survive.
            EXPECT_FALSE(DetectaFuncaoDll(lib, "funcao_que_nao_existe", endereco));
            EXPECT_EQ(endereco, nullptr);
            break;
        }
    }
}

// QR code contents, versions 1 and 2, against texts whose hashes were taken
// with `openssl dgst -sha1` (lower case there; the case of the hash is ours).
#include "nfce/component/nfcNFCeException.h"
#include "nfce/component/nfcNFCeUtils.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace nfc;

namespace {

// The key has 44 digits and embeds kCnpj from its seventh digit, so the two constants must change
// together. The expected files were computed from these constants, so a change here makes the
// stored hashes wrong as well.
const QString kChave = QStringLiteral("35240612345678000195650010000001231000045679");
const QString kCsc = QStringLiteral("CSCTESTE0123456789ABCDEFGHIJKLMN");
const QString kCnpj = QStringLiteral("12345678000195");
const QString kDh = QStringLiteral("2024-06-15T10:00:00-03:00");
const QString kHom = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx");
const QString kProd = QStringLiteral("https://www.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx");
const QString kDigVal = TextoParaHex(QStringLiteral("8x1pzkVKnlYJrUm5mF8Vuwq2Cgk="));

// The path starts at the directory named by ORVAN_SOURCE_DIR. A file that does not open is
// reported with its name and yields an empty text, so the comparison in ComparaComHash then fails
// too. Trimming drops the newline at the end of the file.
QString Esperado(const char *nome)
{
    QFile f(QDir(qEnvironmentVariable("ORVAN_SOURCE_DIR")).filePath(QStringLiteral("tests/nfce/dados/") + QLatin1String(nome)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll()).trimmed();
}

// Equal up to the letter case of the 40-digit hash at the end.
void ComparaComHash(const QString &obtido, const QString &esperado)
{
    // The sizes are compared first so that both texts are cut at the same place. A mismatch leaves
    // only this helper; the calling test goes on with its next line.
    ASSERT_EQ(obtido.size(), esperado.size()) << obtido.toStdString();
    EXPECT_EQ(obtido.chopped(40), esperado.chopped(40));
    EXPECT_EQ(obtido.right(40).toLower(), esperado.right(40).toLower());
}

// The emission time goes in already as hexadecimal here, while V2 hands over the plain text. The
// amounts keep their Brazilian form, so each call also exercises the change from 1.234,56 to
// 1234.56.
QString V1(const QString &tpAmb, const QString &cDest, const QString &idToken, const QString &csc,
           const QString &chave = kChave, const QString &digVal = kDigVal, const QString &hom = kHom,
           const QString &sufixo = {})
{
    return GerarParametrosQRCode(chave, QStringLiteral("100"), cDest, kCnpj, TextoParaHex(kDh),
                                 QStringLiteral("1.234,56"), QStringLiteral("12,30"), digVal, tpAmb, hom, idToken,
                                 csc, kProd, sufixo);
}

// The environment is fixed at 2, so the address expected in the result is the one given in hom.
// Only the emission type, the identifier, the address, the CSC and the suffix vary.
QString V2(const QString &tpEmis, const QString &idToken, const QString &hom = kHom, const QString &csc = kCsc,
           const QString &sufixo = {})
{
    return GerarParametrosQRCodeV2(kChave, QStringLiteral("2"), QStringLiteral("12345678909"), kCnpj, kDh,
                                   QStringLiteral("1.234,56"), QStringLiteral("12,30"), kDigVal, QStringLiteral("2"),
                                   hom, idToken, csc, kProd, tpEmis, sufixo);
}

} // namespace

TEST(QRCode, Versao1ComDestinatario)
{
    ComparaComHash(V1(QStringLiteral("2"), QStringLiteral("12345678909"), QString(), kCsc), Esperado("qrcode_v1.txt"));
}

TEST(QRCode, Versao1SemDestinatarioDigValVazioEEnderecoComInterrogacao)
{
    // With no recipient, the expected text goes straight from tpAmb to dhEmi, with no cDest in
    // between. An empty digVal is different: its name stays, followed by nothing.
    const QString r = V1(QStringLiteral("1"), QString(), QStringLiteral("000002"), QString(), kChave, QString(),
                         kHom, QString());
    // Production, no CSC: the hash covers the text ending in the identifier.
    const QString parametros = QStringLiteral("chNFe=") + kChave + QStringLiteral("&nVersao=100&tpAmb=1&dhEmi=") +
                               TextoParaHex(kDh) + QStringLiteral("&vNF=1234.56&vICMS=12.30&digVal=&cIdToken=000002");
    // Only the text before the 40 digits is compared; the value of the hash is left to the tests
    // that read files.
    EXPECT_EQ(r.chopped(40), kProd + QLatin1Char('?') + parametros + QStringLiteral("&cHashQRCode="));

    // An address that already ends in a question mark must not get a second one.
    const QString comInterrogacao = V1(QStringLiteral("2"), QString(), QString(), kCsc, kChave, kDigVal,
                                       kHom + QStringLiteral("?"));
    EXPECT_TRUE(comInterrogacao.startsWith(kHom + QStringLiteral("?chNFe="))) << comInterrogacao.toStdString();
}

TEST(QRCode, CampoDeTamanhoErradoRecusado)
{
    try {
        V1(QStringLiteral("2"), QString(), QString(), kCsc, kChave.left(43));
        FAIL() << "a chave de 43 dígitos passou";
    } catch (const EnfcNFCeCheckParamsException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Campo chNFe deve conter 44 caracteres para geração do QRCode."));
    }
    // The digest is 28 Base64 characters, hence 56 hexadecimal digits; 55 is one short.
    EXPECT_THROW(V1(QStringLiteral("2"), QString(), QString(), kCsc, kChave, kDigVal.left(55)),
                 EnfcNFCeCheckParamsException);
}

TEST(QRCode, CscDeHomologacaoSoComSufixoConfigurado)
{
    // Neither CSC nor suffix: no QR code that the authority would refuse.
    EXPECT_THROW(V1(QStringLiteral("2"), QString(), QString(), QString()), EnfcNFCeCheckParamsException);
    EXPECT_THROW(V2(QStringLiteral("1"), QString(), kHom, QString()), EnfcNFCeCheckParamsException);

    // The built code is the first eight digits of the CNPJ, the current year and the suffix. As
    // the year moves, the next check compares two calls instead of a stored text.
    const QString csc = CSCPadraoHomologacao(kCnpj, QStringLiteral("AB12"));
    EXPECT_EQ(csc, QStringLiteral("12345678") + QString::number(QDate::currentDate().year()) + QStringLiteral("AB12"));
    EXPECT_EQ(V1(QStringLiteral("2"), QString(), QString(), QString(), kChave, kDigVal, kHom, QStringLiteral("AB12")),
              V1(QStringLiteral("2"), QString(), QString(), csc));
}

TEST(QRCode, Versao2OnlineEContingencia)
{
    ComparaComHash(V2(QStringLiteral("1"), QStringLiteral("000001")), Esperado("qrcode_v2_online.txt"));
    ComparaComHash(V2(QStringLiteral("9"), QString()), Esperado("qrcode_v2_offline.txt"));

    // The three fields are the version, the environment and the identifier: 000002 is written as
    // 2, without its leading zeros.
    EXPECT_TRUE(V2(QStringLiteral("1"), QStringLiteral("000002")).contains(QStringLiteral("|2|2|2|")));
    EXPECT_TRUE(V2(QStringLiteral("1"), QString(), kHom + QStringLiteral("?")).startsWith(kHom + QStringLiteral("?p=") + kChave));
    // An emission type without a form: the address and the hash alone.
    EXPECT_TRUE(V2(QStringLiteral("5"), QString()).startsWith(kHom + QStringLiteral("?p=|")));
}

TEST(QRCode, TextosAuxiliares)
{
    EXPECT_EQ(DecimalComPonto(QStringLiteral("1.234,56")), QStringLiteral("1234.56"));
    // With no comma present, the dot is already the decimal separator and must stay.
    EXPECT_EQ(DecimalComPonto(QStringLiteral("10.50")), QStringLiteral("10.50"));
    EXPECT_EQ(TextoParaHex(QStringLiteral("abc")), QStringLiteral("616263"));
    EXPECT_EQ(IncluirParametroP(QStringLiteral("http://x/a?")), QStringLiteral("http://x/a?p="));
    EXPECT_EQ(IncluirParametroP(QStringLiteral("http://x/a")), QStringLiteral("http://x/a?p="));
    // The question mark counts wherever it stands in the address, not only at its end.
    EXPECT_EQ(IncluirInterrogacao(QStringLiteral("http://x/a?b=1")), QStringLiteral("http://x/a?b=1"));
}

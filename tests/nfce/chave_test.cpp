// Access key, check digits, event Id, state codes and version texts.
#include "ExcecaoTeste.h"
#include "nfce/component/nfcNFCeException.h"
#include "nfce/component/nfcNFCeUtils.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace nfc;

namespace {

const QString kDh = QStringLiteral("2024-06-15T10:00:00-03:00");
const QString kCnpj = QStringLiteral("12345678000195");

// Builds the key with the fixed parts in place (UF 35, model 65, emission type 1), so a test names
// only what it varies. The default call gives 35 2406 12345678000195 65 001 000000123 1 00004567
// 9.
QString Chave(const QString &nNF = QStringLiteral("123"), const QString &cnpj = kCnpj,
              const QString &serie = QStringLiteral("1"), const QString &cNF = QStringLiteral("4567"))
{
    return GerarChaveAcesso(kDh, QStringLiteral("35"), cnpj, QStringLiteral("65"), serie, nNF, QStringLiteral("1"), cNF);
}

} // namespace

TEST(ChaveAcesso, PartesNasPosicoesDoLeiauteComDigitoModulo11)
{
    const QString chave = Chave();
    EXPECT_EQ(chave, QStringLiteral("35240612345678000195650010000001231000045679"));
    EXPECT_EQ(chave.left(6), QStringLiteral("352406"));
    // Model 65, series 001 and number 000000123: short values are padded on the left, which keeps
    // every part at its fixed offset.
    EXPECT_EQ(chave.mid(20, 14), QStringLiteral("65001000000123"));
    EXPECT_EQ(chave.mid(34, 9), QStringLiteral("100004567"));
    // Weights 2 to 9 repeat from the right over the first 43 digits. Here the sum is 574, 574 mod
    // 11 is 2, and 11 - 2 gives the final 9.
    EXPECT_EQ(Modulo11(chave.left(43)), chave.right(1));
    EXPECT_TRUE(ValidarChaveAcesso(chave));
    // A key of the right length with a wrong digit returns false; only a wrong length throws, as
    // checked further down.
    EXPECT_FALSE(ValidarChaveAcesso(chave.left(43) + QLatin1Char('0')));
    // A date alone gives the same key.
    EXPECT_EQ(GerarChaveAcesso(QStringLiteral("2024-06-15"), QStringLiteral("35"), kCnpj, QStringLiteral("65"),
                               QStringLiteral("1"), QStringLiteral("123"), QStringLiteral("1"), QStringLiteral("4567")),
              chave);

    const TnfcDecodeChaveNFCe p = DecodificarChave(chave);
    // Compared as one list in key order, so a part cut at the wrong offset shows up next to its
    // neighbours. The parts keep their leading zeros.
    EXPECT_EQ(QStringList({p.cUF, p.AAMM, p.CNPJ, p.mod, p.serie, p.nNF, p.tpEmis, p.cNF, p.cDV}),
              QStringList({"35", "2406", "12345678000195", "65", "001", "000000123", "1", "00004567", "9"}));
}

// 11 minus the remainder would be 11 or 10 here, which do not fit one digit, so both cases become
// 0.
TEST(ChaveAcesso, RestosZeroEUmDaoDigitoZero)
{
    // nNF 3 leaves remainder 0 and nNF 7 remainder 1 in the weighted sum.
    EXPECT_EQ(Modulo11(Chave(QStringLiteral("3")).left(43), 9, true), QStringLiteral("0"));
    EXPECT_EQ(Modulo11(Chave(QStringLiteral("7")).left(43), 9, true), QStringLiteral("1"));
    EXPECT_TRUE(Chave(QStringLiteral("3")).endsWith(QLatin1Char('0')));
    EXPECT_TRUE(Chave(QStringLiteral("7")).endsWith(QLatin1Char('0')));
    EXPECT_THROW(Modulo11(QStringLiteral("12a4")), std::invalid_argument);
}

TEST(ChaveAcesso, SerieVaziaViraTresZeros)
{
    // Offset 22 follows UF (2), year and month (4), CNPJ (14) and model (2).
    EXPECT_EQ(Chave(QStringLiteral("123"), kCnpj, QString()).mid(22, 3), QStringLiteral("000"));
}

TEST(ChaveAcesso, EntradasRecusadasComAMensagemDoCaso)
{
    const QString dh = kDh;
    // Only the start of each message is kept. Every row has UF 35, and one bad value decides the
    // outcome, except the 9-digit cNF row, whose date is bad as well to show which check comes
    // first.
    struct Caso {
        QString data, cnpj, mod, serie, nNF, tpEmis, cNF, inicioMensagem;
    } casos[] = {
        {dh, "", "65", "1", "1", "1", "1", "O campo CNPJ:  deve ser um número Inteiro"},
        {dh, "12A45678000195", "65", "1", "1", "1", "1", "O campo CNPJ: 12A45678000195 deve"},
        // A 9-digit cNF is refused before the date is looked at.
        {"15/06/2024", kCnpj, "65", "1", "1", "1", "123456789", "O Código da nota(cNF) \"123456789\", excede"},
        {dh, kCnpj, "65", "1", "1", "", "1", "O valor do tipo de emissão(tpEmis) \"\" é inesperado."},
        {"2024-06-15T10:00:00", kCnpj, "65", "1", "1", "1", "1",
         "2024-06-15T10:00:00 Data de Emissão no Formato inválido. Utilizar AAAA-MM-DD para versão manual 4.0ou"},
        {dh, kCnpj, "65", "1", "", "1", "1", "Os Campos: Código da UF Emitente =  35\rCNPJ do Emitente = 12345678000195 \r"},
        // Pieces of the wrong width would shift every later digit of the key.
        {dh, "1234567800019", "65", "1", "1", "1", "1",
         "O campo CNPJ da chave de acesso (\"1234567800019\") deve ter exatamente 14 dígitos."},
        {dh, kCnpj, "6", "1", "1", "1", "1", "O campo mod da chave de acesso (\"6\") deve ter exatamente 2 dígitos."},
        {dh, kCnpj, "65", "1234", "1", "1", "1", "O campo serie da chave de acesso (\"1234\") deve ter no máximo 3 dígitos."},
        {dh, kCnpj, "65", "1", "1234567890", "1", "1",
         "O campo nNF da chave de acesso (\"1234567890\") deve ter no máximo 9 dígitos."},
        {dh, kCnpj, "65", "1", "12", "A", "1", "O campo tpEmis da chave de acesso (\"A\") deve ter exatamente 1 dígitos."},
    };
    for (const Caso &c : casos) {
        // Naming the exception type matters: the digit routine throws std::invalid_argument for
        // letters, but callers of the key must get the component's own exception.
        const QString m = MensagemDe<EnfcNFCeCheckParamsException>([&] {
            GerarChaveAcesso(c.data, QStringLiteral("35"), c.cnpj, c.mod, c.serie, c.nNF, c.tpEmis, c.cNF);
        });
        EXPECT_TRUE(m.startsWith(c.inicioMensagem)) << m.toStdString();
    }
    // 43 digits are one short, and the message repeats the key as it was given.
    EXPECT_EQ(MensagemDe<EnfcNFCeCheckParamsException>([] { ValidarChaveAcesso(QString(43, QLatin1Char('1'))); }),
              QStringLiteral("A Chave da NFCe %1 deve possuir exatamente 44 dígitos.").arg(QString(43, QLatin1Char('1'))));
}

TEST(ChaveAcesso, LeiauteAntigoComCnfDeNoveDigitos)
{
    const QString chave = GerarChaveAcessoLegada(QStringLiteral("2024-06-15"), QStringLiteral("35"), kCnpj,
                                                 QStringLiteral("65"), QStringLiteral("1"), QStringLiteral("123"),
                                                 QStringLiteral("4567"));
    // This layout has no emission type; cNF takes nine digits, 000004567, so the length is still
    // 44. The weighted sum is 572 = 52 * 11, remainder 0, which gives the check digit 0.
    EXPECT_EQ(chave, QStringLiteral("35240612345678000195650010000001230000045670"));
    // The old layout takes a date alone; the date with time and offset that the current layout
    // accepts is refused here.
    EXPECT_TRUE(MensagemDe<EnfcNFCeCheckParamsException>([] {
                    GerarChaveAcessoLegada(QStringLiteral("2024-06-15T10:00:00-03:00"), "35", kCnpj, "65", "1", "1", "1");
                }).endsWith(QStringLiteral("Data de Emissão no Formato inválido. Utilizar YYYY-MM-DD")));
    EXPECT_TRUE(MensagemDe<EnfcNFCeCheckParamsException>([] {
                    GerarChaveAcessoLegada(QStringLiteral("2024-06-15"), "35", kCnpj, "65", "1", "1", "");
                }).contains(QStringLiteral("\rCódigo (controle do sistema) Nota Fiscal = \rsão campos")));
}

TEST(ChaveAcesso, IdDoEventoEChaveDoId)
{
    const QString chave = Chave();
    // The second argument is the sequence, padded to two digits, and the third selects the event
    // type: 0 gives 110111, 1 gives 110140 and 2 gives 110112. An unknown type returns an empty
    // text, so callers must check for it.
    EXPECT_EQ(GerarIdEvento(chave, 1, 0), QStringLiteral("ID110111") + chave + QStringLiteral("01"));
    // 2 for "ID", 6 for the type, 44 for the key and 2 for the sequence.
    EXPECT_EQ(GerarIdEvento(chave, 1, 0).size(), 54);
    EXPECT_EQ(GerarIdEvento(chave, 12, 1), QStringLiteral("ID110140") + chave + QStringLiteral("12"));
    EXPECT_EQ(GerarIdEvento(chave, 2, 2).left(8), QStringLiteral("ID110112"));
    EXPECT_EQ(GerarIdEvento(chave, 1, 3), QString());

    EXPECT_EQ(ChaveDoId(QStringLiteral("<infNFe versao=\"4.00\" Id=\"NFe") + chave + QStringLiteral("\">")), chave);
    // The attribute name is matched by case, as XML requires: "id" is not "Id".
    EXPECT_EQ(ChaveDoId(QStringLiteral("<infNFe id=\"NFe") + chave + QStringLiteral("\">")), QString());
}

TEST(CodigoDeBarras, DadosDaNotaEmContingencia)
{
    const QString codigo = GerarCodBarraDadosNFe(QStringLiteral("35"), QStringLiteral("2"), QStringLiteral("00000000000191"),
                                                 QStringLiteral("1050"), QStringLiteral("1"), QStringLiteral("2"),
                                                 QStringLiteral("15"));
    // 35, 2, the 14-digit document, 1050 padded to 14 digits, then 1, 2 and 15. The weighted sum
    // of these 35 digits is 156, remainder 2, so the check digit is 9.
    EXPECT_EQ(codigo, QStringLiteral("352000000000001910000000000105012159"));
    EXPECT_THROW(GerarCodBarraDadosNFe("35", "2", "CPF", "1050", "1", "2", "15"), EnfcNFCeCheckTXT);
}

TEST(Codigos, MunicipioComDigitoEIsentos)
{
    // The seventh digit checks the first six. For 355030, weights 1 and 2 alternate and the digits
    // of each product are added: 3+1+5+0+3+0 = 12, and 8 completes 20.
    for (const char *bom : {"3550308", "3304557", "4314902"})
        EXPECT_TRUE(ValidarCodigoMunicipio(QString::fromLatin1(bom))) << bom;
    for (const char *ruim : {"3550309", "3304550", "", "355030"})
        EXPECT_FALSE(ValidarCodigoMunicipio(QString::fromLatin1(ruim))) << ruim;
    // Real codes whose last digit breaks the rule, so they must be accepted by list: 220191 would
    // call for 1, not 9.
    for (const char *isento : {"2201919", "2201988", "2202251", "2611533", "3117836", "3152131", "4305871",
                               "5203939", "5203962"})
        EXPECT_TRUE(ValidarCodigoMunicipio(QString::fromLatin1(isento))) << isento;
    EXPECT_THROW(ValidarCodigoMunicipio(QStringLiteral("35A0308")), std::invalid_argument);
}

TEST(Codigos, Gtin)
{
    // An empty code counts as valid. Eight zeros satisfy the check-digit arithmetic and must still
    // be refused, so that case needs a test of its own. Ten digits is not a GTIN length, and the
    // last code has 14 digits but the wrong final one.
    struct { const char *codigo; bool valido; } casos[] = {
        {"", true},
        {"7891000315507", true},  {"7891000315508", false},   // GTIN-13
        {"96385074", true},       {"96385075", false},        // GTIN-8
        {"012345678905", true},                              // GTIN-12
        {"17891000315504", true},                             // GTIN-14
        {"00000000", false},      {"1234567890", false},      {"78910003155071", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ValidarGTIN(QString::fromLatin1(c.codigo)), c.valido) << c.codigo;
}

TEST(Codigos, UfEOrgao)
{
    EXPECT_EQ(CodigoUF(QStringLiteral("sp")), QStringLiteral("35"));
    EXPECT_EQ(CodigoUF(QStringLiteral("AN")), QStringLiteral("91"));
    EXPECT_EQ(CodigoUF(QStringLiteral("RS")), QStringLiteral("43"));
    EXPECT_EQ(CodigoUF(QStringLiteral("XX")), QString());
    for (int c : {11, 17, 21, 29, 31, 32, 33, 35, 41, 43, 50, 53, 90, 91})
        EXPECT_TRUE(CodigoOrgaoValido(c)) << c;
    // These sit just outside the valid runs or in a gap, such as 34 between 33 and 35, so a plain
    // range test would let some through.
    for (int c : {10, 18, 30, 34, 44, 54, 92})
        EXPECT_FALSE(CodigoOrgaoValido(c)) << c;
}

TEST(Versoes, EsquemaManualELeiaute)
{
    EXPECT_EQ(VersaoEsquemaToStr(pl_008i1), QStringLiteral("pl_008i1"));
    EXPECT_EQ(VersaoEsquemaToStr(pl_009), QStringLiteral("pl_009"));
    // Several schema packages share one manual, so the mapping cannot be reversed.
    EXPECT_EQ(VersaoEsquemaToVersaoManual(pl_006n), vm50);
    EXPECT_EQ(VersaoEsquemaToVersaoManual(pl_007a), vm50);
    EXPECT_EQ(VersaoEsquemaToVersaoManual(pl_008a), vm50b);
    EXPECT_EQ(VersaoEsquemaToVersaoManual(pl_008i1), vm50b);
    EXPECT_EQ(VersaoEsquemaToVersaoManual(pl_009), vm60);
    // pl_008a and pl_008i1 map to vm50b, but these packages between them have no manual and must
    // throw instead of borrowing a neighbour's.
    for (TVersaoEsquema v : {pl_008b, pl_008c, pl_008f})
        EXPECT_THROW(VersaoEsquemaToVersaoManual(v), EnfcNFCeVersaoManualException);

    EXPECT_EQ(StrToVersaoManual(QStringLiteral("5.0b")), vm50b);
    EXPECT_EQ(StrToVersaoManual(QStringLiteral("6.0")), vm60);
    // The text is matched by case: "5.0a" is supported, "5.0A" is not.
    EXPECT_EQ(MensagemDe<EnfcNFCeVersaoManualException>([] { StrToVersaoManual(QStringLiteral("5.0A")); }),
              QStringLiteral("Versão do Manual informada: 5.0A não é suportada. \rUtilize: 5.0, 5.0a, 5.0b ou 6.0"));
    EXPECT_EQ(VersaoManualToStr(vm50a), QStringLiteral("5.0a"));
    EXPECT_EQ(VersaoManualToVersaoLayout(vm50), QStringLiteral("3.00"));
    EXPECT_EQ(VersaoManualToVersaoLayout(vm50b), QStringLiteral("3.10"));
    EXPECT_EQ(VersaoManualToVersaoLayout(vm60), QStringLiteral("4.00"));
    EXPECT_EQ(AmbienteToStr(akHomologacao), QStringLiteral("2"));
}

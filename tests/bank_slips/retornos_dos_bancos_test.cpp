// Return files as the banks write them, read through the remittance object as
// the return screen reads them: a table of records per bank (Bradesco's blank
// credit date, Caixa's seventeen-digit nosso número, Banco do Brasil's own
// credit date, a bank's file in the layout not read for it), and Caixa's one
// nosso número in the slip, both remittances and both returns.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "bank_slips/bancos/BolCob104.h"
#include "bank_slips/bancos/BolCob748.h"

namespace {

struct CasoRetorno {
    const char *nome;
    QStringList linhas;   // ComoDoBanco fills the sequence numbers and the trailers' counts
    QString mensagem;     // the refusal; empty when the file is read
    int titulos = 0;
    QString nossoNumero;  // of the first title
    QDate credito;        // of the first title
};

// Bradesco: a detail of occurrence `ocorrencia` whose credit date (296-301) is `credito`.
QString detalhe237(const QString &ocorrencia, const QString &credito)
{
    return LinhaCom(400, {{1, QStringLiteral("10212345678000195")}, {18, QStringLiteral("00000090123400987654")},
                          {38, QStringLiteral("1001")}, {71, QStringLiteral("00000012345")},
                          {109, ocorrencia + QStringLiteral("050325NF1       ")}, {147, QStringLiteral("150325")},
                          {153, QString(13 * 3, u'0')}, {176, QString(26, u'0')}, {215, QString(78, u'0')},
                          {254, QStringLiteral("0000000010033")}, {296, credito}, {319, QStringLiteral("00")}});
}

// Banco do Brasil, CBR643 (agreement of seven digits): a type "7" detail paid
// on 05/03/2025 (111-116) whose credit date (field 32, 176-181) is `credito`.
QString detalhe001(const QString &ocorrencia, const QString &credito)
{
    return LinhaCom(400, {{1, QStringLiteral("70212345678000195123450000987654")}, {64, QStringLiteral("12345670000012345")},
                          {107, QStringLiteral("18") + ocorrencia + QStringLiteral("050325NF1       ")},
                          {153, QStringLiteral("0000000010000")}, {176, credito + QStringLiteral("0000150")},
                          {215, QString(78, u'0')}});
}

// Caixa: a CNAB 240 return of one T segment (liquidation) whose positions
// 40-56, modality and number, hold `nosso`, and its U segment.
QStringList retorno104Cnab240(const QString &nosso)
{
    return {LinhaCom(240, {{1, QStringLiteral("10400000")}, {18, QStringLiteral("212345678000195")}, {53, QStringLiteral("012343")},
                           {59, QStringLiteral("12345600000000")}, {73, QStringLiteral("COMERCIO ORVAN")},
                           {143, QStringLiteral("205032025")}}),
            LinhaCom(240, {{1, QStringLiteral("10400011R01")}, {184, QStringLiteral("00000077")}}),
            LinhaCom(240, {{1, QStringLiteral("1040001300001T 06")}, {18, QStringLiteral("012343123456")}, {40, nosso},
                           {58, QStringLiteral("100000001001")}, {74, QStringLiteral("22022025000000000010000")}}),
            LinhaCom(240, {{1, QStringLiteral("1040001300002U 06")}, {18, QString(60, u'0')}, {78, QStringLiteral("000000000010000")},
                           {108, QString(30, u'0')}, {138, QStringLiteral("0603202507032025")}, {201, QStringLiteral("X")}}),
            LinhaCom(240, {{1, QStringLiteral("10400015")}}), LinhaCom(240, {{1, QStringLiteral("10499999")}})};
}

// Caixa: a CNAB 400 return of one liquidation whose positions 57-73 hold `nosso`.
QStringList retorno104Cnab400(const QString &nosso)
{
    return {LinhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {47, QStringLiteral("COMERCIO ORVAN")},
                           {77, QStringLiteral("104")}, {95, QStringLiteral("050325")}, {390, QStringLiteral("00012")}}),
            LinhaCom(400, {{1, QStringLiteral("102123456780001951234123456")}, {57, nosso},
                           {107, QStringLiteral("0121050325")}, {147, QStringLiteral("2202250000000010000")},
                           {254, QStringLiteral("0000000010000")}, {294, QStringLiteral("060325")}}),
            LinhaCom(400, {{1, QStringLiteral("9")}})};
}

} // namespace

TEST(RetornosDosBancos, RegistrosComoOsBancosEscrevem)
{
    const QString header237 = LinhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {47, QStringLiteral("COMERCIO ORVAN")},
                                             {77, QStringLiteral("237")}, {95, QStringLiteral("050325")}, {109, QStringLiteral("00012")}});
    const QString header001 = LinhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {47, QStringLiteral("COMERCIO ORVAN")},
                                             {77, QStringLiteral("001")}, {95, QStringLiteral("050325")}, {101, QStringLiteral("0000012")}});
    const QString trailer400 = LinhaCom(400, {{1, QStringLiteral("9")}});
    const QString brancos(6, u' ');

    const CasoRetorno casos[] = {
        // An entry confirmed (02) carries no credit: its date is blank, and
        // the liquidation after it is read (only liquidations are kept).
        {"237 entrada sem crédito",
         {header237, detalhe237(QStringLiteral("02"), brancos), detalhe237(QStringLiteral("06"), QStringLiteral("070325")), trailer400},
         {}, 1, QStringLiteral("00000012345"), QDate(2025, 3, 7)},
        {"237 liquidação sem data de crédito",
         {header237, detalhe237(QStringLiteral("06"), brancos), trailer400}, {}, 1, QStringLiteral("00000012345"), QDate()},
        {"237 data de crédito que não existe",
         {header237, detalhe237(QStringLiteral("06"), QStringLiteral("320325")), trailer400},
         QStringLiteral("Linha 2, campo DataCredito (posições 296 a 301): '320325' não é uma data válida")},

        // Caixa's number as it is: the modality (40-41 of T, 57-58 of the
        // CNAB 400 detail) and the fifteen digits after it.
        {"104 CNAB 240, registrado", retorno104Cnab240(QStringLiteral("14000000011136997")), {}, 1,
         QStringLiteral("14000000011136997"), QDate(2025, 3, 7)},
        {"104 CNAB 240, sem registro", retorno104Cnab240(QStringLiteral("24000000011136997")), {}, 1,
         QStringLiteral("24000000011136997"), QDate(2025, 3, 7)},
        {"104 CNAB 400, sem registro", retorno104Cnab400(QStringLiteral("24000000011136997")), {}, 1,
         QStringLiteral("24000000011136997"), QDate(2025, 3, 6)},

        // The credit date is field 32, not the payment date of 111-116.
        {"001 CBR643 liquidação", {header001, detalhe001(QStringLiteral("06"), QStringLiteral("070325")), trailer400}, {}, 1,
         QStringLiteral("12345670000012345"), QDate(2025, 3, 7)},
        {"001 CBR643 sem crédito", {header001, detalhe001(QStringLiteral("02"), QStringLiteral("000000")), trailer400}, {}, 1,
         QStringLiteral("12345670000012345"), QDate()},
        {"001 CBR643 crédito em branco", {header001, detalhe001(QStringLiteral("02"), brancos), trailer400}, {}, 1,
         QStringLiteral("12345670000012345"), QDate()},

        // A bank's file in the layout the program does not read for it.
        {"748 em CNAB 240",
         {LinhaCom(240, {{1, QStringLiteral("74800000")}, {143, QStringLiteral("2")}}), QString(240, u' '), QString(240, u' ')},
         QStringLiteral("O banco 748 - BANSICREDI: o programa lê os arquivos de retorno no leiaute CNAB 400, e este arquivo é do "
                        "leiaute CNAB 240.")},
        {"033 em CNAB 400",
         {LinhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {77, QStringLiteral("033")}}), LinhaCom(400, {{1, QStringLiteral("1")}}),
          trailer400},
         QStringLiteral("O banco 033 - SANTANDER: o programa lê os arquivos de retorno no leiaute CNAB 240, e este arquivo é do "
                        "leiaute CNAB 400.")},
    };
    QTemporaryDir dir;
    for (const CasoRetorno &c : casos) {
        SCOPED_TRACE(c.nome);
        TBolRemessa r;
        r.NomeArquivo = GravarArquivo(dir, QStringLiteral("banco.ret"), c.linhas);
        EXPECT_EQ(S(MensagemDe([&] { EXPECT_TRUE(r.LerRetorno()); })), S(c.mensagem));
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(r.Titulos.Count(), 0);
            continue;
        }
        ASSERT_EQ(r.Titulos.Count(), c.titulos);
        EXPECT_EQ(S(r.Titulos.GetTitulo(0).NossoNumero), S(c.nossoNumero));
        EXPECT_EQ(r.Titulos.GetTitulo(0).DataCredito, c.credito);
    }

    // Lengths that are neither layout keep their message.
    TBolBanco748 sicredi;
    TBolRemessa r;
    EXPECT_EQ(S(MensagemDe([&] { sicredi.LerRetorno(r, {QString(399, u' ')}); })), "Tamanho de registro inválido: 399");
    EXPECT_EQ(r.LayoutArquivo, laOutro);
}

// The forms a Caixa (SIGCB) nosso número is stored in: the number as slips
// are numbered here (no modality), and the bank's seventeen digits of a
// registered and of an unregistered slip. Each gives one number to the slip
// (its text and its barcode), to both remittances and back from both returns.
TEST(RetornosDosBancos, Caixa104UmNossoNumeroDoBoletoAoRetorno)
{
    struct Caso {
        const char *guardado, *banco;
    };
    const Caso casos[] = {
        {"11136997", "14000000011136997"},
        {"14000000011136997", "14000000011136997"},
        {"24000000011136997", "24000000011136997"},
    };
    QTemporaryDir dir;
    TBolBanco104 caixa;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.guardado);
        const QString esperado = QString::fromLatin1(c.banco);
        TBolTitulo t;
        PreencherTituloDoBanco(t, 1, QStringLiteral("104"));
        t.Cedente.ContaBancaria.Convenio = QStringLiteral("SIGCB");
        t.Cedente.CodigoCedente = QStringLiteral("123456");
        t.Cedente.DigitoCodigoCedente = QStringLiteral("7");
        t.Carteira = QStringLiteral("RG");
        t.NossoNumero = QString::fromLatin1(c.guardado);

        QString ag, nn, cart, esp;
        caixa.FormatarBoleto(t, ag, nn, cart, esp);
        EXPECT_EQ(S(nn), S(esperado + u'-' + Modulo11(esperado, 9)));
        // The free field spreads the number: 3 digits, modality 1st, 3, modality 2nd, 9.
        const QString livre = t.MontarCodigoBarra()->Codigo.mid(19);
        EXPECT_EQ(S(livre.left(7)), "1234567");
        EXPECT_EQ(S(livre.mid(10, 1) + livre.mid(14, 1) + livre.mid(7, 3) + livre.mid(11, 3) + livre.mid(15, 9)), S(esperado));

        TBolRemessa rem;
        rem.Titulos.IncluirCopia(t);
        const QStringList r400 = GerarCnab400(rem, dir, QStringLiteral("caixa.rem"));
        EXPECT_EQ(S(Campo(r400.value(1), 57, 73)), S(esperado));
        const QStringList r240 = GerarCnab240(rem, dir, QStringLiteral("caixa240.rem"));
        EXPECT_EQ(S(Campo(r240.value(2), 41, 57)), S(esperado));

        // The bank gives back what it was sent.
        for (const QStringList &ret : {retorno104Cnab240(Campo(r240.value(2), 41, 57)), retorno104Cnab400(Campo(r400.value(1), 57, 73))}) {
            TBolRemessa r;
            r.NomeArquivo = GravarArquivo(dir, QStringLiteral("caixa.ret"), ret);
            ASSERT_TRUE(r.LerRetorno());
            ASSERT_EQ(r.Titulos.Count(), 1);
            EXPECT_EQ(S(r.Titulos.GetTitulo(0).NossoNumero), S(esperado));
        }
    }

    // Sixteen digits leave no modality; more than seventeen do not fit.
    for (const char *n : {"1400000001113699", "140000000111369970"}) {
        TBolTitulo t;
        PreencherTituloDoBanco(t, 1, QStringLiteral("104"));
        t.Cedente.CodigoCedente = QStringLiteral("123456");
        t.NossoNumero = QString::fromLatin1(n);
        TBolRemessa rem;
        rem.Titulos.IncluirCopia(t);
        rem.NomeArquivo = QDir(dir.path()).filePath(QStringLiteral("longo.rem"));
        const QString m = MensagemDe([&] { rem.GerarRemessa(); });
        EXPECT_TRUE(m.contains(QStringLiteral("campo NossoNumero")) && m.contains(QStringLiteral("não cabe"))) << S(m);
    }
}

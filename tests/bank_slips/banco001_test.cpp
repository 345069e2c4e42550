/*
 * Checks bank 001's number digit, barcode free field, slip texts, 400-column remittance and
 * return, and code descriptions. The length of the agreement (Convenio) runs through much of it:
 * together with the number layout and the wallet it settles how number, free field and detail
 * record are composed. The remittance test generates a good file first and then changes titles
 * inside the same TBolRemessa, so each refusal can be compared with the file already on disk. The
 * return test works the other way, from fixed-column lines to title fields.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/bancos/BolCob001.h"

TEST(BolBanco001, DigitoDoNossoNumero)
{
    struct Caso { TLayoutNN layout; const char *convenio; const char *nn; const char *digito; };
    // Weights run from 2 upwards starting at the last digit, and the digit is 11 minus the
    // remainder. For 14 the sum is 4x2 + 1x3 = 11, remainder 0, digit 0. For 6 it is 12, remainder
    // 1, which would give 10 and is written X. For 1 it is 2, and 11 - 2 = 9.
    const Caso casos[] = {
        {lnN11, "", "14", "0"},      // remainder 0
        {lnN11, "", "6", "X"},       // remainder 1: "X", not 0
        {lnN11, "", "1", "9"},
        {lnC7_N10, "1234567", "1", nullptr},
        {lnC6_N5, "123456", "1", nullptr},
    };
    for (const Caso &c : casos) {
        TBolTitulo t;
        PreencherTitulo001(t);
        t.LayoutNN = c.layout;
        t.Cedente.ContaBancaria.Convenio = QString::fromLatin1(c.convenio);
        t.NossoNumero = QString::fromLatin1(c.nn);
        QString esperado;
        // A row without a literal digit has its expectation computed here, to pin down which
        // digits enter the sum. With agreement 1234567 and number 1 the base is 12345670000000001;
        // with 123456 it is 12345600001.
        if (c.digito) {
            esperado = QString::fromLatin1(c.digito);
        } else {
            // Over the agreement as stored followed by the padded number.
            const QString base = t.Cedente.ContaBancaria.Convenio
                               + FormatarTamanhoFixo(t.NossoNumero, c.layout == lnC7_N10 ? 10 : 5, false, u'0');
            const int d = 11 - Modulo11(base, 9, true).toInt();
            // The two results that do not fit as a single digit are mapped as in the literal rows:
            // 10 becomes X and 11 becomes 0.
            esperado = d == 10 ? QStringLiteral("X") : d == 11 ? QStringLiteral("0") : QString::number(d);
        }
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), esperado) << c.nn << " " << c.convenio;
    }
}

TEST(BolBanco001, CampoLivre)
{
    struct Caso { const char *convenio; const char *carteira; const char *campo; };
    // All four use number 12345, and each composition must add up to 25 digits. Agreement 1234567:
    // six zeros, agreement, number on ten digits, wallet. Agreement 1234: agreement, number on
    // seven digits, agency 1234, 01234567, wallet. Agreement 123456: the same with the number on
    // five digits. Wallet 31 leaves the agreement out and starts with six zeros.
    const Caso casos[] = {
        {"1234567", "18", "0000001234567000001234518"},
        {"1234", "17", "1234001234512340123456717"},
        {"123456", "11", "1234561234512340123456711"},
        {"1234", "31", "0000001234512340123456731"},
    };
    TBolBanco001 b;
    for (const Caso &c : casos) {
        TBolTitulo t;
        PreencherTitulo001(t);
        t.NossoNumero = QStringLiteral("12345");
        t.Cedente.ContaBancaria.Convenio = QString::fromLatin1(c.convenio);
        t.Carteira = QString::fromLatin1(c.carteira);
        EXPECT_EQ(b.GetCampoLivreCodigoBarra(t), QString::fromLatin1(c.campo)) << c.convenio << "/" << c.carteira;
    }
    // Combinations that do not give 25 digits are refused, not printed.
    for (const auto &[convenio, carteira] : {std::pair{"1234567", "31"}, std::pair{"12345678", "18"}}) {
        TBolTitulo t;
        PreencherTitulo001(t);
        t.Cedente.ContaBancaria.Convenio = QString::fromLatin1(convenio);
        t.Carteira = QString::fromLatin1(carteira);
        // The refusal is provoked through the title's own MontarCodigoBarra, the call that builds
        // the whole barcode, and not through the bank object used above.
        EXPECT_TRUE(MensagemDe([&] { t.MontarCodigoBarra(); }).startsWith(QStringLiteral("O convênio %1").arg(QString::fromLatin1(convenio))));
    }
}

TEST(BolBanco001, TextosDoBoleto)
{
    TBolBanco001 b;
    TBolTitulo t;
    PreencherTitulo001(t);
    t.NossoNumero = QStringLiteral("12345");
    struct Caso { TLayoutNN layout; QString convenio; QString esperado; };
    // Where the expected text ends in a dot, the check digit comes after it and is left unchecked,
    // because the comparison only looks at the beginning. The agreement is joined to a number
    // padded to 11, 10, 7 or 5 digits according to the layout.
    const Caso casos[] = {
        {lnN11, QString(), QStringLiteral("00000012345.")},
        {lnN16, QString(), QStringLiteral("entrada")},
        {lnC7_N10, QStringLiteral("1234567"), QStringLiteral("12345670000012345")},
        {lnC4_N7, QStringLiteral("1234"), QStringLiteral("12340012345.")},
        {lnC6_N5, QStringLiteral("123456"), QStringLiteral("12345612345.")},
    };
    for (const Caso &c : casos) {
        t.LayoutNN = c.layout;
        t.Cedente.ContaBancaria.Convenio = c.convenio;
        // nn goes in with a marker text. For lnN16 FormatarBoleto does not write the number, so
        // the marker has to survive.
        QString ag, nn = QStringLiteral("entrada"), cart, esp;
        b.FormatarBoleto(t, ag, nn, cart, esp);
        EXPECT_TRUE(nn.startsWith(c.esperado)) << nn.toStdString();
    }
    QString ag, nn, cart, esp;
    b.FormatarBoleto(t, ag, nn, cart, esp);
    EXPECT_EQ(ag, QStringLiteral("1234-5/00001234567-0"));   // with an agency digit
    t.EspecieDocumento = edAluguel;
    // A blank agency digit changes the whole format: the digit is dropped and the separators turn
    // from dash and slash into dots.
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral(" ");
    b.FormatarBoleto(t, ag, nn, cart, esp);
    EXPECT_EQ(ag, QStringLiteral("1234.00001234567.0"));
    EXPECT_EQ(cart, QStringLiteral("18"));
    EXPECT_TRUE(esp.isEmpty());
}

TEST(BolBanco001, RemessaCnab400)
{
    QTemporaryDir dir;
    TBolRemessa r;

    // One title.
    TBolTitulo t1;
    PreencherTitulo001(t1);
    r.Titulos.IncluirCopia(t1);
    QStringList l = GerarCnab400(r, dir, QStringLiteral("bb.rem"));
    ASSERT_EQ(l.size(), 3);
    // A seven-digit agreement does not go into columns 41 to 46, which stay zero; it is written
    // from column 130 instead.
    EXPECT_EQ(Campo(l[0], 41, 46), QStringLiteral("000000"));
    EXPECT_EQ(Campo(l[0], 130, 136), QStringLiteral("1234567"));
    // Bank name on fifteen columns, the date as 050325 and the file number 12 on seven digits.
    EXPECT_EQ(Campo(l[0], 80, 107), QStringLiteral("BANCODOBRASIL  0503250000012"));
    // The agreement length also picks the record type: 7 for seven digits, while the six-digit
    // agreement of t2 below gives type 1 with other columns for the number.
    EXPECT_EQ(Campo(l[1], 1, 1), QStringLiteral("7"));
    EXPECT_EQ(Campo(l[1], 64, 80), QStringLiteral("12345670000012345"));
    EXPECT_EQ(Campo(l[1], 92, 94), QStringLiteral("027"));
    EXPECT_EQ(Campo(l[1], 157, 160), QStringLiteral("0007"));
    // 58 zeros fill columns 161 to 218, 01 marks the payer as a person, and the eleven-digit CPF
    // is zero-filled to fourteen.
    EXPECT_EQ(Campo(l[1], 161, 234).toStdString(), std::string(58, '0') + "01" "00012345678909");   // charges, payer
    EXPECT_EQ(Campo(l[1], 392, 393), QStringLiteral("  "));

    // Three titles: a short-form one, one with an e-mail record, one protested.
    r.Titulos.Clear();
    TBolTitulo t2, t3;
    PreencherTitulo001(t2, 2);
    t2.LayoutNN = lnC6_N5;
    t2.Cedente.ContaBancaria.Convenio = QStringLiteral("123456");
    t2.Carteira = QStringLiteral("17");
    t2.Sacado.Endereco.EMail = QStringLiteral("jose@exemplo.com.br");
    PreencherTitulo001(t3, 3);
    t3.Carteira = QStringLiteral("11");
    t3.NossoNumero.clear();
    // The protest date is five days after the due date; it shows up as 05 in columns 392 and 393,
    // which stay blank for a title without one.
    t3.DataProtesto = t3.DataVencimento.addDays(5);
    r.Titulos.IncluirCopia(t1);
    r.Titulos.IncluirCopia(t2);
    r.Titulos.IncluirCopia(t3);
    l = GerarCnab400(r, dir, QStringLiteral("bb.rem"));
    // Header, t1, t2, the e-mail record of t2, t3 and trailer. The extra record moves t3 to l[4].
    ASSERT_EQ(l.size(), 6);
    ConferirRegistros400(l);
    EXPECT_EQ(Campo(l[2], 1, 1), QStringLiteral("1"));
    EXPECT_EQ(Campo(l[2], 32, 37), QStringLiteral("123456"));
    // Agreement 123456 followed by the number 12346 on five digits, eleven in all.
    EXPECT_EQ(Campo(l[2], 63, 73), QStringLiteral("12345612346"));
    EXPECT_EQ(Campo(l[2], 86, 88), QStringLiteral("019"));          // wallet 17, no variation
    EXPECT_EQ(Campo(l[2], 157, 160), QStringLiteral("0100"));
    // The e-mail record has type 5 and follows directly after its title; the address is turned
    // into capitals.
    EXPECT_EQ(Campo(l[3], 1, 20), QStringLiteral("501JOSE@EXEMPLO.COM."));
    // With no number stored, the agreement is left out as well, and the whole field is zero.
    EXPECT_EQ(Campo(l[4], 64, 80), QString(17, u'0'));               // wallet 11 without a number
    EXPECT_EQ(Campo(l[4], 157, 160), QStringLiteral("0601"));
    EXPECT_EQ(Campo(l[4], 392, 393), QStringLiteral("05"));
    EXPECT_EQ(l[5].left(1), QStringLiteral("9"));

    // A title of another bank stops the file, and so does a command the
    // layout has no code for; the last file stays as it was.
    r.Titulos.GetTitulo(2).Cedente.ContaBancaria.Banco.DefinirCodigo(QStringLiteral("237"));
    EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }), QStringLiteral("Titulo não pertence ao banco 001 - BANCO DO BRASIL"));
    EXPECT_EQ(LerArquivo(r.NomeArquivo), l);
    // Without this the bank check would still refuse the file, and the loop could not reach the
    // command check of the second title.
    r.Titulos.GetTitulo(2).Cedente.ContaBancaria.Banco.DefinirCodigo(QStringLiteral("001"));
    for (TTipoOcorrencia o : {toRemessaConcederDesconto, toRemessaCancelarDesconto, toRemessaOutrasOcorrencias}) {
        r.Titulos.GetTitulo(1).TipoOcorrencia = o;
        EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }), QStringLiteral("Ocorrência inválida em remessa - Nosso número: 12346 / Seu número: 1002"));
        EXPECT_EQ(LerArquivo(r.NomeArquivo), l);
    }
}

TEST(BolBanco001, RetornoCnab400)
{
    QTemporaryDir dir;
    const QString header = LinhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {47, QStringLiteral("COMERCIO ORVAN")},
                                          {77, QStringLiteral("001")}, {95, QStringLiteral("050325")}, {101, QStringLiteral("0000012")}});
    // The 52 zeros from column 215 run to 266 and have to be laid down before the received amount,
    // which takes columns 254 to 266.
    const QString tipo7 = LinhaCom(400, {{1, QStringLiteral("70212345678000195123450000987654")},
                                         {64, QStringLiteral("12345670000012345")}, {81, QStringLiteral("03")},
                                         {107, QStringLiteral("1806050325NF1       ")},
                                         {153, QStringLiteral("0000000010000")}, {176, QStringLiteral("070325")},
                                         {182, QStringLiteral("0000150")},
                                         {215, QString(52, u'0')}, {254, QStringLiteral("0000000010012")},
                                         {267, QString(26, u'0')}, {347, QStringLiteral("JOSE DA CONCEICAO")}});
    // The number 54321 starts at column 69 and overwrites the end of the digits laid from 64.
    // Columns 176 to 181, where the type 7 record has its credit date, are left blank here.
    const QString tipo1 = LinhaCom(400, {{1, QStringLiteral("10212345678000195123450000987654")},
                                         {64, QStringLiteral("1234567")}, {69, QStringLiteral("54321")}, {81, QStringLiteral("  ")},
                                         {107, QStringLiteral("1716040325NF2       ")}, {147, QStringLiteral("250306")},
                                         {153, QString(13, u'0')}, {182, QString(7, u'0')}, {215, QString(78, u'0')}});
    const QString semData = LinhaCom(400, {{1, QStringLiteral("1")}, {109, QStringLiteral("02000000NF3")}});
    const QString outra = LinhaCom(400, {{1, QStringLiteral("5")}});
    const QString trailer = LinhaCom(400, {{1, QStringLiteral("9")}});
    TBolRemessa r;
    // Type 5 in the middle is neither a title nor an end, so the five lines after the header give
    // three titles.
    r.NomeArquivo = GravarArquivo(dir, QStringLiteral("bb.ret"), {header, tipo7, outra, tipo1, semData, trailer});
    ASSERT_TRUE(r.LerRetorno());
    EXPECT_EQ(r.NumeroArquivo, 12);
    ASSERT_EQ(r.Titulos.Count(), 3);

    const TBolTitulo &a = r.Titulos.GetTitulo(0);
    EXPECT_EQ(a.NossoNumero, QStringLiteral("12345670000012345"));   // agreement and sequence
    EXPECT_EQ(a.Cedente.ContaBancaria.Convenio, QStringLiteral("1234567"));
    // Eight digits from column 23; the digits 54 after them do not belong to the account number.
    EXPECT_EQ(a.Cedente.ContaBancaria.NumeroConta, QStringLiteral("00009876"));
    EXPECT_EQ(a.SeuNumero.trimmed(), QStringLiteral("NF1"));
    EXPECT_EQ(a.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(a.DescricaoOcorrenciaOriginal, QStringLiteral("06-Liquidação Normal"));
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando, QStringLiteral("03-Valor dos juros por um dia inválido"));
    EXPECT_EQ(a.DataCredito, QDate(2025, 3, 7));   // its own field, two days after the payment
    EXPECT_EQ(a.ValorRecebido, TBolMoeda::DeCentavos(10012));
    EXPECT_EQ(a.ValorDespesaCobranca, TBolMoeda::DeCentavos(150));
    EXPECT_EQ(a.Carteira, QStringLiteral("18"));
    EXPECT_EQ(a.Sacado.Nome.trimmed(), QStringLiteral("JOSE DA CONCEICAO"));
    EXPECT_EQ(a.Cedente.Nome, QStringLiteral("COMERCIO ORVAN"));

    const TBolTitulo &b = r.Titulos.GetTitulo(1);
    EXPECT_EQ(b.NossoNumero, QStringLiteral("54321"));
    // A type 1 record has its credit date at column 147 as 250306, while type 7 gives day, month
    // and year at column 176.
    EXPECT_EQ(b.DataCredito, QDate(2025, 3, 6));   // year, month, day
    EXPECT_TRUE(b.DescricaoMotivoRejeicaoComando.isEmpty());
    // Code 16 falls into the general group instead of having a value of its own.
    EXPECT_EQ(b.TipoOcorrencia, toRetornoOutrasOcorrencias);

    // Year "00": only the assignor and the numbers are read.
    const TBolTitulo &c = r.Titulos.GetTitulo(2);
    EXPECT_EQ(c.SeuNumero.trimmed(), QStringLiteral("NF3"));
    EXPECT_TRUE(c.OcorrenciaOriginal.isEmpty());
    // The record does say 02, but with year 00 the reading stops before the occurrence, and the
    // title keeps toRemessaRegistrar, a remittance value. Code that handles returns has to be
    // ready to meet it.
    EXPECT_EQ(c.TipoOcorrencia, toRemessaRegistrar);

    r.NomeArquivo = GravarArquivo(dir, QStringLiteral("cedilha.ret"),
                                  {QString(header).replace(0, 19, QStringLiteral("02RETORNO01COBRANÇA")), tipo7, trailer});
    // The literal is compared exactly, so a cedilla in COBRANÇA is enough to refuse the file. Both
    // texts have nineteen characters, which leaves the other columns where they were.
    EXPECT_EQ(MensagemDe([&] { r.LerRetorno(); }), r.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
}

TEST(BolBanco001, TextosDeOcorrenciaEMotivo)
{
    // The text found includes the code itself. A blank code, or one without an entry such as 67,
    // gives an empty string and not an error.
    EXPECT_TRUE(TBolBanco001::VerificaMotivoRejeicaoComando(QStringLiteral("  ")).isEmpty());
    EXPECT_EQ(TBolBanco001::VerificaMotivoRejeicaoComando(QStringLiteral("66")), QStringLiteral("66-Título/carne rejeitado"));
    EXPECT_TRUE(TBolBanco001::VerificaMotivoRejeicaoComando(QStringLiteral("67")).isEmpty());
    EXPECT_EQ(TBolBanco001::VerificaMotivoRejeicaoComando(QStringLiteral("22")), QStringLiteral("22Quantidade de valor variável inválida"));
    EXPECT_EQ(TBolBanco001::VerificaOcorrenciaOriginal(QStringLiteral("98")), QStringLiteral("98-Débito de Custas Antecipadas"));
}

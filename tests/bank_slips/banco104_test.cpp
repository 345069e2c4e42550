/*
 * Exercises the bank 104 code in both directions: the slip texts and barcode of a title, the
 * remittance files in CNAB400 and CNAB240, and the reading of return files in the same two
 * layouts. Remittance tests fill titles, copy them into a TBolRemessa, generate a file in a
 * temporary directory and compare fixed columns of its lines. Return tests go the other way,
 * building lines column by column and checking the titles read from them. Column numbers count
 * from 1 and include both ends, while title and line indexes count from 0. Refusals are compared
 * by message text, and several steps rely on the state left by the step before.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/bancos/BolCob104.h"

namespace {

// Lays the bank 104 values over the common fixture title. The account is edited through a
// reference into t, so the changes stay in the title. CodigoCedente (123456) and NumeroConta
// (98765) differ, so an expected column shows which of the two was written. NossoNumero is 122 +
// n: n = 1 gives 123 and n = 3 gives 125, the numbers quoted in the refusal messages below.
void PreencherTitulo104(TBolTitulo &t, int n = 1)
{
    TBolContaBancaria &c = PreencherTituloDoBanco(t, n, QStringLiteral("104"));
    c.Convenio.clear();
    c.NumeroConta = QStringLiteral("98765");
    t.Cedente.CodigoCedente = QStringLiteral("123456");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("7");
    t.Carteira = QStringLiteral("12");
    t.NossoNumero = QStringLiteral("%1").arg(122 + n);
}

} // namespace

TEST(BolBanco104, DigitoCampoLivreETextosPorForma)
{
    // digito is what the title computes, while nossoNumero ends in the digit printed on the slip,
    // and the two can differ. For 14123456789012345 both fit modulo 11 with weights 2 to 9 from
    // the right: the last ten digits sum to 226, remainder 6, giving 5; all seventeen sum to 344,
    // remainder 3, giving 8.
    struct Caso {
        const char *carteira, *convenio, *nn, *digito, *campo, *agencia, *nossoNumero, *textoCarteira;
    };
    // The free field takes three shapes. Wallet 1 without an agreement gives 1, the code 123456
    // and the number padded to 18, 25 digits in all. SIGCB gives 24 digits, one short of the 25
    // the barcode needs. Wallet 12 without an agreement gives the number padded to 10, agency 1234
    // and the code padded to 11, again 25.
    const Caso casos[] = {
        {"1", "", "123", "6", "1123456000000000000000123", "1234/123456-7", "000000000000000123-6", "SR"},
        // 1, 4 and the groups 123, 456, 789012345: code, digit, 123, 1, 456, 4, 789012345.
        {"12", "SIGCB", "14123456789012345", "5", "123456712314564789012345", "1234 / 123456-7", "14123456789012345-8", "RG"},
        // The agreement compared trimmed, in capitals, for the free field and the slip texts alike.
        {"12", "sigcb ", "14123456789012345", "5", "123456712314564789012345", "1234 / 123456-7", "14123456789012345-8", "RG"},
        // A number as slips are numbered here gets the modality 14 the remittances send.
        {"12", "SIGCB", "123", "6", "123456700010004000000123", "1234 / 123456-7", "14000000000000123-1", "RG"},
        {"12", "SIGCB", "24000000011136997", "5", "123456700020004011136997", "1234 / 123456-7", "24000000011136997-9", "RG"},
        {"12", "", "123", "6", "0000000123123400000123456", "1234.123.00000456-7", "0000000123-6", "12"},
    };
    TBolBanco104 b;
    for (const Caso &c : casos) {
        // A fresh title for each row, so no agreement or number is carried over from the previous
        // one.
        TBolTitulo t;
        PreencherTitulo104(t);
        t.Carteira = QString::fromLatin1(c.carteira);
        t.Cedente.ContaBancaria.Convenio = QString::fromLatin1(c.convenio);
        t.NossoNumero = QString::fromLatin1(c.nn);
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), QString::fromLatin1(c.digito)) << c.convenio << c.nn;
        EXPECT_EQ(b.GetCampoLivreCodigoBarra(t), QString::fromLatin1(c.campo)) << c.convenio << c.nn;
        // cart goes in holding the wallet and may be replaced: rows with SIGCB turn 12 into RG,
        // while the last row has no agreement and must keep 12.
        QString ag, nn, cart = t.Carteira, esp;
        b.FormatarBoleto(t, ag, nn, cart, esp);
        EXPECT_EQ(ag, QString::fromLatin1(c.agencia)) << c.convenio << c.nn;
        EXPECT_EQ(nn, QString::fromLatin1(c.nossoNumero)) << c.convenio << c.nn;
        EXPECT_EQ(cart, QString::fromLatin1(c.textoCarteira)) << c.convenio << c.nn;
        ConferirLinhaDigitavel(t.MontarCodigoBarra()->Codigo);
    }

    TBolTitulo t;
    PreencherTitulo104(t);
    t.Cedente.ContaBancaria.Convenio = QStringLiteral("SIGCB");
    t.NossoNumero = QStringLiteral("14123456789012345");
    const auto cb = t.MontarCodigoBarra();
    // Reads as bank 104, currency 9, check digit 8, due-date factor 1000, amount 0000010000
    // (100.00) and the 25-digit free field. That field is the 24 digits of the table's second row
    // plus a closing 0.
    EXPECT_EQ(cb->Codigo, QStringLiteral("10498100000000100001234567123145647890123450"));
    // The same digits regrouped: 1049 with free-field digits 12345 and check digit 6, then
    // 6712314564 with 0, then 7890123450 with 6. The barcode's own check digit 8 follows, and the
    // factor and amount close the line.
    EXPECT_EQ(cb->GetLinhaDigitavel(), QStringLiteral("10491.23456 67123.145640 78901.234506 8 10000000010000"));

    QString ag, nn, cart, esp;
    t.EspecieDocumento = edFatura;
    b.FormatarBoleto(t, ag, nn, cart, esp);
    EXPECT_EQ(esp, QStringLiteral("FAT"));
    t.EspecieDocumento = edOutros;
    b.FormatarBoleto(t, ag, nn, cart, esp);
    // esp still held FAT from the call before, so an empty result shows that the output is
    // overwritten even when the kind has no abbreviation.
    EXPECT_TRUE(esp.isEmpty());
    t.NossoNumero = QStringLiteral("12A");
    EXPECT_EQ(MensagemDe([&] { t.CalcularDigitoNossoNumero(); }), QStringLiteral("'A' não é um valor inteiro válido"));
    EXPECT_EQ(b.GetNomeBanco(), QStringLiteral("Caixa Econ. Federal"));
    EXPECT_EQ(b.GetImagem(), 4);
}

TEST(BolBanco104, RemessaCnab400)
{
    QTemporaryDir dir;
    TBolRemessa r;
    TBolTitulo t;
    PreencherTitulo104(t);
    t.EspecieDocumento = edFatura;
    t.AceiteDocumento = adSim;
    // The interest is set so that the zeros expected in columns 161 to 218 mean something: this
    // layout leaves the 33 cents out, whereas the CNAB240 test finds them in segment P.
    t.ValorMoraJuros = TBolMoeda::DeCentavos(33);
    t.Instrucoes = QStringList{QStringLiteral("Linha um"), QStringLiteral("Linha dois"), QStringLiteral("Linha três"),
                               QStringLiteral("Linha quatro"), QStringLiteral("Linha cinco")};
    r.Titulos.IncluirCopia(t);
    QStringList l = GerarCnab400(r, dir, QStringLiteral("caixa.rem"));
    ASSERT_EQ(l.size(), 3);
    // The agency is followed by the assignor's code 123456, not by the account 98765.
    EXPECT_EQ(Campo(l[0], 1, 46), QStringLiteral("01REMESSA01COBRANCA       1234123456          "));
    EXPECT_EQ(Campo(l[0], 77, 100), QStringLiteral("104C ECON FEDERAL 050325"));
    // File number 12 in five digits, then the record sequence in six. The sequence runs through
    // the header, details and trailer, so the trailer of this three-line file ends in 000003.
    EXPECT_EQ(Campo(l[0], 390, 400), QStringLiteral("00012000001"));
    EXPECT_EQ(Campo(l[1], 18, 31), QStringLiteral("12341234562000"));
    // The title holds just 123. The record sends it as 17 digits, the modality 14 followed by the
    // number padded to 15, in a field of 20.
    EXPECT_EQ(Campo(l[1], 57, 76), QStringLiteral("14000000000000123   "));
    // Instructions are put in capitals, joined by two blanks and cut at 30 characters: 8 + 2 + 10
    // + 2 leaves 8 for the third, hence LINHA TR. The fourth and fifth do not fit. Columns 107 to
    // 110 then hold the two 01 codes.
    EXPECT_EQ(Campo(l[1], 77, 110), QStringLiteral("LINHA UM  LINHA DOIS  LINHA TR0101"));
    EXPECT_EQ(Campo(l[1], 140, 160), QStringLiteral("10400000" "01N" "010225" "0200"));
    EXPECT_EQ(Campo(l[1], 161, 218), QString(58, u'0'));   // values not written
    EXPECT_EQ(Campo(l[1], 315, 351), QStringLiteral("CENTRO      01310100SAO PAULO      SP"));
    // No write-off date: no day span.
    EXPECT_EQ(Campo(l[1], 390, 400), QStringLiteral("00001000002"));
    EXPECT_EQ(l[2], QStringLiteral("9") + QString(393, u' ') + QStringLiteral("000003"));

    r.Titulos.Clear();
    for (int n = 1; n <= 3; ++n) {
        PreencherTitulo104(t, n);
        // The day span in columns 392 and 393 is the distance between due date and write-off date
        // without its sign: +15 gives 15 and -20 gives 20. The same t is refilled on each pass,
        // which works because the list keeps its own copies.
        if (n == 2)
            t.DataBaixa = t.DataVencimento.addDays(15);
        if (n == 3)
            t.DataBaixa = t.DataVencimento.addDays(-20);   // either order
        r.Titulos.IncluirCopia(t);
    }
    l = GerarCnab400(r, dir, QStringLiteral("caixa.rem"));
    ASSERT_EQ(l.size(), 5);
    ConferirRegistros400(l);
    EXPECT_EQ(Campo(l[2], 392, 393), QStringLiteral("15"));
    EXPECT_EQ(Campo(l[3], 392, 393), QStringLiteral("20"));

    // The layout has no command field: anything but a registration is
    // refused and the last file stays.
    const QStringList antes = l;
    for (TTipoOcorrencia o : {toRemessaBaixar, toRemessaConcederDesconto, toRemessaAlterarVencimento, toRemessaOutrasOcorrencias}) {
        // Index 2 is the third title, which is why the message names 125 and 1003. The number
        // appears as the title holds it, without the modality added in the file.
        r.Titulos.GetTitulo(2).TipoOcorrencia = o;
        EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }), QStringLiteral("Ocorrência inválida em remessa - Nosso número: 125 / Seu número: 1003"));
        EXPECT_EQ(LerArquivo(r.NomeArquivo), antes);
    }
    // The valid command has to come back first; otherwise the next call could be refused for the
    // command instead of for the foreign bank.
    r.Titulos.GetTitulo(2).TipoOcorrencia = toRemessaRegistrar;
    r.Titulos.GetTitulo(1).Cedente.ContaBancaria.Banco.DefinirCodigo(QStringLiteral("237"));
    EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }), QStringLiteral("Titulo não pertence ao banco 104 - Caixa Econ. Federal"));

    // The earlier file is removed so that its absence afterwards proves nothing was written. An
    // unsupported layout is answered with false, not with an error message.
    QFile::remove(r.NomeArquivo);
    r.LayoutArquivo = laOutro;
    EXPECT_FALSE(r.GerarRemessa());
    EXPECT_FALSE(QFile::exists(r.NomeArquivo));
}

TEST(BolBanco104, RemessaCnab240)
{
    QTemporaryDir dir;
    TBolRemessa r;
    r.TipoMovimento = tmRemessaTeste;

    TBolTitulo t1, t2;
    PreencherTitulo104(t1);
    // Six instructions against a segment S that shows four: columns 19 to 178 are four fields of
    // 40, filled with UM to QUATRO in capitals and without accents.
    t1.Instrucoes = QStringList{QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("três"),
                                QStringLiteral("quatro"), QStringLiteral("cinco"), QStringLiteral("seis")};
    t1.ValorMoraJuros = TBolMoeda::DeCentavos(33);
    t1.DataProtesto = t1.DataVencimento.addDays(30);
    t1.EmissaoBoleto = ebBancoReemite;
    PreencherTitulo104(t2, 2);
    // A blank and a null instruction both count as no text, so this title gets no segment S.
    t2.Instrucoes = QStringList{QStringLiteral("  "), QString()};
    t2.EspecieDocumento = edOutros;
    t2.DataBaixa = t2.DataVencimento.addDays(10);
    r.Titulos.IncluirCopia(t1);
    r.Titulos.IncluirCopia(t2);
    QStringList l = GerarCnab240(r, dir, QStringLiteral("caixa240.rem"));
    ASSERT_EQ(l.size(), 9);
    // P 1, Q 2, S 3 for the first title; P 4, Q 5 for the second.
    ConferirRegistros240(l, "PQSPQ");

    EXPECT_EQ(Campo(l[0], 1, 32), QStringLiteral("10400000         212345678000195"));
    // Agency 1234 padded to five with its digit 3, then account 98765 padded to six.
    EXPECT_EQ(Campo(l[0], 33, 72), QString(20, u'0') + QStringLiteral("012343") + QStringLiteral("098765") + QString(8, u'0'));
    EXPECT_EQ(Campo(l[0], 103, 151), QStringLiteral("CAIXA ECONOMICA FEDERAL") + QString(17, u' ') + QStringLiteral("105032025"));
    // The time of generation changes from run to run, so only its width and its upper bound can be
    // checked.
    EXPECT_EQ(Campo(l[0], 152, 157).size(), 6);
    EXPECT_TRUE(Campo(l[0], 152, 157).toInt() < 240000);
    EXPECT_EQ(Campo(l[0], 158, 171), QStringLiteral("00007705000000"));
    EXPECT_EQ(Campo(l[0], 192, 211), QStringLiteral("REMESSA-TESTE       "));
    EXPECT_EQ(Campo(l[1], 1, 73), QStringLiteral("10400011R0100030 2012345678000195098765") + QString(14, u'0')
                                      + QStringLiteral("012343098765") + QString(8, u'0'));
    EXPECT_EQ(Campo(l[1], 184, 207), QStringLiteral("000000770503202500000000"));

    // Command 01, agency and account as in the headers, eleven zeros, then the 17-digit number
    // with its modality.
    EXPECT_EQ(Campo(l[2], 16, 62), QStringLiteral("01012343098765") + QString(11, u'0') + QStringLiteral("14000000000000123") + QStringLiteral("11241"));
    EXPECT_EQ(Campo(l[2], 118, 141), QStringLiteral("100000000000000000000033"));   // interest without date
    // The protest date lies 30 days after the due date, giving code 1 and 30 days; with no
    // write-off date, code 2 and 000 follow. The second title is the reverse: 3 and 00 for no
    // protest, then 1 and 010 for a write-off ten days after the due date.
    EXPECT_EQ(Campo(l[2], 221, 240), QStringLiteral("1302000090000000000 "));
    EXPECT_EQ(Campo(l[5], 107, 108), QStringLiteral("99"));
    EXPECT_EQ(Campo(l[5], 221, 227), QStringLiteral("3001010"));
    EXPECT_EQ(Campo(l[4], 16, 18), QStringLiteral("013"));
    EXPECT_EQ(Campo(l[4], 19, 178), QStringLiteral("UM").leftJustified(40) + QStringLiteral("DOIS").leftJustified(40)
                                        + QStringLiteral("TRES").leftJustified(40) + QStringLiteral("QUATRO").leftJustified(40));
    // The batch count includes its own header and trailer: 5 segments + 2 = 7. The file trailer
    // counts one batch and all 9 lines.
    EXPECT_EQ(Campo(l[7], 18, 23), QStringLiteral("000007"));
    EXPECT_EQ(Campo(l[7], 24, 92), QString(69, u'0'));
    EXPECT_EQ(Campo(l[8], 18, 29), QStringLiteral("000001000009"));

    r.TipoMovimento = tmRetorno;   // becomes a production remittance
    l = GerarCnab240(r, dir, QStringLiteral("caixa240.rem"));
    EXPECT_EQ(Campo(l[0], 192, 211), QStringLiteral("REMESSA-PRODUCAO    "));

    const QStringList antes = l;
    r.Titulos.GetTitulo(1).TipoOcorrencia = toRemessaDebitarEmConta;
    EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }), QStringLiteral("Ocorrência inválida em remessa - Nosso número: 124 / Seu número: 1002"));
    // Each fault is undone before the next is set, so every message has a single cause. The last
    // check then shows that none of the three refused runs touched the good file.
    r.Titulos.GetTitulo(1).TipoOcorrencia = toRemessaRegistrar;
    r.Titulos.GetTitulo(1).Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("12X4");
    EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }), QStringLiteral("'X' não é um valor inteiro válido"));
    r.Titulos.GetTitulo(1).Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    r.Titulos.GetTitulo(1).Cedente.ContaBancaria.Banco.DefinirCodigo(QStringLiteral("33"));
    EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }), QStringLiteral("O título (Nosso Número: 124) não pertence ao banco 104 (Caixa Econ. Federal)"));
    EXPECT_EQ(LerArquivo(r.NomeArquivo), antes);
}

TEST(BolBanco104, RetornoCnab240)
{
    QTemporaryDir dir;
    // Column 143 holds 2 for a return, where the remittance above writes 1. The eight zeros after
    // it are the file date and 140709 is the time. Columns 33 to 48 carry the assignor's code in
    // 15 digits plus its check digit 7.
    const QString header = LinhaCom(240, {{1, QStringLiteral("10400000")}, {18, QStringLiteral("212345678000195")},
                                          {33, QStringLiteral("0000000001234567")}, {53, QStringLiteral("012343")},
                                          {59, QStringLiteral("12345600000000")}, {73, QStringLiteral("COMERCIO ORVAN")},
                                          {143, QStringLiteral("200000000140709")}});
    // No batch mark is required of this bank.
    const QString lote = LinhaCom(240, {{1, QStringLiteral("10400011R01")}, {184, QStringLiteral("00000077")}});
    // Builds a segment T, which opens a title; the U that follows completes the same title, so
    // their order in the file matters. Column 74 packs the due date in eight digits and the amount
    // in cents in fifteen.
    auto segT = [](const QString &mov, const QString &nn, const QString &motivo) {
        return LinhaCom(240, {{1, QStringLiteral("1040001300001T ")}, {16, mov}, {40, nn}, {59, QStringLiteral("00000001001")},
                              {74, QStringLiteral("22022025000000000010000")}, {133, QStringLiteral("1 00012345678909")},
                              {149, QStringLiteral("JOSE DA CONCEICAO")}, {199, QStringLiteral("000000000000250")}, {214, motivo}});
    };
    const QString segU = LinhaCom(240, {{1, QStringLiteral("1040001300002U ")}, {18, QStringLiteral("000000000000033")},
                                        {33, QString(45, u'0')}, {80, QStringLiteral("0000000010033")},
                                        {108, QString(30, u'0')}, {138, QStringLiteral("0603202507032025")},
                                        {201, QStringLiteral("X")}});
    // Filled only up to column 32. Its 77 cents must not appear in the second title, whose
    // interest is checked to be zero.
    const QString uCurto = LinhaCom(240, {{1, QStringLiteral("1040001300004U ")}, {18, QStringLiteral("000000000000077")}});
    const QString trailerLote = LinhaCom(240, {{1, QStringLiteral("10400015")}});
    const QString trailer = LinhaCom(240, {{1, QStringLiteral("10499999")}});

    TBolRemessa r;
    // The blank line in the middle has the right width and is passed over, so the four T segments
    // give four titles. Their movements 06, 03, 26 and 02 cover a payment, a refused registration,
    // a refused command and a confirmation.
    r.NomeArquivo = GravarArquivo(dir, QStringLiteral("caixa240.ret"),
                                  {header, lote, segT(QStringLiteral("06"), QStringLiteral("14000000000000123"), QStringLiteral("00")), segU,
                                   segT(QStringLiteral("03"), QStringLiteral("14000000000000124"), QStringLiteral("48")), uCurto,
                                   QString(240, u' '),
                                   segT(QStringLiteral("26"), QStringLiteral("24000000000000125"), QStringLiteral("99")),
                                   segT(QStringLiteral("02"), QStringLiteral("14000000000000126"), QStringLiteral("48")), trailerLote, trailer});
    ASSERT_TRUE(r.LerRetorno());
    EXPECT_EQ(r.NumeroArquivo, 77);
    EXPECT_FALSE(r.DataArquivo.isValid());   // zeros, whatever the time after them
    ASSERT_EQ(r.Titulos.Count(), 4);

    const TBolTitulo &a = r.Titulos.GetTitulo(0);
    EXPECT_EQ(a.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(a.OcorrenciaOriginal, QStringLiteral("06"));
    // Reason 00 yields an empty text, not a "00 - " entry.
    EXPECT_TRUE(a.MotivoRejeicaoComando.isEmpty());
    EXPECT_TRUE(a.DescricaoOcorrenciaOriginal.isEmpty());
    EXPECT_EQ(a.NossoNumero, QStringLiteral("14000000000000123"));   // modality and number
    EXPECT_EQ(a.SeuNumero, QStringLiteral("00000001001"));
    EXPECT_EQ(a.DataVencimento, QDate(2025, 2, 22));
    EXPECT_EQ(a.ValorDocumento, TBolMoeda::DeCentavos(10000));
    EXPECT_EQ(a.Sacado.NumeroCPFCGC, QStringLiteral("00012345678909"));
    EXPECT_EQ(a.Sacado.Nome, QStringLiteral("JOSE DA CONCEICAO"));
    EXPECT_EQ(a.ValorDespesaCobranca, TBolMoeda::DeCentavos(250));
    EXPECT_EQ(a.ValorMoraJuros, TBolMoeda::DeCentavos(33));
    EXPECT_EQ(a.ValorRecebido, TBolMoeda::DeCentavos(10033));
    EXPECT_EQ(a.DataOcorrencia, QDate(2025, 3, 6));
    EXPECT_EQ(a.DataCredito, QDate(2025, 3, 7));
    EXPECT_EQ(a.Cedente.CodigoCedente, QStringLiteral("000000000123456"));
    EXPECT_EQ(a.Cedente.DigitoCodigoCedente, QStringLiteral("7"));
    EXPECT_EQ(a.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("01234"));
    EXPECT_EQ(a.Cedente.ContaBancaria.DigitoAgencia, QStringLiteral("3"));
    // The assignor's code with the bank, where an account would be.
    EXPECT_EQ(a.Cedente.ContaBancaria.NumeroConta, QStringLiteral("123456"));
    EXPECT_TRUE(a.Cedente.ContaBancaria.DigitoConta.isEmpty());
    EXPECT_EQ(a.Cedente.Nome, QStringLiteral("COMERCIO ORVAN"));

    // The short U is passed over: the title keeps zero U values.
    const TBolTitulo &b = r.Titulos.GetTitulo(1);
    EXPECT_EQ(b.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(b.MotivoRejeicaoComando, QStringLiteral("48 - CEP invalido"));
    EXPECT_TRUE(b.ValorMoraJuros.Zero());
    EXPECT_EQ(r.Titulos.GetTitulo(2).TipoOcorrencia, toRetornoComandoRecusado);
    // Reason 99 is read here because movement 26 is a refusal; the fourth title carries the same
    // 48 as the second but is a confirmation.
    EXPECT_EQ(r.Titulos.GetTitulo(2).MotivoRejeicaoComando, QStringLiteral("99 - Outros motivos"));
    EXPECT_TRUE(r.Titulos.GetTitulo(3).MotivoRejeicaoComando.isEmpty());   // confirmed: reason not read

    TBolBanco104 banco;
    // The lines are passed straight to the bank, without a file. Header, batch and trailer alone
    // hold no title and are reported as empty.
    EXPECT_EQ(MensagemDe([&] { banco.LerRetorno(r, ComoDoBanco({header, lote, trailer})); }), QStringLiteral("O retorno está vazio. Não há dados para processar"));
    EXPECT_EQ(MensagemDe([&] { banco.LerRetorno(r, ComoDoBanco({QString(12, u' ')})); }), QStringLiteral("Tamanho de registro inválido: 12"));
    EXPECT_EQ(r.LayoutArquivo, laOutro);
    // replace() edits in place, so it works on a copy of header. The list has four lines because
    // three without a title already gave the empty-file message.
    EXPECT_EQ(MensagemDe([&] { banco.LerRetorno(r, ComoDoBanco({QString(header).replace(0, 3, QStringLiteral("001")), lote, trailerLote, trailer})); }),
              QStringLiteral("Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"));
}

TEST(BolBanco104, RetornoCnab400)
{
    QTemporaryDir dir;
    const QString header = LinhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {47, QStringLiteral("COMERCIO ORVAN")},
                                          {77, QStringLiteral("104")}, {95, QStringLiteral("000000")}, {390, QStringLiteral("00012")}});
    // Column 1 packs the record type 1, inscription type 02, a 14-digit inscription, agency 1234
    // and the code 123456. Dates have six digits, day, month and year, so the century has to be
    // worked out by the reader.
    auto detalhe = [](const QString &ocorrencia, const QString &motivo, const QString &vencimento) {
        return LinhaCom(400, {{1, QStringLiteral("102123456780001951234123456")}, {57, QStringLiteral("14000000000000123")},
                              {80, motivo}, {107, QStringLiteral("01") + ocorrencia + QStringLiteral("050325")},
                              {147, vencimento + QStringLiteral("0000000010000")}, {176, QStringLiteral("0000000000150")},
                              {254, QStringLiteral("0000000010033")}, {294, QStringLiteral("060325")}});
    };
    const QString trailer = LinhaCom(400, {{1, QStringLiteral("9")}});
    TBolRemessa r;
    // Five records lie between header and trailer but four titles are expected: the one of type 3
    // is skipped.
    r.NomeArquivo = GravarArquivo(dir, QStringLiteral("caixa.ret"),
                                  {header, detalhe(QStringLiteral("21"), QStringLiteral("000"), QStringLiteral("220225")),
                                   detalhe(QStringLiteral("99"), QStringLiteral("020"), QStringLiteral("150399")),
                                   LinhaCom(400, {{1, QStringLiteral("3")}}),
                                   detalhe(QStringLiteral("99"), QStringLiteral("003"), QStringLiteral("310225")),
                                   detalhe(QStringLiteral("01"), QStringLiteral("020"), QStringLiteral("ABCDEF")), trailer});
    ASSERT_TRUE(r.LerRetorno());
    EXPECT_EQ(r.LayoutArquivo, laCNAB400);
    EXPECT_FALSE(r.DataArquivo.isValid());
    EXPECT_EQ(r.NumeroArquivo, 12);
    ASSERT_EQ(r.Titulos.Count(), 4);

    const TBolTitulo &a = r.Titulos.GetTitulo(0);
    EXPECT_EQ(a.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(a.OcorrenciaOriginal, QStringLiteral("21"));
    EXPECT_TRUE(a.MotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(a.NossoNumero, QStringLiteral("14000000000000123"));
    EXPECT_EQ(a.Carteira, QStringLiteral("01"));
    EXPECT_EQ(a.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(a.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("1234"));
    EXPECT_EQ(a.Cedente.ContaBancaria.NumeroConta, QStringLiteral("123456"));
    EXPECT_EQ(a.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("104"));
    EXPECT_EQ(a.Cedente.Nome, QStringLiteral("COMERCIO ORVAN"));
    EXPECT_EQ(a.DataOcorrencia, QDate(2025, 3, 5));
    EXPECT_EQ(a.DataVencimento, QDate(2025, 2, 22));
    EXPECT_EQ(a.ValorDocumento, TBolMoeda::DeCentavos(10000));
    EXPECT_EQ(a.ValorDespesaCobranca, TBolMoeda::DeCentavos(150));
    EXPECT_EQ(a.ValorRecebido, TBolMoeda::DeCentavos(10033));
    EXPECT_TRUE(a.ValorIOF.Zero());   // blank amount
    EXPECT_EQ(a.DataCredito, QDate(2025, 3, 6));

    const TBolTitulo &b = r.Titulos.GetTitulo(1);
    EXPECT_EQ(b.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(b.MotivoRejeicaoComando, QStringLiteral("20 - CEP do Sacado nao Encontrado (Nao foi possivel a Determinacao da Agencia Cobradora para o Titulo)"));
    EXPECT_TRUE(b.DescricaoMotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(b.DataVencimento, QDate(1999, 3, 15));   // within fifty years back
    // An unlisted reason keeps its three digits and falls back to a general text, while the known
    // 020 above is shown as 20 with its own description.
    EXPECT_EQ(r.Titulos.GetTitulo(2).MotivoRejeicaoComando, QStringLiteral("003 - Outros motivos"));
    EXPECT_FALSE(r.Titulos.GetTitulo(2).DataVencimento.isValid());   // 31/02 is no date
    EXPECT_TRUE(r.Titulos.GetTitulo(3).MotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(r.Titulos.GetTitulo(3).TipoOcorrencia, toRetornoRegistroConfirmado);
    // Letters in a date leave it invalid and reading goes on. Letters in the occurrence code, as
    // in the 2X case below, stop it with an error.
    EXPECT_FALSE(r.Titulos.GetTitulo(3).DataVencimento.isValid());

    struct Caso { QStringList linhas; QString mensagem; };
    // Each list has three lines because header and trailer alone are reported as empty. The cases
    // are a title text with Ç instead of C, a foreign bank code at column 77 (offset 76 for
    // replace) and an occurrence that is not a number.
    const Caso casos[] = {
        {{QString(header).replace(0, 19, QStringLiteral("02RETORNO01COBRANÇA")), trailer, trailer},
         QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400")},
        {{QString(header).replace(76, 3, QStringLiteral("341")), trailer, trailer},
         QStringLiteral("Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal")},
        {{header, detalhe(QStringLiteral("2X"), QStringLiteral("000"), QStringLiteral("220225")), trailer},
         QStringLiteral("'2X' não é um valor inteiro válido")},
    };
    TBolBanco104 banco;
    // Only the end is compared, since the first message has other text ahead of the part given in
    // the table.
    for (const Caso &c : casos)
        EXPECT_TRUE(MensagemDe([&] { banco.LerRetorno(r, ComoDoBanco(c.linhas)); }).endsWith(c.mensagem)) << c.mensagem.toStdString();
    EXPECT_EQ(MensagemDe([&] { banco.LerRetorno(r, ComoDoBanco({header, trailer})); }), QStringLiteral("O retorno está vazio. Não há dados para processar"));
}

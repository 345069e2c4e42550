/*
 * Checks bank 275's check digit, free field, slip texts, CNAB 400 remittance and CNAB 400 return
 * against expected strings, position by position. Preencher275 supplies a complete title; the
 * tests vary a few fields and compare slices of the lines that come out. Remittances are written
 * to a temporary directory and read back, apart from the field table, which takes its lines from
 * the helper RemessaDe. Refusals are compared by message, along with what they leave behind: the
 * old file, an empty title list or the layout noted so far.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/BolImpressao.h"
#include "bank_slips/bancos/BolCob275.h"

namespace {

// Fills title n for bank 275. The number is 1234566 + n, so n = 1 gives 1234567 and n = 3 gives
// 1234569. The amount is 1000 centavos whatever n is, which makes the trailer's total n times 1000
// for n titles.
void Preencher275(TBolTitulo &t, int n = 1)
{
    TBolContaBancaria &c = t.Cedente.ContaBancaria;
    c.Banco.DefinirCodigo(QStringLiteral("275"));
    c.CodigoAgencia = QStringLiteral("1234");
    c.NumeroConta = QStringLiteral("1234567");
    c.DigitoConta = QStringLiteral("8");
    PreencherPartes(t, QStringLiteral("01310000"));
    t.Carteira = QStringLiteral("6");
    t.NossoNumero = QString::number(1234566 + n);
    t.SeuNumero = QStringLiteral("NF%1").arg(n);
    t.NumeroDocumento = t.SeuNumero;
    t.DataDocumento = QDate(2025, 2, 1);
    t.DataVencimento = QDate(2025, 2, 22);
    t.ValorDocumento = TBolMoeda::DeCentavos(1000);
}

} // namespace

TEST(BolBanco275, DigitoCampoLivreETextos)
{
    struct Caso { const char *nn, *agencia, *conta, *digito, *campo; };
    // The digit is modulo 10 over number (13 places), agency (4) and account (7), joined in that
    // order, with weights 2 and 1 from the right and the digits of a two-digit product added up.
    // With number, agency and account all 1 the sum is 2 + 1 + 1 = 4, so the digit is 6. The free
    // field is agency, account, 8 and the number; that 8 is the account's own digit from
    // Preencher275, not the digit computed here.
    const Caso casos[] = {
        {"1234567", "1234", "1234567", "9", "1234123456780000001234567"},
        {"1", "1", "1", "6", "0001000000180000000000001"},
    };
    TBolBanco275 b;
    for (const Caso &c : casos) {
        TBolTitulo t;
        Preencher275(t);
        t.NossoNumero = QString::fromLatin1(c.nn);
        t.Cedente.ContaBancaria.CodigoAgencia = QString::fromLatin1(c.agencia);
        t.Cedente.ContaBancaria.NumeroConta = QString::fromLatin1(c.conta);
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), QString::fromLatin1(c.digito)) << c.nn;
        EXPECT_EQ(b.GetCampoLivreCodigoBarra(t), QString::fromLatin1(c.campo)) << c.nn;
        // The prefix is the bank code followed by 9, the currency digit of the barcode.
        ConferirCodigoBarra(t, QString::fromLatin1(c.campo), CodigoBancoBusca(t.Cedente.ContaBancaria.Banco.Codigo()) + u'9');
    }

    TBolTitulo t;
    Preencher275(t);
    t.Carteira = QStringLiteral("20");
    t.EspecieDocumento = edFatura;
    // esp starts with text in it, so the empty result below proves that FormatarBoleto clears it
    // when the kind of document has no short form.
    QString ag, nn, cart, esp = QStringLiteral("entrada");
    b.FormatarBoleto(t, ag, nn, cart, esp);
    EXPECT_EQ(ag, QStringLiteral("1234/1234567-8"));
    // The slip shows the number in fifteen places, two more than the free field gives it.
    EXPECT_EQ(nn, QStringLiteral("000000001234567-9"));
    EXPECT_EQ(cart, QStringLiteral("0"));
    EXPECT_TRUE(esp.isEmpty());
    EXPECT_EQ(b.GetNomeBanco(), QStringLiteral("Banco Real S.A."));
    EXPECT_EQ(b.GetImagem(), 8);
    // The same texts must come out when the slip is prepared through the title, not just from the
    // direct call above.
    t.PrepararImpressao();
    ASSERT_EQ(t.DadosImpressao()->Quantidade(), 1);
    EXPECT_EQ(t.DadosImpressao()->Texto(0, QStringLiteral("ImagemBanco")), QStringLiteral("8"));
    EXPECT_EQ(t.DadosImpressao()->Texto(0, QStringLiteral("NossoNumero")), QStringLiteral("000000001234567-9"));
    EXPECT_EQ(t.DadosImpressao()->Texto(0, QStringLiteral("CodigoCedente")), QStringLiteral("1234/1234567-8"));

    // The message names the one character that is not a digit, not the whole number.
    t.NossoNumero = QStringLiteral("12A4");
    EXPECT_EQ(MensagemDe([&] { t.CalcularDigitoNossoNumero(); }), QStringLiteral("'A' não é um valor inteiro válido"));
}

TEST(BolBanco275, RemessaDeUmETresTitulos)
{
    QTemporaryDir dir;
    TBolRemessa r;
    r.NomeArquivo = QDir(dir.path()).filePath(QStringLiteral("real.rem"));
    // The date is fixed because the header is expected to hold 050325 in 95 to 100.
    r.DataArquivo = QDateTime(QDate(2025, 3, 5), QTime(9, 30));
    TBolTitulo t;
    Preencher275(t);
    r.Titulos.IncluirCopia(t);
    ASSERT_TRUE(r.GerarRemessa());
    QStringList l = LerArquivo(r.NomeArquivo);
    ASSERT_EQ(l.size(), 3);
    // From 27 on come 0, agency 1234, 0, account 1234567 and seven blanks. The account's digit 8
    // is not part of this group, which comes back in 18 to 37 of the detail.
    EXPECT_EQ(Campo(l[0], 1, 46), QStringLiteral("01REMESSA01COBRANCA       0123401234567       "));
    EXPECT_EQ(Campo(l[0], 47, 108), QStringLiteral("COMERCIO ORVAN LTDA           275BANCO REAL S.A.05032501600BPI"));
    EXPECT_EQ(Campo(l[0], 395, 400), QStringLiteral("000001"));
    const QString &d = l[1];
    EXPECT_EQ(Campo(d, 1, 37), QStringLiteral("102123456780001950123401234567       "));
    // The document number takes 25 places. The number 1234567 sits in 65 to 71, with two zeros
    // before it and four after it.
    EXPECT_EQ(Campo(d, 38, 75), QStringLiteral("NF1                      0012345670000"));
    // Wallet 6 is in 108 and command 01 in 109 and 110. After the document number, due date,
    // amount and bank code come five zeros, and then the kind of document 01, whose two digits
    // fall into different literals.
    EXPECT_EQ(Campo(d, 104, 156), QStringLiteral("0   601NF1       2202250000000001000275000000" "1N010225"));
    EXPECT_EQ(Campo(d, 157, 179), QStringLiteral("00  0000000000000999999"));   // no protest, no discount date
    EXPECT_EQ(Campo(d, 219, 234), QStringLiteral("0112345678900009"));           // CPF: base, "000", check digits
    EXPECT_EQ(Campo(d, 315, 351), QStringLiteral("CENTRO      01310000SAO PAULO      SP"));
    EXPECT_EQ(Campo(d, 392, 400), QStringLiteral("007000002"));
    // The trailer counts the details (000001) and sums their amounts (1000 centavos), while its
    // line number 000003 includes header and trailer. With the three titles below, count and sum
    // become 000003 and 3000.
    EXPECT_EQ(l[2], QStringLiteral("9000001") + QStringLiteral("0000000001000") + QString(374, u' ') + QStringLiteral("000003"));

    r.Titulos.Clear();
    for (int n = 1; n <= 3; ++n) {
        Preencher275(t, n);
        r.Titulos.IncluirCopia(t);
    }
    ASSERT_TRUE(r.GerarRemessa());
    l = LerArquivo(r.NomeArquivo);
    ASSERT_EQ(l.size(), 5);
    ConferirRegistros400(l);
    EXPECT_EQ(Campo(l[3], 65, 71), QStringLiteral("1234569"));
    EXPECT_EQ(Campo(l[4], 1, 20), QStringLiteral("90000030000000003000"));
}

TEST(BolBanco275, CamposDoDetalhe)
{
    struct Caso { int diasProtesto; bool semVencimento; TEspecieDocumento especie; TTipoOcorrencia ocorrencia; const char *protesto, *especieCodigo, *ocorrenciaCodigo; };
    // Protest days run from the due date to the protest date. 30 days are written as they are, but
    // 3 are too few and give 00. The -1 is a mark of this table for a title without a protest
    // date.
    const Caso casos[] = {
        {30, false, edDuplicataRural, toRemessaConcederDesconto, "30", "01", "17"},
        {3, false, edNotaPromissoriaRural, toRemessaBaixar, "00", "02", "02"},
        {5, false, edDuplicataServicoIndicacao, toRemessaCancelarInstrucaoProtesto, "5 ", "08", "10"},
        {123, false, edFatura, toRemessaAlterarNumeroControle, "12", "99", "07"},
        {-1, false, edRecibo, toRemessaRegistrar, "00", "05", "01"},    // no protest date
        {10, true, edNotaSeguro, toRemessaRegistrar, "00", "03", "01"}, // no due date to count from
    };
    TBolBanco275 b;
    for (const Caso &c : casos) {
        TBolTitulo t;
        Preencher275(t);
        // The protest date is derived before the due date is blanked. The other way round, adding
        // days to an invalid date gives an invalid date, and the last row would test a missing
        // protest date instead of a missing due date.
        if (c.diasProtesto >= 0)
            t.DataProtesto = t.DataVencimento.addDays(c.diasProtesto);
        if (c.semVencimento)
            t.DataVencimento = QDate();
        t.EspecieDocumento = c.especie;
        t.TipoOcorrencia = c.ocorrencia;
        t.DataDesconto = QDate(2025, 2, 15);
        t.ValorDesconto = TBolMoeda::DeCentavos(250);
        t.ValorMoraJuros = TBolMoeda::DeCentavos(12);
        // An issuer of another kind is written as 03 and a company as payer as 02. The payer's
        // twelve-digit number is filled with zeros on the left to fourteen, giving
        // 0200987654320001.
        t.Cedente.TipoInscricao = tiOutro;
        t.Sacado.TipoInscricao = tiPessoaJuridica;
        t.Sacado.NumeroCPFCGC = QStringLiteral("987654320001");
        // Index 1 is the detail after the header. value() gives an empty string if that line is
        // not there, so the checks below fail without reading outside the list.
        const QString d = RemessaDe(b, t).value(1);
        EXPECT_EQ(Campo(d, 157, 158), QString::fromLatin1(c.protesto)) << c.diasProtesto;
        EXPECT_EQ(Campo(d, 148, 149), QString::fromLatin1(c.especieCodigo)) << c.diasProtesto;
        EXPECT_EQ(Campo(d, 109, 110), QString::fromLatin1(c.ocorrenciaCodigo)) << c.diasProtesto;
        // Interest 12 in 161 to 173, discount date 150225, and discount 250 in 180 to 192. A title
        // without a discount date has 999999 in the middle, as in the test above.
        EXPECT_EQ(Campo(d, 161, 192), QStringLiteral("0000000000012150225") + QStringLiteral("0000000000250"));
        EXPECT_EQ(Campo(d, 2, 17), QStringLiteral("0312345678000195"));
        EXPECT_EQ(Campo(d, 219, 234), QStringLiteral("0200987654320001"));
    }
}

TEST(BolBanco275, RecusasDaRemessaNaoGravamArquivo)
{
    QTemporaryDir dir;
    // A file already in place serves as the witness: after the three refusals it must still hold
    // this one line.
    const QString caminho = GravarArquivo(dir, QStringLiteral("real.rem"), {QStringLiteral("arquivo anterior")});
    TBolRemessa r;
    r.NomeArquivo = caminho;
    TBolTitulo t;
    Preencher275(t);
    r.Titulos.IncluirCopia(t);
    Preencher275(t, 2);
    // The second title is the bad one, so a good title stands ahead of it and a half-written file
    // would be noticed.
    t.TipoOcorrencia = toRemessaDispensarJuros;
    r.Titulos.IncluirCopia(t);
    EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }),
              QStringLiteral("Ocorrência de remessa inválida ou não disponível para o banco 275 - Banco Real S.A."));

    // Each step undoes the previous fault before the next one is made, so that a message has a
    // single cause.
    r.Titulos.GetTitulo(1).TipoOcorrencia = toRemessaRegistrar;
    r.Titulos.GetTitulo(1).Cedente.ContaBancaria.Banco.DefinirCodigo(QStringLiteral("341"));
    EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }), QStringLiteral("Titulo não pertence ao banco 275 - Banco Real S.A."));

    r.Titulos.GetTitulo(1).Cedente.ContaBancaria.Banco.DefinirCodigo(QStringLiteral("275"));
    r.LayoutArquivo = laCNAB240;
    EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }),
              QStringLiteral("CNAB400 é o único layout de cobrança disponível para o banco 275 - Banco Real S.A."));
    EXPECT_EQ(LerArquivo(caminho), QStringList{QStringLiteral("arquivo anterior")});
}

TEST(BolBanco275, Retorno)
{
    QTemporaryDir dir;
    const QString header = LinhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {47, QStringLiteral("  BANCO REAL CLIENTE ")},
                                          {77, QStringLiteral("275")}, {95, QStringLiteral("050325")}, {109, QStringLiteral("    0042")}});
    // Takes the parts that vary: the start of the line, the number at 45 and the credit date at
    // 296. The text at 108 holds wallet 6, then 06, then the occurrence date 110325 in 111 to 116.
    // The amounts 11, 22, 33, 44 and 55 all differ, so a value read from the wrong field shows up.
    const auto detalhe = [](const QString &inicio, const QString &nn, const QString &credito) {
        return LinhaCom(400, {{1, inicio}, {45, nn}, {108, QStringLiteral("6061103250")}, {153, QStringLiteral("0000000001000")},
                              {215, QStringLiteral("0000000000011" "0000000000022" "0000000000033")}, {254, QString(13, u'0')},
                              {267, QStringLiteral("0000000000044")}, {280, QStringLiteral("         0055")}, {296, credito}});
    };
    // The pieces are record type 1, person type 01, a 14-place document number, 0, the agency, 0
    // and the account.
    const QString a = detalhe(QStringLiteral("1" "01" "12345678909 01" "0" "1234" "0" "0001234"), QStringLiteral("000000001234567"), QStringLiteral("120325"));
    const QString b = detalhe(QStringLiteral("10212345678000195"), QStringLiteral("000000001234568"), QStringLiteral("311299"));
    const QString trailer = LinhaCom(400, {{1, QStringLiteral("9")}});
    TBolRemessa r;
    // ASSERT_NO_FATAL_FAILURE ends the test if an assertion inside the helper failed, because the
    // titles read below might then not exist. The line of type 5 between the two details adds no
    // title, hence 2.
    ASSERT_NO_FATAL_FAILURE(LerRetorno400(r, dir, QStringLiteral("real.ret"), {header, a, LinhaCom(400, {{1, QStringLiteral("5")}}), b, trailer}, 2));

    const TBolTitulo &t = r.Titulos.GetTitulo(0);
    EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaFisica);
    // The document number is kept as it stands in the line, inner blank included, whereas the
    // issuer's name from the header is trimmed.
    EXPECT_EQ(t.Cedente.NumeroCPFCGC, QStringLiteral("12345678909 01"));
    EXPECT_EQ(t.Cedente.Nome, QStringLiteral("BANCO REAL CLIENTE"));
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("275"));
    EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("1234"));
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, QStringLiteral("0001234"));
    // The account number is also taken as the beneficiary code.
    EXPECT_EQ(t.Cedente.CodigoCedente, QStringLiteral("0001234"));
    EXPECT_EQ(t.NossoNumero, QStringLiteral("000000001234567"));
    EXPECT_EQ(t.Carteira, QStringLiteral("6"));
    EXPECT_EQ(t.DataOcorrencia, QDate(2025, 3, 11));
    EXPECT_EQ(t.DataCredito, QDate(2025, 3, 12));
    EXPECT_EQ(t.ValorDocumento, TBolMoeda::DeCentavos(1000));
    EXPECT_EQ(t.ValorIOF, TBolMoeda::DeCentavos(11));
    EXPECT_EQ(t.ValorAbatimento, TBolMoeda::DeCentavos(22));
    EXPECT_EQ(t.ValorDesconto, TBolMoeda::DeCentavos(33));
    EXPECT_EQ(t.ValorMoraJuros, TBolMoeda::DeCentavos(44));
    // The field is nine blanks and 0055: leading blanks do not spoil an amount.
    EXPECT_EQ(t.ValorOutrosCreditos, TBolMoeda::DeCentavos(55));
    // The bank's return carries no occurrence: every title stays as new.
    EXPECT_TRUE(t.SeuNumero.isEmpty());
    EXPECT_TRUE(t.OcorrenciaOriginal.isEmpty());
    EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_TRUE(t.ValorRecebido.Zero());
    EXPECT_EQ(r.Titulos.GetTitulo(1).Cedente.TipoInscricao, tiPessoaJuridica);
    // Year 99 is read as 1999, while 25 in the first title is 2025.
    EXPECT_EQ(r.Titulos.GetTitulo(1).DataCredito, QDate(1999, 12, 31));

    // A blank credit date stops the reading with its line; no title is handed on.
    const QString semCredito = detalhe(QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("      "));
    r.NomeArquivo = GravarArquivo(dir, QStringLiteral("sem.ret"), {header, a, semCredito, trailer});
    EXPECT_TRUE(MensagemDe([&] { r.LerRetorno(); }).startsWith(QStringLiteral("Linha 3, campo DataCredito (posições 296 a 301): ")));
    EXPECT_EQ(r.Titulos.Count(), 0);
}

TEST(BolBanco275, RetornoRecusado)
{
    const QString header = LinhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {77, QStringLiteral("275")},
                                          {95, QStringLiteral("050325")}, {109, QStringLiteral("1")}});
    const QString trailer = LinhaCom(400, {{1, QStringLiteral("9")}});
    TBolBanco275 b;
    TBolRemessa r;
    // The name is needed for the message alone; the lines are handed over directly, so no such
    // file has to exist.
    r.NomeArquivo = QStringLiteral("real.ret");
    EXPECT_EQ(MensagemDe([&] { b.LerRetorno(r, ComoDoBanco({})); }), QStringLiteral("O retorno está vazio. Não há dados para processar"));
    EXPECT_EQ(MensagemDe([&] { b.LerRetorno(r, ComoDoBanco({header.left(240), trailer})); }),
              QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = 240 bytes"));
    // The layout is still laOutro here but laCNAB400 after the next refusal: it is set once the
    // record length fits, before the header text is checked. The bank code is tried last, with a
    // header whose text is right.
    EXPECT_EQ(r.LayoutArquivo, laOutro);
    EXPECT_EQ(MensagemDe([&] { b.LerRetorno(r, ComoDoBanco({QString(header).replace(0, 19, QStringLiteral("02RETORNO01COBRANÇA")), trailer})); }),
              QStringLiteral("real.ret não é um arquivo de retorno de cobrança"));
    EXPECT_EQ(r.LayoutArquivo, laCNAB400);
    EXPECT_EQ(MensagemDe([&] { b.LerRetorno(r, ComoDoBanco({QString(header).replace(76, 3, QStringLiteral("237")), trailer})); }),
              QStringLiteral("Este não é um retorno de cobrança do banco 275 - Banco Real S.A."));
    // A return without details is valid: the reading succeeds and the list stays empty.
    EXPECT_TRUE(b.LerRetorno(r, ComoDoBanco({header, trailer})));
    EXPECT_EQ(r.Titulos.Count(), 0);
}

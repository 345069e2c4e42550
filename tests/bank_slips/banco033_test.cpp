/*
 * Tests bank 033 from barcode to files: the number digit and free field, slip texts, remittance in
 * 400 and 240 columns, return in 240 columns, and the code descriptions. PreencherTitulo033 gives
 * the titles a common starting point, and the segment builders do the same for the return lines,
 * so a test changes just what it is about. Remittance goes from titles to lines; return pairs each
 * T segment with the U that follows it to fill one title. The layout stored in TBolRemessa selects
 * the writer, and in a return it is set by the reading.
 */
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/bancos/BolCob033.h"

namespace {

// n numbers the title: NossoNumero becomes 12344 + n, so titles 1 to 3 have 12345 to 12347. The
// bank code is given as 33 and comes out as 033 in the files. The wallet has exactly three digits
// because the barcode accepts nothing else.
void PreencherTitulo033(TBolTitulo &t, int n = 1)
{
    PreencherTituloDoBanco(t, n, QStringLiteral("33"));
    t.Cedente.CodigoCedente = QStringLiteral("1234567");
    t.Carteira = QStringLiteral("101");
    t.Referencia = QStringLiteral("777");
    t.NossoNumero = QStringLiteral("%1").arg(12344 + n);
}

} // namespace

TEST(BolBanco033, DigitoCampoLivreECodigoDeBarras)
{
    struct Caso { const char *nn; const char *digito; const char *campo; };
    // The free field is 9, CodigoCedente on seven digits, the number on twelve, its digit, 0 and
    // the wallet, 25 in all. For 6789012 the weights 2 to 8 from the right give 197, remainder 10,
    // digit 1. Running over all twelve digits of the first row would give 3, so that row shows
    // where the sum stops. Unlike bank 001, remainder 1 gives 0 and not X.
    const Caso casos[] = {
        // Twelve digits printed and in the barcode, the digit over the last seven.
        {"123456789012", "1", "9123456712345678901210101"},
        {"6789012", "1", "9123456700000678901210101"},
        {"14", "0", "9123456700000000001400101"},     // remainder 0
        {"6", "0", "9123456700000000000600101"},      // remainder 1
        {"1", "9", "9123456700000000000190101"},
    };
    TBolBanco033 b;
    for (const Caso &c : casos) {
        TBolTitulo t;
        PreencherTitulo033(t);
        t.NossoNumero = QString::fromLatin1(c.nn);
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), QString::fromLatin1(c.digito)) << c.nn;
        EXPECT_EQ(b.GetCampoLivreCodigoBarra(t), QString::fromLatin1(c.campo)) << c.nn;
    }

    TBolTitulo t;
    PreencherTitulo033(t);
    t.NossoNumero = QStringLiteral("123456789012");
    const auto cb = t.MontarCodigoBarra();
    // Bank 033, currency 9, check digit 1, due factor 1000 and the amount 0000010000 in cents,
    // followed by the 25 free digits.
    EXPECT_EQ(cb->Codigo, QStringLiteral("03391100000000100009123456712345678901210101"));
    // The typed line cuts the free field into 5, 10 and 10 digits: 91234, 5671234567 and
    // 8901210101. The first piece follows 0339, and each group ends in a digit of its own, here 7,
    // 9 and 3. Check digit, factor and amount come last.
    EXPECT_EQ(cb->GetLinhaDigitavel(), QStringLiteral("03399.12347 56712.345679 89012.101013 1 10000000010000"));
    ConferirLinhaDigitavel(cb->Codigo);

    // The wallet goes in as stored: anything but three digits is refused.
    for (const char *carteira : {"1", "1010", "10 "}) {
        t.Carteira = QString::fromLatin1(carteira);
        EXPECT_TRUE(MensagemDe([&] { t.MontarCodigoBarra(); }).startsWith(QStringLiteral("A carteira \"%1\" do banco 033").arg(t.Carteira)))
            << carteira;
    }
}

TEST(BolBanco033, TextosDoBoleto)
{
    TBolBanco033 b;
    TBolTitulo t;
    PreencherTitulo033(t);
    // Five digits on purpose, to show that the slip pads the code to seven: 0012345.
    t.Cedente.CodigoCedente = QStringLiteral("12345");
    t.NossoNumero = QStringLiteral("123456789012");
    // esp goes in with a text so that the empty result proves FormatarBoleto clears it. The loop
    // below sets it again before each call for the same reason.
    QString ag, nn, cart, esp = QStringLiteral("x");
    b.FormatarBoleto(t, ag, nn, cart, esp);
    EXPECT_EQ(ag, QStringLiteral("1234-5 / 0012345"));
    EXPECT_EQ(nn, QStringLiteral("123456789012-1"));
    EXPECT_EQ(cart, QStringLiteral("101"));
    EXPECT_TRUE(esp.isEmpty());
    // The slip pads a short wallet with blanks to three columns, whereas the barcode refuses one.
    t.Carteira = QStringLiteral("5");
    for (TEspecieDocumento e : {edDuplicataMercantil, edNotaPromissoria, edFatura, edOutros}) {
        t.EspecieDocumento = e;
        esp = QStringLiteral("x");
        b.FormatarBoleto(t, ag, nn, cart, esp);
        EXPECT_TRUE(esp.isEmpty());
        EXPECT_EQ(cart, QStringLiteral("5  "));
    }
    EXPECT_EQ(b.GetNomeBanco(), QStringLiteral("SANTANDER"));
    EXPECT_EQ(b.GetImagem(), 12);
}

TEST(BolBanco033, RemessaCnab400)
{
    QTemporaryDir dir;
    TBolRemessa r;
    // The file name and layout are set by hand here because GerarRemessa is called directly.
    r.NomeArquivo = QDir(dir.path()).filePath(QStringLiteral("santander.rem"));
    r.LayoutArquivo = laCNAB400;

    TBolTitulo t1;
    PreencherTitulo033(t1);
    t1.Cedente.TipoInscricao = tiPessoaFisica;
    // A person as assignor exercises the eleven-digit CPF in a field that is fourteen columns
    // wide.
    t1.Cedente.NumeroCPFCGC = QStringLiteral("12345678909");
    t1.ValorOutrasDespesas = TBolMoeda::DeCentavos(200);
    r.Titulos.IncluirCopia(t1);
    ASSERT_TRUE(r.GerarRemessa());
    QStringList l = LerArquivo(r.NomeArquivo);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(Campo(l[0], 1, 26), QStringLiteral("01REMESSA01COBRANCA       "));
    // Referencia 777, right-aligned and zero-filled to twenty digits.
    EXPECT_EQ(Campo(l[0], 27, 46), QStringLiteral("00000000000000000777"));
    EXPECT_EQ(Campo(l[0], 77, 100), QStringLiteral("033SANTANDER      010225"));
    EXPECT_EQ(Campo(l[0], 392, 400), QStringLiteral("000000001"));
    EXPECT_EQ(Campo(l[1], 1, 17), QStringLiteral("101   12345678909"));    // CPF blank-filled
    // The number takes seven digits and its check digit follows: for 0012345 the sum is 50,
    // remainder 6, digit 5.
    EXPECT_EQ(Campo(l[1], 63, 70), QStringLiteral("00123455"));
    // After the 4, the other expenses of 2,00 fill four digits of cents. With no such amount the
    // whole field is zero, as the three-title file shows.
    EXPECT_EQ(Campo(l[1], 78, 82), QStringLiteral("40200"));
    // The last two characters are the command: 01 here, 02 for toRemessaBaixar and 09 for
    // toRemessaProtestar below.
    EXPECT_EQ(Campo(l[1], 108, 110), QStringLiteral("501"));
    // Bank and agency with its digit, then the document kind 01 in columns 148 and 149; edOutros
    // gives 07 there.
    EXPECT_EQ(Campo(l[1], 140, 150), QStringLiteral("03312345" "01N"));
    EXPECT_EQ(Campo(l[1], 161, 234).toStdString(), std::string(58, '0') + "01" "00012345678909");   // charges, payer
    // The district is a text: left-aligned and blank-filled.
    EXPECT_EQ(Campo(l[1], 315, 326), QStringLiteral("CENTRO      "));
    EXPECT_EQ(Campo(l[1], 327, 351), QStringLiteral("01310100SAO PAULO      SP"));
    // "I", the last digit of the account 98765 and its digit 4
    EXPECT_EQ(Campo(l[1], 383, 400), QStringLiteral("I54      00 000002"));
    // Type 9, the count of all lines including header and trailer, and the sum of the title
    // amounts in cents. The widths have to add up to the record: 7 + 13 + 374 + 6 = 400.
    EXPECT_EQ(l[2], QStringLiteral("9000003") + QStringLiteral("0000000010000") + QString(374, u'0') + QStringLiteral("000003"));

    // Three titles: totals, counts and sequence numbers.
    r.Titulos.Clear();
    for (int n = 1; n <= 3; ++n) {
        TBolTitulo t;
        PreencherTitulo033(t, n);
        if (n == 2) {
            t.TipoOcorrencia = toRemessaBaixar;
            t.EspecieDocumento = edOutros;
        }
        if (n == 3)
            t.TipoOcorrencia = toRemessaProtestar;
        r.Titulos.IncluirCopia(t);
    }
    ASSERT_TRUE(r.GerarRemessa());
    l = LerArquivo(r.NomeArquivo);
    ASSERT_EQ(l.size(), 5);
    ConferirRegistros400(l);
    EXPECT_EQ(Campo(l[1], 78, 82), QStringLiteral("00000"));
    EXPECT_EQ(Campo(l[2], 109, 110), QStringLiteral("02"));
    EXPECT_EQ(Campo(l[2], 148, 149), QStringLiteral("07"));
    EXPECT_EQ(Campo(l[3], 109, 110), QStringLiteral("09"));
    // Three titles and two frame lines make 5, and the amounts add up to 600,00.
    EXPECT_EQ(Campo(l[4], 1, 20), QStringLiteral("9000005") + QStringLiteral("0000000060000"));

    // Refusals leave the last file as it was.
    const QStringList antes = l;
    // Each case carries a function that spoils one property of a valid title, and the beginning of
    // the message it must cause.
    struct Caso { std::function<void(TBolTitulo &)> mudar; QString inicio; };
    const Caso casos[] = {
        {[](TBolTitulo &t) { t.TipoOcorrencia = toRemessaConcederDesconto; }, QStringLiteral("Ocorrência inválida em remessa - Nosso número: 12346 / Seu número: 1002")},
        {[](TBolTitulo &t) { t.TipoOcorrencia = toRemessaAlterarNomeEnderecoSacado; }, QStringLiteral("Ocorrência inválida em remessa")},
        {[](TBolTitulo &t) { t.EspecieDocumento = edNotaPromissoria; }, QStringLiteral("Espécie de documento sem código")},
        {[](TBolTitulo &t) { t.ValorOutrasDespesas = TBolMoeda::DeCentavos(10000); }, QStringLiteral("Valor de outras despesas R$ 100,00 acima do limite")},
        {[](TBolTitulo &t) { t.Cedente.ContaBancaria.Banco.DefinirCodigo(QStringLiteral("341")); }, QStringLiteral("Titulo não pertence ao banco 033 - SANTANDER")},
    };
    for (const Caso &c : casos) {
        // t refers to the title inside r, so mudar changes what GerarRemessa will see. The saved
        // copy is assigned back at the end of the pass; without that, the fault of one case would
        // still be there in the next.
        TBolTitulo &t = r.Titulos.GetTitulo(1);
        TBolTitulo guardado;
        guardado.Assign(t);
        c.mudar(t);
        EXPECT_TRUE(MensagemDe([&] { r.GerarRemessa(); }).startsWith(c.inicio)) << c.inicio.toStdString();
        EXPECT_EQ(LerArquivo(r.NomeArquivo), antes);
        t.Assign(guardado);
    }

    // A layout without a writer is reported by a false result, not by a message as in the cases
    // above. The old file is removed first so that the last check can show nothing was created.
    r.LayoutArquivo = laOutro;
    QFile::remove(r.NomeArquivo);
    EXPECT_FALSE(r.GerarRemessa());
    EXPECT_FALSE(QFile::exists(r.NomeArquivo));
}

TEST(BolBanco033, RemessaCnab240)
{
    QTemporaryDir dir;
    TBolRemessa r;
    TBolTitulo t;
    PreencherTitulo033(t);
    t.NossoNumero = QStringLiteral("123456789012");
    // Four instructions, more than the two message fields can hold, with accents and small letters
    // that the file must not keep.
    t.Instrucoes = QStringList{QStringLiteral("Não receber após 30 dias do vencimento"), QStringLiteral("Multa de 2%"),
                               QStringLiteral("Juros de 1% ao mês após o vencimento"), QStringLiteral("Quarta linha")};
    r.Titulos.IncluirCopia(t);
    QStringList l = GerarCnab240(r, dir, QStringLiteral("santander240.rem"));
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(Campo(l[0], 1, 17), QStringLiteral("03300000        2"));
    // Agency 1234 followed by the assignor code 1234567 on eleven digits, not the account.
    EXPECT_EQ(Campo(l[0], 33, 47), QStringLiteral("123400001234567"));
    EXPECT_EQ(Campo(l[0], 103, 132), QStringLiteral("BANCO SANTANDER") + QString(15, u' '));
    // Between the date 05032025 and the file number 000077 there are six blanks: unlike bank 001,
    // no time is written.
    EXPECT_EQ(Campo(l[0], 143, 166), QStringLiteral("105032025      000077040"));
    EXPECT_EQ(Campo(l[1], 1, 18), QStringLiteral("03300011R01  030 2"));
    // The messages: the first 80 characters of the first title's instructions.
    EXPECT_EQ(Campo(l[1], 104, 143), QStringLiteral("NAO RECEBER APOS 30 DIAS DO VENCIMENTO  "));
    // The instructions are joined with two blanks between them and cut at 80. The first one has 38
    // characters and its two blanks fill the first field exactly, so the second field begins with
    // the second instruction. The third is cut in the middle of a word and the fourth does not
    // appear.
    EXPECT_EQ(Campo(l[1], 144, 183), QStringLiteral("MULTA DE 2%  JUROS DE 1% AO MES APOS O V"));
    EXPECT_EQ(Campo(l[1], 184, 199), QStringLiteral("0000007705032025"));
    EXPECT_EQ(Campo(l[2], 1, 17), QStringLiteral("0330001300001P 01"));
    EXPECT_EQ(Campo(l[2], 18, 44), QStringLiteral("1234000012345670000987654  "));
    // The number on thirteen digits, so its twelve gain one zero in front, and then 111.
    EXPECT_EQ(Campo(l[2], 45, 60), QStringLiteral("0123456789012111"));   // no check digit
    // No interest is code 3 with date and amount zero.
    EXPECT_EQ(Campo(l[2], 118, 141), QStringLiteral("3") + QString(23, u'0'));
    EXPECT_EQ(Campo(l[2], 221, 229), QStringLiteral("000200000"));
    EXPECT_EQ(Campo(l[3], 1, 18), QStringLiteral("0330001300002Q 011"));
    EXPECT_EQ(Campo(l[3], 114, 153), QStringLiteral("CENTRO         01310100SAO PAULO      SP"));
    EXPECT_EQ(Campo(l[4], 1, 23), QStringLiteral("03300015         000004"));
    EXPECT_EQ(Campo(l[5], 1, 29), QStringLiteral("03399999         000001000006"));

    r.Titulos.Clear();
    for (int n = 1; n <= 3; ++n) {
        PreencherTitulo033(t, n);
        if (n == 2) {
            t.ValorMoraJuros = TBolMoeda::DeCentavos(33);
            // When a date is given it goes into the file after code 1, as 23022025; the bank 001
            // test covers the case without one.
            t.DataMoraJuros = QDate(2025, 2, 23);
            t.DataProtesto = t.DataVencimento.addDays(5);
            t.DataBaixa = t.DataVencimento.addDays(120);
            t.TipoOcorrencia = toRemessaConcederDesconto;
        }
        r.Titulos.IncluirCopia(t);
    }
    l = GerarCnab240(r, dir, QStringLiteral("santander240.rem"));
    ASSERT_EQ(l.size(), 10);
    ConferirRegistros240(l, "PQPQPQ");
    // toRemessaConcederDesconto has code 07 here, although the 400-column layout refuses the same
    // command.
    EXPECT_EQ(Campo(l[4], 16, 17), QStringLiteral("07"));
    EXPECT_EQ(Campo(l[4], 118, 141), QStringLiteral("123022025000000000000033"));
    // Protest is code 1 with 05 days and write-off is code 1 with 120 days; both counts are the
    // distance from the due date.
    EXPECT_EQ(Campo(l[4], 221, 227), QStringLiteral("1051120"));
    EXPECT_EQ(Campo(l[8], 18, 23), QStringLiteral("000008"));
    EXPECT_EQ(Campo(l[9], 24, 29), QStringLiteral("000010"));

    // The good file has to be out of the way, because the check at the end is that neither refusal
    // creates one.
    QFile::remove(r.NomeArquivo);
    r.Titulos.GetTitulo(2).TipoOcorrencia = toRemessaDebitarEmConta;
    EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }), QStringLiteral("Ocorrência inválida em remessa - Nosso número: 12347 / Seu número: 1003"));
    // Restoring the command leaves the foreign bank as the one reason for the second refusal.
    r.Titulos.GetTitulo(2).TipoOcorrencia = toRemessaRegistrar;
    r.Titulos.GetTitulo(2).Cedente.ContaBancaria.Banco.DefinirCodigo(QStringLiteral("1"));
    EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }), QStringLiteral("O título (Nosso Número: 12347) não pertence ao banco 033 (SANTANDER)"));
    EXPECT_FALSE(QFile::exists(r.NomeArquivo));
}

namespace {

// Type 2 with a fifteen-digit registration, then agency 1234, its digit 5 and the account on nine
// digits. This bank's date and file number, 05032025 and 77, are in the file header; the batch
// header below has neither.
const QString kHeader033 = LinhaCom(240, {{1, QStringLiteral("03300000")}, {17, QStringLiteral("2012345678000195")},
                                          {33, QStringLiteral("12345000098765")}, {73, QStringLiteral("COMERCIO ORVAN")},
                                          {143, QStringLiteral("205032025")}, {158, QStringLiteral("000077")}});
const QString kLote033 = LinhaCom(240, {{1, QStringLiteral("03300011")}, {9, QStringLiteral("T01")}});

// Builds the first half of a returned title: command, number, due date, amount, payer, fee and
// reason. An empty motivo leaves the reason field blank, and eight zeros as vencimento stand for
// no due date.
QString SegmentoT033(const QString &mov, const QString &nn, const QString &motivo, const QString &vencimento = QStringLiteral("22022025"))
{
    return LinhaCom(240, {{1, QStringLiteral("0330001300001T ")}, {16, mov}, {41, nn}, {55, QStringLiteral("1001")},
                          {70, vencimento}, {78, QStringLiteral("000000000010000")}, {128, QStringLiteral("1000012345678909")},
                          {144, QStringLiteral("JOSE DA CONCEICAO")}, {194, QStringLiteral("000000000000250")}, {209, motivo}});
}

// Builds the second half, with interest, amount received, other expenses and the two dates. The
// expenses at column 108 are filled with blanks instead of zeros and must still be read as 150
// cents.
QString SegmentoU033()
{
    return LinhaCom(240, {{1, QStringLiteral("0330001300002U ")}, {18, QStringLiteral("000000000000033")},
                          {33, QString(45, u'0')}, {78, QStringLiteral("000000000009933")},
                          {108, QStringLiteral("            150")}, {123, QString(15, u'0')},
                          {138, QStringLiteral("0603202507032025")}});
}

} // namespace

TEST(BolBanco033, RetornoCnab240)
{
    QTemporaryDir dir;
    const QString trailerLote = LinhaCom(240, {{1, QStringLiteral("03300015")}});
    const QString trailer = LinhaCom(240, {{1, QStringLiteral("03399999")}});
    // A second batch's header and an R segment sit among the titles: the
    // walk passes over them and still ends.
    const QString outroLote = LinhaCom(240, {{1, QStringLiteral("03300021R01")}});
    const QString segR = LinhaCom(240, {{1, QStringLiteral("0330001300003R ")}});
    TBolRemessa r;
    r.NomeArquivo = GravarArquivo(dir, QStringLiteral("santander.ret"),
                                  {kHeader033, kLote033, SegmentoT033(QStringLiteral("06"), QStringLiteral("000012345678"), QStringLiteral("03")),
                                   SegmentoU033(), outroLote, segR,
                                   SegmentoT033(QStringLiteral("03"), QStringLiteral("000012345679"), QStringLiteral("08"), QStringLiteral("00000000")),
                                   SegmentoU033(), SegmentoT033(QStringLiteral("02"), QStringLiteral("000012345680"), QString()),
                                   trailerLote, trailer});
    ASSERT_TRUE(r.LerRetorno());
    EXPECT_EQ(r.LayoutArquivo, laCNAB240);
    EXPECT_EQ(r.NumeroArquivo, 77);
    EXPECT_EQ(r.DataArquivo.date(), QDate(2025, 3, 5));
    ASSERT_EQ(r.Titulos.Count(), 3);

    const TBolTitulo &a = r.Titulos.GetTitulo(0);
    EXPECT_EQ(a.OcorrenciaOriginal, QStringLiteral("06"));
    EXPECT_EQ(a.DescricaoOcorrenciaOriginal, QStringLiteral("06-Liquidação"));
    EXPECT_EQ(a.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando, QStringLiteral("03-No próprio banco"));
    EXPECT_EQ(a.NossoNumero, QStringLiteral("000012345678"));
    EXPECT_EQ(a.SeuNumero, QStringLiteral("1001"));
    EXPECT_EQ(a.DataVencimento, QDate(2025, 2, 22));
    EXPECT_EQ(a.ValorDocumento, TBolMoeda::DeCentavos(10000));
    EXPECT_EQ(a.ValorDespesaCobranca, TBolMoeda::DeCentavos(250));
    EXPECT_EQ(a.ValorMoraJuros, TBolMoeda::DeCentavos(33));
    EXPECT_EQ(a.ValorRecebido, TBolMoeda::DeCentavos(9933));   // what settlement posts
    EXPECT_EQ(a.ValorOutrasDespesas, TBolMoeda::DeCentavos(150));
    EXPECT_EQ(a.DataOcorrencia, QDate(2025, 3, 6));
    EXPECT_EQ(a.DataCredito, QDate(2025, 3, 7));
    // For a liquidation the write-off date is the credit date from the U, 7 March, and not the
    // date of the occurrence, 6 March.
    EXPECT_EQ(a.DataBaixa, QDate(2025, 3, 7));
    EXPECT_EQ(a.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(a.Sacado.NumeroCPFCGC, QStringLiteral("000012345678909"));
    EXPECT_EQ(a.Sacado.Nome, QStringLiteral("JOSE DA CONCEICAO"));
    EXPECT_EQ(a.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(a.Cedente.NumeroCPFCGC, QStringLiteral("012345678000195"));
    EXPECT_EQ(a.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("1234"));
    EXPECT_EQ(a.Cedente.ContaBancaria.DigitoAgencia, QStringLiteral("5"));
    EXPECT_EQ(a.Cedente.ContaBancaria.NumeroConta, QStringLiteral("000098765"));
    EXPECT_EQ(a.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("033"));
    EXPECT_EQ(a.Cedente.Nome, QStringLiteral("COMERCIO ORVAN"));
    // The return does not supply this code, so it stays empty although agency and account are
    // filled in.
    EXPECT_TRUE(a.Cedente.CodigoCedente.isEmpty());

    // Not a liquidation: no credit or write-off date; zero due date stays empty.
    const TBolTitulo &b = r.Titulos.GetTitulo(1);
    EXPECT_EQ(b.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando, QStringLiteral("08-Nosso número inválido"));
    EXPECT_FALSE(b.DataVencimento.isValid());
    // Its U is identical to that of the first title and does contain 07032025. Command 03 in the T
    // is what keeps both dates out, so T has to be read before U is interpreted.
    EXPECT_FALSE(b.DataCredito.isValid());
    EXPECT_FALSE(b.DataBaixa.isValid());
    EXPECT_EQ(b.DataOcorrencia, QDate(2025, 3, 6));

    // A T without its U.
    const TBolTitulo &c = r.Titulos.GetTitulo(2);
    EXPECT_EQ(c.TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_TRUE(c.MotivoRejeicaoComando.isEmpty());
    EXPECT_TRUE(c.DescricaoMotivoRejeicaoComando.isEmpty());
    // The last T runs straight into the batch trailer. It still gives a title, and the values of
    // the previous U must not carry over into it.
    EXPECT_TRUE(c.ValorMoraJuros.Zero());

    struct Caso { QStringList linhas; QString mensagem; };
    const QString l400 = LinhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {77, QStringLiteral("033")}});
    // The first row is a file of 400 columns, recognised and refused with an explanation, as this
    // bank's return is read in 240 columns. The other two spoil the record type in column 8 of the
    // header and the T01 of the batch header.
    const Caso casos[] = {
        {{l400, LinhaCom(400, {{1, QStringLiteral("1")}}), LinhaCom(400, {{1, QStringLiteral("9")}})},
         QStringLiteral("O banco 033 - SANTANDER: o programa lê os arquivos de retorno no leiaute CNAB 240, e este arquivo é do leiaute CNAB 400.")},
        {{QString(kHeader033).replace(7, 1, u'1'), kLote033, trailerLote, trailer},
         QStringLiteral("Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240")},
        {{kHeader033, QString(kLote033).replace(8, 3, QStringLiteral("R01")), trailerLote, trailer}, QStringLiteral("Este não é um lote de retorno de cobrança")},
    };
    for (const Caso &k : casos) {
        r.NomeArquivo = GravarArquivo(dir, QStringLiteral("ruim.ret"), k.linhas);
        EXPECT_EQ(MensagemDe([&] { r.LerRetorno(); }), k.mensagem);
    }
    TBolBanco033 banco;
    // The bank object is called directly with a list of lines, without a file, to reach the checks
    // on an empty return and on the record length.
    EXPECT_EQ(MensagemDe([&] { banco.LerRetorno(r, ComoDoBanco({})); }), QStringLiteral("O retorno está vazio. Não há dados para processar"));
    EXPECT_EQ(MensagemDe([&] { banco.LerRetorno(r, ComoDoBanco({QString(10, u' ')})); }), QStringLiteral("Tamanho de registro inválido: 10"));
    // Earlier readings had set laCNAB240. After a length that matches no layout, r must not go on
    // claiming the old one.
    EXPECT_EQ(r.LayoutArquivo, laOutro);
    // The first line names bank 104 and gives no record type either. That the bank is reported
    // shows it is checked before the type in column 8.
    EXPECT_EQ(MensagemDe([&] { banco.LerRetornoCNAB240(r, {LinhaCom(240, {{1, QStringLiteral("104")}, {143, QStringLiteral("2")}}), kLote033, trailerLote, trailer}); }),
              QStringLiteral("Este não é um retorno de cobrança do banco 033 - SANTANDER"));
}

TEST(BolBanco033, TextosDeOcorrenciaEMotivo)
{
    struct Caso { const char *ocorrencia; const char *motivo; TLayoutArquivo layout; QString texto; };
    // The reason is looked up by occurrence and layout together, as the same number means
    // different things: 03 is a text about the paying bank under occurrence 06, while 08 has a
    // text under 03 and none under 11. No reason, 00, an unknown code, a field with two codes and
    // an unknown layout all give an empty string, so callers must not take an empty text to mean
    // that no reason was sent.
    const Caso casos[] = {
        {"02", "", laCNAB240, QString()},
        {"02", "  ", laCNAB240, QString()},
        {"03", "00", laCNAB240, QString()},
        {"03", "08", laCNAB240, QStringLiteral("08-Nosso número inválido")},
        {"30", "99", laCNAB240, QStringLiteral("99-Contrato inexistente")},
        {"03", "87", laCNAB240, QString()},                 // no text for 87
        {"03", "0809", laCNAB240, QString()},               // two codes in one field
        {"06", "03", laCNAB240, QStringLiteral("03-No próprio banco")},
        {"17", "15", laCNAB240, QStringLiteral("15-Título excluído")},
        {"28", "20", laCNAB240, QStringLiteral("20-Tarifa de emissão de bloquto pré-emitido pelo banco")},
        {"11", "08", laCNAB240, QString()},                 // occurrence without a table
        {"03", "66", laCNAB400, QStringLiteral("66-Título/carne rejeitado")},
        {"03", "08", laOutro, QString()},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TBolBanco033::VerificaMotivoRejeicaoComando(QString::fromLatin1(c.ocorrencia), QString::fromLatin1(c.motivo), c.layout), c.texto)
            << c.ocorrencia << "/" << c.motivo;
    EXPECT_EQ(TBolBanco033::VerificaOcorrenciaOriginal(QStringLiteral("02"), laCNAB240), QStringLiteral("02-Entrada confirmada"));
    EXPECT_EQ(TBolBanco033::VerificaOcorrenciaOriginal(QStringLiteral("30"), laCNAB240), QStringLiteral("30-Alteração de dados rejeitada"));
    // The same occurrence 02 is worded differently in the 400-column layout, so the layout has to
    // be passed on and cannot be assumed.
    EXPECT_EQ(TBolBanco033::VerificaOcorrenciaOriginal(QStringLiteral("02"), laCNAB400), QStringLiteral("02-Confirmação de Entrada de Título"));
    EXPECT_TRUE(TBolBanco033::VerificaOcorrenciaOriginal(QStringLiteral("  "), laCNAB240).isEmpty());
    EXPECT_TRUE(TBolBanco033::VerificaOcorrenciaOriginal(QStringLiteral("07"), laCNAB240).isEmpty());
    EXPECT_TRUE(TBolBanco033::VerificaOcorrenciaOriginal(QStringLiteral("02"), laOutro).isEmpty());
}

/*
 * Checks bank 399, whose titles come in two kinds chosen by Carteira, with different check digits,
 * free fields, printed texts and record contents. Preencher399 supplies the title for the outgoing
 * side, where GerarRemessa writes files that are compared slice by slice; Detalhe399 supplies a
 * detail record for the incoming side, where LerRetorno turns lines into titles. Positions are
 * one-based and inclusive, as in the CNAB layout. Several tests refill one title or reuse one
 * TBolRemessa, so the order of their steps matters. The last test covers the code-to-text lookups
 * used for occurrences and refusal reasons.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/BolImpressao.h"
#include "bank_slips/bancos/BolCob399.h"

namespace {

// Fills a title that a test can then bend. The nosso número is 677 + n and the amount 100.00 times
// n, so title 2 is 679, NF2 and 200.00. Protest date, rebate and occurrence are not assigned in
// this body; a caller that refills the same title sets those it depends on.
void Preencher399(TBolTitulo &t, int n = 1, const QString &carteira = QStringLiteral("CSB"))
{
    TBolContaBancaria &c = t.Cedente.ContaBancaria;
    c.Banco.DefinirCodigo(QStringLiteral("399"));
    c.CodigoAgencia = QStringLiteral("0123");
    c.NumeroConta = QStringLiteral("45678");
    c.DigitoConta = QStringLiteral("90");
    c.Convenio = QStringLiteral("777");
    t.Cedente.CodigoCedente = QStringLiteral("12345");
    PreencherPartes(t, QStringLiteral("01310100"));
    // Both documents carry punctuation, which must be gone from the records: the expected lines
    // hold 12345678000195 and 12345678909.
    t.Cedente.NumeroCPFCGC = QStringLiteral("12.345.678/0001-95");
    t.Sacado.NumeroCPFCGC = QStringLiteral("123.456.789-09");
    t.Carteira = carteira;
    t.NossoNumero = QString::number(677 + n);
    t.SeuNumero = QStringLiteral("NF%1").arg(n);
    t.DataDocumento = QDate(2025, 2, 1);
    // One day apart from the other dates on purpose of the check: the issue field at 151 to 156
    // expects 030225, this date, and not DataDocumento.
    t.DataProcessamento = QDate(2025, 2, 3);
    t.DataVencimento = QDate(2025, 2, 22);
    t.ValorDocumento = TBolMoeda::DeCentavos(10000 * n);
}

// Builds a 400-character detail record whose occurrence goes to 109 and reason to 302. The rest is
// fixed: nosso número at 63, credit date at 83, occurrence date at 111, due date at 147, amount at
// 153, kind at 174. From 241 come discount, amount received and interest as 33, 10044 and 44
// cents, three different values so that a mix-up shows.
QString Detalhe399(const QString &ocorrencia, const QString &motivo)
{
    return LinhaCom(400, {{1, QStringLiteral("1" "02" "12345678000195" "0" "0123" "55" "0123" "45678" "90")},
                          {63, QStringLiteral("00678600000") + QStringLiteral("000000000") + QStringLiteral("130325")},
                          {108, QStringLiteral("1") + ocorrencia + QStringLiteral("110325") + QStringLiteral("NF1       ")},
                          {147, QStringLiteral("220225") + QStringLiteral("0000000010000")},
                          {174, QStringLiteral("02")},
                          {241, QStringLiteral("0000000000033") + QStringLiteral("0000000010044") + QStringLiteral("0000000000044")},
                          {302, motivo}});
}

} // namespace

TEST(BolBanco399, DigitoDoNossoNumero)
{
    struct Caso { const char *carteira, *codigo, *nn; QDate vencimento; const char *digito; };
    // For CSB the digit can be checked by hand over 1234500678, with weights 2 to 7 from the
    // right: the sum is 126, the remainder by 11 is 5, and 11 - 5 = 6. The due date plays no part.
    // The other kind gives three digits. For 239104761 the first is 9, weights 9 down to 2 from
    // the right giving 185, remainder 9. Next comes type 4, or 5 without a due date. For the last,
    // 23910476194 + 8351202 + 040708 = 23918868104 gives 298, remainder 1, hence 941.
    const Caso casos[] = {
        {"CSB", "12345", "678", QDate(2025, 2, 22), "6"},
        {"00", "12345", "678", QDate(2025, 2, 22), "6"},          // "00" is CSB too
        {" CSB ", "12345", "678", QDate(), "6"},
        {"CNR", "8351202", "239104761", QDate(2008, 7, 4), "941"},
        {"CNR", "8351202", "239104761", QDate(), "950"},          // no due date: type 5
        {"1", "1234567", "1234567890123", QDate(2010, 1, 1), "041"},
    };
    for (const Caso &c : casos) {
        TBolTitulo t;
        Preencher399(t, 1, QString::fromLatin1(c.carteira));
        t.Cedente.CodigoCedente = QString::fromLatin1(c.codigo);
        t.NossoNumero = QString::fromLatin1(c.nn);
        t.DataVencimento = c.vencimento;
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), QString::fromLatin1(c.digito)) << c.carteira << " " << c.nn;
    }
    TBolTitulo t;
    Preencher399(t, 1, QStringLiteral("CNR"));
    // The same bad code gives two messages. CNR adds the code as one number, so the whole
    // '83A1202' is quoted; CSB goes through it digit by digit and quotes 'A'.
    t.Cedente.CodigoCedente = QStringLiteral("83A1202");
    EXPECT_EQ(MensagemDe([&] { t.CalcularDigitoNossoNumero(); }), QStringLiteral("'83A1202' não é um valor inteiro válido"));
    t.Carteira = QStringLiteral("CSB");
    EXPECT_EQ(MensagemDe([&] { t.CalcularDigitoNossoNumero(); }), QStringLiteral("'A' não é um valor inteiro válido"));
}

TEST(BolBanco399, CampoLivreETextos)
{
    TBolBanco399 b;
    TBolTitulo t;
    Preencher399(t);
    t.NossoNumero = QStringLiteral("678");
    // The 25 positions are the code, the nosso número in five digits, its check digit 6, the
    // agency, the account with its digit, and a fixed "001".
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(t), QStringLiteral("12345" "00678" "6" "0123" "45678" "90" "001"));
    ConferirCodigoBarra(t, b.GetCampoLivreCodigoBarra(t), QStringLiteral("3999"));
    QString ag, nn, cart, esp;
    b.FormatarBoleto(t, ag, nn, cart, esp);
    EXPECT_EQ(ag, QStringLiteral("0123 - 4567890"));
    // The printed number is code, nosso número and check digit joined as 12345006786 and then
    // split into groups.
    EXPECT_EQ(nn, QStringLiteral("12 345 006 78 6"));
    EXPECT_EQ(cart, QStringLiteral("CSB"));
    EXPECT_EQ(esp, QStringLiteral("PD"));

    Preencher399(t, 1, QStringLiteral("CNR"));
    t.Cedente.CodigoCedente = QStringLiteral("8351202");
    t.NossoNumero = QStringLiteral("239104761");
    t.DataVencimento = QDate(2008, 7, 4);
    // 186 is the day of the year of 4 July 2008, a leap year (182 days to the end of June, plus
    // 4), and 8 is the last digit of the year. The three-digit group 941 is not part of the free
    // field, though it is part of the printed number.
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(t), QStringLiteral("8351202" "0000239104761" "186" "8" "2"));
    ConferirCodigoBarra(t, b.GetCampoLivreCodigoBarra(t), QStringLiteral("3999"));
    // A value is put in beforehand to show that FormatarBoleto clears the kind for CNR instead of
    // leaving the argument as it was.
    esp = QStringLiteral("entrada");
    b.FormatarBoleto(t, ag, nn, cart, esp);
    EXPECT_EQ(ag, QStringLiteral("8351202"));
    EXPECT_EQ(nn, QStringLiteral("0000239104761941"));
    EXPECT_EQ(cart, QStringLiteral("CNR"));
    EXPECT_TRUE(esp.isEmpty());
    // 1 January 2010 is day 001 of a year ending in 0, so "0010" stands before the closing 2.
    // Without a due date the four positions are zeros.
    t.DataVencimento = QDate(2010, 1, 1);
    EXPECT_EQ(Campo(b.GetCampoLivreCodigoBarra(t), 21, 25), QStringLiteral("00102"));
    t.DataVencimento = QDate();
    EXPECT_EQ(Campo(b.GetCampoLivreCodigoBarra(t), 21, 25), QStringLiteral("00002"));

    EXPECT_EQ(b.GetNomeBanco(), QStringLiteral("HSBC"));
    EXPECT_EQ(b.GetImagem(), 14);
    // The texts as the slip prints them, for both kinds of title.
    TBolTitulo csb;
    Preencher399(csb);
    csb.NossoNumero = QStringLiteral("678");
    csb.PrepararImpressao();
    // The steps above left t without a due date, which would end the printed number in 950. The
    // date goes back in before PrepararImpressao so that 941 is printed.
    t.DataVencimento = QDate(2008, 7, 4);
    t.PrepararImpressao();
    const TBolDadosImpressao *dados = t.DadosImpressao();
    ASSERT_EQ(dados->Quantidade(), 1);
    EXPECT_EQ(dados->Texto(0, QStringLiteral("ImagemBanco")), QStringLiteral("14"));
    EXPECT_EQ(dados->Texto(0, QStringLiteral("NossoNumero")), QStringLiteral("0000239104761941"));
    // The printed line is compared with one taken from a freshly built barcode, so the two paths
    // must agree.
    EXPECT_EQ(dados->Texto(0, QStringLiteral("LinhaDigitavel")), t.MontarCodigoBarra()->GetLinhaDigitavel());
    EXPECT_EQ(csb.DadosImpressao()->Texto(0, QStringLiteral("NossoNumero")), QStringLiteral("12 345 006 78 6"));
    EXPECT_EQ(csb.DadosImpressao()->Texto(0, QStringLiteral("EspecieDoc")), QStringLiteral("PD"));
}

TEST(BolBanco399, RemessaDeUmETresTitulos)
{
    QTemporaryDir dir;
    TBolRemessa r;
    r.NomeArquivo = QDir(dir.path()).filePath(QStringLiteral("hsbc.rem"));
    r.DataArquivo = QDateTime(QDate(2025, 3, 5), QTime(9, 30));
    r.LayoutArquivo = laCNAB240;   // the bank has CNAB 400 only, whatever is asked
    TBolTitulo t;
    Preencher399(t);
    // One day after the due date: the record is expected to hold 75 at 159 to 160 and 20 at 392 to
    // 393, where a title without a protest date has zeros and blanks.
    t.DataProtesto = t.DataVencimento.addDays(1);
    t.ValorAbatimento = TBolMoeda::DeCentavos(-500);
    r.Titulos.IncluirCopia(t);
    ASSERT_TRUE(r.GerarRemessa());
    QStringList l = LerArquivo(r.NomeArquivo);
    ASSERT_EQ(l.size(), 3);
    // The agency appears twice, at 28 to 31 and again at 34 to 37 in front of the account, with
    // "55" between them.
    EXPECT_EQ(Campo(l[0], 1, 46), QStringLiteral("01REMESSA01COBRANCA       " "0" "0123" "55" "0123" "45678" "90" "  "));
    EXPECT_EQ(Campo(l[0], 45, 117), QStringLiteral("  COMERCIO ORVAN LTDA           399HSBC           05032501600BPI  LANCV08"));
    EXPECT_EQ(Campo(l[0], 118, 400), QString(277, u' ') + QStringLiteral("000001"));
    const QString &d = l[1];
    EXPECT_EQ(Campo(d, 1, 35), QStringLiteral("10212345678000195" "0" "0123" "55" "0123" "45678" "90"));
    EXPECT_EQ(Campo(d, 36, 62), QString(27, u' '));
    // "00777" is Convenio padded to five digits; the nosso número follows in five more, with its
    // check digit at 73.
    EXPECT_EQ(Campo(d, 63, 110), QStringLiteral("00777" "00678" "6" "000000" "00000000000" "000000" "00000000000" "1" "01"));
    EXPECT_EQ(Campo(d, 111, 160), QStringLiteral("NF1       " "220225" "0000000010000" "399" "00000" "01" "N" "030225" "68" "75"));
    // No discount date means zeros here, where bank 356 writes 999999.
    EXPECT_EQ(Campo(d, 174, 179), QStringLiteral("000000"));
    // The CPF is padded on the left to fourteen digits, unlike bank 356, which puts the zeros
    // before the check digits.
    EXPECT_EQ(Campo(d, 206, 234), QString(13, u'0') + QStringLiteral("01" "00012345678909"));   // negative rebate: zeros
    EXPECT_EQ(Campo(d, 235, 274), QStringLiteral("JOSE DA CONCEICAO") + QString(23, u' '));
    EXPECT_EQ(Campo(d, 275, 351), QStringLiteral("AV. BRASIL 500") + QString(24, u' ') + QStringLiteral("  CENTRO      01310100SAO PAULO      SP"));
    EXPECT_EQ(Campo(d, 352, 400), QString(40, u' ') + QStringLiteral("209000002"));
    // The trailer has no count or total: just the type, blanks and the sequence number.
    EXPECT_EQ(l[2], QStringLiteral("9") + QString(393, u' ') + QStringLiteral("000003"));

    r.Titulos.Clear();
    for (int n = 1; n <= 3; ++n) {
        // Titles 1 and 2 are CNR and title 3 is "00", so one file mixes both kinds.
        Preencher399(t, n, n == 3 ? QStringLiteral("00") : QStringLiteral("CNR"));
        t.Cedente.CodigoCedente = QStringLiteral("8351202");
        t.ValorAbatimento = TBolMoeda::DeCentavos(500);
        // t still comes from the one-title file above, so its protest date is cleared here;
        // otherwise 157 to 160 could not be expected as zeros.
        t.DataProtesto = QDate();
        if (n == 2)
            t.TipoOcorrencia = toRemessaAlterarNumeroControle;
        r.Titulos.IncluirCopia(t);
    }
    ASSERT_TRUE(r.GerarRemessa());
    l = LerArquivo(r.NomeArquivo);
    ASSERT_EQ(l.size(), 5);
    ConferirRegistros400(l);
    EXPECT_EQ(Campo(l[0], 111, 117), QStringLiteral("COBHSBC"));
    TBolTitulo cnr;
    Preencher399(cnr, 1, QStringLiteral("CNR"));
    cnr.Cedente.CodigoCedente = QStringLiteral("8351202");
    // The group is computed from an equal title rather than typed in. Its size is checked because
    // the record has room for one digit after the five of the nosso número.
    const QString grupo = cnr.CalcularDigitoNossoNumero();
    ASSERT_EQ(grupo.size(), 3);
    EXPECT_EQ(Campo(l[1], 68, 73), QStringLiteral("00678") + grupo.right(1));   // only the group's last digit
    // Position 108 follows Carteira: "1" for CSB in the first file, "R" for CNR here and "0" for
    // "00" below.
    EXPECT_EQ(Campo(l[1], 108, 110), QStringLiteral("R01"));
    EXPECT_EQ(Campo(l[1], 157, 160), QStringLiteral("0000"));
    EXPECT_EQ(Campo(l[1], 206, 218), QStringLiteral("0000000000500"));
    EXPECT_EQ(Campo(l[1], 392, 394), QStringLiteral("  9"));
    EXPECT_EQ(Campo(l[2], 109, 110), QStringLiteral("08"));
    EXPECT_EQ(Campo(l[3], 108, 108), QStringLiteral("0"));
}

TEST(BolBanco399, EspecieOcorrenciaERecusas)
{
    struct Caso { TEspecieDocumento especie; TTipoOcorrencia ocorrencia; const char *codigos; };
    // Each text joins two record fields: the kind at 148 to 149, then the occurrence at 109 to
    // 110. For example "0204" is kind 02 with occurrence 04.
    const Caso casos[] = {
        {edDuplicataMercantil, toRemessaBaixar, "0102"}, {edNotaPromissoria, toRemessaConcederAbatimento, "0204"},
        {edNotaSeguro, toRemessaCancelarAbatimento, "0305"}, {edRecibo, toRemessaAlterarVencimento, "0506"},
        {edDuplicataServico, toRemessaProtestar, "1009"}, {edOutros, toRemessaCancelarInstrucaoProtesto, "9810"},
        {edFatura, toRemessaDispensarJuros, "9911"},
    };
    TBolBanco399 b;
    for (const Caso &c : casos) {
        TBolTitulo t;
        Preencher399(t);
        t.EspecieDocumento = c.especie;
        t.TipoOcorrencia = c.ocorrencia;
        // value(1) takes the detail after the header; on a shorter list it gives an empty string,
        // so the comparison fails instead of reading out of range.
        const QString d = RemessaDe(b, t).value(1);
        EXPECT_EQ(Campo(d, 148, 149) + Campo(d, 109, 110), QString::fromLatin1(c.codigos));
    }

    QTemporaryDir dir;
    // A file already stands at the target path. The refusals below must leave its single line
    // untouched, so checking has to be finished before the old file is replaced.
    const QString caminho = GravarArquivo(dir, QStringLiteral("hsbc.rem"), {QStringLiteral("arquivo anterior")});
    TBolRemessa r;
    r.NomeArquivo = caminho;
    TBolTitulo t;
    Preencher399(t);
    r.Titulos.IncluirCopia(t);
    Preencher399(t, 2);
    // Bank 356 writes this occurrence as 17, but bank 399 refuses it. The message names the title
    // at fault, here the second: 677 + 2 = 679 and NF2.
    t.TipoOcorrencia = toRemessaConcederDesconto;
    r.Titulos.IncluirCopia(t);
    EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }), QStringLiteral("Ocorrência inválida em remessa - Nosso número: 679 / Seu número: NF2"));
    // The occurrence is made valid again so that the next refusal can come from the bank code
    // alone.
    r.Titulos.GetTitulo(1).TipoOcorrencia = toRemessaRegistrar;
    r.Titulos.GetTitulo(1).Cedente.ContaBancaria.Banco.DefinirCodigo(QStringLiteral("409"));
    EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }), QStringLiteral("Titulo não pertence ao banco 399 - HSBC"));
    EXPECT_EQ(LerArquivo(caminho), QStringList{QStringLiteral("arquivo anterior")});
}

TEST(BolBanco399, Retorno)
{
    QTemporaryDir dir;
    const QString header = LinhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {47, QStringLiteral("COMERCIO ORVAN")},
                                          {77, QStringLiteral("399")}, {95, QStringLiteral("050325")}, {389, QStringLiteral("00042")}});
    const QString trailer = LinhaCom(400, {{1, QStringLiteral("9")}});
    const QString liquidado = Detalhe399(QStringLiteral("06"), QStringLiteral("  "));
    // A refused entry and a tariff are listed too; zeros in the credit
    // date give the occurrence date.
    const QString recusado = Por(Por(Detalhe399(QStringLiteral("03"), QStringLiteral("18")), 83, QStringLiteral("000000")), 147,
                                 QStringLiteral("      "));
    // The kind at 174 is blanked, which must read as edOutros, and reason 99 has no text.
    const QString tarifa = Por(Detalhe399(QStringLiteral("28"), QStringLiteral("99")), 174, QStringLiteral("  "));
    TBolRemessa r;
    // Five records follow or precede the trailer, but the one of type 7 gives no title, hence the
    // expected 3. A fatal failure inside the helper would not stop this test by itself; the macro
    // does, before the titles are fetched.
    ASSERT_NO_FATAL_FAILURE(LerRetorno400(r, dir, QStringLiteral("hsbc.ret"),
                                          {header, liquidado, LinhaCom(400, {{1, QStringLiteral("7")}}), recusado, tarifa, trailer}, 3));

    const TBolTitulo &a = r.Titulos.GetTitulo(0);
    ConferirCedenteRetorno(a, QStringLiteral("399"));
    EXPECT_EQ(a.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("0123"));
    EXPECT_EQ(a.Cedente.ContaBancaria.NumeroConta, QStringLiteral("45678"));
    EXPECT_EQ(a.Cedente.ContaBancaria.DigitoConta, QStringLiteral("90"));
    // The eleven digits from 63 are kept whole: 00678, the check digit 6 and five zeros. The check
    // digit is not split off.
    EXPECT_EQ(a.NossoNumero, QStringLiteral("00678600000"));
    EXPECT_EQ(a.Carteira, QStringLiteral("1"));
    EXPECT_EQ(a.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(a.DescricaoOcorrenciaOriginal, QStringLiteral("06-LIQUIDAÇÃO NORMAL EM DINHEIRO"));
    EXPECT_TRUE(a.DescricaoMotivoRejeicaoComando.isEmpty());
    // The file pads the field with blanks to ten positions, so the text is trimmed before
    // comparing.
    EXPECT_EQ(a.SeuNumero.trimmed(), QStringLiteral("NF1"));
    EXPECT_EQ(a.NumeroDocumento, a.SeuNumero);
    EXPECT_EQ(a.DataOcorrencia, QDate(2025, 3, 11));
    // The occurrence date also serves as DataBaixa for this settled title.
    EXPECT_EQ(a.DataBaixa, QDate(2025, 3, 11));
    EXPECT_EQ(a.DataCredito, QDate(2025, 3, 13));
    EXPECT_EQ(a.DataVencimento, QDate(2025, 2, 22));
    EXPECT_EQ(a.EspecieDocumento, edNotaPromissoria);
    EXPECT_EQ(a.ValorDocumento, TBolMoeda::DeCentavos(10000));
    EXPECT_EQ(a.ValorDesconto, TBolMoeda::DeCentavos(33));
    EXPECT_EQ(a.ValorRecebido, TBolMoeda::DeCentavos(10044));
    EXPECT_EQ(a.ValorMoraJuros, TBolMoeda::DeCentavos(44));
    EXPECT_EQ(a.Sacado.TipoInscricao, tiOutro);

    const TBolTitulo &b = r.Titulos.GetTitulo(1);
    EXPECT_EQ(b.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando, QStringLiteral("NOSSO NÚMERO (NÚMERO BANCÁRIO) JÁ EXISTENTE PARA OUTRO TÍTULO."));
    EXPECT_EQ(b.DataCredito, QDate(2025, 3, 11));
    // The due date was overwritten with blanks, which must give an invalid date and not an error.
    EXPECT_FALSE(b.DataVencimento.isValid());
    const TBolTitulo &c = r.Titulos.GetTitulo(2);
    EXPECT_EQ(c.TipoOcorrencia, toRetornoDebitoTarifas);
    EXPECT_EQ(c.EspecieDocumento, edOutros);
    EXPECT_TRUE(c.DescricaoMotivoRejeicaoComando.isEmpty());   // 99 has no text

    // A bad date stops the reading; no title is handed on.
    r.NomeArquivo = GravarArquivo(dir, QStringLiteral("ruim.ret"), {header, liquidado, Por(liquidado, 111, QStringLiteral("310225")), trailer});
    EXPECT_EQ(MensagemDe([&] { r.LerRetorno(); }), QStringLiteral("Linha 3, campo DataOcorrencia (posições 111 a 116): '310225' não é uma data válida"));
    EXPECT_EQ(r.Titulos.Count(), 0);
}

TEST(BolBanco399, RetornoRecusadoOuSemLeitura)
{
    const QString header = LinhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {77, QStringLiteral("399")},
                                          {95, QStringLiteral("050325")}, {389, QStringLiteral("1")}});
    const QString trailer = LinhaCom(400, {{1, QStringLiteral("9")}});
    TBolBanco399 b;
    TBolRemessa r;
    r.NomeArquivo = QStringLiteral("hsbc.ret");
    EXPECT_EQ(MensagemDe([&] { b.LerRetorno(r, ComoDoBanco({})); }), QStringLiteral("O retorno está vazio. Não há dados para processar"));
    // 399 characters fit no layout, so LerRetorno refuses by length and leaves laOutro in
    // LayoutArquivo.
    EXPECT_EQ(MensagemDe([&] { b.LerRetorno(r, ComoDoBanco({header.left(401 - 2), trailer})); }), QStringLiteral("Tamanho de registro inválido: 399"));
    EXPECT_EQ(r.LayoutArquivo, laOutro);
    // Calling the CNAB 400 reader directly goes past the choice of layout, so its own length check
    // answers, with a different message.
    EXPECT_EQ(MensagemDe([&] { b.LerRetornoCNAB400(r, {header + u' ', trailer}); }),
              QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = 401 bytes"));
    // The first 26 positions are rebuilt and the rest taken from the valid header: 26 + 374 = 400.
    // The length and bank code stay right, and the service text is what gets refused.
    const QString emprestimo = LinhaCom(26, {{1, QStringLiteral("02RETORNO04EMPRESTIMO")}}) + Campo(header, 27, 400);
    EXPECT_EQ(MensagemDe([&] { b.LerRetorno(r, ComoDoBanco({emprestimo, trailer})); }), QStringLiteral("hsbc.ret não é um arquivo de retorno de cobrança"));
    EXPECT_EQ(MensagemDe([&] { b.LerRetorno(r, ComoDoBanco({Por(header, 77, QStringLiteral("341")), trailer})); }),
              QStringLiteral("Este não é um retorno de cobrança do banco 399 - HSBC"));
    // A marker is set first to show that reading leaves TipoRetorno alone. Header and trailer
    // without details still count as a successful reading.
    r.TipoRetorno = QStringLiteral("antes");
    EXPECT_TRUE(b.LerRetorno(r, ComoDoBanco({header, trailer})));
    EXPECT_EQ(r.TipoRetorno, QStringLiteral("antes"));
    // Lines of 240 characters are recognised as CNAB 240, so the message speaks of the layout and
    // not of a bad length.
    EXPECT_EQ(MensagemDe([&] { b.LerRetorno(r, ComoDoBanco({QString(240, u'0'), QString(240, u'0'), QString(240, u'0')})); }),
              QStringLiteral("A leitura de arquivo de retorno do banco 399 - HSBC não está disponível para o layout CNAB240"));
    EXPECT_EQ(r.Titulos.Count(), 0);
}

TEST(BolBanco399, TextosDeOcorrenciaEMotivo)
{
    // Blanks and a code without an entry, such as 04, both give an empty text instead of an error.
    EXPECT_TRUE(TBolBanco399::VerificaOcorrenciaOriginal(QStringLiteral("  ")).isEmpty());
    EXPECT_TRUE(TBolBanco399::VerificaOcorrenciaOriginal(QStringLiteral("04")).isEmpty());
    EXPECT_EQ(TBolBanco399::VerificaOcorrenciaOriginal(QStringLiteral("74")), QStringLiteral("74-CANCELAMENTO DE DESCONTO DIÁRIO ACEITO"));
    EXPECT_EQ(TBolBanco399::VerificaOcorrenciaOriginal(QStringLiteral("17")), QStringLiteral("17-ENTREGUE EM CARTÓRIO EM .../... PROTOCOLO ..........."));
    EXPECT_TRUE(TBolBanco399::VerificaMotivoRejeicaoComando(QStringLiteral("  ")).isEmpty());
    EXPECT_TRUE(TBolBanco399::VerificaMotivoRejeicaoComando(QStringLiteral("46")).isEmpty());
    // Reason texts come without the code in front, whereas occurrence texts start with it, as in
    // "74-".
    EXPECT_EQ(TBolBanco399::VerificaMotivoRejeicaoComando(QStringLiteral("01")), QStringLiteral("VALOR DO DESCONTO NÃO INFORMADO/INVÁLIDO."));
    EXPECT_EQ(TBolBanco399::VerificaMotivoRejeicaoComando(QStringLiteral("89")),
              QStringLiteral("VALOR DO DESCONTO INFORMADO NÃO COINCIDE COM O REGISTRO DO TÍTULO."));
    // A code that is not a number raises an error, unlike an unknown number such as 46. The check
    // asks for some message and leaves its wording open.
    EXPECT_FALSE(MensagemDe([] { TBolBanco399::VerificaMotivoRejeicaoComando(QStringLiteral("X1")); }).isEmpty());
}

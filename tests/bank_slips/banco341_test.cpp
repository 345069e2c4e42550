/*
 * Checks bank 341's check digits, slip texts, CNAB 400 remittance, CNAB 400 return and its texts
 * for occurrences and refusal codes. Titles come from Preencher341 and return details from
 * Detalhe341, whose valid line is patched with Por, so that a test input differs from a good one
 * in a few places. The remittance tests write a file and slice its lines by position; the return
 * tests go the other way, from built lines to title fields. Refusals are compared by message
 * together with the state they leave, such as the old file or an empty title list.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/BolImpressao.h"
#include "bank_slips/bancos/BolCob341.h"

namespace {

// Fills title n for bank 341: number 12345677 + n, own number 1000 + n and amount n times 10000
// centavos. For n = 3 that gives 12345680 and 30000, the values looked for in the third detail of
// the remittance.
void Preencher341(TBolTitulo &t, int n = 1)
{
    TBolContaBancaria &c = t.Cedente.ContaBancaria;
    c.Banco.DefinirCodigo(QStringLiteral("341"));
    c.CodigoAgencia = QStringLiteral("0057");
    c.NumeroConta = QStringLiteral("12345");
    c.DigitoConta = QStringLiteral("7");
    t.Cedente.CodigoCedente = QStringLiteral("12345");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("7");
    PreencherPartes(t, QStringLiteral("01310100"));
    t.Sacado.Endereco.Complemento = QStringLiteral("ap 3");
    t.Carteira = QStringLiteral("110");
    t.NossoNumero = QString::number(12345677 + n);
    t.SeuNumero = QString::number(1000 + n);
    t.NumeroDocumento = QStringLiteral("NF%1").arg(n);
    t.DataDocumento = QDate(2025, 2, 1);
    t.DataVencimento = QDate(2025, 2, 22);
    t.ValorDocumento = TBolMoeda::DeCentavos(10000 * n);
}

// A return detail whose number and date fields all hold valid values.
QString Detalhe341(const QString &ocorrencia, const QString &nossoNumero)
{
    // The first text ends at 29 with the account digit, which leaves 31 to 37 free for the rate of
    // a loan return. From 215 on come thirteen-place amounts: 11, a blank one, 33, 10044, 44 and
    // 55. The eight blanks at 378 mean that there are no refusal codes; tests put codes there with
    // Por.
    return LinhaCom(400, {{1, QStringLiteral("1" "02" "12345678000195" "0057" "00" "12345" "7")},
                          {38, QStringLiteral("1001")}, {63, nossoNumero}, {108, QStringLiteral("1")}, {109, ocorrencia},
                          {111, QStringLiteral("110325")}, {147, QStringLiteral("220225") + QStringLiteral("0000000010000")},
                          {174, QStringLiteral("01") + QStringLiteral("0000000000150")},
                          {215, QStringLiteral("0000000000011") + QStringLiteral("             ") + QStringLiteral("0000000000033")
                                    + QStringLiteral("0000000010044") + QStringLiteral("0000000000044") + QStringLiteral("     00000055")},
                          {296, QStringLiteral("120325")}, {325, QStringLiteral("JOSE DA CONCEICAO")}, {378, QStringLiteral("        ")}});
}

} // namespace

TEST(BolBanco341, DigitoCampoLivreETextos)
{
    struct Caso { const char *agencia, *conta, *carteira, *nn, *digito, *campo; };
    // The digit is modulo 10 with weights 2 and 1 from the right, adding up the digits of a
    // two-digit product. In the first row agency, account, wallet and number give 10 + 21 + 3 + 38
    // = 72, so the digit is 8. For wallet 126 agency and account stay out of the sum: 7 + 38 = 45,
    // so it is 5.
    const Caso casos[] = {
        {"0057", "12345", "110", "12345678", "8", "1101234567880057123457000"},
        {"1234", "1", "109", "1", "0", "1090000000101234000014000"},
        // the wallets whose digit is of wallet and number alone (4 with the account)
        {"0057", "12345", "126", "12345678", "5", "1261234567850057123457000"},
        {"0057", "12345", "168", "12345678", "7", "1681234567870057123457000"},
    };
    TBolBanco341 b;
    for (const Caso &c : casos) {
        TBolTitulo t;
        Preencher341(t);
        t.Cedente.ContaBancaria.CodigoAgencia = QString::fromLatin1(c.agencia);
        t.Cedente.ContaBancaria.NumeroConta = QString::fromLatin1(c.conta);
        t.Carteira = QString::fromLatin1(c.carteira);
        t.NossoNumero = QString::fromLatin1(c.nn);
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), QString::fromLatin1(c.digito)) << c.nn;
        // The field is wallet, number, its digit, agency, account, account digit and 000. The
        // account digit is computed from agency and account, not taken from the title: for 1234
        // and 00001 the sum is 14 + 2 = 16, which gives 4, although the title still holds the 7
        // from Preencher341.
        EXPECT_EQ(b.GetCampoLivreCodigoBarra(t), QString::fromLatin1(c.campo)) << c.nn;
        ConferirCodigoBarra(t, QString::fromLatin1(c.campo), QStringLiteral("3419"));
    }

    TBolTitulo t;
    Preencher341(t);
    // A number longer than its eight places is refused on the slip, never
    // cut to its last eight digits (another title's number).
    t.NossoNumero = QStringLiteral("9912345678");
    const QString longo = QStringLiteral("O número 9912345678 não cabe nas 8 posições do campo e não pode ser cortado");
    EXPECT_EQ(MensagemDe([&] { b.GetCampoLivreCodigoBarra(t); }), longo);
    QString ag, nn, cart, esp;
    // The slip text has the same limit as the barcode, so the two cannot show different numbers
    // for one title.
    EXPECT_EQ(MensagemDe([&] { b.FormatarBoleto(t, ag, nn, cart, esp); }), longo);
    t.NossoNumero = QStringLiteral("0012345678");   // leading zeros are no digits lost
    t.EspecieDocumento = edFatura;
    b.FormatarBoleto(t, ag, nn, cart, esp);
    EXPECT_EQ(ag, QStringLiteral("0057/12345-7"));
    EXPECT_EQ(nn, QStringLiteral("110/12345678-8"));
    EXPECT_EQ(cart, QStringLiteral("110"));
    EXPECT_EQ(esp, QStringLiteral("FAT"));
    t.EspecieDocumento = edWarrant;
    t.Carteira = QStringLiteral("9");
    b.FormatarBoleto(t, ag, nn, cart, esp);
    // esp still holds FAT from the call before, so the empty result shows that it is overwritten
    // and not just left alone.
    EXPECT_TRUE(esp.isEmpty());
    // Wallet 9 is padded to the three places that the slip and the free field use.
    EXPECT_EQ(cart, QStringLiteral("009"));
    EXPECT_EQ(b.GetNomeBanco(), QStringLiteral("Banco Itaú SA"));
    EXPECT_EQ(b.GetImagem(), 10);
    t.PrepararImpressao();
    ASSERT_EQ(t.DadosImpressao()->Quantidade(), 1);
    EXPECT_EQ(t.DadosImpressao()->Texto(0, QStringLiteral("ImagemBanco")), QStringLiteral("10"));
    EXPECT_EQ(t.DadosImpressao()->Texto(0, QStringLiteral("Carteira")), QStringLiteral("009"));
    EXPECT_EQ(t.DadosImpressao()->Texto(0, QStringLiteral("CodigoCedente")), QStringLiteral("0057/12345-7"));
}

TEST(BolBanco341, RemessaDeUmETresTitulos)
{
    QTemporaryDir dir;
    TBolRemessa r;
    r.NomeArquivo = QDir(dir.path()).filePath(QStringLiteral("itau.rem"));
    r.DataArquivo = QDateTime(QDate(2025, 3, 5), QTime(9, 30));
    TBolTitulo t;
    Preencher341(t);
    t.NossoNumero = QStringLiteral("12345678");
    t.EspecieDocumento = edFatura;
    t.ValorMoraJuros = TBolMoeda::DeCentavos(33);
    r.Titulos.IncluirCopia(t);
    ASSERT_TRUE(r.GerarRemessa());
    QStringList l = LerArquivo(r.NomeArquivo);
    ASSERT_EQ(l.size(), 3);
    // Agency 0057, 00, account 12345 and digit 7 take 27 to 38; the detail repeats the same group
    // in 18 to 29.
    EXPECT_EQ(Campo(l[0], 1, 46), QStringLiteral("01REMESSA01COBRANCA       005700123457        "));
    // The bank's name is written in capitals without its accent and filled to fifteen places.
    EXPECT_EQ(Campo(l[0], 47, 100), QStringLiteral("COMERCIO ORVAN LTDA           341BANCO ITAU SA  050325"));
    EXPECT_EQ(Campo(l[0], 101, 400), QString(294, u' ') + QStringLiteral("000001"));
    const QString &d = l[1];
    EXPECT_EQ(Campo(d, 1, 37), QStringLiteral("10212345678000195005700123457        "));
    EXPECT_EQ(Campo(d, 38, 108), QStringLiteral("1001                     12345678") + QString(13, u'0') + QStringLiteral("110")
                                     + QString(21, u' ') + QStringLiteral("I"));
    // The literal is split in the middle of the kind of document: 148 and 149 together read 99,
    // the code for edFatura.
    EXPECT_EQ(Campo(d, 109, 160), QStringLiteral("01NF1       2202250000000010000341000009" "9N0102250000"));
    EXPECT_EQ(Campo(d, 161, 179), QStringLiteral("0000000000033000000"));   // no discount date
    // The payer's CPF is filled with zeros on the left to fourteen places after the type 01, and
    // the name takes the next forty.
    EXPECT_EQ(Campo(d, 219, 274), QStringLiteral("0100012345678909JOSE DA CONCEICAO") + QString(23, u' '));
    EXPECT_EQ(Campo(d, 275, 351), QStringLiteral("AV. BRASIL 500 AP 3") + QString(21, u' ')
                                      + QStringLiteral("CENTRO      01310100SAO PAULO      SP"));
    EXPECT_EQ(Campo(d, 352, 400), QString(34, u' ') + QStringLiteral("00000000 000002"));
    EXPECT_EQ(l[2], QStringLiteral("9") + QString(393, u' ') + QStringLiteral("000003"));

    r.Titulos.Clear();
    // In title order these commands become 18, 47 and 05 in the details below. n starts at 1,
    // hence the index n - 1.
    const TTipoOcorrencia comandos[] = {toRemessaCancelarInstrucaoProtesto, toRemessaDispensarJuros, toRemessaCancelarAbatimento};
    for (int n = 1; n <= 3; ++n) {
        Preencher341(t, n);
        t.TipoOcorrencia = comandos[n - 1];
        r.Titulos.IncluirCopia(t);
    }
    ASSERT_TRUE(r.GerarRemessa());
    l = LerArquivo(r.NomeArquivo);
    ASSERT_EQ(l.size(), 5);
    ConferirRegistros400(l);
    EXPECT_EQ(Campo(l[1], 109, 110), QStringLiteral("18"));
    EXPECT_EQ(Campo(l[2], 109, 110), QStringLiteral("47"));
    EXPECT_EQ(Campo(l[3], 109, 110), QStringLiteral("05"));
    EXPECT_EQ(Campo(l[3], 63, 70), QStringLiteral("12345680"));
    EXPECT_EQ(Campo(l[3], 127, 139), QStringLiteral("0000000030000"));
}

TEST(BolBanco341, RecusasDaRemessa)
{
    QTemporaryDir dir;
    const QString caminho = GravarArquivo(dir, QStringLiteral("itau.rem"), {QStringLiteral("arquivo anterior")});
    TBolRemessa r;
    r.NomeArquivo = caminho;
    TBolTitulo t;
    Preencher341(t);
    r.Titulos.IncluirCopia(t);
    Preencher341(t, 2);
    // This bank has no code for granting a discount, so the second title is refused, and the
    // message identifies it by both of its numbers.
    t.TipoOcorrencia = toRemessaConcederDesconto;
    r.Titulos.IncluirCopia(t);
    EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }), QStringLiteral("Ocorrência inválida em remessa - Nosso número: 12345679 / Seu número: 1002"));
    r.Titulos.GetTitulo(1).TipoOcorrencia = toRemessaRegistrar;
    r.Titulos.GetTitulo(1).Cedente.ContaBancaria.Banco.DefinirCodigo(QStringLiteral("399"));
    EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }), QStringLiteral("Titulo não pertence ao banco 341 - Banco Itaú SA"));
    // No CNAB 240 layout: nothing is written.
    r.Titulos.GetTitulo(1).Cedente.ContaBancaria.Banco.DefinirCodigo(QStringLiteral("341"));
    // The bank code was put back to 341 first, so the layout is the only thing left to refuse.
    r.LayoutArquivo = laCNAB240;
    // This refusal is a false result and not an exception, so a caller has to look at the return
    // value as well. The old file must still be there.
    EXPECT_FALSE(r.GerarRemessa());
    EXPECT_EQ(LerArquivo(caminho), QStringList{QStringLiteral("arquivo anterior")});
}

TEST(BolBanco341, Retorno)
{
    QTemporaryDir dir;
    const QString header = LinhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {47, QStringLiteral("COMERCIO ORVAN")},
                                          {77, QStringLiteral("341")}, {95, QStringLiteral("050325")}, {109, QStringLiteral("00042")}});
    const QString trailer = LinhaCom(400, {{1, QStringLiteral("9")}});
    // Codes 19 and 14 fill the first four of the eight places at 378.
    const QString liquidado = Por(Detalhe341(QStringLiteral("06"), QStringLiteral("12345678")), 378, QStringLiteral("1914    "));
    const QString recusado = Detalhe341(QStringLiteral("03"), QStringLiteral("12345679"));
    // Blank credit date: the occurrence date, taken in the 2000s even for "75".
    const QString tarifa = Por(Por(Por(Detalhe341(QStringLiteral("28"), QStringLiteral("12345680")), 296, QStringLiteral("      ")),
                                   111, QStringLiteral("010375")), 147, QStringLiteral("000000"));
    TBolRemessa r;
    // The refused entry is read but not listed.
    ASSERT_NO_FATAL_FAILURE(LerRetorno400(r, dir, QStringLiteral("itau.ret"), {header, liquidado, recusado, tarifa, trailer}, 2));
    EXPECT_EQ(r.TipoRetorno, QStringLiteral("02RETORNO01COBRANCA"));

    const TBolTitulo &a = r.Titulos.GetTitulo(0);
    EXPECT_EQ(a.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(a.DescricaoOcorrenciaOriginal, QStringLiteral("06-LIQUIDAÇÃO NORMAL"));
    EXPECT_EQ(a.MotivoRejeicaoComando, QStringLiteral("1914    "));
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando, QStringLiteral("NOSSO NÚMERO - NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"));
    ConferirCedenteRetorno(a, QStringLiteral("341"));
    EXPECT_EQ(a.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("0057"));
    EXPECT_EQ(a.Cedente.ContaBancaria.NumeroConta, QStringLiteral("12345"));
    EXPECT_EQ(a.Cedente.CodigoCedente, QStringLiteral("12345"));
    EXPECT_EQ(a.Cedente.DigitoCodigoCedente, QStringLiteral("7"));
    EXPECT_EQ(a.SeuNumero.trimmed(), QStringLiteral("1001"));
    EXPECT_EQ(a.NossoNumero, QStringLiteral("12345678"));
    // The return gives the wallet as the single character at 108, not as the three digits the
    // remittance writes.
    EXPECT_EQ(a.Carteira, QStringLiteral("1"));
    EXPECT_EQ(a.DataOcorrencia, QDate(2025, 3, 11));
    EXPECT_EQ(a.DataVencimento, QDate(2025, 2, 22));
    EXPECT_EQ(a.DataCredito, QDate(2025, 3, 12));
    EXPECT_EQ(a.ValorDocumento, TBolMoeda::DeCentavos(10000));
    EXPECT_EQ(a.EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(a.ValorDespesaCobranca, TBolMoeda::DeCentavos(150));
    EXPECT_EQ(a.ValorIOF, TBolMoeda::DeCentavos(11));
    EXPECT_TRUE(a.ValorAbatimento.Zero());   // blank
    EXPECT_EQ(a.ValorDesconto, TBolMoeda::DeCentavos(33));
    EXPECT_EQ(a.ValorRecebido, TBolMoeda::DeCentavos(10044));
    EXPECT_EQ(a.ValorMoraJuros, TBolMoeda::DeCentavos(44));
    EXPECT_EQ(a.ValorOutrosCreditos, TBolMoeda::DeCentavos(55));
    EXPECT_EQ(a.Sacado.Nome.trimmed(), QStringLiteral("JOSE DA CONCEICAO"));
    EXPECT_EQ(a.Sacado.TipoInscricao, tiOutro);
    EXPECT_TRUE(a.TaxaJuros.Zero());

    const TBolTitulo &b = r.Titulos.GetTitulo(1);
    EXPECT_EQ(b.TipoOcorrencia, toRetornoDebitoTarifas);
    // The same six digits 010375 end up in two centuries: 1975 as the occurrence date, 2075 when
    // they stand in for the credit date.
    EXPECT_EQ(b.DataOcorrencia, QDate(1975, 3, 1));
    EXPECT_EQ(b.DataCredito, QDate(2075, 3, 1));
    // Six zeros mean that there is no due date, and the title is still listed.
    EXPECT_FALSE(b.DataVencimento.isValid());
    EXPECT_TRUE(b.DescricaoMotivoRejeicaoComando.isEmpty());

    // A loan return carries the rate, which the listed title keeps.
    const QString emprestimo = LinhaCom(26, {{1, QStringLiteral("02RETORNO04EMPRESTIMO")}}) + Campo(header, 27, 400);
    r.NomeArquivo = GravarArquivo(dir, QStringLiteral("emprestimo.ret"),
                                  {emprestimo, Por(liquidado, 31, QStringLiteral("0012500")), trailer});
    ASSERT_TRUE(r.LerRetorno());
    EXPECT_EQ(r.TipoRetorno, QStringLiteral("02RETORNO04EMPRESTIMO"));
    ASSERT_EQ(r.Titulos.Count(), 1);
    // The rate is read from 31 to 37: 0012500 in ten-thousandths is 1.25. In the collection return
    // above it stays zero.
    EXPECT_EQ(r.Titulos.GetTitulo(0).TaxaJuros, TBolMoeda::DeDezMilesimos(12500));

    // A bad amount stops the reading with its line and field; no title is handed on.
    r.NomeArquivo = GravarArquivo(dir, QStringLiteral("ruim.ret"), {header, liquidado, Por(liquidado, 153, QStringLiteral("00000000X0000")), trailer});
    EXPECT_EQ(MensagemDe([&] { r.LerRetorno(); }),
              QStringLiteral("Linha 3, campo ValorDocumento (posições 153 a 165): '00000000X0000' não é um valor inteiro válido"));
    EXPECT_EQ(r.Titulos.Count(), 0);
}

TEST(BolBanco341, RetornoRecusadoOuSemLeitura)
{
    const QString header = LinhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {77, QStringLiteral("341")},
                                          {95, QStringLiteral("050325")}, {109, QStringLiteral("1")}});
    const QString trailer = LinhaCom(400, {{1, QStringLiteral("9")}});
    TBolBanco341 b;
    TBolRemessa r;
    r.NomeArquivo = QStringLiteral("itau.ret");
    EXPECT_EQ(MensagemDe([&] { b.LerRetorno(r, ComoDoBanco({})); }), QStringLiteral("O retorno está vazio. Não há dados para processar"));
    // LerRetorno chooses the layout by record length, so with 399 places none fits and laOutro
    // remains. Calling LerRetornoCNAB400 directly passes over that choice, and its own length
    // check answers with a different message.
    EXPECT_EQ(MensagemDe([&] { b.LerRetorno(r, ComoDoBanco({header.left(399), trailer})); }), QStringLiteral("Tamanho de registro inválido: 399"));
    EXPECT_EQ(r.LayoutArquivo, laOutro);
    EXPECT_EQ(MensagemDe([&] { b.LerRetornoCNAB400(r, {header.left(399), trailer}); }),
              QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = 399 bytes"));
    EXPECT_EQ(MensagemDe([&] { b.LerRetorno(r, ComoDoBanco({Por(header, 1, QStringLiteral("02RETORNO01COBRANÇA")), trailer})); }),
              QStringLiteral("itau.ret não é um arquivo de retorno de cobrança"));
    // The header text is right this time, so the bank code in 77 to 79 decides.
    EXPECT_EQ(MensagemDe([&] { b.LerRetorno(r, ComoDoBanco({Por(header, 77, QStringLiteral("409")), trailer})); }),
              QStringLiteral("Este não é um retorno de cobrança do banco 341 - Banco Itaú SA"));

    // A CNAB 240 file is refused: the bank has no such return.
    EXPECT_EQ(MensagemDe([&] { b.LerRetorno(r, ComoDoBanco({QString(240, u'0'), QString(240, u'0'), QString(240, u'0')})); }),
              QStringLiteral("A leitura de arquivo de retorno do banco 341 - Banco Itaú SA não está disponível para o layout CNAB240"));
    EXPECT_EQ(r.Titulos.Count(), 0);
}

TEST(BolBanco341, TextosDeOcorrenciaEMotivo)
{
    // Blank and unlisted codes give an empty text instead of an error.
    EXPECT_TRUE(TBolBanco341::VerificaOcorrenciaOriginal(QStringLiteral("  ")).isEmpty());
    EXPECT_TRUE(TBolBanco341::VerificaOcorrenciaOriginal(QStringLiteral("07")).isEmpty());
    // The two blanks after MENSAL belong to the text and have to stay in the expectation.
    EXPECT_EQ(TBolBanco341::VerificaOcorrenciaOriginal(QStringLiteral("54")), QStringLiteral("54-TARIFA MENSAL  DE LIQUIDAÇÕES NA CARTEIRA"));
    EXPECT_EQ(TBolBanco341::VerificaOcorrenciaOriginal(QStringLiteral("57")), QStringLiteral("57-INSTRUÇÃO CANCELADA(NOTA 20 - TABELA 8)"));

    // The fields are plain ASCII and can be read as Latin-1, but the texts hold accents, which
    // come through unchanged as char16_t literals.
    struct Caso { const char *campo; const char16_t *texto; };
    // The eight places hold up to four two-digit codes, and blank pairs are skipped. The last
    // listed code decides the text: in the row with 14 and 99 it is 99, while in the row with 04
    // and 01 it stays 04. The tab before the dash in the CEP row is part of the text.
    const Caso casos[] = {
        {"        ", u""},
        {"1914    ", u"NOSSO NÚMERO - NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
        {"14  99  ", u"FLASH INVÁLIDO - CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO DE MENSAGEM CORRESPONDENTE"},
        {"0401    ", u"ESTADO - SIGLA DO ESTADO INVÁLIDA"},   // an unlisted code leaves the text
        {"      11", u"CEP\t- CEP NÃO NUMÉRICO"},
        {"01020600", u""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TBolBanco341::VerificaMotivoRejeicaoComando(QString::fromLatin1(c.campo)), QString::fromUtf16(c.texto)) << c.campo;
    // A pair that is not a number is refused, unlike one that is merely unlisted. The test asks
    // for some message without fixing its words.
    EXPECT_FALSE(MensagemDe([] { TBolBanco341::VerificaMotivoRejeicaoComando(QStringLiteral("19AB    ")); }).isEmpty());
}

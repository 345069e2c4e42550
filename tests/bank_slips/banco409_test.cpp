/*
 * Checks how slips of bank 409 are numbered, printed, sent to the bank and read back, with the
 * expected strings spelled out by column. Preencher409 gives a valid title that the tests then
 * alter, and Detalhe409 gives one detail line of a return file. On the way out, titles are copied
 * into a TBolRemessa, GerarRemessa writes the file and the test reads it back in pieces through
 * Campo, whose columns count from 1 and include both ends. On the way in, LerRetorno turns lines
 * into titles. Refusals are compared by their full message.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/BolImpressao.h"
#include "bank_slips/bancos/BolCob409.h"

namespace {

// The numbers hang on n, so several titles in one file stay distinct: n = 1 gives NossoNumero 123,
// SeuNumero 1001 and 100.00; n = 3 gives 125, 1003 and 300.00. The expected columns below are
// spelled from these values, so a change here has to be carried into them.
void Preencher409(TBolTitulo &t, int n = 1)
{
    TBolContaBancaria &c = t.Cedente.ContaBancaria;
    c.Banco.DefinirCodigo(QStringLiteral("409"));
    c.CodigoAgencia = QStringLiteral("123");
    c.DigitoAgencia = QStringLiteral("4");
    c.NumeroConta = QStringLiteral("56789");
    c.DigitoConta = QStringLiteral("0");
    t.Cedente.CodigoCedente = QStringLiteral("123456");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("7");
    PreencherPartes(t, QStringLiteral("01310000"));
    t.Carteira = QStringLiteral("E");
    t.NossoNumero = QString::number(122 + n);
    t.SeuNumero = QString::number(1000 + n);
    t.NumeroDocumento = QStringLiteral("NF%1").arg(n);
    // Three different dates, so that a mix-up shows: 010225 and 220225 are expected in the detail
    // line, 030225 in the header.
    t.DataDocumento = QDate(2025, 2, 1);
    t.DataProcessamento = QDate(2025, 2, 3);
    t.DataVencimento = QDate(2025, 2, 22);
    t.ValorDocumento = TBolMoeda::DeCentavos(10000 * n);
}

// The numbers in braces are start columns, counted from 1. The first text is 28 characters long,
// so the agency falls on 18 to 21, the account on 22 to 27 and its digit on 28. ocorrencia must be
// two characters wide, or the date and document number behind it shift.
QString Detalhe409(const QString &ocorrencia, const QString &motivo)
{
    // The text at 228 holds two amounts of 13 columns, the second starting at 241. The small
    // amounts all differ (150, 22, 33 and 44 centavos), so a reader that swaps two fields cannot
    // pass.
    return LinhaCom(400, {{1, QStringLiteral("1" "02" "12345678000195" "1234" "056789" "0")},
                          {38, QStringLiteral("1001")}, {63, QStringLiteral("0000000123")},
                          {108, QStringLiteral("E") + ocorrencia + QStringLiteral("110325") + QStringLiteral("NF1")},
                          {153, QStringLiteral("0000000010000")}, {176, QStringLiteral("0000000000150")},
                          {228, QStringLiteral("0000000000022") + QStringLiteral("0000000000033")},
                          {267, QStringLiteral("0000000000044")}, {347, QStringLiteral("JOSE DA CONCEICAO")}, {380, motivo}});
}

} // namespace

TEST(BolBanco409, DigitoCampoLivreETextos)
{
    struct Caso { const char *codigo, *digitoCodigo, *nn, *digito, *campo; };
    // The digits follow modulo 11 with weights 2 to 9 from the right: for 123, 3x2 + 2x3 + 1x4 =
    // 16, remainder 5, digit 11 - 5 = 6. The ten-digit 1803029901 runs past weight 9, where the
    // weights start again at 2: sum 138, remainder 6, digit 5.
    const Caso casos[] = {
        {"123456", "7", "123", "6", "5123456700000000000000123"},
        {"99", "1", "1803029901", "5", "5000099100000001803029901"},
    };
    TBolBanco409 b;
    for (const Caso &c : casos) {
        TBolTitulo t;
        Preencher409(t);
        t.Cedente.CodigoCedente = QString::fromLatin1(c.codigo);
        t.Cedente.DigitoCodigoCedente = QString::fromLatin1(c.digitoCodigo);
        t.NossoNumero = QString::fromLatin1(c.nn);
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), QString::fromLatin1(c.digito)) << c.nn;
        // The 25 positions are a 5, the payee code in six digits with its own digit, and the title
        // number padded with zeros over the remaining 17. Code 99 with digit 1 becomes 0000991.
        EXPECT_EQ(b.GetCampoLivreCodigoBarra(t), QString::fromLatin1(c.campo)) << c.nn;
        ConferirCodigoBarra(t, QString::fromLatin1(c.campo), QStringLiteral("4099"));
    }

    TBolTitulo t;
    Preencher409(t);
    t.EspecieDocumento = edDuplicataMercantil;
    // esp starts with text so that the empty result below proves FormatarBoleto writes to it; an
    // empty string left untouched would pass by accident.
    QString ag, nn, cart, esp = QStringLiteral("entrada");
    b.FormatarBoleto(t, ag, nn, cart, esp);
    // Agency and payee code are printed without their check digits, the title number is padded to
    // 15 digits, and the wallet is filled with blanks on the right to three characters.
    EXPECT_EQ(ag, QStringLiteral("123/123456"));
    EXPECT_EQ(nn, QStringLiteral("000000000000123-6"));
    EXPECT_EQ(cart, QStringLiteral("E  "));
    EXPECT_TRUE(esp.isEmpty());
    EXPECT_EQ(b.GetNomeBanco(), QStringLiteral("UNIBANCO"));
    EXPECT_EQ(b.GetImagem(), 15);
    t.PrepararImpressao();
    // A fatal check, because the lines below read entry 0.
    ASSERT_EQ(t.DadosImpressao()->Quantidade(), 1);
    EXPECT_EQ(t.DadosImpressao()->Texto(0, QStringLiteral("ImagemBanco")), QStringLiteral("15"));
    EXPECT_EQ(t.DadosImpressao()->Texto(0, QStringLiteral("NossoNumero")), QStringLiteral("000000000000123-6"));
}

// The first half goes through a file of one title field by field; the second looks at what three
// titles, long instructions and a discount date change.
TEST(BolBanco409, RemessaDeUmETresTitulos)
{
    QTemporaryDir dir;
    TBolRemessa r;
    r.NomeArquivo = QDir(dir.path()).filePath(QStringLiteral("unibanco.rem"));
    // Kept apart from the processing date of the title, 3 February, so that the date in the header
    // tells which of the two was used.
    r.DataArquivo = QDateTime(QDate(2025, 3, 5), QTime(9, 30));
    r.NumeroArquivo = 7;
    TBolTitulo t;
    Preencher409(t);
    t.Instrucoes = QStringList{QStringLiteral("Linha um"), QStringLiteral("Linha dois")};
    r.Titulos.IncluirCopia(t);
    ASSERT_TRUE(r.GerarRemessa());
    QStringList l = LerArquivo(r.NomeArquivo);
    ASSERT_EQ(l.size(), 3);
    // The header carries the first title's processing date, not the file's.
    EXPECT_EQ(Campo(l[0], 1, 108), QStringLiteral("01REMESSA01COBRANCA       " "1234" "056789" "0" "000000000")
                                       + QStringLiteral("COMERCIO ORVAN LTDA           409UNIBANCO       03022501600BPI"));
    // The 286 columns from 109 to 394 are filled with zeros, not blanks; the last six carry the
    // sequence number of the line.
    EXPECT_EQ(Campo(l[0], 109, 400), QString(286, u'0') + QStringLiteral("000001"));
    const QString &d = l[1];
    EXPECT_EQ(Campo(d, 1, 37), QStringLiteral("1" "02" "12345678000195" "123" "4" "056789" "0" "000000000"));
    EXPECT_EQ(Campo(d, 38, 73), QStringLiteral("1001") + QString(21, u' ') + QStringLiteral("00000000123"));
    // Instructions are put in capitals, joined with two blanks and set against the right edge of
    // the 30 columns: 8 + 2 + 10 = 20 characters, so ten blanks come first.
    EXPECT_EQ(Campo(d, 74, 103), QString(10, u' ') + QStringLiteral("LINHA UM  LINHA DOIS"));
    EXPECT_EQ(Campo(d, 104, 160), QStringLiteral("R$14" "E" "01" "NF1       " "220225" "0000000010000" "409" "0" "0000" "01" "N" "010225" "01" "00"));
    // No discount date is written as zeros. The three titles further down set one and expect
    // 150225 here.
    EXPECT_EQ(Campo(d, 174, 179), QStringLiteral("000000"));
    // The payer's eleven-digit document is padded to 14 behind type 01, while the payee's 14-digit
    // one at the start of the line stands behind 02. The name fills 30 columns.
    EXPECT_EQ(Campo(d, 219, 274), QStringLiteral("01" "00012345678909" "JOSE DA CONCEICAO") + QString(13, u' ') + QString(10, u'0'));
    EXPECT_EQ(Campo(d, 315, 351), QStringLiteral("CENTRO      01310000SAO PAULO      SP"));
    EXPECT_EQ(Campo(d, 352, 400), QString(30, u' ') + QString(13, u'0') + QStringLiteral("000002"));
    // NumeroArquivo appears here, as 007 in the three columns before the sequence number; the
    // header compared above does not carry it.
    EXPECT_EQ(l[2], QStringLiteral("9") + QString(390, u'0') + QStringLiteral("007" "000003"));

    // The same TBolRemessa is used again, so the first title has to go; with it the file would
    // have six lines instead of five.
    r.Titulos.Clear();
    for (int n = 1; n <= 3; ++n) {
        Preencher409(t, n);
        t.Instrucoes = QStringList{QStringLiteral("Não receber após o vencimento"), QStringLiteral("Protestar em 5 dias")};
        t.DataDesconto = QDate(2025, 2, 15);
        r.Titulos.IncluirCopia(t);
    }
    ASSERT_TRUE(r.GerarRemessa());
    l = LerArquivo(r.NomeArquivo);
    ASSERT_EQ(l.size(), 5);
    ConferirRegistros400(l);
    // The joined text has 29 + 2 + 19 = 50 characters, so the first 20 are dropped and the field
    // starts at ENCIMENTO.
    EXPECT_EQ(Campo(l[3], 74, 103), QStringLiteral("O VENCIMENTO  PROTESTAR EM 5 DIAS").right(30));   // the last 30
    EXPECT_EQ(Campo(l[3], 174, 179), QStringLiteral("150225"));
    EXPECT_EQ(Campo(l[3], 63, 73), QStringLiteral("00000000125"));
}

TEST(BolBanco409, ComandosEEspecies)
{
    // codigos joins two fields: the command from columns 109 to 110 and the document kind from 148
    // to 149. A kind without a code, such as edFatura, goes out as 00, whereas a command without
    // one is refused.
    struct Caso { TTipoOcorrencia ocorrencia; TEspecieDocumento especie; const char *codigos; };
    const Caso casos[] = {
        {toRemessaRegistrar, edDuplicataMercantil, "0101"}, {toRemessaBaixar, edNotaPromissoria, "0202"},
        {toRemessaConcederAbatimento, edRecibo, "0405"}, {toRemessaAlterarVencimento, edLetraCambio, "0610"},
        {toRemessaProtestar, edDuplicataServico, "0911"}, {toRemessaRegistrar, edOutros, "0199"},
        {toRemessaRegistrar, edFatura, "0100"},
    };
    TBolBanco409 b;
    for (const Caso &c : casos) {
        TBolTitulo t;
        Preencher409(t);
        t.TipoOcorrencia = c.ocorrencia;
        t.EspecieDocumento = c.especie;
        // Entry 1 is the detail line, behind the header. value() gives an empty string when the
        // list is shorter, where indexing would go out of range.
        const QString d = RemessaDe(b, t).value(1);
        EXPECT_EQ(Campo(d, 109, 110) + Campo(d, 148, 149), QString::fromLatin1(c.codigos));
    }
}

// A file already on disk must survive a refused remittance. The bad title is the second one, so
// checking and writing title by title would have replaced the file before the error came up; all
// titles have to pass first.
TEST(BolBanco409, ComandoSemCodigoRecusadoSemGravar)
{
    QTemporaryDir dir;
    const QString caminho = GravarArquivo(dir, QStringLiteral("unibanco.rem"), {QStringLiteral("arquivo anterior")});
    TBolRemessa r;
    r.NomeArquivo = caminho;
    TBolTitulo t1, t2;
    Preencher409(t1);
    Preencher409(t2, 2);
    // Commands the bank has no code for are refused, never sent as "00".
    for (TTipoOcorrencia o : {toRemessaCancelarAbatimento, toRemessaConcederDesconto, toRemessaDispensarJuros, toRemessaOutrasOcorrencias}) {
        t2.TipoOcorrencia = o;
        // Without this the list would grow with each round, and the title refused could be one
        // left over from the round before.
        r.Titulos.Clear();
        r.Titulos.IncluirCopia(t1);
        r.Titulos.IncluirCopia(t2);
        EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }), QStringLiteral("Ocorrência inválida em remessa - Nosso número: 124 / Seu número: 1002"));
    }
    // The command is put right first, so that the bank code is the only thing left to refuse. For
    // the same reason 409 is restored before the layout is changed.
    r.Titulos.GetTitulo(1).TipoOcorrencia = toRemessaRegistrar;
    r.Titulos.GetTitulo(1).Cedente.ContaBancaria.Banco.DefinirCodigo(QStringLiteral("275"));
    EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }), QStringLiteral("Titulo não pertence ao banco 409 - UNIBANCO"));
    r.Titulos.GetTitulo(1).Cedente.ContaBancaria.Banco.DefinirCodigo(QStringLiteral("409"));
    r.LayoutArquivo = laCNAB240;
    // An unsupported layout is reported through the return value, not through an exception as in
    // the cases above.
    EXPECT_FALSE(r.GerarRemessa());
    // One look at the end covers all six refused attempts.
    EXPECT_EQ(LerArquivo(caminho), QStringList{QStringLiteral("arquivo anterior")});
}

TEST(BolBanco409, Retorno)
{
    QTemporaryDir dir;
    const QString header = LinhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {47, QStringLiteral("COMERCIO ORVAN")},
                                          {77, QStringLiteral("409")}, {95, QStringLiteral("050325")}, {392, QStringLiteral("042")}});
    const QString trailer = LinhaCom(400, {{1, QStringLiteral("9")}});
    const QString liquidado = Detalhe409(QStringLiteral("21"), QStringLiteral("  "));
    const QString recusado = Detalhe409(QStringLiteral("99"), QStringLiteral("09"));
    const QString tarifa = Detalhe409(QStringLiteral("31"), QStringLiteral("04"));
    TBolRemessa r;
    // The record of type 2 between the details has to be passed over, which is why six lines give
    // three titles. A fatal failure inside the helper only leaves the helper; the macro ends this
    // test too, before GetTitulo is called on a list that was not filled.
    ASSERT_NO_FATAL_FAILURE(LerRetorno400(r, dir, QStringLiteral("unibanco.ret"),
                                          {header, liquidado, LinhaCom(400, {{1, QStringLiteral("2")}}), recusado, tarifa, trailer}, 3));

    const TBolTitulo &a = r.Titulos.GetTitulo(0);
    ConferirCedenteRetorno(a, QStringLiteral("409"));
    // Return fields are kept as they stand: the four agency columns stay together, and the account
    // and title number keep their leading zeros.
    EXPECT_EQ(a.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("1234"));
    EXPECT_EQ(a.Cedente.ContaBancaria.NumeroConta, QStringLiteral("056789"));
    EXPECT_EQ(a.Cedente.ContaBancaria.DigitoConta, QStringLiteral("0"));
    EXPECT_EQ(a.SeuNumero.trimmed(), QStringLiteral("1001"));
    EXPECT_EQ(a.NossoNumero, QStringLiteral("0000000123"));
    EXPECT_EQ(a.Carteira, QStringLiteral("E"));
    EXPECT_EQ(a.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(a.DescricaoOcorrenciaOriginal, QStringLiteral("21-SOLICITAÇÃO DE SUSTAÇÃO CONFIRMADA"));
    EXPECT_EQ(a.DataOcorrencia, QDate(2025, 3, 11));
    // The detail line holds a single date, on columns 111 to 116, so the credit date is expected
    // to equal the occurrence date.
    EXPECT_EQ(a.DataCredito, QDate(2025, 3, 11));
    EXPECT_EQ(a.NumeroDocumento.trimmed(), QStringLiteral("NF1"));
    EXPECT_EQ(a.ValorDocumento, TBolMoeda::DeCentavos(10000));
    EXPECT_EQ(a.ValorDespesaCobranca, TBolMoeda::DeCentavos(150));
    EXPECT_EQ(a.ValorAbatimento, TBolMoeda::DeCentavos(22));
    EXPECT_EQ(a.ValorDesconto, TBolMoeda::DeCentavos(33));
    EXPECT_EQ(a.ValorMoraJuros, TBolMoeda::DeCentavos(44));
    EXPECT_EQ(a.Sacado.Nome.trimmed(), QStringLiteral("JOSE DA CONCEICAO"));
    EXPECT_TRUE(a.DescricaoMotivoRejeicaoComando.isEmpty());

    EXPECT_EQ(r.Titulos.GetTitulo(1).TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(r.Titulos.GetTitulo(1).DescricaoMotivoRejeicaoComando, QStringLiteral("09-Nosso número duplicado"));
    EXPECT_EQ(r.Titulos.GetTitulo(2).TipoOcorrencia, toRetornoDebitoTarifas);
    // This line has 04 in the reason columns, and still no rejection text is expected for it.
    EXPECT_TRUE(r.Titulos.GetTitulo(2).DescricaoMotivoRejeicaoComando.isEmpty());

    // Blank occurrence code: the reading stops and no title is handed on.
    r.NomeArquivo = GravarArquivo(dir, QStringLiteral("ruim.ret"), {header, liquidado, Detalhe409(QStringLiteral("  "), QStringLiteral("  ")), trailer});
    EXPECT_EQ(MensagemDe([&] { r.LerRetorno(); }), QStringLiteral("Linha 3, campo OcorrenciaOriginal (posições 109 a 110): '  ' não é um valor inteiro válido"));
    EXPECT_EQ(r.Titulos.Count(), 0);
}

TEST(BolBanco409, RetornoRecusadoOuSemLeitura)
{
    const QString header = LinhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {77, QStringLiteral("409")},
                                          {95, QStringLiteral("050325")}, {392, QStringLiteral("1")}});
    const QString trailer = LinhaCom(400, {{1, QStringLiteral("9")}});
    TBolBanco409 b;
    TBolRemessa r;
    // No such file is created: the lines are handed over in memory, and the name is needed for the
    // message about the layout.
    r.NomeArquivo = QStringLiteral("unibanco.ret");
    EXPECT_EQ(MensagemDe([&] { b.LerRetorno(r, ComoDoBanco({})); }), QStringLiteral("O retorno está vazio. Não há dados para processar"));
    EXPECT_EQ(MensagemDe([&] { b.LerRetorno(r, ComoDoBanco({header.left(100), trailer})); }), QStringLiteral("Tamanho de registro inválido: 100"));
    EXPECT_EQ(r.LayoutArquivo, laOutro);
    // The CNAB400 reader is called directly here, since LerRetorno answers a file of 240-column
    // lines with the layout message of the last case.
    EXPECT_EQ(MensagemDe([&] { b.LerRetornoCNAB400(r, {header.left(240), trailer}); }),
              QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = 240 bytes"));
    EXPECT_EQ(r.LayoutArquivo, laOutro);
    // 26 new columns plus columns 27 to 400 of the good header keep the length at 400 and the bank
    // code on 77, so the service is the only thing that differs.
    const QString emprestimo = LinhaCom(26, {{1, QStringLiteral("02RETORNO04EMPRESTIMO")}}) + Campo(header, 27, 400);
    EXPECT_EQ(MensagemDe([&] { b.LerRetorno(r, ComoDoBanco({emprestimo, trailer})); }),
              QStringLiteral("unibanco.ret não é um arquivo de retorno de cobrança com layout CNAB400"));
    EXPECT_EQ(MensagemDe([&] { b.LerRetorno(r, ComoDoBanco({Por(header, 77, QStringLiteral("399")), trailer})); }),
              QStringLiteral("Este não é um retorno de cobrança do banco 409 - UNIBANCO"));
    EXPECT_EQ(MensagemDe([&] { b.LerRetorno(r, ComoDoBanco({QString(240, u'0'), QString(240, u'0'), QString(240, u'0')})); }),
              QStringLiteral("A leitura de arquivo de retorno do banco 409 - UNIBANCO não está disponível para o layout CNAB240"));
    EXPECT_EQ(r.Titulos.Count(), 0);
}

TEST(BolBanco409, TextosDeOcorrenciaEMotivo)
{
    // Blank and unlisted codes give an empty text, not an error. When a file is read, a blank
    // occurrence still stops the reading, because there the code is converted to a number.
    EXPECT_TRUE(TBolBanco409::VerificaOcorrenciaOriginal(QStringLiteral("  ")).isEmpty());
    EXPECT_TRUE(TBolBanco409::VerificaOcorrenciaOriginal(QStringLiteral("01")).isEmpty());
    EXPECT_EQ(TBolBanco409::VerificaOcorrenciaOriginal(QStringLiteral("23")), QStringLiteral("23-EMISSÇO DE CARTA DE PROTESTO"));
    EXPECT_EQ(TBolBanco409::VerificaOcorrenciaOriginal(QStringLiteral("99")), QStringLiteral("99-PAGAMENTO EM CARTÓRIO"));
    EXPECT_TRUE(TBolBanco409::VerificaMotivoRejeicaoComando(QStringLiteral("  ")).isEmpty());
    EXPECT_TRUE(TBolBanco409::VerificaMotivoRejeicaoComando(QStringLiteral("06")).isEmpty());
    EXPECT_EQ(TBolBanco409::VerificaMotivoRejeicaoComando(QStringLiteral("11")),
              QStringLiteral("11-Forma de cadastramento do título inválida (Cliente não é troca de fitas)"));
    EXPECT_EQ(TBolBanco409::VerificaMotivoRejeicaoComando(QStringLiteral("18")), QStringLiteral("18-Vencimento fora do prazo de operação"));
}

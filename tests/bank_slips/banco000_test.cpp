/*
 * Checks the TBolBanco000 class, which serves accounts that have no bank code, through slip texts,
 * CNAB 400 remittances, CNAB 400 returns and code lookups. Titles start as the shared bank 001
 * title and are then given this layout's branch, account and wallet. Remittances and returns go
 * through TBolRemessa and real files in a temporary directory, while the last test hands lines
 * straight to the bank class. Within a test one TBolRemessa is often used several times, so the
 * order of the steps matters.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/bancos/BolCob000.h"

namespace {

// Title `n` also keeps what the shared title derives from `n`: for n = 2 the nosso número is
// 87204, SeuNumero is 1002 and the value is R$ 200,00. The checks below count on these numbers.
void PreencherTitulo000(TBolTitulo &t, int n = 1)
{
    // The empty code leaves the account without a bank. This call fills the whole title, so the
    // overrides must follow it; `c` refers to the account inside `t`.
    TBolContaBancaria &c = PreencherTituloDoBanco(t, n, QString());
    c.CodigoAgencia = QStringLiteral("572");
    c.NumeroConta = QStringLiteral("31948");
    c.DigitoConta = QStringLiteral("7");
    t.Carteira = QStringLiteral("175");
    t.NossoNumero = QString::number(87202 + n);
}

} // namespace

TEST(BolBanco000, DigitoTextosERecusaDoBoleto)
{
    TBolTitulo t;
    PreencherTitulo000(t);
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), QStringLiteral("4"));

    TBolBanco000 b;
    QString ag, nn, cart, esp;
    // Replaces the 1234567 and digit 0 left by the shared title. The account holds the same
    // 31948-7, so the text expected below fits either source.
    t.Cedente.CodigoCedente = QStringLiteral("31948");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("7");
    b.FormatarBoleto(t, ag, nn, cart, esp);
    // The branch 572 is padded to four places, and below it the nosso número 87203 to eight,
    // followed by the digit 4 checked above.
    EXPECT_EQ(ag, QStringLiteral("0572/31948-7"));
    EXPECT_EQ(nn, QStringLiteral("175/00087203-4"));
    EXPECT_EQ(cart, QStringLiteral("175"));
    EXPECT_EQ(esp, QStringLiteral("DM"));

    // No bank code: no slip, since a barcode of bank "000" is unpayable.
    EXPECT_TRUE(MensagemDe([&] { t.PrepararImpressao(); }).startsWith(QStringLiteral("A conta bancária do cedente não tem código de banco")));
    // A refused slip must leave no print data behind.
    EXPECT_EQ(t.DadosImpressao(), nullptr);
}

TEST(BolBanco000, RemessaCnab400)
{
    QTemporaryDir dir;
    TBolRemessa r;
    r.NomeArquivo = QDir(dir.path()).filePath(QStringLiteral("cob.rem"));
    r.DataArquivo = QDateTime(QDate(2025, 3, 5), QTime(10, 0));
    for (int n = 1; n <= 3; ++n) {
        TBolTitulo t;
        PreencherTitulo000(t, n);
        r.Titulos.IncluirCopia(t);
    }
    ASSERT_TRUE(r.GerarRemessa());
    QFile f(r.NomeArquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Counted on the raw bytes, since splitting into lines would hide the endings: header, three
    // details and trailer make five, so the last record ends in CR LF too.
    EXPECT_EQ(bytes.count("\r\n"), 5);
    const QStringList l = LinhasDeArquivo(bytes);
    ASSERT_EQ(l.size(), 5);
    ConferirRegistros400(l);
    EXPECT_EQ(l[0].left(26), QStringLiteral("01REMESSA01COBRANCA       "));
    EXPECT_EQ(Campo(l[0], 77, 79), QStringLiteral("000"));
    EXPECT_EQ(Campo(l[0], 95, 100), QStringLiteral("050325"));
    // Record type 1, then 02 and the 14 digits of the CNPJ, branch 0572, two zeros, account 31948
    // and its digit 7: 29 places in all.
    EXPECT_EQ(Campo(l[1], 1, 29), QStringLiteral("10212345678000195057200319487"));
    EXPECT_EQ(Campo(l[1], 63, 70), QStringLiteral("00087203"));
    EXPECT_EQ(Campo(l[1], 108, 110), QStringLiteral("I01"));
    // l[0] is the header, so l[2] is the second title: R$ 200,00 is 20000 cents, zero-filled to 13
    // places without a decimal mark.
    EXPECT_EQ(Campo(l[2], 127, 139), QStringLiteral("0000000020000"));
    EXPECT_EQ(Campo(l[1], 174, 179), QStringLiteral("000000"));   // no discount date
    // Text goes out in capitals without accents, blank-filled to the width of its field.
    EXPECT_EQ(Campo(l[1], 235, 264), QStringLiteral("JOSE DA CONCEICAO             "));
    EXPECT_EQ(Campo(l[1], 327, 351), QStringLiteral("01310100SAO PAULO      SP"));
    EXPECT_EQ(l[4].left(1), QStringLiteral("9"));

    // A command without a code stops the file; nothing is saved.
    QFile::remove(r.NomeArquivo);
    // The index counts from 0, so this is the second title, and the message must name its numbers,
    // 87204 and 1002.
    r.Titulos.GetTitulo(1).TipoOcorrencia = toRemessaConcederDesconto;
    EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }),
              QStringLiteral("Ocorrência inválida em remessa - Nosso número: 87204 / Seu número: 1002"));
    // Proves something only because the file of the first, good run was removed beforehand.
    EXPECT_FALSE(QFile::exists(r.NomeArquivo));

    // One title: header, detail and trailer.
    r.Titulos.Clear();
    // The list had to be emptied first: its second title still carries the refused command and
    // would stop this run as well.
    TBolTitulo t;
    PreencherTitulo000(t);
    r.Titulos.IncluirCopia(t);
    ASSERT_TRUE(r.GerarRemessa());
    const QStringList um = LerArquivo(r.NomeArquivo);
    ASSERT_EQ(um.size(), 3);
    ConferirRegistros400(um);
    EXPECT_EQ(Campo(um[1], 127, 139), QStringLiteral("0000000010000"));
    // 1 + 393 + 6 places make 400; the trailer takes part in the numbering, so after one detail it
    // is record 3.
    EXPECT_EQ(um[2], QStringLiteral("9") + QString(393, u' ') + QStringLiteral("000003"));
}

TEST(BolBanco000, RetornoCnab400)
{
    QTemporaryDir dir;
    const QString header = LinhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {47, QStringLiteral("COMERCIO ORVAN")},
                                          {77, QStringLiteral("000")}, {95, QStringLiteral("050325")}, {109, QStringLiteral("00042")}});
    // The account and its digit are laid together at 24, as 31948 and 7. Position 395 stays blank
    // because GravarArquivo fills in the sequence numbers.
    const QString detalhe = LinhaCom(400, {{1, QStringLiteral("102123456780001950572")}, {24, QStringLiteral("319487")},
                                           {38, QStringLiteral("1001")}, {63, QStringLiteral("00087203")}, {108, QStringLiteral("5")},
                                           {109, QStringLiteral("06050325")}, {147, QStringLiteral("220225")},
                                           {153, QStringLiteral("0000000010000")}, {174, QStringLiteral("01")},
                                           {176, QStringLiteral("0000000000250")}, {215, QString(39, u'0')},
                                           {241, QString(13, u'0')}, {267, QStringLiteral("0000000000012")},
                                           {280, QString(13, u'0')}, {325, QStringLiteral("JOSE")},
                                           {378, QStringLiteral("0304    ")}});
    // A record of another type between detail and trailer: it has to be passed over, as the read
    // below expects one title, yet it still counts in the sequence.
    const QString outra = LinhaCom(400, {{1, QStringLiteral("4")}});
    const QString trailer = LinhaCom(400, {{1, QStringLiteral("9")}});
    TBolRemessa r;
    // An ASSERT inside the helper leaves only the helper. Without this wrapper a failed read would
    // go on to GetTitulo(0) on a list that may be empty.
    ASSERT_NO_FATAL_FAILURE(LerRetorno400(r, dir, QStringLiteral("cob.ret"), {header, detalhe, outra, trailer}, 1));
    // Refers to the title held in `r`, so every check on it comes before `r` reads the next file.
    const TBolTitulo &t = r.Titulos.GetTitulo(0);
    ConferirCedenteRetorno(t, QString());   // "000" is kept as no bank code
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, QStringLiteral("31948"));
    EXPECT_EQ(t.Cedente.DigitoCodigoCedente, QStringLiteral("7"));
    EXPECT_EQ(t.SeuNumero.trimmed(), QStringLiteral("1001"));
    EXPECT_EQ(t.NossoNumero, QStringLiteral("00087203"));
    EXPECT_EQ(t.OcorrenciaOriginal, QStringLiteral("06"));
    EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QStringLiteral("06-LIQUIDAÇÃO NORMAL"));
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(t.DataOcorrencia, QDate(2025, 3, 5));
    EXPECT_EQ(t.DataCredito, QDate(2025, 3, 5));   // blank: the occurrence date in the 2000s
    EXPECT_EQ(t.DataVencimento, QDate(2025, 2, 22));
    EXPECT_EQ(t.ValorDocumento, TBolMoeda::DeCentavos(10000));
    EXPECT_EQ(t.ValorDespesaCobranca, TBolMoeda::DeCentavos(250));
    EXPECT_EQ(t.ValorMoraJuros, TBolMoeda::DeCentavos(12));
    EXPECT_EQ(t.EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(t.Sacado.TipoInscricao, tiOutro);
    // The field at 378 holds 0304, yet a single text is expected, not a list.
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QStringLiteral("ESTADO - SIGLA DO ESTADO INVÁLIDA"));

    // The cedilla passes the recognition but not this reader.
    r.NomeArquivo = GravarArquivo(dir, QStringLiteral("cedilha.ret"),
                                  {QString(header).replace(0, 19, QStringLiteral("02RETORNO01COBRANÇA")), detalhe, trailer});
    // The replacement is as long as the 19 characters it covers, so the other header fields keep
    // their positions and only the cedilla differs.
    EXPECT_EQ(MensagemDe([&] { r.LerRetorno(); }), r.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança"));
}

TEST(BolBanco000, TextosDeOcorrenciaEMotivo)
{
    EXPECT_TRUE(TBolBanco000::VerificaOcorrenciaOriginal(QStringLiteral("  ")).isEmpty());
    EXPECT_EQ(TBolBanco000::VerificaOcorrenciaOriginal(QStringLiteral("54")), QStringLiteral("54-TARIFA MENSAL  DE LIQUIDAÇÕES NA CARTEIRA"));
    // An unknown code gives an empty text, just as a blank one does, so callers can't tell the two
    // apart by the text.
    EXPECT_TRUE(TBolBanco000::VerificaOcorrenciaOriginal(QStringLiteral("99")).isEmpty());
    EXPECT_EQ(TBolBanco000::VerificaMotivoRejeicaoComando(QStringLiteral("99990000")),
              QStringLiteral("FLASH INVÁLIDO - CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO DE MENSAGEM CORRESPONDENTE"));
    EXPECT_EQ(TBolBanco000::VerificaMotivoRejeicaoComando(QStringLiteral("11      ")), QStringLiteral("CEP\t- CEP NÃO NUMÉRICO"));
    EXPECT_TRUE(TBolBanco000::VerificaMotivoRejeicaoComando(QStringLiteral("        ")).isEmpty());
    // Both sides of the century turn for two-digit years: 70 is read as 1970 and 69 as 2069.
    EXPECT_EQ(LerData6(QStringLiteral("010170")).year(), 1970);
    EXPECT_EQ(LerData6(QStringLiteral("010169")).year(), 2069);
}

TEST(BolBanco000, RetornoPeloTamanhoDaPrimeiraLinha)
{
    // Calling the bank class directly skips the file and its recognition, so these refusals are
    // its own. ComoDoBanco changes none of these inputs: the list is empty, or the lines have no
    // record type or are 399 long.
    TBolBanco000 b;
    TBolRemessa r;
    EXPECT_EQ(MensagemDe([&] { b.LerRetorno(r, ComoDoBanco({})); }), QStringLiteral("O retorno está vazio. Não há dados para processar"));
    // No CNAB 240 return: refused, not taken as read with no title.
    EXPECT_EQ(MensagemDe([&] { b.LerRetorno(r, ComoDoBanco({QString(240, u' '), QString(240, u' '), QString(240, u' ')})); }),
              QStringLiteral("A leitura de arquivo de retorno do banco 000 -  não está disponível para o layout CNAB240"));
    EXPECT_TRUE(r.Titulos.Vazia());
    EXPECT_EQ(MensagemDe([&] { b.LerRetorno(r, ComoDoBanco({QString(399, u' ')})); }), QStringLiteral("Tamanho de registro inválido: 399"));
    // A length that matches no layout leaves laOutro in the remittance object.
    EXPECT_EQ(r.LayoutArquivo, laOutro);
}

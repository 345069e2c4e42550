/*
 * Checks bank 356 in both directions: the check digit, the barcode's free field and the printed
 * texts of a title, then the CNAB 400 remittance and return files. Titles start in
 * PreencherTitulo356; the remittance tests copy them into a TBolRemessa, call GerarRemessa and
 * compare slices of the written lines by one-based, inclusive positions. The return test builds
 * 400-character lines by position, has LerRetorno turn them into titles and checks their fields.
 * Refusals are compared by full message text, so rewording a message means changing the
 * expectation too. The files live in a QTemporaryDir, which deletes them when the test ends.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/BolImpressao.h"
#include "bank_slips/bancos/BolCob356.h"

namespace {

// A bank 356 title: agency 1234, account 7654321, nosso número 55.
void PreencherTitulo356(TBolTitulo &t, int n = 1)
{
    // The reference leads to the account inside t, so the assignments through c change the title
    // itself.
    TBolContaBancaria &c = PreencherTituloDoBanco(t, n, QStringLiteral("356"));
    c.CodigoAgencia = QStringLiteral("1234");
    c.NumeroConta = QStringLiteral("7654321");
    c.DigitoConta = QStringLiteral("8");
    t.Carteira = QStringLiteral("5");
    // Both numbers follow n: title 1 gets nosso número 55 and seu número 123, title 3 gets 57 and
    // 125.
    t.NossoNumero = QString::number(54 + n);
    t.SeuNumero = QString::number(122 + n);
    // The amount is in cents, 1000 for 10.00, and does not depend on n; the trailer totals
    // expected further down rest on that.
    t.ValorDocumento = TBolMoeda::DeCentavos(1000);
}

} // namespace

TEST(BolBanco356, DigitoCampoLivreETextos)
{
    TBolBanco356 b;
    TBolTitulo t;
    PreencherTitulo356(t);
    // Modulo 10 of 00000000000005512347654321: digit sum 46.
    EXPECT_EQ(S(t.CalcularDigitoNossoNumero()), "4");
    // The 25 positions are agency 1234, account 7654321, the title's digit 4 and the nosso número
    // padded to 13 digits. The 4 is the digit computed above; the account's own digit 8 does not
    // appear.
    EXPECT_EQ(S(b.GetCampoLivreCodigoBarra(t)), "1234765432140000000000055");
    ConferirCodigoBarra(t, QStringLiteral("1234765432140000000000055"), QStringLiteral("3569"));

    t.EspecieDocumento = edMensalidadeEscolar;
    t.PrepararImpressao();
    const TBolDadosImpressao *p = t.DadosImpressao();
    // The pointer is tested with ASSERT so that a null ends the test here, before the Texto calls
    // go through it.
    ASSERT_NE(p, nullptr);
    // The digit after the dash is again the computed 4, not DigitoConta, which is 8.
    EXPECT_EQ(S(p->Texto(0, QStringLiteral("CodigoCedente"))), "1234/7654321-4");
    EXPECT_EQ(S(p->Texto(0, QStringLiteral("NossoNumero"))), "0000055");
    EXPECT_EQ(S(p->Texto(0, QStringLiteral("Carteira"))), "05");
    EXPECT_EQ(S(p->Texto(0, QStringLiteral("EspecieDoc"))), "ME");
    EXPECT_EQ(S(p->Texto(0, QStringLiteral("ImagemBanco"))), "8");
    t.LiberarImpressao();

    // The message quotes 'A' and not '5A', so the number has to be converted character by
    // character.
    t.NossoNumero = QStringLiteral("5A");
    EXPECT_EQ(S(MensagemDe([&] { t.CalcularDigitoNossoNumero(); })), "'A' não é um valor inteiro válido");
}

TEST(BolBanco356, RemessaCnab400)
{
    QTemporaryDir dir;
    TBolRemessa r;
    r.NomeArquivo = QDir(dir.path()).filePath(QStringLiteral("real.rem"));
    r.DataArquivo = QDateTime(QDate(2025, 3, 5), QTime(10, 0));
    r.NumeroArquivo = 4;

    TBolTitulo t;
    PreencherTitulo356(t);
    // Thirty days after the due date must come out as "30" in positions 157 to 158.
    t.DataProtesto = t.DataVencimento.addDays(30);
    r.Titulos.IncluirCopia(t);
    ASSERT_TRUE(r.GerarRemessa());
    QStringList l = LerArquivo(r.NomeArquivo);
    // One title gives header, detail and trailer. The size is asserted first because the indexes
    // below would run past a shorter list.
    ASSERT_EQ(l.size(), 3);
    // Agency and account each get a leading zero: "0" + "1234" fills positions 27 to 31 and "0" +
    // "7654321" fills 32 to 39.
    EXPECT_EQ(S(Campo(l[0], 1, 46)), "01REMESSA01COBRANCA       0123407654321       ");
    EXPECT_EQ(S(Campo(l[0], 77, 108)), "356BANCO REAL ABN 05032501600BPI");
    EXPECT_EQ(S(Campo(l[0], 395, 400)), "000001");
    const QString &d = l[1];
    EXPECT_EQ(S(Campo(d, 1, 37)), "1" "02" "12345678000195" "0" "1234" "0" "7654321" "       ");
    // The seu número stands here as text, left-aligned in 25 positions, and again at 111 to 120 as
    // a number padded with zeros.
    EXPECT_EQ(S(Campo(d, 38, 110)), "123" + std::string(22, ' ') + "00" "0000055" "0000" + std::string(13, '0') + std::string(7, ' ')
                                        + std::string(9, '0') + "   " "5" "01");
    EXPECT_EQ(S(Campo(d, 111, 161)), "0000000123" "220225" "0000000001000" "356" "00000" "01" "N" "010225" "30" "  " "0");
    // With no discount date the field at 174 to 179 holds 999999 rather than zeros or blanks.
    EXPECT_EQ(S(Campo(d, 162, 192)), "000000000000" "999999" "0000000000000");
    EXPECT_EQ(S(Campo(d, 219, 234)), "01" "12345678900009");   // CPF: nine digits, "000", its two check digits
    EXPECT_EQ(S(Campo(d, 315, 326)), "CENTRO      ");
    EXPECT_EQ(S(Campo(d, 350, 400)), "SP" + std::string(40, ' ') + "007" "000002");
    // The trailer carries the number of titles in six digits and their total in cents in thirteen.
    EXPECT_EQ(S(Campo(l[2], 1, 20)), "9" "000001" "0000000001000");

    // Three titles of 10.00: protest days, discount date, kinds.
    r.Titulos.Clear();
    // Each row pairs the days between due date and protest date with the text expected at 157 to
    // 158. Three days gives "00", the same as no date, and five gives a left-aligned "5 ". Zero
    // stands for a null date, not for a protest on the due date.
    const struct { int dias; const char *campo; } protestos[] = {{3, "00"}, {5, "5 "}, {0, "00"}};
    for (int n = 1; n <= 3; ++n) {
        PreencherTitulo356(t, n);
        t.DataProtesto = protestos[n - 1].dias ? t.DataVencimento.addDays(protestos[n - 1].dias) : QDate();
        if (n == 2) {
            // Title 2 has a discount, so the date replaces the 999999 seen without one, and 150
            // cents fills the amount after it.
            t.DataDesconto = QDate(2025, 2, 15);
            t.ValorDesconto = TBolMoeda::DeCentavos(150);
            t.ValorMoraJuros = TBolMoeda::DeCentavos(33);
            t.EspecieDocumento = edFatura;
            t.TipoOcorrencia = toRemessaConcederDesconto;
            t.Sacado.TipoInscricao = tiPessoaJuridica;
            t.Sacado.NumeroCPFCGC = QStringLiteral("11222333000181");
        }
        if (n == 3) {
            t.EspecieDocumento = edDuplicataServicoIndicacao;
            t.TipoOcorrencia = toRemessaCancelarInstrucaoProtesto;
        }
        // The list must hold its own copy, as t is refilled on the next turn: the record of title
        // 2 is still expected to show occurrence 17 after t has become title 3.
        r.Titulos.IncluirCopia(t);
    }
    ASSERT_TRUE(r.GerarRemessa());
    l = LerArquivo(r.NomeArquivo);
    ASSERT_EQ(l.size(), 5);
    ConferirRegistros400(l);
    // l[0] is the header, so title i stands in l[i + 1].
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(S(Campo(l[i + 1], 157, 158)), protestos[i].campo) << i;
    EXPECT_EQ(S(Campo(l[2], 109, 110)), "17");
    EXPECT_EQ(S(Campo(l[2], 148, 149)), "99");
    // Interest of 33 cents takes twelve digits, 162 to 173, followed by the discount date and
    // thirteen digits of discount.
    EXPECT_EQ(S(Campo(l[2], 162, 192)), "000000000033" "150225" "0000000000150");
    // A CNPJ already has fourteen digits and is written unchanged, without the zeros that the CPF
    // above gets before its check digits.
    EXPECT_EQ(S(Campo(l[2], 219, 234)), "02" "11222333000181");
    EXPECT_EQ(S(Campo(l[3], 109, 110)), "10");
    EXPECT_EQ(S(Campo(l[3], 148, 149)), "08");
    // Three titles of 1000 cents: count 3, total 3000.
    EXPECT_EQ(S(Campo(l[4], 1, 20)), "9" "000003" "0000000003000");
    EXPECT_EQ(S(Campo(l[4], 21, 394)), std::string(374, ' '));
}

TEST(BolBanco356, RemessaRecusadaNaoGravaArquivo)
{
    QTemporaryDir dir;
    TBolRemessa r;
    r.NomeArquivo = QDir(dir.path()).filePath(QStringLiteral("recusada.rem"));
    for (int n = 1; n <= 3; ++n) {
        TBolTitulo t;
        PreencherTitulo356(t, n);
        r.Titulos.IncluirCopia(t);
    }
    const struct { TTipoOcorrencia tipo; } comandos[] = {
        {toRemessaDispensarJuros}, {toRemessaDebitarEmConta}, {toRemessaCancelarDesconto}, {toRemessaOutrasOcorrencias},
    };
    // The refused occurrence sits in the last title, index 2, behind two acceptable ones. The file
    // must still not exist afterwards, so good titles at the front may not leave a partial file.
    for (const auto &c : comandos) {
        r.Titulos.GetTitulo(2).TipoOcorrencia = c.tipo;
        EXPECT_EQ(S(MensagemDe([&] { r.GerarRemessa(); })),
                  "Ocorrência de remessa inválida ou não disponível para o banco 356 - Banco Real ABN AMRO");
        EXPECT_FALSE(QFile::exists(r.NomeArquivo));
    }
    // The occurrence is put back first, so that the foreign bank code is the one reason left for
    // the next refusal. The same is done with the code before the layout is changed.
    r.Titulos.GetTitulo(2).TipoOcorrencia = toRemessaRegistrar;
    r.Titulos.GetTitulo(1).Cedente.ContaBancaria.Banco.DefinirCodigo(QStringLiteral("275"));
    EXPECT_EQ(S(MensagemDe([&] { r.GerarRemessa(); })), "Titulo não pertence ao banco 356 - Banco Real ABN AMRO");
    EXPECT_FALSE(QFile::exists(r.NomeArquivo));
    r.Titulos.GetTitulo(1).Cedente.ContaBancaria.Banco.DefinirCodigo(QStringLiteral("356"));
    r.LayoutArquivo = laCNAB240;
    EXPECT_EQ(S(MensagemDe([&] { r.GerarRemessa(); })), "CNAB400 é o único layout de cobrança disponível para o banco 356 - Banco Real ABN AMRO");
    EXPECT_FALSE(QFile::exists(r.NomeArquivo));
}

TEST(BolBanco356, RetornoCnab400)
{
    QTemporaryDir dir;
    // Positions passed to LinhaCom count from one: the bank code starts at 77, the file date at 95
    // and the file number at 109.
    const QString header = LinhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {47, QStringLiteral("COMERCIO ORVAN")},
                                          {77, QStringLiteral("356")}, {95, QStringLiteral("050325")}, {109, QStringLiteral("00000021")}});
    // Builds a detail record in which just the nosso número and the amount vary. The 65 zeros from
    // 215 reach 279, and the 33 cents placed at 267 lie over their last thirteen positions. The
    // amount at 280 is padded with blanks instead of zeros and must still be read as 100.
    auto detalhe = [](const QString &nn, const QString &valor) {
        return LinhaCom(400, {{1, QStringLiteral("102123456780001950123407654321")}, {45, nn}, {108, QStringLiteral("5")},
                              {109, QStringLiteral("06")}, {111, QStringLiteral("060325")}, {117, QStringLiteral("0000000123")},
                              {153, valor}, {215, QString(65, u'0')}, {267, QStringLiteral("0000000000033")},
                              {280, QStringLiteral("          100")}, {296, QStringLiteral("070325")}});
    };
    const QString trailer = LinhaCom(400, {{1, QStringLiteral("9")}});
    TBolRemessa r;
    // The record of type 3 between the two details must be passed over, which is why two titles
    // are expected and not three.
    r.NomeArquivo = GravarArquivo(dir, QStringLiteral("real.ret"),
                                  {header, detalhe(QStringLiteral("000000000000055"), QStringLiteral("0000000001000")),
                                   LinhaCom(400, {{1, QStringLiteral("3")}}),
                                   detalhe(QStringLiteral("000000000000056"), QStringLiteral("0000000002000")), trailer});
    ASSERT_TRUE(r.LerRetorno());
    EXPECT_EQ(r.LayoutArquivo, laCNAB400);
    EXPECT_EQ(r.NumeroArquivo, 21);
    EXPECT_EQ(r.DataArquivo.date(), QDate(2025, 3, 5));
    ASSERT_EQ(r.Titulos.Count(), 2);
    const TBolTitulo &a = r.Titulos.GetTitulo(0);
    EXPECT_EQ(S(a.Cedente.ContaBancaria.Banco.Codigo()), "356");
    EXPECT_EQ(S(a.Cedente.Nome), "COMERCIO ORVAN");
    EXPECT_EQ(a.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(S(a.Cedente.ContaBancaria.CodigoAgencia), "1234");
    EXPECT_EQ(S(a.Cedente.ContaBancaria.NumeroConta), "7654321");
    // The account number serves as CodigoCedente too.
    EXPECT_EQ(S(a.Cedente.CodigoCedente), "7654321");
    // The nosso número keeps its fifteen digits as they stand in the file, leading zeros included.
    EXPECT_EQ(S(a.NossoNumero), "000000000000055");
    EXPECT_EQ(S(a.Carteira), "5");
    EXPECT_EQ(a.DataOcorrencia, QDate(2025, 3, 6));
    EXPECT_EQ(a.DataCredito, QDate(2025, 3, 7));
    EXPECT_EQ(a.ValorDocumento, TBolMoeda::DeCentavos(1000));
    EXPECT_EQ(a.ValorMoraJuros, TBolMoeda::DeCentavos(33));
    EXPECT_EQ(a.ValorOutrosCreditos, TBolMoeda::DeCentavos(100));
    // The reader keeps no occurrence data: these stay as in a new title.
    EXPECT_TRUE(a.SeuNumero.isEmpty());
    EXPECT_TRUE(a.OcorrenciaOriginal.isEmpty());
    EXPECT_EQ(a.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_TRUE(a.MotivoRejeicaoComando.isEmpty());
    EXPECT_TRUE(a.ValorRecebido.Zero());
    EXPECT_EQ(r.Titulos.GetTitulo(1).ValorDocumento, TBolMoeda::DeCentavos(2000));

    TBolBanco356 banco;
    struct Caso { QStringList linhas; QString mensagem; };
    const Caso casos[] = {
        {{QString(header).replace(76, 3, QStringLiteral("275")), trailer},
         QStringLiteral("Este não é um retorno de cobrança do banco 356 - Banco Real ABN AMRO")},
        {{QString(header).replace(0, 19, QStringLiteral("02RETORNO01COBRANÇA")), trailer},
         r.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança")},
        {{header.left(240), trailer}, QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = 240 bytes")},
        {{}, QStringLiteral("O retorno está vazio. Não há dados para processar")},
        {{header, detalhe(QStringLiteral("1"), QStringLiteral("000000000100A")), trailer},
         QStringLiteral("Linha 2, campo ValorDocumento (posições 153 a 165): '000000000100A' não é um valor inteiro válido")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(S(MensagemDe([&] { banco.LerRetorno(r, ComoDoBanco(c.linhas)); })), S(c.mensagem));
}

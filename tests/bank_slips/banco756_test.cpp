/*
 * Checks what bank 756 adds to a title (check digit, free field of the barcode, printed texts) and
 * its 400-column files. Most tests start from the title that PreencherTitulo fills and change only
 * the fields they look at. The shipment tests write a file with GerarRemessa and compare its
 * lines; the refusal tests also require that no file is left behind. The return tests build lines
 * with LinhaCom, read them with LerRetorno and check both the titles and the exact error messages.
 */
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/BolImpressao.h"
#include "bank_slips/bancos/BolCob756.h"

namespace {

// The fixture's 756 title, processed on 04/03/2025.
void PreencherTitulo(TBolTitulo &t, int n = 1)
{
    PreencherTitulo756(t, n);
    // The shipment header test depends on this date: it expects 040325 in columns 95 to 100.
    t.DataProcessamento = QDate(2025, 3, 4);
}

} // namespace

TEST(BolBanco756, DigitoDoNossoNumero)
{
    // Wallet 1 runs the weights 3, 1, 9, 7 over agency, client code and number: 4321 gives 40,
    // 0000098765 gives 153 and 0000001 gives 3, in all 196. 196 mod 11 = 9, and 11 - 9 = 2. Wallet
    // 237-09 runs the weights 2 to 7 from the right over 09 and six digits of the number: for 1
    // that is 9 * 2 + 1 * 2 = 20.
    struct Caso { const char *carteira; const char *nn; const char *digito; };
    // Remainder 1 separates the two rules, since 11 - 1 = 10 is not a single digit: wallet 1
    // writes 0, wallet 237-09 writes P. Remainder 0 gives 0.
    const Caso casos[] = {
        {"1", "1", "2"},         // sum 196, remainder 9
        {"1", "2", "0"},         // sum 199, remainder 1
        {"237-09", "8", "P"},    // base 09000008, remainder 1
        {"237-09", "2", "0"},    // remainder 0
        {"237-09", "1", "2"},    // sum 20, remainder 9
    };
    for (const Caso &c : casos) {
        TBolTitulo t;
        PreencherTitulo(t);
        t.Carteira = QString::fromLatin1(c.carteira);
        t.NossoNumero = QString::fromLatin1(c.nn);
        // The streamed wallet and number identify the failing case, because the cases share this
        // one line.
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), QString::fromLatin1(c.digito)) << c.carteira << " " << c.nn;
    }
}

TEST(BolBanco756, CampoLivreECodigoDeBarras)
{
    TBolBanco756 b;
    TBolTitulo t;
    PreencherTitulo(t);
    // The 25 digits split into wallet 1, agency 4321, 01, client code 0098765, number 0000001 with
    // its check digit 2, and 001.
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(t), QStringLiteral("1432101009876500000012001"));
    t.Carteira = QStringLiteral("01");   // leading zeros dropped
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(t).left(1), QStringLiteral("1"));
    t.Carteira = QStringLiteral("1");
    const auto cb = t.MontarCodigoBarra();
    // The first 19 of the 44 digits hold the bank, the currency, the general check digit, the due
    // date factor and the amount; the free field fills the rest.
    EXPECT_EQ(cb->Codigo.mid(19), QStringLiteral("1432101009876500000012001"));
    EXPECT_EQ(cb->Codigo.left(3), QStringLiteral("756"));
    ConferirLinhaDigitavel(cb->Codigo);

    // This wallet has a check digit rule of its own, as tested above, but the free field needs a
    // numeric wallet, so building the barcode fails on the text.
    t.Carteira = QStringLiteral("237-09");
    EXPECT_EQ(MensagemDe([&] { t.MontarCodigoBarra(); }), QStringLiteral("'237-09' não é um valor inteiro válido"));
}

TEST(BolBanco756, TextosDoBoleto)
{
    TBolTitulo t;
    PreencherTitulo(t);
    t.EspecieDocumento = edNotaPromissoria;
    // The print data has to be prepared before DadosImpressao is asked for it; d is read only
    // until LiberarImpressao at the end.
    t.PrepararImpressao();
    const TBolDadosImpressao *d = t.DadosImpressao();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Texto(0, QStringLiteral("NossoNumero")), QStringLiteral("0000001-2"));
    EXPECT_EQ(d->Texto(0, QStringLiteral("CodigoCedente")), QStringLiteral("4321-0 / 0098765"));
    EXPECT_EQ(d->Texto(0, QStringLiteral("Carteira")), QStringLiteral("1"));
    EXPECT_EQ(d->Texto(0, QStringLiteral("EspecieDoc")), QStringLiteral("NP"));
    EXPECT_EQ(d->Texto(0, QStringLiteral("ImagemBanco")), QStringLiteral("20"));
    EXPECT_EQ(d->Texto(0, QStringLiteral("NumeroBanco")), QStringLiteral("756-0"));
    t.LiberarImpressao();
}

TEST(BolBanco756, RemessaCnab400)
{
    QTemporaryDir dir;
    TBolRemessa r;
    r.NomeArquivo = QDir(dir.path()).filePath(QStringLiteral("sicoob.rem"));
    r.NumeroArquivo = 9;

    TBolTitulo t1;
    PreencherTitulo(t1);
    // The instructions are set in both runs of this test, but they reach the file only in the
    // second one, where the title also has interest.
    t1.Instrucoes = QStringList{QStringLiteral("Não receber após 30 dias"), QStringLiteral("Multa de 2%")};
    r.Titulos.IncluirCopia(t1);
    ASSERT_TRUE(r.GerarRemessa());
    QStringList l = LerArquivo(r.NomeArquivo);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(Campo(l[0], 1, 46), QStringLiteral("01REMESSA01COBRANÇA       43210000098765      "));
    // Columns 95 to 100 carry the processing date, 04/03/2025, and the last seven the file number
    // 9 set above.
    EXPECT_EQ(Campo(l[0], 77, 107), QStringLiteral("756BANCOOBCED     0403250000009"));
    EXPECT_EQ(Campo(l[0], 395, 400), QStringLiteral("000001"));
    EXPECT_EQ(Campo(l[1], 1, 37), QStringLiteral("1021234567800019543210000987654000000"));
    // Columns 63 to 74 join the number and its check digit: number 1 with digit 2 gives
    // 000000000012.
    EXPECT_EQ(Campo(l[1], 63, 78), QStringLiteral("0000000000120100"));
    // The occurrence 01 is in columns 109 and 110; the document number fills the next ten columns,
    // and the due date ends the range.
    EXPECT_EQ(Campo(l[1], 106, 126), QStringLiteral("21 01NF1       220225"));
    EXPECT_EQ(Campo(l[1], 140, 156), QStringLiteral("75643210010010225"));
    EXPECT_EQ(Campo(l[1], 157, 179), QStringLiteral("00000000000000002000000"));   // no interest, no fine, no discount date
    EXPECT_EQ(Campo(l[1], 193, 193), QStringLiteral("9"));
    EXPECT_EQ(Campo(l[1], 312, 326), QStringLiteral("CENTRO         "));
    EXPECT_EQ(Campo(l[1], 392, 400), QStringLiteral("00 000002"));
    // The last six columns number the lines from 000001, so the trailer of a file with one title
    // is 000003.
    EXPECT_EQ(Campo(l[2], 1, 400), QStringLiteral("9") + QString(393, u' ') + QStringLiteral("000003"));   // no interest: no message

    // Three titles; the first with interest and fine rates, so the trailer
    // carries its instructions.
    r.Titulos.Clear();
    t1.ValorMoraJuros = TBolMoeda::DeDezMilesimos(333);   // 0.0333 % a day
    t1.ValorMulta = TBolMoeda::DeCentavos(200);           // 2 %
    t1.DataDesconto = QDate(2025, 2, 15);
    t1.ValorDesconto = TBolMoeda::DeCentavos(150);
    t1.ValorIOF = TBolMoeda::DeCentavos(12);
    r.Titulos.IncluirCopia(t1);
    for (int n = 2; n <= 3; ++n) {
        TBolTitulo t;
        PreencherTitulo(t, n);
        t.TipoOcorrencia = n == 2 ? toRemessaAlterarNomeEnderecoSacado : toRemessaBaixar;
        t.EspecieDocumento = n == 2 ? edDividaAtivaMunicipio : edFatura;
        r.Titulos.IncluirCopia(t);
    }
    ASSERT_TRUE(r.GerarRemessa());
    l = LerArquivo(r.NomeArquivo);
    ASSERT_EQ(l.size(), 5);
    ConferirRegistros400(l);
    // The monthly interest rate has four decimals here: 0.0333 * 30 = 0.9990 gives 009990 in
    // columns 161 to 166, with no rounding. The fine of 2 % follows as 020000.
    EXPECT_EQ(Campo(l[1], 157, 172), QStringLiteral("0100009990020000"));
    // In order: 2, the discount date 15/02/2025, the discount of 1.50 in 13 digits, the 9 of
    // column 193 and the tax of 0.12 in 12 digits.
    EXPECT_EQ(Campo(l[1], 173, 205), QStringLiteral("21502250000000000150" "9" "000000000012"));
    // The change of the payer's name or address is 12 in this layout, while the 240-column
    // shipment uses 31 for the same occurrence.
    EXPECT_EQ(Campo(l[2], 109, 110), QStringLiteral("12"));
    EXPECT_EQ(Campo(l[2], 148, 149), QStringLiteral("27"));
    EXPECT_EQ(Campo(l[3], 109, 110), QStringLiteral("02"));
    EXPECT_EQ(Campo(l[3], 148, 149), QStringLiteral("99"));
    // The two instructions are joined with one blank, in capitals and without accents, and padded
    // to the 200 columns from 195 to 394.
    EXPECT_EQ(Campo(l[4], 195, 394).toStdString(), QStringLiteral("NAO RECEBER APOS 30 DIAS MULTA DE 2%").leftJustified(200, u' ').toStdString());
}

TEST(BolBanco756, RemessaRecusadaNaoGravaArquivo)
{
    QTemporaryDir dir;
    TBolRemessa r;
    r.NomeArquivo = QDir(dir.path()).filePath(QStringLiteral("recusada.rem"));
    TBolTitulo t;
    // All three titles are valid to begin with. The cases then spoil the last one, so a refusal
    // comes after two good titles and must still leave no file.
    for (int n = 1; n <= 3; ++n) {
        PreencherTitulo(t, n);
        r.Titulos.IncluirCopia(t);
    }
    struct Caso { std::function<void(TBolTitulo &)> mudar; QString mensagem; };
    const Caso casos[] = {
        {[](TBolTitulo &t) { t.TipoOcorrencia = toRemessaConcederDesconto; },
         QStringLiteral("Ocorrência inválida em remessa - Nosso número: 3 / Seu número: 1003")},
        {[](TBolTitulo &t) { t.TipoOcorrencia = toRemessaOutrasOcorrencias; },
         QStringLiteral("Ocorrência inválida em remessa - Nosso número: 3 / Seu número: 1003")},
        // Its records would not be 400 long: the wallet is refused.
        {[](TBolTitulo &t) { t.Carteira = QStringLiteral("237-09"); },
         QStringLiteral("A carteira 237-09 não está disponível na remessa CNAB400 do banco 756 - BANCOOB - Nosso número: 3 / Seu número: 1003")},
        {[](TBolTitulo &t) { t.Cedente.ContaBancaria.Banco.DefinirCodigo(QStringLiteral("748")); },
         QStringLiteral("Titulo não pertence ao banco 756 - BANCOOB")},
    };
    for (const Caso &c : casos) {
        TBolTitulo &ultimo = r.Titulos.GetTitulo(2);
        TBolTitulo original;
        // Each case changes the title inside the list. Copying it first and assigning it back
        // afterwards keeps a change from causing the refusal of the next case.
        original.Assign(ultimo);
        c.mudar(ultimo);
        EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }), c.mensagem);
        EXPECT_FALSE(QFile::exists(r.NomeArquivo));
        ultimo.Assign(original);
    }
    // The wallet is refused on the first title too, before any line.
    r.Titulos.GetTitulo(0).Carteira = QStringLiteral("237-09");
    EXPECT_TRUE(MensagemDe([&] { r.GerarRemessa(); }).startsWith(QStringLiteral("A carteira 237-09")));
    EXPECT_FALSE(QFile::exists(r.NomeArquivo));

    // Layout "other": nothing written.
    r.Titulos.GetTitulo(0).Carteira = QStringLiteral("1");
    // The wallet is valid again, so only the layout can stop this run. It ends with false, where
    // the cases above raise a message.
    r.LayoutArquivo = laOutro;
    EXPECT_FALSE(r.GerarRemessa());
    EXPECT_FALSE(QFile::exists(r.NomeArquivo));
}

TEST(BolBanco756, RetornoCnab400)
{
    QTemporaryDir dir;
    const QString header = LinhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANÇA")}, {47, QStringLiteral("COMERCIO ORVAN")},
                                          {77, QStringLiteral("756")}, {95, QStringLiteral("050325")}, {101, QStringLiteral("0000031")}});
    auto detalhe = [](const QString &ocorrencia, const QString &motivo, const QString &nn) {
        // The pieces are laid down in order: the 52 zeros cover columns 215 to 266, so the amount
        // received at 254 must follow them. The amount at 280 is padded with blanks instead of
        // zeros and still has to read as 1.00.
        return LinhaCom(400, {{1, QStringLiteral("10212345678000195432100")}, {38, QStringLiteral("SEU-1")},
                              {63, nn}, {81, motivo}, {107, QStringLiteral("01")}, {109, ocorrencia},
                              {111, QStringLiteral("060325")}, {117, QStringLiteral("NF1")},
                              {153, QStringLiteral("0000000010000")}, {189, QStringLiteral("0000000000250")},
                              {215, QString(52, u'0')}, {254, QStringLiteral("0000000010012")},
                              {267, QStringLiteral("0000000000012")}, {280, QStringLiteral("          100")},
                              {347, QStringLiteral("JOSE DA CONCEICAO")}});
    };
    // A record that starts with 7 sits between the two details and must add no title.
    const QString outra = LinhaCom(400, {{1, QStringLiteral("7")}});
    // The trailer is never read, even when it looks like a detail.
    const QString trailer = detalhe(QStringLiteral("XX"), QStringLiteral("  "), QStringLiteral("99999999999"));
    TBolRemessa r;
    r.NomeArquivo = GravarArquivo(dir, QStringLiteral("sicoob.ret"),
                                  {header, detalhe(QStringLiteral("21"), QStringLiteral("  "), QStringLiteral("00000000012")), outra,
                                   detalhe(QStringLiteral("99"), QStringLiteral("63"), QStringLiteral("00000000023")), trailer});
    ASSERT_TRUE(r.LerRetorno());
    EXPECT_EQ(r.LayoutArquivo, laCNAB400);
    EXPECT_EQ(r.NumeroArquivo, 31);
    EXPECT_EQ(r.DataArquivo.date(), QDate(2025, 3, 5));
    ASSERT_EQ(r.Titulos.Count(), 2);

    const TBolTitulo &a = r.Titulos.GetTitulo(0);
    EXPECT_EQ(a.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("756"));
    EXPECT_EQ(a.Cedente.Nome, QStringLiteral("COMERCIO ORVAN"));
    EXPECT_EQ(a.Cedente.TipoInscricao, tiPessoaJuridica);
    // The agency comes from columns 18 to 21 of the detail, right after the 14 digits of the
    // registration number.
    EXPECT_EQ(a.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("4321"));
    EXPECT_EQ(a.NossoNumero, QStringLiteral("00000000012"));
    EXPECT_EQ(a.SeuNumero.trimmed(), QStringLiteral("SEU-1"));
    EXPECT_EQ(a.NumeroDocumento.trimmed(), QStringLiteral("NF1"));
    EXPECT_EQ(a.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(a.DescricaoOcorrenciaOriginal, QStringLiteral("21-Alteração do Nome do Sacado"));   // bank 001 texts
    EXPECT_TRUE(a.DescricaoMotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(a.DataOcorrencia, QDate(2025, 3, 6));
    EXPECT_EQ(a.DataCredito, a.DataOcorrencia);
    EXPECT_EQ(a.ValorDocumento, TBolMoeda::DeCentavos(10000));
    // The received amount is the 100.00 of the title plus the 0.12 of interest checked next.
    EXPECT_EQ(a.ValorRecebido, TBolMoeda::DeCentavos(10012));
    EXPECT_EQ(a.ValorMoraJuros, TBolMoeda::DeCentavos(12));
    EXPECT_EQ(a.ValorOutrosCreditos, TBolMoeda::DeCentavos(100));
    EXPECT_EQ(a.ValorDespesaCobranca, TBolMoeda::DeCentavos(250));
    EXPECT_EQ(a.Carteira, QStringLiteral("01"));
    EXPECT_EQ(a.Sacado.Nome.trimmed(), QStringLiteral("JOSE DA CONCEICAO"));

    const TBolTitulo &b = r.Titulos.GetTitulo(1);
    // Occurrence 99 is a refusal, and its reason 63 is turned into text; the blank reason of the
    // first title gave an empty description.
    EXPECT_EQ(b.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando, QStringLiteral("63-DV do nosso número inválido"));

    TBolBanco756 banco;
    struct Caso { QStringList linhas; QString mensagem; };
    const Caso casos[] = {
        {{QString(header).replace(76, 3, QStringLiteral("748")), trailer},
         QStringLiteral("Este não é um retorno de cobrança do banco 756 - BANCOOB")},
        {{QString(header).replace(0, 19, QStringLiteral("02RETORNO01COBRANCX")), trailer},
         r.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400")},
        {{header.left(399), trailer}, QStringLiteral("Tamanho de registro inválido: 399")},
        {{}, QStringLiteral("O retorno está vazio. Não há dados para processar")},
        {{header, detalhe(QStringLiteral("21"), QStringLiteral("  "), QStringLiteral("1")).replace(110, 6, QStringLiteral("310225")), trailer},
         QStringLiteral("Linha 2, campo DataOcorrencia (posições 111 a 116): '310225' não é uma data válida")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(MensagemDe([&] { banco.LerRetorno(r, ComoDoBanco(c.linhas)); }), c.mensagem);
    // The layout found by the successful read still stands after the refused ones.
    EXPECT_EQ(r.LayoutArquivo, laCNAB400);
}

TEST(BolBanco756, OcorrenciasDoRetorno400)
{
    // The table pairs codes with the type they must give. Different codes may share a type, as 2,
    // 23 and 24 do, and both 13 and 0 must come out as other occurrences.
    const std::pair<int, TTipoOcorrencia> casos[] = {
        {1, toRetornoRegistroConfirmado}, {2, toRetornoBaixado}, {3, toRetornoAbatimentoConcedido},
        {4, toRetornoAbatimentoCancelado}, {5, toRetornoVencimentoAlterado}, {6, toRetornoDadosAlterados},
        {12, toRetornoDadosAlterados}, {13, toRetornoOutrasOcorrencias}, {20, toRetornoTituloEmSer},
        {22, toRetornoLiquidado}, {23, toRetornoBaixado}, {24, toRetornoBaixado}, {25, toRetornoProtestado},
        {26, toRetornoEncaminhadoACartorio}, {27, toRetornoProtestoSustado}, {29, toRetornoProtestoOuSustacaoEstornado},
        {30, toRetornoDadosAlterados}, {32, toRetornoDebitoTarifas}, {33, toRetornoBaixaOuLiquidacaoEstornada},
        {99, toRetornoRegistroRecusado}, {0, toRetornoOutrasOcorrencias},
    };
    for (const auto &[codigo, tipo] : casos)
        EXPECT_EQ(TBolBanco756::OcorrenciaRetorno400(codigo), tipo) << codigo;
    EXPECT_EQ(TBolBanco756::VerificaOcorrenciaOriginal(QStringLiteral("02")), QStringLiteral("02-Confirmação de Entrada de Título"));
    // A blank code and the reason 67 below give an empty text, not an error.
    EXPECT_TRUE(TBolBanco756::VerificaOcorrenciaOriginal(QStringLiteral("  ")).isEmpty());
    EXPECT_TRUE(TBolBanco756::VerificaMotivoRejeicaoComando(QStringLiteral("67")).isEmpty());
}

TEST(BolBanco756, NossoNumeroComLetra)
{
    TBolTitulo t;
    PreencherTitulo(t);
    // The number is converted digit by digit, so the message names only the letter B and not the
    // whole 12B.
    t.NossoNumero = QStringLiteral("12B");
    EXPECT_EQ(MensagemDe([&] { t.CalcularDigitoNossoNumero(); }).toStdString(), "'B' não é um valor inteiro válido");
}

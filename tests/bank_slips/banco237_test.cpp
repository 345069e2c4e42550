/*
 * Pins down how bank 237 computes the check digit and barcode, fills the printed slip, writes a
 * CNAB 400 remittance and reads a CNAB 400 return. The tests start from a title filled by
 * PreencherTitulo237 and change just the fields a check is about. Calls go mostly through
 * TBolTitulo and TBolRemessa, while a TBolBanco237 is called directly for the free field and for
 * refused returns. The remittance checks run in sequence on one TBolRemessa, so its titles, layout
 * and written file carry over from step to step.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/BolImpressao.h"
#include "bank_slips/bancos/BolCob237.h"

namespace {

// Fills title number n for bank 237 on top of the shared fixture. The agency digit is cleared so
// that a slip shows the plain form 1234/0098765-4 until a test sets one, and the wallet is the
// single digit 9 so that the widths 09 and 009 have to come from padding.
void PreencherTitulo237(TBolTitulo &t, int n = 1)
{
    // c refers to the account inside t, so the two clears below change the title itself.
    TBolContaBancaria &c = PreencherTituloDoBanco(t, n, QStringLiteral("237"));
    c.DigitoAgencia.clear();
    c.Convenio.clear();
    t.Cedente.CodigoCedente = QStringLiteral("4567");
    t.Carteira = QStringLiteral("9");
}

} // namespace

TEST(BolBanco237, DigitoCampoLivreECodigoDeBarras)
{
    struct Caso { const char *carteira, *nn, *digito; };
    // The digit is modulo 11 over the two-place wallet and the eleven-place number, with weights 2
    // to 7 repeating from the right. For 19 and 2 the sum is 1*2 + 9*7 + 2*2 = 69, remainder 3,
    // and 11 - 3 gives 8. Remainder 1 would give 10, which is no single digit, hence P. Wallet 9
    // with number 4 is weighed as 09: 63 + 8 = 71, remainder 5, digit 6.
    const Caso casos[] = {
        {"19", "00000000002", "8"},   // the wallet digits are weighed too
        {"09", "2", "P"},             // remainder 1
        {"09", "7", "0"},             // remainder 0
        {"09", "1", "1"},             // remainder 10
        {"9", "4", "6"},
    };
    for (const Caso &c : casos) {
        TBolTitulo t;
        PreencherTitulo237(t);
        t.Carteira = QString::fromLatin1(c.carteira);
        t.NossoNumero = QString::fromLatin1(c.nn);
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), QString::fromLatin1(c.digito)) << c.carteira << "/" << c.nn;
    }

    TBolTitulo t;
    PreencherTitulo237(t);
    TBolBanco237 b;
    // The 25 places are agency 1234, wallet 09, number 00000012345, account 0098765 and a closing
    // 0. The account's check digit 4 is not part of them.
    EXPECT_EQ(b.GetCampoLivreCodigoBarra(t), QStringLiteral("1234090000001234500987650"));
    const auto cb = t.MontarCodigoBarra();
    // Bank 237, currency 9, check digit 5, due factor 1000, amount 0000010000 in centavos, then
    // the free field. The typeable line below holds the same digits in another order: the free
    // field is cut into 5, 10 and 10 places, and each of the first three groups gets a modulo 10
    // digit of its own.
    EXPECT_EQ(cb->Codigo, QStringLiteral("23795100000000100001234090000001234500987650"));
    EXPECT_EQ(cb->GetLinhaDigitavel(), QStringLiteral("23791.23405 90000.001231 45009.876504 5 10000000010000"));
    ConferirLinhaDigitavel(cb->Codigo);

    // The wallet is part of the weighted sum, so a letter in it stops the calculation and the
    // message names that character.
    t.Carteira = QStringLiteral("X9");
    EXPECT_EQ(MensagemDe([&] { t.CalcularDigitoNossoNumero(); }), QStringLiteral("'X' não é um valor inteiro válido"));
    EXPECT_EQ(b.GetNomeBanco(), QStringLiteral("BRADESCO"));
    EXPECT_EQ(b.GetImagem(), 6);
}

TEST(BolBanco237, TextosDoBoletoELocalDePagamento)
{
    TBolTitulo t;
    PreencherTitulo237(t);
    t.Carteira = QStringLiteral("09");
    t.NossoNumero = QStringLiteral("2");
    t.PrepararImpressao();
    // d is read only up to LiberarImpressao; the second half asks for DadosImpressao() again once
    // the data is prepared anew.
    const TBolDadosImpressao &d = *t.DadosImpressao();
    EXPECT_EQ(d.Texto(0, QStringLiteral("LocalPagamento")), QStringLiteral("PAGAR PREFERENCIALMENTE EM QUALQUER AGÊNCIA BRADESCO."));
    // After preparing, the title itself holds the bank's text too, so the test has to set
    // LocalPagamento before the second print.
    EXPECT_EQ(t.LocalPagamento, QStringLiteral("PAGAR PREFERENCIALMENTE EM QUALQUER AGÊNCIA BRADESCO."));
    EXPECT_EQ(d.Texto(0, QStringLiteral("CodigoCedente")), QStringLiteral("1234/0098765-4"));
    EXPECT_EQ(d.Texto(0, QStringLiteral("NossoNumero")), QStringLiteral("09/00000000002-P"));
    // The same wallet has two widths on one slip: 09 in front of the number and 009 in its own
    // field.
    EXPECT_EQ(d.Texto(0, QStringLiteral("Carteira")), QStringLiteral("009"));
    EXPECT_EQ(d.Texto(0, QStringLiteral("EspecieDoc")), QStringLiteral("DM"));
    EXPECT_EQ(d.Texto(0, QStringLiteral("ImagemBanco")), QStringLiteral("6"));

    // Any other place of payment is printed as it is; an agency digit is shown.
    t.LiberarImpressao();
    t.LocalPagamento = QStringLiteral("Pagável em qualquer banco");
    t.Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("0");
    t.EspecieDocumento = edWarrant;
    t.PrepararImpressao();
    // Printed in capitals, the accented letter included, while the next check shows that the title
    // keeps its own spelling.
    EXPECT_EQ(t.DadosImpressao()->Texto(0, QStringLiteral("LocalPagamento")), QStringLiteral("PAGÁVEL EM QUALQUER BANCO"));
    EXPECT_EQ(t.LocalPagamento, QStringLiteral("Pagável em qualquer banco"));
    EXPECT_EQ(t.DadosImpressao()->Texto(0, QStringLiteral("CodigoCedente")), QStringLiteral("1234-0/0098765-4"));
    // A kind of document without a short form prints as blank instead of stopping the slip.
    EXPECT_TRUE(t.DadosImpressao()->Texto(0, QStringLiteral("EspecieDoc")).isEmpty());
}

TEST(BolBanco237, RemessaCnab400)
{
    QTemporaryDir dir;
    TBolRemessa r;
    TBolTitulo t1;
    PreencherTitulo237(t1);
    t1.Carteira = QStringLiteral("09");
    t1.NossoNumero = QStringLiteral("2");
    t1.Instrucoes = QStringList{QStringLiteral("Não receber após o vencimento"), QStringLiteral("Multa de 2%")};
    t1.ValorMoraJuros = TBolMoeda::DeCentavos(33);
    t1.EspecieDocumento = edLetraCambio;
    r.Titulos.IncluirCopia(t1);
    QStringList l = GerarCnab400(r, dir, QStringLiteral("bradesco.rem"));
    // This has to be an ASSERT: the checks below index the lines, and a shorter file would read
    // past the end of the list.
    ASSERT_EQ(l.size(), 3);
    // Campo takes the first and last position, counted from 1. The beneficiary code 4567 fills 27
    // to 46 with leading zeros.
    EXPECT_EQ(Campo(l[0], 1, 46), QStringLiteral("01REMESSA01COBRANCA       00000000000000004567"));
    EXPECT_EQ(Campo(l[0], 77, 117), QStringLiteral("237BRADESCO       050325        MX0000012"));
    EXPECT_EQ(Campo(l[0], 395, 400), QStringLiteral("000001"));
    // After the record type and twenty zeros come wallet 009, agency 01234, account 0098765 and
    // its digit 4, in the same places 22 to 37 that the return test reads back.
    EXPECT_EQ(Campo(l[1], 1, 37), QStringLiteral("1") + QString(20, u'0') + QStringLiteral("0090123400987654"));
    // Number 2 takes 71 to 82 as eleven digits plus its digit P, so this field is not purely
    // numeric. The command sits in 109 and 110, here 01.
    EXPECT_EQ(Campo(l[1], 63, 110), QStringLiteral("00000000") + QStringLiteral("00000000002P") + QString(10, u'0')
                                        + QStringLiteral("2N") + QString(11, u' ') + QStringLiteral("0  01"));
    // Kind 10 for edLetraCambio, then N, the document date 010225, 0000 because no protest is
    // asked for, and 33 centavos of interest in thirteen places.
    EXPECT_EQ(Campo(l[1], 140, 173), QString(8, u'0') + QStringLiteral("10N0102250000") + QStringLiteral("0000000000033"));
    EXPECT_EQ(Campo(l[1], 275, 314), QStringLiteral("AV. BRASIL 500 AP 3 CENTRO SAO PAULO SP "));
    // Both instructions share the 60 places 335 to 394, in capitals, without accents and joined by
    // two blanks. 29 + 2 + 11 characters make 42, and the rest is blank.
    EXPECT_EQ(Campo(l[1], 327, 394), QStringLiteral("01310100") + QStringLiteral("NAO RECEBER APOS O VENCIMENTO  MULTA DE 2%").leftJustified(60));
    EXPECT_EQ(l[2], QStringLiteral("9") + QString(393, u' ') + QStringLiteral("000003"));

    // The remittance object is used again, so the first title has to go or the next file would
    // hold four.
    r.Titulos.Clear();
    for (int n = 1; n <= 3; ++n) {
        TBolTitulo t;
        PreencherTitulo237(t, n);
        if (n == 1)
            t.DataProtesto = t.DataVencimento.addDays(10);
        if (n == 2) {
            t.TipoOcorrencia = toRemessaOutrasOcorrencias;
            t.Sacado.SacadorAvalista = QStringLiteral("Avalista Ltda");
            t.Sacado.SacadorAvalistaCNPJ = QStringLiteral("11222333000181");
        }
        if (n == 3)
            t.TipoOcorrencia = toRemessaCancelarInstrucaoProtesto;
        r.Titulos.IncluirCopia(t);
    }
    l = GerarCnab400(r, dir, QStringLiteral("bradesco.rem"));
    ASSERT_EQ(l.size(), 5);
    ConferirRegistros400(l);
    // The last two digits are the days from the due date to the protest date, here 10.
    EXPECT_EQ(Campo(l[1], 157, 160), QStringLiteral("0610"));
    EXPECT_EQ(Campo(l[2], 109, 110), QStringLiteral("31"));
    EXPECT_EQ(Campo(l[2], 157, 160), QStringLiteral("9999"));
    // The guarantor takes the 60 places that held the instructions in the first file: the document
    // number in fifteen digits, two blanks, then the name in capitals.
    EXPECT_EQ(Campo(l[2], 335, 394), QStringLiteral("011222333000181  AVALISTA LTDA").leftJustified(60));
    EXPECT_EQ(Campo(l[3], 109, 110), QStringLiteral("19"));
    EXPECT_EQ(Campo(l[3], 157, 160), QStringLiteral("0000"));

    // Commands without a code of this bank are refused, never sent as "01".
    const QStringList antes = l;
    for (TTipoOcorrencia o : {toRemessaConcederDesconto, toRemessaCancelarDesconto, toRemessaDispensarJuros,
                              toRemessaDebitarEmConta, toRemessaAlterarNomeEnderecoSacado, toRetornoLiquidado}) {
        // The third title is changed, so two good titles stand ahead of the refused one. The file
        // must still equal the earlier one, which shows that a refused remittance leaves the
        // previous file whole.
        r.Titulos.GetTitulo(2).TipoOcorrencia = o;
        EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }), QStringLiteral("Ocorrência inválida em remessa - Nosso número: 12347 / Seu número: 1003"));
        EXPECT_EQ(LerArquivo(r.NomeArquivo), antes);
    }
    // Back to a valid command, so that bank 104 on the second title is the one cause of the next
    // refusal.
    r.Titulos.GetTitulo(2).TipoOcorrencia = toRemessaRegistrar;
    r.Titulos.GetTitulo(1).Cedente.ContaBancaria.Banco.DefinirCodigo(QStringLiteral("104"));
    EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }), QStringLiteral("Titulo não pertence ao banco 237 - BRADESCO"));
    // The second title still belongs to bank 104, yet the layout message comes out: the layout is
    // judged before the titles' banks.
    r.LayoutArquivo = laCNAB240;
    EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }),
              QStringLiteral("A geração de arquivo de remessa para o BRADESCO não está está disponível para o layout laCNAB240"));
    r.LayoutArquivo = laOutro;
    EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }), QStringLiteral("Layout de arquivo inválido. Diferente de laCNAB400"));
    EXPECT_EQ(LerArquivo(r.NomeArquivo), antes);
}

TEST(BolBanco237, RetornoCnab400SoLiquidacoes)
{
    QTemporaryDir dir;
    const QString header = LinhaCom(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {47, QStringLiteral("COMERCIO ORVAN")},
                                          {77, QStringLiteral("237")}, {95, QStringLiteral("050325")}, {109, QStringLiteral("00012")}});
    // Builds a detail from pairs of position and text. Later pairs overwrite earlier ones, so
    // their order matters: the 78 zeros from 215 on would wipe out the 10033 at 254 if they came
    // after it, and the zeros from 153 on would do the same to the 150 at 176.
    auto detalhe = [](const QString &ocorrencia, const QString &motivo, const QString &datas = QStringLiteral("050399")) {
        return LinhaCom(400, {{1, QStringLiteral("10212345678000195")}, {18, QStringLiteral("00000090123400987654")},
                              {38, QStringLiteral("1001")}, {71, QStringLiteral("00000012345")},
                              {109, ocorrencia + datas + QStringLiteral("NF1       ")}, {147, QStringLiteral("150399")},
                              {153, QString(13 * 3, u'0')}, {176, QStringLiteral("0000000000150") + QString(13, u'0')},
                              {215, QString(78, u'0')}, {254, QStringLiteral("0000000010033")}, {296, QStringLiteral("000000")},
                              {319, motivo}});
    };
    const QString trailer = LinhaCom(400, {{1, QStringLiteral("9")}});
    QString credito = detalhe(QStringLiteral("15"), QStringLiteral("48"));
    // Index 295, counted from 0, is position 296: the credit date that detalhe leaves as zeros.
    credito.replace(295, 6, QStringLiteral("070325"));
    TBolRemessa r;
    r.NomeArquivo = GravarArquivo(dir, QStringLiteral("bradesco.ret"),
                                  {header, detalhe(QStringLiteral("02"), QStringLiteral("00")), detalhe(QStringLiteral("06"), QStringLiteral("00")),
                                   detalhe(QStringLiteral("03"), QStringLiteral("48")), credito,
                                   detalhe(QStringLiteral("16"), QStringLiteral("77")), detalhe(QStringLiteral("17"), QStringLiteral("00")),
                                   detalhe(QStringLiteral("23"), QStringLiteral("00")), trailer});
    ASSERT_TRUE(r.LerRetorno());
    EXPECT_EQ(r.DataArquivo.date(), QDate(2025, 3, 5));
    EXPECT_EQ(r.NumeroArquivo, 12);
    // Of seven details with occurrences 02, 06, 03, 15, 16, 17 and 23, the four settlements 06,
    // 15, 16 and 17 are listed, in file order.
    ASSERT_EQ(r.Titulos.Count(), 4);

    const TBolTitulo &a = r.Titulos.GetTitulo(0);
    EXPECT_EQ(a.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(a.DescricaoOcorrenciaOriginal, QStringLiteral("06-Liquidação normal"));
    EXPECT_TRUE(a.MotivoRejeicaoComando.isEmpty());
    EXPECT_TRUE(a.DescricaoMotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(a.Carteira, QStringLiteral("009"));
    EXPECT_EQ(a.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("01234"));
    EXPECT_EQ(a.Cedente.ContaBancaria.NumeroConta, QStringLiteral("0098765"));   // 30-36, all seven places
    EXPECT_EQ(a.Cedente.ContaBancaria.DigitoConta, QStringLiteral("4"));
    EXPECT_EQ(a.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("237"));
    EXPECT_EQ(a.Cedente.Nome, QStringLiteral("COMERCIO ORVAN"));
    EXPECT_EQ(a.SeuNumero.trimmed(), QStringLiteral("1001"));
    EXPECT_EQ(a.NossoNumero, QStringLiteral("00000012345"));
    EXPECT_EQ(a.NumeroDocumento.trimmed(), QStringLiteral("NF1"));
    // The same two year digits: 2099 in the due date, 1999 in the occurrence date.
    EXPECT_EQ(a.DataVencimento, QDate(2099, 3, 15));
    EXPECT_EQ(a.DataOcorrencia, QDate(1999, 3, 5));
    EXPECT_EQ(a.ValorDespesaCobranca, TBolMoeda::DeCentavos(150));
    EXPECT_EQ(a.ValorRecebido, TBolMoeda::DeCentavos(10033));
    // Six zeros mean that there is no credit date; they are not an error.
    EXPECT_FALSE(a.DataCredito.isValid());

    const TBolTitulo &b = r.Titulos.GetTitulo(1);
    EXPECT_EQ(b.TipoOcorrencia, toRetornoLiquidadoEmCartorio);
    EXPECT_EQ(b.MotivoRejeicaoComando, QStringLiteral("48"));
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando, QStringLiteral("48-CEP irregular"));
    EXPECT_EQ(b.DataCredito, QDate(2025, 3, 7));
    const TBolTitulo &c = r.Titulos.GetTitulo(2);
    EXPECT_EQ(c.TipoOcorrencia, toRetornoLiquidado);
    // Occurrence 16 counts as a settlement even though it has no text.
    EXPECT_TRUE(c.DescricaoOcorrenciaOriginal.isEmpty());
    EXPECT_EQ(c.DescricaoMotivoRejeicaoComando, QStringLiteral("77-Outros motivos"));
    const TBolTitulo &d = r.Titulos.GetTitulo(3);
    EXPECT_EQ(d.TipoOcorrencia, toRetornoLiquidadoSemRegistro);
    EXPECT_EQ(d.DescricaoOcorrenciaOriginal, QStringLiteral("17-Liquidação após baixa ou Título não registrado"));
    EXPECT_TRUE(d.MotivoRejeicaoComando.isEmpty());   // "00" after a detail with a code

    TBolBanco237 banco;
    struct Caso { QStringList linhas; QString mensagem; };
    // Blanks in 153 to 165 are refused, not read as zero.
    QString semValor = detalhe(QStringLiteral("06"), QStringLiteral("00"));
    semValor.replace(152, 13, QString(13, u' '));
    // The 2 at position 143 marks a 240-place file as a return. Ç is one character, so that header
    // keeps its 400 places and fails on its text alone. Index 76 is position 77, where the bank
    // code starts.
    const Caso casos[] = {
        {{LinhaCom(240, {{1, QStringLiteral("237")}, {143, QStringLiteral("2")}}), trailer, trailer},
         QStringLiteral("A leitura de arquivo de retorno para o BRADESCO não está está disponível para o layout laCNAB240")},
        {{QString(header).replace(0, 19, QStringLiteral("02RETORNO01COBRANÇA")), trailer, trailer},
         r.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança")},
        {{QString(header).replace(76, 3, QStringLiteral("341")), trailer, trailer},
         QStringLiteral("Este não é um retorno de cobrança do banco 237 - BRADESCO")},
        {{header, semValor, trailer}, QStringLiteral("Linha 2, campo ValorDocumento (posições 153 a 165): '             ' não é um valor inteiro válido")},
        {{}, QStringLiteral("O retorno está vazio. Não há dados para processar")},
        {{QString(399, u' ')}, QStringLiteral("Tamanho de registro inválido: 399")},
    };
    // The lines go straight to the bank, without a file. NomeArquivo is still the path of the
    // earlier return, which is why the header message starts with it.
    for (const Caso &k : casos)
        EXPECT_EQ(MensagemDe([&] { banco.LerRetorno(r, ComoDoBanco(k.linhas)); }), k.mensagem);
    // This is the state left by the last row, whose 399 places fit neither layout, so the check
    // relies on that row staying last.
    EXPECT_EQ(r.LayoutArquivo, laOutro);
}

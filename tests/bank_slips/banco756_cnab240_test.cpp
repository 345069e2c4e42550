/*
 * Checks the 240-column files of bank 756 in both directions. The shipment tests fill titles, copy
 * them into a TBolRemessa, generate the file through GerarCnab240 and compare the resulting lines
 * column by column. The return tests build lines with LinhaCom and check the titles that
 * LerRetorno makes of them. A shipment holds a file header, a batch header, the P, Q and R records
 * of each title, a batch trailer and a file trailer, so n titles give 3n + 4 lines. Campo takes
 * 1-based, inclusive columns, while QString::replace counts from 0: column 143 is index 142.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/bancos/BolCob756.h"

TEST(BolBanco756Cnab240, RemessaDeUmTitulo)
{
    // The directory and the files in it are deleted when dir goes out of scope, so it has to
    // outlive the generation and the checks.
    QTemporaryDir dir;
    TBolRemessa r;
    TBolTitulo t;
    PreencherTitulo756(t);
    // The daily rate reaches segment P as a rate for 30 days: 333 * 30 = 9990 ten-thousandths, or
    // 0.9990 %, which a field with two decimals rounds to 1.00 and writes as 100.
    t.ValorMoraJuros = TBolMoeda::DeDezMilesimos(333);   // 0.0333 % a day
    t.DataMoraJuros = QDate(2025, 2, 23);
    t.ValorMulta = TBolMoeda::DeCentavos(200);
    t.EmissaoBoleto = ebBancoReemite;
    // Ten days after the due date comes out as 110 in columns 221 to 223: code 1, then 10 days.
    // Without a protest date, or with one on the due date, the same columns hold 300.
    t.DataProtesto = t.DataVencimento.addDays(10);
    r.Titulos.IncluirCopia(t);
    const QStringList l = GerarCnab240(r, dir, QStringLiteral("sicoob240.rem"));
    // An ASSERT, not an EXPECT: with fewer lines the fixed indexes below would run past the end of
    // the list.
    ASSERT_EQ(l.size(), 7);
    ConferirRegistros240(l, "PQR");
    EXPECT_EQ(S(Campo(l[0], 1, 72)), S(QStringLiteral("75600000") + QString(9, u' ') + QStringLiteral("212345678000195") + QString(20, u' ')
                                      + QStringLiteral("043210000000098765") + QStringLiteral("40")));
    // The name takes 40 columns with its blanks; then come 1 for a shipment (a return has 2 in
    // this column, 143), the date 05/03/2025, the time 14:07:09 and the file number 77 as 000077.
    EXPECT_EQ(S(Campo(l[0], 103, 171)), S(QStringLiteral("SICOOB") + QString(24 + 10, u' ') + QStringLiteral("10503202514070900007708100000")));
    EXPECT_EQ(S(Campo(l[1], 1, 33)), "75600011R01  040 2012345678000195");
    EXPECT_EQ(S(Campo(l[1], 34, 72)), std::string(20, ' ') + "0432100000000987654");
    EXPECT_EQ(S(Campo(l[1], 184, 207)), "000000770503202500000000");

    const QString &p = l[2];
    EXPECT_EQ(S(Campo(p, 1, 17)), "7560001300001P 01");
    // The account block ends in one blank at column 37. The title number follows in nine digits,
    // 000000001, and its check digit 2 stands in column 47.
    EXPECT_EQ(S(Campo(p, 18, 62)), "0432100000000987654 000000001" "2" "01014     10 41");
    EXPECT_EQ(S(Campo(p, 63, 109)), "000000000001001" "22022025" "000000000010000" "00000 02N");
    // The interest date set above is 23/02/2025, yet the record carries 22/02/2025. With no
    // interest date these eight columns are zeros, as title 3 of the next test shows.
    EXPECT_EQ(S(Campo(p, 118, 141)), "2" "22022025" "000000000000100");   // 99.9 rounded; the due date
    EXPECT_EQ(S(Campo(p, 142, 165)), "0" + std::string(23, '0'));
    EXPECT_EQ(S(Campo(p, 221, 240)), "110" "0   09" "0000000000 ");
    const QString &q = l[3];
    EXPECT_EQ(S(Campo(q, 1, 18)), "7560001300002Q 011");
    EXPECT_EQ(S(Campo(q, 129, 154)), "01310100SAO PAULO      SP0");
    const QString &rr = l[4];
    EXPECT_EQ(S(Campo(rr, 1, 17)), "7560001300003R 01");
    EXPECT_EQ(S(Campo(rr, 66, 89)), "2" "00000000" "000000000000200");   // no fine date: zeros
    // The batch count includes the batch's own header and trailer: 3 segments + 2 = 5. The file
    // trailer below counts 1 batch and all 7 lines.
    EXPECT_EQ(S(Campo(l[5], 1, 29)), "75600015" + std::string(9, ' ') + "000005000005");
    EXPECT_EQ(S(Campo(l[6], 1, 35)), "75699999" + std::string(9, ' ') + "000001000007000000");
}

TEST(BolBanco756Cnab240, RemessaDeTresTitulos)
{
    QTemporaryDir dir;
    TBolRemessa r;
    for (int n = 1; n <= 3; ++n) {
        // This title is destroyed at the end of each pass, so the list must hold its own copy for
        // the generation after the loop.
        TBolTitulo t;
        PreencherTitulo756(t, n);
        if (n == 2) {
            t.TipoOcorrencia = toRemessaDispensarJuros;
            t.ValorMulta = TBolMoeda::DeCentavos(100);
            t.DataMulta = t.DataVencimento.addDays(1);
            t.DataProtesto = t.DataVencimento;   // not after the due date
            t.ValorDesconto = TBolMoeda::DeCentavos(500);
            t.DataDesconto = QDate(2025, 2, 15);
        }
        if (n == 3) {
            t.TipoOcorrencia = toRemessaAlterarNomeEnderecoSacado;
            t.ValorMoraJuros = TBolMoeda::DeDezMilesimos(333);   // without a date
            t.EspecieDocumento = edAluguel;
        }
        r.Titulos.IncluirCopia(t);
    }
    const QStringList l = GerarCnab240(r, dir, QStringLiteral("sicoob240.rem"));
    // Title 1 is in l[2] to l[4], title 2 in l[5] to l[7] and title 3 in l[8] to l[10]; l[11] and
    // l[12] are the trailers.
    ASSERT_EQ(l.size(), 13);
    ConferirRegistros240(l, "PQRPQRPQR");
    // The movement code is repeated in the P, Q and R of a title. Waiving interest (title 2) and
    // changing the payer's name or address (title 3) share the code 31.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(S(Campo(l[i + 2], 16, 17)), i < 3 ? "01" : "31");
    // Title 1: no interest, no discount, no protest, no fine.
    EXPECT_EQ(S(Campo(l[2], 118, 165)), std::string(48, '0'));
    EXPECT_EQ(S(Campo(l[2], 221, 223)), "300");
    EXPECT_EQ(S(Campo(l[4], 66, 89)), std::string(24, '0'));
    // Title 2: discount with its date, protest on the due date, fine with its date.
    EXPECT_EQ(S(Campo(l[5], 142, 165)), "1" "15022025" "000000000000500");
    EXPECT_EQ(S(Campo(l[5], 221, 223)), "300");
    EXPECT_EQ(S(Campo(l[7], 66, 89)), "2" "22022025" "000000000000100");
    // Title 3: interest without a date, a kind without a code.
    EXPECT_EQ(S(Campo(l[8], 118, 141)), "2" "00000000" "000000000000100");
    EXPECT_EQ(S(Campo(l[8], 107, 108)), "99");
    // With three titles the batch has 9 segments + 2 = 11 records, and the file has 11 + 2 = 13.
    EXPECT_EQ(S(Campo(l[11], 18, 29)), "000011000011");
    EXPECT_EQ(S(Campo(l[12], 18, 29)), "000001000013");

    // The file of the successful run has to go first; otherwise the checks that a refused run
    // leaves no file would find the old one.
    QFile::remove(r.NomeArquivo);
    // Index 1 is title 2, whose own number is 1002. A title after a valid one is refused here, and
    // still no file may appear.
    r.Titulos.GetTitulo(1).TipoOcorrencia = toRemessaDebitarEmConta;
    EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }), QStringLiteral("Ocorrência inválida em remessa - Nosso número: 2 / Seu número: 1002"));
    EXPECT_FALSE(QFile::exists(r.NomeArquivo));
    // The occurrence is made valid again so that the next refusal can come only from the bank code
    // of title 3.
    r.Titulos.GetTitulo(1).TipoOcorrencia = toRemessaRegistrar;
    r.Titulos.GetTitulo(2).Cedente.ContaBancaria.Banco.DefinirCodigo(QStringLiteral("748"));
    EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }), QStringLiteral("O título (Nosso Número: 3) não pertence ao banco 756 (BANCOOB)"));
    EXPECT_FALSE(QFile::exists(r.NomeArquivo));
}

TEST(BolBanco756Cnab240, Retorno)
{
    QTemporaryDir dir;
    // Columns 53 to 57 hold the agency, 58 its digit, 59 to 70 the account and 71 the account
    // digit, so 0000000987654 reads as account 98765 with digit 4. The titles take their assignor
    // data from this record.
    const QString header = LinhaCom(240, {{1, QStringLiteral("75600000")}, {18, QStringLiteral("212345678000195")},
                                          {33, QStringLiteral("00000000000000098765")}, {53, QStringLiteral("043210")},
                                          {59, QStringLiteral("0000000987654")}, {73, QStringLiteral("COMERCIO ORVAN")},
                                          {143, QStringLiteral("2")}});
    // The file number and date are expected from this record, as the file header above sets
    // neither: columns 184 to 191 give 77, and 192 to 199 give 05/03/2025.
    const QString lote = LinhaCom(240, {{1, QStringLiteral("75600011")}, {9, QStringLiteral("T01")},
                                        {184, QStringLiteral("0000007705032025")}});
    auto segT = [](const QString &mov, const QString &nn) {
        // Column 133 is the payer's kind of registration, 1 for a person; the next 15 digits are
        // the registration number, and the name starts at column 149.
        return LinhaCom(240, {{1, QStringLiteral("7560001300001T ")}, {16, mov}, {38, nn},
                              {82, QStringLiteral("000000000010000")}, {106, QStringLiteral("1001")},
                              {133, QStringLiteral("1000012345678909JOSE DA CONCEICAO")},
                              {199, QStringLiteral("000000000000250")}, {214, QStringLiteral("0000000063")}});
    };
    // LinhaCom places the pieces in order, and a later one overwrites an earlier one. The 60 zeros
    // cover columns 18 to 77, so the discount at 33 must come after them.
    const QString segU = LinhaCom(240, {{1, QStringLiteral("7560001300002U ")}, {18, QString(60, u'0')},
                                        {33, QStringLiteral("000000000000500")}, {78, QStringLiteral("000000000009500")},
                                        {108, QString(30, u'0')}, {138, QStringLiteral("06032025")}});
    const QString estranha = LinhaCom(240, {{1, QStringLiteral("7560001300003Y ")}});
    const QString trailerLote = LinhaCom(240, {{1, QStringLiteral("75600015")}});
    const QString trailer = LinhaCom(240, {{1, QStringLiteral("75699999")}});

    TBolRemessa r;
    // The order covers the ways a T can end: followed by its U, directly by another T, or by a
    // record of another kind. Each of the three still has to yield one title.
    r.NomeArquivo = GravarArquivo(dir, QStringLiteral("sicoob240.ret"),
                                  {header, lote, segT(QStringLiteral("06"), QStringLiteral("000000012")), segU, estranha,
                                   segT(QStringLiteral("02"), QStringLiteral("000000023")),
                                   segT(QStringLiteral("45"), QStringLiteral("000000034")), estranha, trailerLote, trailer});
    ASSERT_TRUE(r.LerRetorno());
    EXPECT_EQ(r.LayoutArquivo, laCNAB240);
    EXPECT_EQ(r.NumeroArquivo, 77);
    EXPECT_EQ(r.DataArquivo.date(), QDate(2025, 3, 5));
    ASSERT_EQ(r.Titulos.Count(), 3);   // the lines that are neither T nor U add nothing

    const TBolTitulo &a = r.Titulos.GetTitulo(0);
    EXPECT_EQ(a.OcorrenciaOriginal, QStringLiteral("06"));
    EXPECT_EQ(a.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_TRUE(a.DescricaoOcorrenciaOriginal.isEmpty());
    EXPECT_EQ(a.NossoNumero, QStringLiteral("000000012"));
    EXPECT_EQ(a.SeuNumero.trimmed(), QStringLiteral("1001"));
    EXPECT_EQ(a.ValorDocumento, TBolMoeda::DeCentavos(10000));
    EXPECT_EQ(a.ValorDespesaCobranca, TBolMoeda::DeCentavos(250));
    EXPECT_EQ(a.MotivoRejeicaoComando, QStringLiteral("0000000063"));
    EXPECT_TRUE(a.DescricaoMotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(a.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(a.Sacado.NumeroCPFCGC, QStringLiteral("000012345678909"));
    EXPECT_EQ(a.Sacado.Nome, QStringLiteral("JOSE DA CONCEICAO"));
    EXPECT_EQ(a.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(a.Cedente.CodigoCedente, QStringLiteral("00000000000000098765"));
    EXPECT_EQ(a.Cedente.Nome, QStringLiteral("COMERCIO ORVAN"));
    EXPECT_EQ(a.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("756"));
    EXPECT_EQ(a.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("04321"));
    EXPECT_EQ(a.Cedente.ContaBancaria.DigitoConta, QStringLiteral("4"));
    EXPECT_EQ(a.ValorDesconto, TBolMoeda::DeCentavos(500));
    // The figures fit together: 100.00 less the discount of 5.00 from the same U record leaves
    // 95.00.
    EXPECT_EQ(a.ValorRecebido, TBolMoeda::DeCentavos(9500));
    EXPECT_EQ(a.DataOcorrencia, QDate(2025, 3, 6));

    // A T followed by another T: a title without U values.
    const TBolTitulo &b = r.Titulos.GetTitulo(1);
    EXPECT_EQ(b.TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_TRUE(b.ValorRecebido.Zero());
    EXPECT_FALSE(b.DataOcorrencia.isValid());
    EXPECT_EQ(r.Titulos.GetTitulo(2).TipoOcorrencia, toRetornoDadosAlterados);

    // Reading through the bank object takes the lines directly, so the broken variants need no
    // files of their own.
    TBolBanco756 banco;
    struct Caso { QString header, lote, mensagem; };
    // Each case breaks one thing in otherwise good lines: column 143 (return mark), columns 1 to 3
    // (bank), column 8 (record type) and columns 9 to 11 of the batch header (T01). The first
    // message quotes r.NomeArquivo, which still names the file read above.
    const Caso casos[] = {
        {QString(header).replace(142, 1, u'1'), lote, r.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240")},
        {QString(header).replace(0, 3, QStringLiteral("001")), lote, QStringLiteral("Este não é um retorno de cobrança do banco 756 - BANCOOB")},
        {QString(header).replace(7, 1, u'1'), lote,
         QStringLiteral("Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240")},
        {header, QString(lote).replace(8, 3, QStringLiteral("R01")), QStringLiteral("Este não é um lote de retorno de cobrança")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(MensagemDe([&] { banco.LerRetorno(r, ComoDoBanco({c.header, c.lote, trailerLote, trailer})); }), c.mensagem);
}

TEST(BolBanco756Cnab240, OcorrenciasDoRetorno)
{
    QTemporaryDir dir;
    const QString header = LinhaCom(240, {{1, QStringLiteral("75600000")}, {143, QStringLiteral("2")}});
    const QString lote = LinhaCom(240, {{9, QStringLiteral("T01")}, {184, QStringLiteral("0000000105032025")}});
    // Several codes may lead to one type: 03 and 30 are both refusals, and 17 is a settlement just
    // like 06 in the test above.
    const std::pair<const char *, TTipoOcorrencia> casos[] = {
        {"02", toRetornoRegistroConfirmado}, {"03", toRetornoRegistroRecusado}, {"30", toRetornoRegistroRecusado},
        {"17", toRetornoLiquidado}, {"09", toRetornoBaixado}, {"12", toRetornoRecebimentoInstrucaoConcederAbatimento},
        {"13", toRetornoRecebimentoInstrucaoCancelarAbatimento}, {"14", toRetornoRecebimentoInstrucaoAlterarVencimento},
        {"19", toRetornoRecebimentoInstrucaoProtestar}, {"20", toRetornoRecebimentoInstrucaoSustarProtesto},
        {"23", toRetornoEncaminhadoACartorio}, {"24", toRetornoRetiradoDeCartorio}, {"25", toRetornoProtestado},
        {"26", toRetornoComandoRecusado}, {"27", toRetornoRecebimentoInstrucaoAlterarDados}, {"28", toRetornoDebitoTarifas},
        {"36", toRetornoRecebimentoInstrucaoConcederDesconto}, {"37", toRetornoRecebimentoInstrucaoCancelarDesconto},
        {"43", toRetornoProtestoOuSustacaoEstornado}, {"44", toRetornoBaixaOuLiquidacaoEstornada}, {"99", toRetornoOutrasOcorrencias},
    };
    QStringList linhas{header, lote};
    // There are no U records, so each T is closed by the next T or by the batch trailer. Titles
    // keep the order of the lines, which lets the last loop match them to the cases by index.
    for (const auto &c : casos)
        linhas << LinhaCom(240, {{14, QStringLiteral("T ")}, {16, QString::fromLatin1(c.first)}, {82, QString(15, u'0')},
                                 {199, QString(15, u'0')}});
    linhas << LinhaCom(240, {{1, QStringLiteral("75600015")}}) << LinhaCom(240, {{1, QStringLiteral("75699999")}});
    TBolRemessa r;
    ASSERT_TRUE(TBolBanco756().LerRetorno(r, ComoDoBanco(linhas)));
    // The count has to match before the loop; a dropped or extra title would shift the later
    // comparisons onto the wrong case.
    ASSERT_EQ(r.Titulos.Count(), int(std::size(casos)));
    for (int i = 0; i < r.Titulos.Count(); ++i)
        EXPECT_EQ(r.Titulos.GetTitulo(i).TipoOcorrencia, casos[i].second) << casos[i].first;
}

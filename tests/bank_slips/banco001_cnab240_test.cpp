/*
 * Runs bank 001's 240-column layout in both directions: titles go into a TBolRemessa and the
 * generated lines are compared column by column, then hand-built return lines are read back into
 * titles. Columns are counted from 1 and include both ends, while QString::replace counts from 0,
 * so replace(7, ...) changes column 8. File and batch headers and trailers frame the segments, a P
 * and a Q for each outgoing title, a T and normally a U for a returned one. Each test reuses one
 * TBolRemessa, so a later step starts from the titles and file name that the step before it left.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "bank_slips/BolCnab.h"

TEST(BolBanco001Cnab240, RemessaDeUmETresTitulos)
{
    QTemporaryDir dir;
    TBolRemessa r;
    TBolTitulo t;
    PreencherTitulo001(t);
    t.NossoNumero = QStringLiteral("12345678901");
    t.ValorMoraJuros = TBolMoeda::DeCentavos(33);
    r.Titulos.IncluirCopia(t);
    QStringList l = GerarCnab240(r, dir, QStringLiteral("bb240.rem"));
    // One title makes file header, batch header, P, Q, batch trailer and file trailer. This has to
    // be an ASSERT, as the checks below index up to l[5].
    ASSERT_EQ(l.size(), 6);
    // Agency, its digit, account and its digit in the headers and the P segment.
    EXPECT_EQ(Campo(l[0], 53, 71), QStringLiteral("0123450000000987654"));
    EXPECT_EQ(Campo(l[1], 54, 72), QStringLiteral("0123450000000987654"));
    EXPECT_EQ(Campo(l[2], 18, 36), QStringLiteral("0123450000000987654"));
    EXPECT_EQ(Campo(l[0], 103, 132), QStringLiteral("BANCO DO BRASIL") + QString(15, u' '));
    // The field opens with 1 for an outgoing file, then 05032025, the time 140709 and the file
    // number 000077. A return file has 2 in column 143 instead.
    EXPECT_EQ(Campo(l[0], 143, 171), QStringLiteral("10503202514070900007703000000"));
    // The same number and date again, but here the number takes eight digits instead of six.
    EXPECT_EQ(Campo(l[1], 184, 199), QStringLiteral("0000007705032025"));
    // Records are numbered through the batch and not per title, so this P is 00001 and the Q of
    // the same title is 00002. The closing 01 is the movement code that TipoOcorrencia turns into.
    EXPECT_EQ(Campo(l[2], 9, 17), QStringLiteral("00001P 01"));
    // The eleven digits go in as stored, left-aligned, and zeros fill the field up to twenty.
    EXPECT_EQ(Campo(l[2], 38, 57), QStringLiteral("12345678901000000000"));
    // Code 1, eight zeros in place of the date, then the amount in cents on fifteen digits, so
    // 0,33 ends in 33.
    EXPECT_EQ(Campo(l[2], 118, 141), QStringLiteral("100000000000000000000033"));   // interest, no date
    EXPECT_EQ(Campo(l[2], 142, 165), QStringLiteral("0") + QString(23, u'0'));
    // Without a protest date the field starts with 3 and 00 days. The second title further down
    // has one and starts with 105 instead.
    EXPECT_EQ(Campo(l[2], 221, 229), QStringLiteral("300200009"));
    EXPECT_EQ(Campo(l[3], 9, 18), QStringLiteral("00002Q 011"));
    // The batch trailer counts its own header and itself: header, P, Q and trailer make 4. The
    // file trailer then gives 1 batch and all 6 lines.
    EXPECT_EQ(Campo(l[4], 18, 23), QStringLiteral("000004"));
    EXPECT_EQ(Campo(l[5], 18, 29), QStringLiteral("000001000006"));

    r.Titulos.Clear();
    // The same t is refilled on each pass, which relies on IncluirCopia storing a copy and not a
    // reference to t.
    for (int n = 1; n <= 3; ++n) {
        PreencherTitulo001(t, n);
        if (n == 2) {
            // Five days after the due date must come out as code 1 and 05 days, the 105 expected
            // at column 221.
            t.DataProtesto = t.DataVencimento.addDays(5);
            t.TipoOcorrencia = toRemessaDispensarJuros;
        }
        if (n == 3)
            t.TipoOcorrencia = toRemessaAlterarNomeEnderecoSacado;
        r.Titulos.IncluirCopia(t);
    }
    l = GerarCnab240(r, dir, QStringLiteral("bb240.rem"));
    ASSERT_EQ(l.size(), 10);
    ConferirRegistros240(l, "PQPQPQ");
    EXPECT_EQ(Campo(l[4], 221, 223), QStringLiteral("105"));
    // With three titles the P segments are l[2], l[4] and l[6]. The second and third titles carry
    // different commands that share movement code 31.
    EXPECT_EQ(Campo(l[4], 16, 17), QStringLiteral("31"));
    EXPECT_EQ(Campo(l[6], 16, 17), QStringLiteral("31"));
    // Two batch frame lines and three P and Q pairs make 8; the file's own header and trailer
    // bring the total to 10.
    EXPECT_EQ(Campo(l[8], 18, 23), QStringLiteral("000008"));
    EXPECT_EQ(Campo(l[9], 24, 29), QStringLiteral("000010"));

    // The file from the successful run has to go first, otherwise the last check of this test
    // could not tell whether a refused run had written one.
    QFile::remove(r.NomeArquivo);
    r.Titulos.GetTitulo(1).TipoOcorrencia = toRemessaDebitarEmConta;
    EXPECT_TRUE(MensagemDe([&] { r.GerarRemessa(); }).startsWith(QStringLiteral("Ocorrência inválida em remessa")));
    // The command is put back so that the next refusal can come from the bank code alone. Indexes
    // start at 0, so title 2 is the one numbered 12347.
    r.Titulos.GetTitulo(1).TipoOcorrencia = toRemessaRegistrar;
    r.Titulos.GetTitulo(2).Cedente.ContaBancaria.Banco.DefinirCodigo(QStringLiteral("104"));
    EXPECT_EQ(MensagemDe([&] { r.GerarRemessa(); }),
              QStringLiteral("O título (Nosso Número: 12347) não pertence ao banco 001 (BANCO DO BRASIL)"));
    EXPECT_FALSE(QFile::exists(r.NomeArquivo));
}

TEST(BolBanco001Cnab240, RetornoComTSemUELinhaEstranha)
{
    QTemporaryDir dir;
    // The header has the 2 of a return at column 143 but no date or file number, so the 77 and 5
    // March 2025 expected below have to come from the batch header, column 184.
    const QString header = LinhaCom(240, {{1, QStringLiteral("00100000")}, {18, QStringLiteral("212345678000195")},
                                          {33, QStringLiteral("0000000001234567")}, {53, QStringLiteral("012345")},
                                          {59, QStringLiteral("0000000987654")}, {73, QStringLiteral("COMERCIO ORVAN")},
                                          {143, QStringLiteral("2")}});
    const QString lote = LinhaCom(240, {{1, QStringLiteral("00100011")}, {9, QStringLiteral("T01")},
                                        {184, QStringLiteral("0000007705032025")}});
    auto segT = [](const QString &mov, const QString &nn) {
        return LinhaCom(240, {{1, QStringLiteral("0010001300001T ")}, {16, mov}, {18, QStringLiteral("012345")},
                              {38, nn}, {82, QStringLiteral("000000000010000")}, {133, QStringLiteral("1000012345678909")},
                              {149, QStringLiteral("JOSE DA SILVA")},
                              {106, QStringLiteral("1001")}, {199, QStringLiteral("000000000000250")}, {214, QStringLiteral("0000000000")}});
    };
    // Fields are laid down in the order given. The zeros cover columns 18 to 77, so the discount
    // of 500 at column 33 must come after them or it would be wiped out.
    const QString segU = LinhaCom(240, {{1, QStringLiteral("0010001300002U ")}, {18, QString(60, u'0')},
                                        {33, QStringLiteral("000000000000500")}, {78, QStringLiteral("000000000009500")},
                                        {108, QString(30, u'0')},
                                        {138, QStringLiteral("0603202500000000")}});
    const QString estranha = LinhaCom(240, {{1, QStringLiteral("0010001300003Y ")}});
    const QString trailerLote = LinhaCom(240, {{1, QStringLiteral("00100015")}});
    const QString trailer = LinhaCom(240, {{1, QStringLiteral("00199999")}});

    TBolRemessa r;
    // The Y segment stands between two titles to show that an unknown segment is passed over
    // without ending the reading or adding a title. The second T is followed directly by the batch
    // trailer.
    r.NomeArquivo = GravarArquivo(dir, QStringLiteral("bb240.ret"),
                                  {header, lote, segT(QStringLiteral("06"), QStringLiteral("12345670000012345")), segU, estranha,
                                   segT(QStringLiteral("02"), QStringLiteral("12345670000012346")), trailerLote, trailer});
    ASSERT_TRUE(r.LerRetorno());
    EXPECT_EQ(r.LayoutArquivo, laCNAB240);
    EXPECT_EQ(r.NumeroArquivo, 77);
    EXPECT_EQ(r.DataArquivo.date(), QDate(2025, 3, 5));
    ASSERT_EQ(r.Titulos.Count(), 2);

    const TBolTitulo &a = r.Titulos.GetTitulo(0);
    EXPECT_EQ(a.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(a.OcorrenciaOriginal, QStringLiteral("06"));   // settlement knows a liquidation by it
    // The amounts agree with each other: 100,00 less the discount of 5,00 is the 95,00 received.
    EXPECT_EQ(a.ValorRecebido, TBolMoeda::DeCentavos(9500));
    EXPECT_EQ(a.NossoNumero, QStringLiteral("12345670000012345"));
    EXPECT_EQ(a.SeuNumero.trimmed(), QStringLiteral("1001"));
    EXPECT_EQ(a.ValorDocumento, TBolMoeda::DeCentavos(10000));
    EXPECT_EQ(a.ValorDespesaCobranca, TBolMoeda::DeCentavos(250));
    EXPECT_EQ(a.ValorDesconto, TBolMoeda::DeCentavos(500));
    EXPECT_EQ(a.DataOcorrencia, QDate(2025, 3, 6));
    EXPECT_FALSE(a.DataCredito.isValid());   // eight zeros: not credited yet
    EXPECT_EQ(a.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(a.Sacado.NumeroCPFCGC, QStringLiteral("000012345678909"));
    EXPECT_EQ(a.Sacado.Nome, QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(a.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(a.Cedente.Nome, QStringLiteral("COMERCIO ORVAN"));
    EXPECT_EQ(a.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("001"));
    EXPECT_EQ(a.Cedente.ContaBancaria.NumeroConta, QStringLiteral("000000098765"));

    // The T without its U still gives a title, U fields as new.
    const TBolTitulo &b = r.Titulos.GetTitulo(1);
    EXPECT_EQ(b.TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_TRUE(b.ValorDesconto.Zero());
    EXPECT_FALSE(b.DataOcorrencia.isValid());

    struct Caso { QString header, lote, mensagem; };
    // Each row spoils one thing: first the record type in column 8 of the header, then the T01 in
    // columns 9 to 11 of the batch header.
    const Caso casos[] = {
        {QString(header).replace(7, 1, u'1'), lote,
         QStringLiteral("Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240")},
        {header, QString(lote).replace(8, 3, QStringLiteral("R01")), QStringLiteral("Este não é um lote de retorno de cobrança")},
    };
    for (const Caso &c : casos) {
        r.NomeArquivo = GravarArquivo(dir, QStringLiteral("ruim.ret"), {c.header, c.lote, trailerLote, trailer});
        EXPECT_EQ(MensagemDe([&] { r.LerRetorno(); }), c.mensagem);
    }

    // Trailers are found by their record type, not by being the last two
    // lines; a file that lacks one is incomplete and gives no title at all.
    const QString t1 = segT(QStringLiteral("06"), QStringLiteral("12345670000012345"));
    const QString t2 = segT(QStringLiteral("06"), QStringLiteral("12345670000012346"));
    struct Incompleto { QStringList linhas; QString mensagem; };
    // The number in the message is where the missing record was noticed. Seven lines without a
    // file trailer give 8, the position after the end; a file trailer that comes without a batch
    // trailer gives its own position, 7. When both are absent, the file trailer is the one
    // reported.
    const Incompleto incompletos[] = {
        {{header, lote, t1, segU, t2, segU, trailerLote},
         QStringLiteral("Linha 8: o retorno está incompleto, sem o trailer de arquivo (registro tipo 9)")},
        {{header, lote, t1, segU, t2, segU, trailer},
         QStringLiteral("Linha 7: o retorno está incompleto, sem o trailer de lote (registro tipo 5) antes do trailer de arquivo")},
        {{header, lote, t1, segU, t2, segU},
         QStringLiteral("Linha 7: o retorno está incompleto, sem o trailer de arquivo (registro tipo 9)")},
        {{header, lote, t1, segU, t2},
         QStringLiteral("Linha 6: o retorno está incompleto, sem o trailer de arquivo (registro tipo 9)")},
    };
    for (const Incompleto &c : incompletos) {
        r.NomeArquivo = GravarArquivo(dir, QStringLiteral("incompleto.ret"), c.linhas);
        EXPECT_EQ(MensagemDe([&] { r.LerRetorno(); }), c.mensagem);
        // r held two titles from the first reading, so an empty list also shows that a failed
        // reading does not leave old titles behind.
        EXPECT_TRUE(r.Titulos.Vazia());
    }
    // Both trailers present: the last U is read, whatever follows them.
    r.NomeArquivo = GravarArquivo(dir, QStringLiteral("completo.ret"), {header, lote, t1, segU, t2, segU, trailerLote, trailer});
    ASSERT_TRUE(r.LerRetorno());
    ASSERT_EQ(r.Titulos.Count(), 2);
    // The second title's U is the last line before the trailers, so its discount proves that the
    // segment next to them is not dropped.
    EXPECT_EQ(r.Titulos.GetTitulo(1).ValorDesconto, TBolMoeda::DeCentavos(500));
}

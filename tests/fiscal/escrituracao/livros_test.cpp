/*
 * Checks the exit and entry books by putting records into tables such as fc_regs and fc_rege,
 * directly or by booking fixture documents, and then running the SQL the book functions build.
 * Each builder hands back a tSqlLivro with text and parameters, which goes through SQL_Consulta so
 * that row counts and fields can be compared. Several tests change the same rows step by step, so
 * the order of statements decides the later counts. The last two tests cover credits carried from
 * earlier months and the ICMS balance.
 */
#include "EscritTeste.h"

#include "fiscal/escrituracao/Livros.h"

class LivrosTeste : public EscritTeste
{
protected:
    // The query object is local, so a test that needs field values and not just the row count
    // calls SQL_Consulta with its own TQuery.
    int linhas(const tSqlLivro &s)
    {
        TQuery q;
        return SQL_Consulta(s.sql, s.params, &q);
    }
    // Inserts an exit record with a single item, so a join to the items does not multiply it.
    // codigo also fills numero: saida(2, ...) is record 2 and document number 2, which the NFC-e
    // event test relies on.
    void saida(int codigo, const char *especie, const char *serie, const char *posicao, int resp = 10, const char *data = "2024-03-05",
               int filial = 1)
    {
        exec("INSERT INTO fc_regs (codigo, especie, serie, numero, dtemissao, resp, vcontabil, posicao, codfil, codvinculado, veratu, "
             "useratu) VALUES (:c, :e, :s, :c, :d, :r, 10, :p, :f, 0, '01', 1)",
             {{QStringLiteral("c"), codigo},
              {QStringLiteral("e"), QString::fromLatin1(especie)},
              {QStringLiteral("s"), QString::fromLatin1(serie)},
              {QStringLiteral("d"), QDateTime(QDate::fromString(QString::fromLatin1(data), Qt::ISODate), QTime(0, 0))},
              {QStringLiteral("r"), resp},
              {QStringLiteral("p"), QString::fromLatin1(posicao)},
              {QStringLiteral("f"), filial}});
        exec("INSERT INTO fc_regsi (codigo, codfisco, tipoaliq, basecalc, aliq, tributado, isento, outros, ipi) VALUES (:c, 5102, "
             "'I', 10, 18, 1.8, 0, 0, 0)",
             {{QStringLiteral("c"), codigo}});
    }
    tFiltroSaida marco(const char *posicao = "F")
    {
        tFiltroSaida f;
        f.inicio = QDate(2024, 3, 1);
        f.fim = QDate(2024, 3, 31);
        f.posicao = QString::fromLatin1(posicao);
        return f;
    }
};

TEST_F(LivrosTeste, LivroDeSaidas)
{
    // Records 1 to 5 belong to branch 1 and record 6 to branch 3. Record 4 alone is in posicao C.
    saida(1, "55", "1", "F");
    saida(2, "65", "1", "F", 0);          // an NFC-e without a named customer
    saida(3, "2D", "ECF", "F");
    saida(4, "65", "1", "C");
    saida(5, "55", "1", "F", 10, "2024-03-31");
    saida(6, "55", "1", "F", 10, "2024-03-05", 3);
    EXPECT_EQ(linhas(SqlRegistrosSaida(marco())), 3);
    EXPECT_EQ(linhas(SqlRegistrosSaida(marco("C"))), 1);
    tFiltroSaida nfce = marco();
    // Leaves record 2, since record 4 has the same species but posicao C. Record 2 has resp 0, so
    // the query must not drop records that name no customer.
    nfce.especie = QStringLiteral("65");
    EXPECT_EQ(linhas(SqlRegistrosSaida(nfce)), 1);
    EXPECT_EQ(EspeciesRegistroSaida(), (QStringList{QStringLiteral("2D"), QStringLiteral("55"), QStringLiteral("65")}));
    // Lets in the other branches: record 6 joins and the count goes from 3 to 4. The flag is
    // session state, so it is put back before the NFC-e reports run.
    SessaoAtual().multiAnalise = true;
    EXPECT_EQ(linhas(SqlRegistrosSaida(marco())), 4);
    SessaoAtual().multiAnalise = false;

    // the NFC-e reports read model 65 alone, whatever species the consult shows
    tFiltroSaida outra = marco();
    outra.especie = QStringLiteral("55");
    TQuery q;
    const tSqlLivro resumo = SqlRelatorioNfce(FormatoNfce::Resumo, outra);
    ASSERT_EQ(SQL_Consulta(resumo.sql, resumo.params, &q), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("vcontabil")).AsCurrency(), Currency(10));
    // Posicao still applies to these reports, and record 4 is the only NFC-e in C.
    EXPECT_EQ(linhas(SqlRelatorioNfce(FormatoNfce::Sintetico, marco("C"))), 1);
}

TEST_F(LivrosTeste, AnaliticoDeNfceLeOUltimoEventoDaPropriaNota)
{
    nfce(70, 2);   // sale 70 is NFC-e number 2, the record's number
    saida(2, "65", "1", "F");
    saida(8, "65", "1", "F");   // a record without any event
    // Record 2 shares its number with sale 70 and is listed; number 8 has no event to be judged
    // by.
    EXPECT_EQ(linhas(SqlRelatorioNfce(FormatoNfce::Analitico, marco())), 1);
    // a voiding event after the authorisation leaves it out
    exec("INSERT INTO eventos_nfce (ambiente, codvnd, numero, serie, registro, cstat, datahora, chave, nprot, xmotivo, coduser) "
         "VALUES ('2', 70, 2, 1, 'I', '102', '2024-03-06 10:00:00', 'K', '1', 'Inutilizado', 1)");
    // (the voiding trigger removed the record; put it back to see the report's own test)
    saida(2, "65", "1", "F");
    EXPECT_EQ(linhas(SqlRelatorioNfce(FormatoNfce::Analitico, marco())), 0);
    // an event of the same number in another series does not count
    exec("UPDATE eventos_nfce SET serie = 9 WHERE cstat = '102'");
    // With the voiding event moved to series 9, the latest event left for number 2 in series 1 is
    // the authorisation, and the record returns without having been changed itself.
    EXPECT_EQ(linhas(SqlRelatorioNfce(FormatoNfce::Analitico, marco())), 1);
}

TEST_F(LivrosTeste, LivroDeEntradasECancelamento)
{
    // Booking purchase 100 gives an entry record with codvinculado 100. Record 900 is inserted by
    // hand with no purchase behind it, and the cancellation check treats the two differently.
    compra(100, 10, Currency(100), "55-000123");
    itemCompra(100, 1, Currency(100), 5102, "000");
    EscriturarEntrada(100);
    exec("INSERT INTO fc_rege (codigo, especie, serie, numero, dtemissao, dtentrada, resp, vcontabil, posicao, codfil, useratu) VALUES "
         "(900, '55', '1', 77, '2024-03-02 00:00:00', '2024-03-06 00:00:00', 10, 50, 'F', 1, 1)");
    exec("INSERT INTO fc_regei (codigo, codfisco, tpimposto, basecalc, aliq, tributado, isento, outros, ipi, tipoop) VALUES "
         "(900, 1102, 'I', 0, 0, 0, 50, 0, 0, '1')");
    tFiltroEntrada f;
    f.inicio = QDate(2024, 3, 1);
    f.fim = QDate(2024, 3, 31);
    EXPECT_EQ(linhas(SqlRegistrosEntrada(f)), 2);
    // numero counts only while porNumero is true. With 77 both queries find record 900 alone;
    // clearing the flag later widens the filter again even though numero stays 77.
    f.porNumero = true;
    f.numero = 77;
    EXPECT_EQ(linhas(SqlRegistrosEntrada(f)), 1);
    EXPECT_EQ(linhas(SqlLivroP1A(f)), 1);
    f.porNumero = false;

    // the record of a finished purchase is cancelled in purchasing
    const int daCompra = conta(QStringLiteral("SELECT codigo FROM fc_rege WHERE codvinculado = 100"));
    EXPECT_EQ(Recusa([&] { ChecaCancelamentoEntrada(daCompra); }),
              QStringLiteral("Não é possível alterar/cancelar registro em movimento.\nPara efetivação, cancele o documento fiscal "
                             "vinculado no módulo de compras."));
    // also when its number is longer than the six digits the book keeps
    compra(101, 10, Currency(100), "55-1234567");
    itemCompra(101, 1, Currency(100), 5102, "000");
    EscriturarEntrada(101);
    const int longo = conta(QStringLiteral("SELECT codigo FROM fc_rege WHERE codvinculado = 101"));
    // The book keeps the last six digits, so 1234567 becomes 234567. Comparing the full numbers
    // would not find the purchase, yet the check must still refuse.
    EXPECT_EQ(conta(QStringLiteral("SELECT numero FROM fc_rege WHERE codvinculado = 101")), 234567);
    EXPECT_FALSE(Recusa([&] { ChecaCancelamentoEntrada(longo); }).isEmpty());
    // Items go before their header. If this record stayed, the finished list would show two rows
    // after the cancellation below, not one.
    exec("DELETE FROM fc_regei WHERE codigo = :c", {{QStringLiteral("c"), longo}});
    exec("DELETE FROM fc_rege WHERE codigo = :c", {{QStringLiteral("c"), longo}});
    // Record 900 is finished and tied to no purchase, so the check lets it through. Cancelling
    // keeps the row and sets posicao to C, which is why a second check refuses and the record
    // moves from the F list to the C list.
    ChecaCancelamentoEntrada(900);
    CancelaRegistroEntrada(900);
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM fc_rege WHERE codigo = 900")), QStringLiteral("C"));
    EXPECT_EQ(Recusa([&] { ChecaCancelamentoEntrada(900); }), QStringLiteral("Função disponível somente para posição Fechado."));
    EXPECT_EQ(linhas(SqlRegistrosEntrada(f)), 1);
    f.posicao = QStringLiteral("C");
    EXPECT_EQ(linhas(SqlRegistrosEntrada(f)), 1);
    // the P1/A book lists finished records whatever the consult shows
    TQuery q;
    const tSqlLivro p1a = SqlLivroP1A(f);
    ASSERT_EQ(SQL_Consulta(p1a.sql, p1a.params, &q), 1);
    // The filter still asks for C, but this is the purchase's record: document 55-000123 became
    // number 123. Record 900 would have shown 77.
    EXPECT_EQ(q.FieldByName(QStringLiteral("numero")).AsInteger(), 123);
    EXPECT_EQ(q.FieldByName(QStringLiteral("tipoop")).AsString(), QStringLiteral("1"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("vcontabil")).AsCurrency(), Currency(100));
}

TEST_F(LivrosTeste, TotalizadoresDerivamOCodigoSemGravar)
{
    entradaEscriturada();
    // The stored code of this item is 9 and its value of 30 is all in isento. The totals have to
    // derive code 2 for it, seen below as 2/1102/30.00.
    exec("INSERT INTO fc_rege (codigo, especie, posicao, codfil, dtentrada, useratu, resp) VALUES (900, '55', 'F', 1, "
         "'2024-03-07 00:00:00', 1, 10)");
    exec("INSERT INTO fc_regei (codigo, codfisco, tpimposto, basecalc, aliq, tributado, isento, outros, ipi, tipoop) VALUES "
         "(900, 1102, 'I', 0, 0, 0, 30, 0, 0, '9')");
    // Counts items whose stored code is blank or 9. An equal count after the query shows that
    // derived codes appear in the result only and are not written to fc_regei.
    const QString antes = QStringLiteral("SELECT COUNT(*) FROM fc_regei WHERE COALESCE(tipoop, '') IN ('', '9')");
    const int semCodigo = conta(antes);

    TQuery q;
    const tSqlLivro t = SqlTotalizadoresEntrada(QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_EQ(SQL_Consulta(t.sql, t.params, &q), 3);
    QStringList vistas;
    for (; !q.Eof(); q.Next())
        vistas << q.FieldByName(QStringLiteral("codre")).AsString() + u'/' + q.FieldByName(QStringLiteral("cfop")).AsString() + u'/' +
                      q.FieldByName(QStringLiteral("vl_opr")).AsCurrency().toDecimalText(2);
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("1/1102/100.00"), QStringLiteral("2/1102/30.00"), QStringLiteral("3/1403/50.00")}));
    EXPECT_EQ(conta(antes), semCodigo);
    EXPECT_EQ(TextoCodigoTotalizador(QStringLiteral("3")), QStringLiteral("3.Subst.Tr."));

    // drilling down: the purchase behind a line; a line of rate 0 has no rate condition
    EXPECT_EQ(linhas(SqlComprasDoTotalizador(QDate(2024, 3, 1), QDate(2024, 3, 31), QStringLiteral("1.Tributado"), 1102, Currency(18))), 1);
    // The same line at 18 finds the purchase, so a rate other than 0 does restrict the search. The
    // code is passed as its display text, not as the bare digit.
    EXPECT_EQ(linhas(SqlComprasDoTotalizador(QDate(2024, 3, 1), QDate(2024, 3, 31), QStringLiteral("1.Tributado"), 1102, Currency(12))), 0);
    EXPECT_EQ(linhas(SqlComprasDoTotalizador(QDate(2024, 3, 1), QDate(2024, 3, 31), QStringLiteral("3.Subst.Tr."), 1403, Currency())), 1);
    EXPECT_GT(RegistroEntradaDaCompra(100), 0);
    // A purchase with no entry record gives 0, not an error.
    EXPECT_EQ(RegistroEntradaDaCompra(101), 0);
}

TEST_F(LivrosTeste, CreditosAnterioresSubstituemOMes)
{
    // The current date is passed in, so the result does not depend on the clock. April 2024 is the
    // current month and is refused. January 2025 is refused although 1 is below 4, and December
    // 2023 is accepted although 12 is above it: the year weighs before the month.
    const QDate hoje(2024, 4, 15);
    EXPECT_EQ(Recusa([&] { GravaCreditosAnteriores(4, 2024, {}, hoje); }),
              QStringLiteral("Período informado não pode ser igual ou superior ao período vigente."));
    EXPECT_EQ(Recusa([&] { GravaCreditosAnteriores(1, 2025, {}, hoje); }),
              QStringLiteral("Período informado não pode ser igual ou superior ao período vigente."));
    tCreditosMes c;
    c.icms = Currency(500);
    c.pisCofins = {{Currency(10), Currency(46), QStringLiteral("101")}, {Currency(1), Currency(2), QStringLiteral("102")}};
    GravaCreditosAnteriores(3, 2024, c, hoje);
    // Saving replaces the whole month: the ICMS credit of 500 and codes 101 and 102 disappear. The
    // blank second line is not kept, so one entry is read back.
    tCreditosMes outra;
    outra.pisCofins = {{Currency(7), Currency(8), QStringLiteral("201")}, {Currency(), Currency(), QString()}};
    GravaCreditosAnteriores(3, 2024, outra, hoje);
    const tCreditosMes lido = CarregaCreditosAnteriores(3, 2024);
    EXPECT_EQ(lido.icms, Currency());
    ASSERT_EQ(lido.pisCofins.size(), 1);
    EXPECT_EQ(lido.pisCofins[0].cod, QStringLiteral("201"));
    EXPECT_EQ(lido.pisCofins[0].cofins, Currency(8));
    // an ICMS credit of 0 is kept as a row
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_credant WHERE mes = 3 AND ano = 2024 AND codfil = 1")), 1);
    GravaCreditosAnteriores(12, 2023, c, hoje);
    EXPECT_EQ(CarregaCreditosAnteriores(12, 2023).icms, Currency(500));
}

TEST_F(LivrosTeste, ApuracaoDoIcms)
{
    // entries: a purchase (18 of ICMS) and an own entry note (18); an NFC-e entry never counts
    compra(100, 10, Currency(100));
    itemCompra(100, 1, Currency(100), 5102, "000");
    EscriturarEntrada(100);
    // EN makes this note an entry, so booking it adds to the credits, while note 51 goes through
    // the same function and adds to the debits.
    nota(50, 10, Currency(100), "55", "A", "EN");
    EscriturarNFe(50);
    exec("INSERT INTO fc_rege (codigo, especie, posicao, codfil, dtentrada) VALUES (950, '65', 'F', 1, '2024-03-05 00:00:00')");
    exec("INSERT INTO fc_regei (codigo, codfisco, tpimposto, basecalc, aliq, tributado, isento, outros, ipi) VALUES "
         "(950, 1102, 'I', 100, 18, 18, 0, 0, 0)");
    // exits: a note (36), an NFC-e (3,60), an ECF map by its movement day (9) and a loose record that never counts
    nota(51, 11, Currency(200));
    EscriturarNFe(51);
    nfce(70, 501);
    itemNfce(70, 1, 1, "T", Currency(1), Currency(20), Currency(20), Currency(18));
    EscriturarNFCe(70);
    exec("INSERT INTO fc_regs (codigo, especie, serie, posicao, codfil, dtemissao, resp) VALUES (960, '2D', 'ECF', 'F', 1, "
         "'2024-02-28 00:00:00', 0)");
    exec("INSERT INTO fc_regsi (codigo, codfisco, tipoaliq, basecalc, aliq, tributado, isento, outros, ipi) VALUES "
         "(960, 5102, 'I', 50, 18, 9, 0, 0, 0)");
    // The record is dated 28 February but its movement day is 1 March, so its 9 falls in the March
    // period.
    exec("INSERT INTO fc_regsecf (codigo, data, ecfdtmovto) VALUES (960, '2024-02-28 00:00:00', '2024-03-01 00:00:00')");
    exec("INSERT INTO fc_regs (codigo, especie, serie, posicao, codfil, dtemissao, resp, codvinculado) VALUES (970, '01', '1', 'F', "
         "1, '2024-03-05 00:00:00', 10, 0)");
    // If it counted, this item's 180 would lift the debits from 48.60 to 228.60.
    exec("INSERT INTO fc_regsi (codigo, codfisco, tipoaliq, basecalc, aliq, tributado, isento, outros, ipi) VALUES "
         "(970, 5102, 'I', 1000, 18, 180, 0, 0, 0)");

    tApuracaoIcms a = ApuraIcms(QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(a.creditos, Currency(36));
    // 36 + 3.60 + 9 = 48.60, and less the credits of 36 the balance is 12.60.
    EXPECT_EQ(a.debitos, c("48.6"));
    // No carried credit or reversal exists yet. This has to come before the inserts below, because
    // February's credit of 7 would lower the March balance.
    EXPECT_EQ(a.creditoAnterior + a.estornoCredito + a.estornoDebito + a.fecp, Currency());
    EXPECT_EQ(a.saldo(), c("12.6"));
    TQuery q;
    // The settled period is the input of the detail query; false groups by CFOP and true by state.
    // Entries come before exits.
    const tSqlLivro porCfop = SqlApuracaoIcms(a, false);
    ASSERT_EQ(SQL_Consulta(porCfop.sql, porCfop.params, &q), 3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("movto")).AsString(), QStringLiteral("E"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("cfop_i")).AsInteger(), 1);
    const tSqlLivro porEstado = SqlApuracaoIcms(a, true);
    // the ECF map has no participant: its state is empty
    EXPECT_EQ(SQL_Consulta(porEstado.sql, porEstado.params, &q), 3);

    // a January period takes December's credit; the month's reversals count
    exec("INSERT INTO fc_credant (mes, ano, tributo, credito, codfil, coduser) VALUES (12, 2023, 'I', 5, 1, 1)");
    exec("INSERT INTO fc_credant (mes, ano, tributo, credito, codfil, coduser) VALUES (2, 2024, 'I', 7, 1, 1)");
    exec("INSERT INTO fc_estornocreditodebito (mes, ano, valor, tipo, coduser, codfil) VALUES (1, 2024, 2, 'C', 1, 1)");
    exec("INSERT INTO fc_estornocreditodebito (mes, ano, valor, tipo, coduser, codfil) VALUES (1, 2024, 3, 'D', 1, 1)");
    // January has no records, so the balance is 0 - 0 - 5 + 2 - 3 = -6. A carried credit lowers it
    // and a reversed credit raises it; the reversed debit already comes back negative and is
    // added.
    a = ApuraIcms(QDate(2024, 1, 1), QDate(2024, 1, 31));
    EXPECT_EQ(a.creditoAnterior, Currency(5));
    EXPECT_EQ(a.estornoCredito, Currency(2));
    EXPECT_EQ(a.estornoDebito, Currency(-3));
    EXPECT_EQ(a.saldo(), Currency(-6));
    // March looks back one month and finds February's 7, whereas January had to cross into the
    // previous year.
    a = ApuraIcms(QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(a.creditoAnterior, Currency(7));
}

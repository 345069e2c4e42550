/*
 * Runs the writers that turn a loaded purchase, note or NFC-e into a ledger head and its total
 * lines, fc_rege with fc_regei for entries and fc_regs with fc_regsi for exits. The first tests
 * write single documents and repeat the write, since a second pass has to replace the record under
 * the same key. Others make a write fail halfway, or run it in a caller's transaction, to check
 * what is kept and what is undone. The period tests mark records with an old layout version, run
 * AtualizaEscrituracaoPeriodo over March 2024 and check which records were rewritten. The last one
 * starts the same writer from the notes query form.
 */
#include "EscritTeste.h"

#include "fiscal/AcoesFiscal.h"
#include "fiscal/UnitFisco_NfCon.h"
#include "frame/controls/Edits.h"
#include "frame/db/Transacao.h"

class EscritoresTeste : public EscritTeste
{
protected:
    // A table name cannot be a bound parameter, so it is put into the text. The names passed are
    // literals in these tests.
    int cabecas(const char *tabela) { return conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))); }
    int chave(const char *tabela, int vinculado)
    {
        // Finds the ledger key through the linked document's code. NFC-e records are stored with
        // codvinculado 0 and cannot be found this way. When there is no record the tests expect 0.
        return conta(QStringLiteral("SELECT codigo FROM %1 WHERE codvinculado = :v").arg(QLatin1String(tabela)),
                     {{QStringLiteral("v"), vinculado}});
    }
};

TEST_F(EscritoresTeste, EntradaRepostaComAMesmaChave)
{
    const char *chaveNfe = "35240311222333000181550010012345671000000015";
    // Supplier 30 is of another state, so the two items are booked under 2102 and 2403, one total
    // line each.
    compra(100, 30, Currency(150), "55-000123", "001", chaveNfe);
    itemCompra(100, 1, Currency(100), 6102, "000", Currency(12));
    itemCompra(100, 3, Currency(50), 6405, "010");
    ASSERT_TRUE(EscriturarEntrada(100));
    const int codigo = chave("fc_rege", 100);
    EXPECT_GT(codigo, 0);
    // The second write must replace the first. The same key shows that references to the record
    // stay valid, and the counts of one head and two lines show that nothing was doubled.
    ASSERT_TRUE(EscriturarEntrada(100));
    EXPECT_EQ(chave("fc_rege", 100), codigo);
    EXPECT_EQ(cabecas("fc_rege"), 1);
    EXPECT_EQ(cabecas("fc_regei"), 2);
    // seven digits of the key: the entry book keeps the last six
    EXPECT_EQ(conta(QStringLiteral("SELECT numero FROM fc_rege")), 234567);
    // This is the mark of the current layout. The period run goes by it: records carrying another
    // value are written again.
    EXPECT_EQ(texto(QStringLiteral("SELECT veratu FROM fc_rege")), QStringLiteral("01"));
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM fc_rege")), QStringLiteral("F"));
    EXPECT_EQ(texto(QStringLiteral("SELECT serie FROM fc_rege")), QStringLiteral("1"));
    EXPECT_EQ(conta(QStringLiteral("SELECT codfil FROM fc_rege")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT dtentrada FROM fc_rege")).toDateTime().date(), QDate(2024, 3, 5));
    // 12% of the 100 of product 1.
    EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT tributado FROM fc_regei WHERE codfisco = 2102"))), Currency(12));
    EXPECT_EQ(texto(QStringLiteral("SELECT tpimposto FROM fc_regei WHERE codfisco = 2403")), QStringLiteral("I"));
    // the items' codes reach the purchase with the record
    EXPECT_EQ(texto(QStringLiteral("SELECT codre FROM icompra WHERE codprod = 3")), QStringLiteral("3"));
    EXPECT_EQ(conta(QStringLiteral("SELECT cfop_dest FROM icompra WHERE codprod = 1")), 2102);
}

TEST_F(EscritoresTeste, FreteDaCompra)
{
    struct Caso
    {
        int fornecedor;
        const char *tipo;
        int cfop;
    };
    // Freight CFOPs follow the purchase: the first digit is 2 for the supplier of another state
    // and 1 otherwise, and type "01" ends in 352 where type "00" ends in 353. The line starts as
    // 1353, so the middle case has to leave it unchanged.
    const Caso casos[] = {{30, "01", 2352}, {10, "00", 1353}, {30, "00", 2353}};
    int codigo = 100;
    for (const Caso &k : casos) {
        ++codigo;
        exec("UPDATE estoque SET tipo = :t WHERE codigo = 1", {{QStringLiteral("t"), QString::fromLatin1(k.tipo)}});
        // The freight record gets the purchase's code plus 800, so purchase 101 has freight record
        // 901 and the cases do not share a row.
        exec("INSERT INTO fc_rege (codigo, especie, posicao, codfil) VALUES (:c, '57', 'F', 1)", {{QStringLiteral("c"), codigo + 800}});
        exec("INSERT INTO fc_regei (codigo, codfisco, tpimposto, basecalc, aliq, tributado, isento, outros, ipi, tipoop) VALUES "
             "(:c, 1353, 'I', 10, 12, 1.2, 0, 0, 0, '1')",
             {{QStringLiteral("c"), codigo + 800}});
        compra(codigo, k.fornecedor, Currency(100));
        // The link has to exist before the purchase is booked, because that booking is what
        // changes the CFOP on the freight record's line.
        exec("UPDATE compra SET fc_regfrete = :f WHERE codigo = :c", {{QStringLiteral("f"), codigo + 800}, {QStringLiteral("c"), codigo}});
        itemCompra(codigo, 1, Currency(100), 5102, "000");
        EscriturarEntrada(codigo);
        EXPECT_EQ(conta(QStringLiteral("SELECT codfisco FROM fc_regei WHERE codigo = :c"), {{QStringLiteral("c"), codigo + 800}}), k.cfop)
            << k.fornecedor << " " << k.tipo;
    }
}

TEST_F(EscritoresTeste, NotaValidaNotaSemValor)
{
    // Nine digits, to show that the exit book keeps the whole number where the entry book keeps
    // the last six.
    nota(50, 123456789, Currency(100));
    ASSERT_TRUE(EscriturarNFe(50));
    const int codigo = chave("fc_regs", 50);
    EscriturarNFe(50);
    // As with purchases, writing the note twice keeps the key and leaves a single head and a
    // single line.
    EXPECT_EQ(chave("fc_regs", 50), codigo);
    EXPECT_EQ(cabecas("fc_regs"), 1);
    EXPECT_EQ(cabecas("fc_regsi"), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT numero FROM fc_regs")), 123456789);
    EXPECT_EQ(texto(QStringLiteral("SELECT tipoaliq FROM fc_regsi")), QStringLiteral("I"));
    // COALESCE lets a null and an empty text both pass.
    EXPECT_EQ(texto(QStringLiteral("SELECT COALESCE(tipoop, '') FROM fc_regsi")), QString());

    // a cancelled NF-e loses its record, and nothing else changes on a second pass
    exec("UPDATE fc_nf SET nfe_sit = 'C'");
    EscriturarNFe(50);
    EXPECT_EQ(cabecas("fc_regs"), 0);
    EXPECT_EQ(cabecas("fc_regsi"), 0);
    // With no record left to delete, the writer still reports success.
    EXPECT_TRUE(EscriturarNFe(50));
    EXPECT_EQ(cabecas("fc_regs"), 0);

    // a model "00" note never keeps one; a paper note does whatever its situation
    nota(51, 7, Currency(10), "01", "");
    EscriturarNFe(51);
    EXPECT_EQ(cabecas("fc_regs"), 1);
    exec("UPDATE fc_nf SET modelo = '00' WHERE codigo = 51");
    EscriturarNFe(51);
    EXPECT_EQ(cabecas("fc_regs"), 0);
}

TEST_F(EscritoresTeste, CupomEletronicoValidoECancelado)
{
    nfce(70, 501);
    itemNfce(70, 1, 1, "T", Currency(1), Currency(20), Currency(20), Currency(18));
    itemNfce(70, 2, 3, "F", Currency(1), Currency(10), Currency(10));
    EscriturarNFCe(70);
    // The key is looked up by species, because an NFC-e record carries no link to its sale, as the
    // check on codvinculado shows.
    const int codigo = conta(QStringLiteral("SELECT codigo FROM fc_regs WHERE especie = '65'"));
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM fc_regs")), QStringLiteral("F"));
    EXPECT_EQ(conta(QStringLiteral("SELECT codvinculado FROM fc_regs")), 0);

    // Unlike a cancelled NF-e, a cancelled NFC-e stays in the book: same key, same two lines, with
    // position "C" in place of "F".
    exec("UPDATE eventos_nfce SET registro = 'C'");
    EscriturarNFCe(70);
    EXPECT_EQ(cabecas("fc_regs"), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT codigo FROM fc_regs")), codigo);
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM fc_regs")), QStringLiteral("C"));
    EXPECT_EQ(cabecas("fc_regsi"), 2);

    // a new number is a new record; the old one stays
    exec("UPDATE venda SET nfce_num = 502");
    EscriturarNFCe(70);
    EXPECT_EQ(cabecas("fc_regs"), 2);

    // The text of the message is checked, so the exception is caught by hand. ADD_FAILURE makes
    // the test fail if nothing is thrown.
    try {
        EscriturarNFCe(71);
        ADD_FAILURE() << "a sale without NFC-e was written";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Falha ao escriturar NFC-e Código 71."));
    }
}

TEST_F(EscritoresTeste, FalhaDepoisDeApagarGuardaORegistroAntigo)
{
    nota(50, 10, Currency(100));
    EscriturarNFe(50);
    const int codigo = chave("fc_regs", 50);
    // the lines' table goes away after the head was deleted: the write fails
    exec("ALTER TABLE fc_regsi RENAME TO fc_regsi_fora");
    // Called after each renaming, so that what the database layer remembers about the table's
    // columns does not hide the change.
    dados().EsqueceColunas();
    EXPECT_ANY_THROW(EscriturarNFe(50));
    exec("ALTER TABLE fc_regsi_fora RENAME TO fc_regsi");
    dados().EsqueceColunas();
    // The deleted head is back under its old key and its line is still there, so deleting and
    // writing form one unit that is undone together.
    EXPECT_EQ(chave("fc_regs", 50), codigo);
    EXPECT_EQ(cabecas("fc_regsi"), 1);

    // inside a caller's transaction the writer joins it: the caller's rollback undoes it
    exec("UPDATE fc_nf SET totnf = 80");
    exec("UPDATE fc_nfi SET unitario = 80, bicms = 80");
    {
        // Nothing confirms this transaction, so leaving the block rolls it back. Inside the block
        // the new value 80 is visible, and afterwards the book shows 100 again.
        TransacaoSql t;
        EscriturarNFe(50);
        EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT vcontabil FROM fc_regs"))), Currency(80));
    }
    EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT vcontabil FROM fc_regs"))), Currency(100));
}

TEST_F(EscritoresTeste, PeriodoDeLayoutAntigo)
{
    for (int i = 0; i < 3; ++i) {
        compra(100 + i, 10, Currency(100));
        itemCompra(100 + i, 1, Currency(100), 5102, "000");
        EscriturarEntrada(100 + i);
    }
    nota(50, 10, Currency(100));
    nota(51, 11, Currency(100));
    EscriturarNFe(50);
    EscriturarNFe(51);
    nfce(70, 501);
    itemNfce(70, 1, 1, "T", Currency(1), Currency(20), Currency(20), Currency(18));
    EscriturarNFCe(70);
    // 'NN' marks the records as old, and the value of 1 shows whether a record was really written
    // again: it then returns to 100.
    exec("UPDATE fc_rege SET veratu = 'NN', vcontabil = 1");
    exec("UPDATE fc_regs SET veratu = 'NN', vcontabil = 1");
    // Removes the NFC-e line too. The count of 2 after the run covers the two notes alone, because
    // the NFC-e is not rewritten.
    exec("DELETE FROM fc_regsi");
    // an ECF record and a record of another month are left alone
    exec("INSERT INTO fc_regs (codigo, serie, especie, dtemissao, posicao, codfil, codvinculado, veratu) VALUES "
         "(900, 'ECF', '2D', '2024-03-10 00:00:00', 'F', 1, 51, 'NN')");
    compra(110, 10, Currency(100));
    itemCompra(110, 1, Currency(100), 5102, "000");
    EscriturarEntrada(110);
    // Only the ledger record moves to April; the purchase keeps its March date. That the record
    // stays 'NN' shows that the date in the book decides the period.
    exec("UPDATE fc_rege SET veratu = 'NN', dtentrada = '2024-04-01 00:00:00' WHERE codvinculado = 110");

    AtualizaEscrituracaoPeriodo(QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_rege WHERE veratu = '01' AND vcontabil = 100")), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_regs WHERE veratu = '01' AND vcontabil = 100")), 2);
    EXPECT_EQ(cabecas("fc_regsi"), 2);
    EXPECT_EQ(texto(QStringLiteral("SELECT veratu FROM fc_regs WHERE especie = '65'")), QStringLiteral("NN"));
    EXPECT_EQ(texto(QStringLiteral("SELECT veratu FROM fc_regs WHERE codigo = 900")), QStringLiteral("NN"));
    EXPECT_EQ(texto(QStringLiteral("SELECT veratu FROM fc_rege WHERE codvinculado = 110")), QStringLiteral("NN"));

    // a period already current is left untouched
    exec("UPDATE fc_rege SET dtstatus = '2000-01-01 00:00:00'");
    AtualizaEscrituracaoPeriodo(QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_rege WHERE dtstatus = '2000-01-01 00:00:00'")), 4);
}

// On PostgreSQL the run turns the server's just-in-time compilation off
// and gives the setting back as it was, inside a caller's transaction too.
TEST_F(EscritoresTeste, PeriodoDevolveACompilacaoDoServidor)
{
    // SET LOCAL and the jit setting belong to PostgreSQL, so the test is skipped on other engines.
    if (Dados().motor() != Motor::PostgreSQL) GTEST_SKIP() << "a PostgreSQL setting";
    compra(100, 10, Currency(100));
    itemCompra(100, 1, Currency(100), 5102, "000");
    EscriturarEntrada(100);
    exec("UPDATE fc_rege SET veratu = 'NN'");
    TransacaoSql t;
    // SET LOCAL holds until the end of the transaction, so this value is the caller's own. It is
    // set explicitly to make the final check independent of the server's default.
    exec("SET LOCAL jit = on");
    AtualizaEscrituracaoPeriodo(QDate(2024, 3, 1), QDate(2024, 3, 31));
    // Proves that the run had a record to rewrite, so the setting was checked after real work.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_rege WHERE veratu = '01'")), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT current_setting('jit')")), QStringLiteral("on"));
}

// A period of many documents (of each book) is read in lots and written in batches: the
// books and the purchases' items come out as the documents written one by
// one leave them (a purchase with a freight record and a cancelled note
// among them), and a failing document still stops the run with those
// before it kept.
TEST_F(EscritoresTeste, PeriodoGrandeEmLotesComoDocumentoADocumento)
{
    for (int i = 0; i < 60; ++i) {
        // Every third purchase, from i = 0, comes from the supplier of another state. The others
        // come from supplier 10, so the batches mix CFOPs starting with 1 and 2.
        compra(100 + i, i % 3 ? 10 : 30, Currency(150));
        itemCompra(100 + i, 1, Currency(100), 5102, "000");
        // Odd purchases have an item under tax substitution and even ones do not.
        if (i % 2) itemCompra(100 + i, 3, Currency(50), 5405, "010");
        else itemCompra(100 + i, 3, Currency(50), 5102, "000");
        EscriturarEntrada(100 + i);
    }
    // This freight record is given no linked document, so the condition on codvinculado below
    // leaves its head as it is, and its line is spared by its code.
    exec("INSERT INTO fc_rege (codigo, especie, posicao, codfil) VALUES (900, '57', 'F', 1)");
    exec("INSERT INTO fc_regei (codigo, codfisco, tpimposto, basecalc, aliq, tributado, isento, outros, ipi, tipoop) VALUES "
         "(900, 1353, 'I', 10, 12, 1.2, 0, 0, 0, '1')");
    exec("UPDATE compra SET fc_regfrete = 900 WHERE codigo = 120");
    for (int i = 0; i < 55; ++i) {
        nota(50 + i, 1000 + i, Currency(100 + i));
        EscriturarNFe(50 + i);
    }
    // Note 60 was booked while valid. Its record is expected to disappear during the run.
    exec("UPDATE fc_nf SET nfe_sit = 'C' WHERE codigo = 60");
    exec("UPDATE fc_rege SET veratu = 'NN', vcontabil = 1 WHERE codvinculado > 0");
    exec("UPDATE fc_regs SET veratu = 'NN', vcontabil = 1");
    exec("DELETE FROM fc_regsi");
    exec("DELETE FROM fc_regei WHERE codigo <> 900");
    // a quarter of the purchases' lines already hold their code and CFOP,
    // but for one line
    exec("UPDATE icompra SET codre = NULL, cfop_dest = NULL WHERE codigo % 4 <> 0");
    // Purchase 104 is one of those left filled, but this line now holds a wrong CFOP. The run
    // therefore has to compare the values and not merely look for nulls.
    exec("UPDATE icompra SET cfop_dest = 1949 WHERE codigo = 104 AND codprod = 3");

    // Takes a text picture of both books and of the purchases' items. The order is fixed in each
    // query, since rows come back in no guaranteed order. The status date is not among the columns
    // of the heads, because it changes with the moment of writing.
    const auto livros = [this] {
        QStringList r;
        for (const char *sql : {"SELECT codigo, especie, serie, numero, dtemissao, resp, vcontabil, useratu, posicao, codvinculado, "
                                "codfil, veratu, dtentrada FROM fc_rege ORDER BY codigo",
                                "SELECT * FROM fc_regei ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10",
                                "SELECT codigo, especie, serie, numero, dtemissao, resp, vcontabil, useratu, posicao, codvinculado, "
                                "codfil, veratu FROM fc_regs ORDER BY codigo",
                                "SELECT * FROM fc_regsi ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10",
                                "SELECT codigo, codprod, codre, cfop_dest FROM icompra ORDER BY codigo, codprod"}) {
            TQuery q;
            SQL_Consulta(QString::fromLatin1(sql), &q);
            for (; !q.Eof(); q.Next()) {
                QStringList l;
                for (int c = 0; c < q.FieldCount(); ++c) l << q.Fields(c).AsString();
                r << l.join(u'|');
            }
        }
        return r.join(u'\n').toStdString();
    };
    std::string umAUm;
    {
        // The reference result is written inside a transaction that is never confirmed, so the
        // period run below starts from the same damaged state. The picture has to be taken before
        // the block ends.
        TransacaoSql t;   // undone at the end of the block
        for (int i = 0; i < 60; ++i) EscriturarEntrada(100 + i);
        for (int i = 0; i < 55; ++i) EscriturarNFe(50 + i);
        umAUm = livros();
    }
    AtualizaEscrituracaoPeriodo(QDate(2024, 3, 1), QDate(2024, 3, 31));
    // Covers keys as well as amounts, because the books are compared with their codes.
    EXPECT_EQ(livros(), umAUm);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_regs WHERE codvinculado = 60")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_rege WHERE veratu = '01'")), 60);

    // a failing document in the middle of a batch
    const QString totaisDasCompras = QStringLiteral(
        "SELECT COUNT(*) FROM fc_regei WHERE codigo IN (SELECT codigo FROM fc_rege WHERE codvinculado BETWEEN 100 AND 159)");
    const int totais = conta(totaisDasCompras);
    exec("UPDATE fc_rege SET veratu = 'NN' WHERE codvinculado > 0");
    exec("UPDATE fc_regs SET veratu = 'NN'");
    // The items of purchase 125 add up to 150, so a total of 99 makes it fail. Twenty-five
    // purchases, 100 to 124, come before it.
    exec("UPDATE compra SET valortot = 99 WHERE codigo = 125");
    EXPECT_THROW(AtualizaEscrituracaoPeriodo(QDate(2024, 3, 1), QDate(2024, 3, 31)), std::runtime_error);
    // Exactly the purchases before the failing one are current again. Those that shared its batch
    // are kept too, and nothing from 125 on carries the new mark.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_rege WHERE veratu = '01' AND codvinculado < 125")), 25);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_rege WHERE veratu = '01' AND codvinculado >= 125")), 0);
    // every record is whole again, those from the failing one on as the first run left them
    EXPECT_EQ(conta(totaisDasCompras), totais);
}

// A period longer than a batch of reading: every record of it is written
// once, whichever batch it falls in (the records' keys against the notes').
TEST_F(EscritoresTeste, PeriodoDeVariosLotesEscreveCadaRegistroUmaVez)
{
    // The query below repeats 2050 as a literal, so both have to change together.
    constexpr int kNotas = 2050;
    {
        // The whole set-up is one transaction, and Confirma is needed at its end because leaving
        // the block without it would undo the rows.
        TransacaoSql t;
        for (int i = 1; i <= kNotas; ++i) nota(i, i, Currency(100));
        // the records as an older layout left them, their keys against the notes' order
        exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2050) "
             "INSERT INTO fc_regs (codigo, especie, serie, posicao, codfil, dtemissao, codvinculado, veratu) "
             "SELECT 10000 - i, '55', '1', 'F', 1, '2024-03-05 00:00:00', i, 'NN' FROM n");
        t.Confirma();
    }
    AtualizaEscrituracaoPeriodo(QDate(2024, 3, 1), QDate(2024, 3, 31));
    // The four counts work together: every record is current, every note is represented, no extra
    // head was added, and each head has its own lines.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_regs WHERE veratu = '01'")), kNotas);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(DISTINCT codvinculado) FROM fc_regs")), kNotas);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_regs")), kNotas);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(DISTINCT codigo) FROM fc_regsi")), kNotas);
}

TEST_F(EscritoresTeste, FalhaNoPeriodoParaNoDocumento)
{
    for (int i = 0; i < 3; ++i) {
        compra(100 + i, 10, Currency(100));
        itemCompra(100 + i, 1, Currency(100), 5102, "000");
        EscriturarEntrada(100 + i);
    }
    exec("UPDATE fc_rege SET veratu = 'NN'");
    // The item is still worth 100, so the middle purchase of the three no longer adds up.
    exec("UPDATE compra SET valortot = 99 WHERE codigo = 101");
    EXPECT_THROW(AtualizaEscrituracaoPeriodo(QDate(2024, 3, 1), QDate(2024, 3, 31)), std::runtime_error);
    // The purchase before the failure keeps its new record, the failing one keeps its old mark,
    // and the one after it is not reached.
    EXPECT_EQ(texto(QStringLiteral("SELECT veratu FROM fc_rege WHERE codvinculado = 100")), QStringLiteral("01"));
    EXPECT_EQ(texto(QStringLiteral("SELECT veratu FROM fc_rege WHERE codvinculado = 101")), QStringLiteral("NN"));
    EXPECT_EQ(texto(QStringLiteral("SELECT veratu FROM fc_rege WHERE codvinculado = 102")), QStringLiteral("NN"));
    // One line for each purchase: the failed rewrite of 101 did not cost it its existing line.
    EXPECT_EQ(cabecas("fc_regei"), 3);
}

TEST_F(EscritoresTeste, ConsultaDeNotasReescreveASelecao)
{
    // The form reaches the writer through a hook, which this call fills in. The assertion stops
    // the test early if the hook is still empty.
    RegistraAcoesFiscal();
    ASSERT_TRUE(bool(GanchosNf().EscriturarNFe));
    nota(50, 10, Currency(100));
    nota(51, 11, Currency(100));
    exec("UPDATE fc_nf SET nfe_sit = 'C' WHERE codigo = 51");
    // A leftover record of the cancelled note. It carries the current mark, so its removal shows
    // that the form rewrites the selection whatever the layout version.
    exec("INSERT INTO fc_regs (codigo, especie, posicao, codfil, codvinculado, veratu) VALUES (900, '55', 'F', 1, 51, '01')");
    TFormFisco_NfCon f;
    f.edtDt1->SetData(QDate(2024, 3, 1));
    f.edtDt2->SetData(QDate(2024, 3, 31));
    f.btnPesquisarClick();
    // The search has to list the cancelled note as well, or its leftover record would not be dealt
    // with.
    ASSERT_EQ(f.tQry.RecordCount(), 2);
    f.tQry.First();
    f.btnRegsClick();
    // Note 50 gains its record and note 51 loses the leftover one, which leaves a single head in
    // the book.
    EXPECT_GT(chave("fc_regs", 50), 0);
    EXPECT_EQ(chave("fc_regs", 51), 0);
    EXPECT_EQ(cabecas("fc_regs"), 1);
    // The hook is shared by the whole process, so it is emptied for the tests that follow.
    GanchosNf().EscriturarNFe = nullptr;
}

// Production: recipe quantities and yield, where raw materials leave from,
// the shortage check and cancelling an order.
#include "EstoqueTest.h"
#include "common/Povoado.h"

#include "stock/posting/AtuEstoque.h"
#include "stock/posting/Producao.h"
#include "stock/posting/RelatoriosProducao.h"

#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"

// The base recipe is for product 1: it yields 2 units from 4 of material 2 and 1 of material 3,
// which is of type "02". Tests build the list of items to produce first and post from it
// afterwards.
class ProducaoTest : public Povoado<EstoqueTest>
{
protected:
    void Povoa() override
    {
        Produto(1, QStringLiteral("PAO"));
        Produto(2, QStringLiteral("FARINHA"), QStringLiteral("00"), QStringLiteral("KG"));
        Produto(3, QStringLiteral("EMBALAGEM"), QStringLiteral("02"));
        Exec(QStringLiteral("INSERT INTO prodcad (codigo, codmat, quant) VALUES (1, 2, 4)"));
        Exec(QStringLiteral("INSERT INTO prodcad (codigo, codmat, quant) VALUES (1, 3, 1)"));
        Exec(QStringLiteral("INSERT INTO estout (codigo, rendprod) VALUES (1, 2)"));
        // The list is global and tests read it by position, so it has to be empty before the first
        // item is worked out.
        itensAProduzir().clear();
    }
    // Inserts a new row for branch 1 rather than changing an existing one, so a test that sets the
    // balance again must empty estqt first. The store comes before the deposit in the arguments.
    void saldo(int c, Currency loja, Currency deposito)
    {
        Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (%1, 1, %2, %3)")
                 .arg(c)
                 .arg(SQL_Valor(loja), SQL_Valor(deposito)));
    }
    // Sums over all rows of the product. The column name goes into the SQL text as it is, so it
    // must be a real column such as qtl or qtd.
    Currency qt(int c, const char *col)
    {
        return Moeda(QStringLiteral("SELECT SUM(%1) FROM estqt WHERE codprod = %2").arg(QLatin1String(col)).arg(c));
    }
};

TEST_F(ProducaoTest, RendimentoEMateriaPrimaTipo02)
{
    ASSERT_TRUE(est_MateriaPrimaProducao(1, 0, false, Currency(10)));
    ASSERT_EQ(itensAProduzir().size(), 1);
    const tEst_AProduzir &i = itensAProduzir()[0];
    EXPECT_EQ(i.rendimento, Currency(2));
    ASSERT_EQ(i.materias.size(), 2);
    EXPECT_EQ(i.materias[0].codigo, 2);
    // Ten units at a yield of 2 are five recipes, and 5 x 4 = 20.
    EXPECT_EQ(i.materias[0].quantidade, Currency(20));
    // a type "02" material takes the recipe quantity whatever is produced
    EXPECT_EQ(i.materias[1].quantidade, Currency(1));

    // a packaging component listed before the recipe's materials does not
    // take the yield away from them
    Produto(10, QStringLiteral("PAO EMBALADO"));
    Produto(20, QStringLiteral("TRIGO"), QStringLiteral("00"), QStringLiteral("KG"));
    Produto(5, QStringLiteral("SACO"), QStringLiteral("00"));
    Exec(QStringLiteral("INSERT INTO prodcad (codigo, codmat, quant) VALUES (10, 20, 4)"));
    Exec(QStringLiteral("INSERT INTO estout (codigo, rendprod) VALUES (10, 2)"));
    Exec(QStringLiteral("INSERT INTO embalagem (codigo, nome, codprod, quant, fatorprod) VALUES (7, 'SACO 1', 5, 1, 1)"));
    // Clearing the list ends the life of the reference i taken above, which is why the second half
    // reads through a new reference.
    itensAProduzir().clear();
    ASSERT_TRUE(est_MateriaPrimaProducao(10, 7, false, Currency(10)));
    const tEst_AProduzir &e = itensAProduzir()[0];
    EXPECT_EQ(e.rendimento, Currency(2));
    ASSERT_EQ(e.materias.size(), 2);
    EXPECT_EQ(e.materias[0].codigo, 5);
    // The component brought in by packaging 7 comes first and follows the units produced: 10 x 1 =
    // 10. Dividing it by the yield would give 5. The recipe's material still gets its yield: 10 /
    // 2 x 4 = 20.
    EXPECT_EQ(e.materias[0].quantidade, Currency(10));
    EXPECT_EQ(e.materias[1].quantidade, Currency(20));
}

TEST_F(ProducaoTest, OndeAMateriaPrimaSaiEOCancelamentoDuplo)
{
    // The deposit comes first here, while saldo takes the store first, so the call in the loop
    // swaps them.
    struct Caso { Currency deposito, loja, saiDeposito, saiLoja; };
    // need 20: deposit covers / store covers / deposit gives all it has and the store the rest
    const Caso casos[] = {{Currency(25), Currency(0), Currency(20), Currency(0)},
                          {Currency(3), Currency(30), Currency(0), Currency(20)},
                          {Currency(15), Currency(1), Currency(15), Currency(5)}};
    int ordem = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(++ordem);
        // Each case needs empty balances and an empty ledger, since the sums and the line counts
        // below span whole tables or products.
        Exec(QStringLiteral("DELETE FROM estqt"));
        Exec(QStringLiteral("DELETE FROM razaloja"));
        saldo(2, c.loja, c.deposito);
        itensAProduzir().clear();
        est_MateriaPrimaProducao(1, 0, false, Currency(10));
        // Taking the number, writing the order and posting it share one transaction, so an order
        // does not stand without its stock movements.
        SQL_IniciaTransacao();
        const int numero = est_PegaNumeroProducao();
        est_IncluiProducao(numero, 5, QStringLiteral("OBS"), QDateTime::currentDateTime());
        EXPECT_TRUE(est_ProcessaProducao(numero, QStringLiteral("L")));
        SQL_ConfirmaTransacao();
        EXPECT_EQ(qt(2, "qtd"), c.deposito - c.saiDeposito);
        EXPECT_EQ(qt(2, "qtl"), c.loja - c.saiLoja);
        EXPECT_EQ(qt(1, "qtl"), Currency(10));
        // One ledger line for each place material 2 leaves from, plus one for product 1 coming in
        // and one for material 3 going out: 3 lines in the first two cases, 4 in the third.
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'PS' AND processo = '%1' AND info = '1'")
                          .arg(numero)),
                  (c.saiDeposito > Currency(0)) + (c.saiLoja > Currency(0)) + 2);

        // False is the result of a cancel that did its work; true comes back when the order was
        // already cancelled. Do not read it as a success flag.
        EXPECT_FALSE(est_CancelaProducao(numero));
        EXPECT_EQ(qt(2, "qtd"), c.deposito);
        EXPECT_EQ(qt(2, "qtl"), c.loja);
        EXPECT_EQ(qt(1, "qtl"), Currency(0));
        EXPECT_EQ(Valor(QStringLiteral("SELECT posicao FROM producao WHERE codigo = %1").arg(numero)).toString(),
                  QStringLiteral("C"));
        // Counted after the first cancel, so that the second can be shown to add no reversing
        // lines.
        const int linhas = Int(QStringLiteral("SELECT COUNT(*) FROM razaloja"));
        // a second cancel changes nothing
        EXPECT_TRUE(est_CancelaProducao(numero));
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja")), linhas);
    }
}

// A posting that fails leaves the status window closed and nothing posted.
TEST_F(ProducaoTest, FalhaAoPostarFechaAJanelaDeStatus)
{
    saldo(2, Currency(30), Currency(0));
    est_MateriaPrimaProducao(1, 0, false, Currency(10));
    // The table goes after the materials were worked out and before the transaction starts, so the
    // failure falls inside the posting and the rollback does not bring the table back.
    Exec(QStringLiteral("DROP TABLE estqt"));
    // Status texts are recorded along with the messages, so the log is emptied to leave just those
    // of the posting.
    mensagens.limpa();
    SQL_IniciaTransacao();
    EXPECT_ANY_THROW(est_ProcessaProducao(5, QStringLiteral("L")));
    SQL_CancelaTransacao();
    EXPECT_EQ(mensagens.statusTextos(), QStringList({QStringLiteral("Aguarde..."), QString()}));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja")), 0);
}

TEST_F(ProducaoTest, RecusasDeQuantidadeReceitaESaldo)
{
    // A quantity of zero is refused before the item gets into the list.
    EXPECT_THROW(est_MateriaPrimaProducao(1, 0, false, Currency(0)), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Quantidade para produção do item 1 não informada ou inválida: 0,000"));
    EXPECT_THROW(est_MateriaPrimaProducao(2, 0, false, Currency(1)), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Item informado não contém base de produção cadastrada."));
    // Store and deposit together hold 14 of the 20 needed, and even the deposit's 19 alone would
    // fall short. Material 3 has no balance row at all and still needs 1.
    saldo(2, Currency(-5), Currency(19));
    // The third argument turns on the shortage check; the tests that pass false go on with too
    // little stock. The check gathers every short material into one message instead of stopping at
    // the first.
    EXPECT_THROW(est_MateriaPrimaProducao(1, 0, true, Currency(10)), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Quantidade de Matéria-Prima insuficiente para atender a Produção.\n"
                                                 "Verifique o estoque dos itens abaixo: \n\n2.FARINHA\n3.EMBALAGEM\n"));
    // None of the three refused items may stay behind, or a later save would produce it.
    EXPECT_TRUE(itensAProduzir().isEmpty());
}

// The cost follow-up: each production line's output product found by the
// code its ledger lines carry (padded or not).
TEST_F(ProducaoTest, AcompanhamentoDeCustoPeloProdutoProduzido)
{
    TransacaoSql t;
    const QDateTime agora = QDateTime::currentDateTime();
    // The movements are posted directly, without an order: 2 of product 1 come in and 8 of
    // material 2 go out. The last argument names the product they belong to, padded with blanks on
    // the second call.
    est_AtuEstoque(1, QStringLiteral("PS"), QStringLiteral("7"), agora, Currency(2), 0, 0, 0, Currency(0), Currency(0),
                   QStringLiteral("L"), 1, QStringLiteral("1"));
    est_AtuEstoque(2, QStringLiteral("PS"), QStringLiteral("7"), agora, Currency(-8), 0, 0, 0, Currency(0), Currency(0),
                   QStringLiteral("L"), 1, QStringLiteral("1   "));
    t.Confirma();
    ParametrosSql p;
    TQuery q;
    SQL_Consulta(est_SqlAcompanhaCusto(QDate::currentDate(), QDate::currentDate(), 0, 0, p), p, &q);
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
        r << QStringLiteral("%1 %2").arg(q.FieldByName(QStringLiteral("codigo")).AsInteger()).arg(q.FieldByName(QStringLiteral("descprod")).AsString().trimmed());
    // Both lines must show PAO: the description belongs to the product made, so the flour's line
    // does not show FARINHA. A join that missed the padded code would lose or blank the second
    // entry.
    EXPECT_EQ(r, (QStringList{QStringLiteral("1 PAO"), QStringLiteral("2 PAO")}));
}

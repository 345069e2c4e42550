// Inventory position at a date: merging store and deposit rows, negatives,
// dates, cost, and the order of the procedure's rows.
#include "EstoqueTest.h"
#include "common/Povoado.h"

#include "stock/posting/AtuEstoque.h"
#include "stock/posting/Inventario.h"
#include "stock/posting/RotinasEstoque.h"

#include "frame/db/StoredProc.h"

// Two KG products are seeded, movements are posted through est_AtuEstoque, and each test runs
// est_Inventario for a cut-off date and reads the result from the list est_ListaInventario
// exposes. That list is shared and holds the latest run, so a check belongs to the call just
// before it. No test posts on the cut-off day itself, so the treatment of that day is not pinned
// here.
class InventarioTest : public Povoado<EstoqueTest>
{
protected:
    void Povoa() override
    {
        Produto(1, QStringLiteral("ARROZ"), QStringLiteral("00"), QStringLiteral("KG"), Currency(3));
        Produto(2, QStringLiteral("FEIJAO"), QStringLiteral("00"), QStringLiteral("KG"), Currency(6));
    }
    void posta(int c, Currency q, const char *tipo, const QDate &d)
    {
        est_AtuEstoque(c, QStringLiteral("MI"), QStringLiteral("1"), QDateTime(d, QTime(9, 0)), q, 0, 0, 0, Currency(0),
                       Currency(0), QLatin1String(tipo), 1, QString());
    }
    // The pointer goes into the shared list, so it is looked up again after each est_Inventario
    // run. Null means the product has no row.
    const tEst_Inventario *linha(int codigo)
    {
        for (const auto &l : est_ListaInventario())
            if (l.codigo == codigo) return &l;
        return nullptr;
    }
};

TEST_F(InventarioTest, LojaEDepositoNumaLinhaComESemNegativos)
{
    const QDate d1(2026, 1, 10), d2(2026, 1, 20);
    posta(1, Currency(5), "L", d1);
    posta(2, Currency(1), "L", d1);
    posta(1, Currency(-2), "D", d2);
    // rows of other products between the two rows of product 1 must not split it
    posta(2, Currency(1), "D", d2);

    // With the second flag false a negative side counts as zero: store 5 and deposit -2 give qtd 0
    // and total 5, not 3. The date still comes from the deposit movement of the 20th, the later of
    // the two.
    est_Inventario(false, false, false, QDateTime(QDate(2026, 1, 31), QTime()));
    ASSERT_EQ(est_ListaInventario().size(), 2u);
    const tEst_Inventario *a = linha(1);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->qtl, Currency(5));
    EXPECT_EQ(a->qtd, Currency(0));
    EXPECT_EQ(a->total, Currency(5));
    EXPECT_EQ(a->data.date(), d2);
    EXPECT_EQ(a->custo, Currency(3));
    EXPECT_TRUE(a->ativo);
    EXPECT_EQ(a->un, QStringLiteral("KG"));

    // The second flag lets negatives through, so the same postings now give 5 + (-2) = 3.
    est_Inventario(false, true, false, QDateTime(QDate(2026, 1, 31), QTime()));
    a = linha(1);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->qtd, Currency(-2));
    EXPECT_EQ(a->total, Currency(3));

    // store and deposit added together by the procedure
    est_Inventario(false, true, true, QDateTime(QDate(2026, 1, 31), QTime()));
    a = linha(1);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->total, Currency(3));
    EXPECT_EQ(linha(2)->total, Currency(2));

    // before the deposit row: the store row alone, with its date
    est_Inventario(false, true, false, QDateTime(QDate(2026, 1, 15), QTime()));
    a = linha(1);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->total, Currency(5));
    EXPECT_EQ(a->data.date(), d1);
    EXPECT_EQ(mensagens.statusTextos().last(), QStringLiteral("Registro de Inventário concluido."));
}

TEST_F(InventarioTest, SoNegativosDaoLinhaZeradaEInativosFicamFora)
{
    posta(1, Currency(-4), "L", QDate(2026, 2, 1));
    posta(2, Currency(7), "L", QDate(2026, 2, 1));
    // Set after the posting, so product 2 has a balance of 7 and is left out for its status alone.
    Exec(QStringLiteral("UPDATE estoque SET situacao = 'I' WHERE codigo = 2"));
    // a product first moved after the date is not listed
    Produto(3);
    posta(3, Currency(1), "L", QDate(2026, 3, 1));
    est_Inventario(false, false, false, QDateTime(QDate(2026, 2, 28), QTime()));
    ASSERT_EQ(est_ListaInventario().size(), 1u);
    EXPECT_EQ(est_ListaInventario()[0].codigo, 1);
    // The balance of -4 shows as 0, yet the row stays and keeps the movement's date.
    EXPECT_EQ(est_ListaInventario()[0].total, Currency(0));
    EXPECT_EQ(est_ListaInventario()[0].data.date(), QDate(2026, 2, 1));
}

TEST_F(InventarioTest, GradeCorSoSeparaComOControleLigado)
{
    Exec(QStringLiteral("INSERT INTO estlote (codigo, nome, dtultalt, useralt) VALUES (4, 'L4', '2026-01-01 00:00:00', 1)"));
    posta(1, Currency(2), "L", QDate(2026, 1, 5));
    // Called directly because posta passes no lot; these 3 go to lot 4, beside the 2 posted
    // without one.
    est_AtuEstoque(1, QStringLiteral("MI"), QStringLiteral("1"), QDateTime(QDate(2026, 1, 6), QTime(9, 0)), Currency(3), 0, 0,
                   4, Currency(0), Currency(0), QStringLiteral("L"), 1, QString());
    // The first flag asks for the split, but this test does not turn the control on, so both
    // balances merge: 2 + 3 = 5 under lot 0.
    est_Inventario(true, false, false, QDateTime(QDate(2026, 1, 31), QTime()));
    ASSERT_EQ(est_ListaInventario().size(), 1u);
    EXPECT_EQ(est_ListaInventario()[0].total, Currency(5));
    EXPECT_EQ(est_ListaInventario()[0].lote, 0);
}

// The procedure's statements run with twenty minutes of time-out, not the
// usual ten: a large ledger takes long.
TEST_F(InventarioTest, ProcedimentoRodaComVinteMinutosDeTempoLimite)
{
    GaranteRotinasEstoque();
    const RotinaArmazenada *r = BuscaRotina(QStringLiteral("usp_Inventario"));
    ASSERT_NE(r, nullptr);
    const RotinaArmazenada original = *r;
    int tempo = 0;
    // The wrapper notes the time-out the call arrives with, then runs the real body so the
    // inventory is still produced. It holds tempo by reference and must not stay registered once
    // the test returns.
    RegistraRotina(original.nome, original.parametros, [&tempo, corpo = original.corpo](ChamadaRotina &c) {
        tempo = c.CommandTimeout;
        corpo(c);
    });
    posta(1, Currency(2), "L", QDate(2026, 1, 5));
    est_Inventario(false, false, false, QDateTime(QDate(2026, 1, 31), QTime()));
    // Put back before the checks. Twenty minutes are 1200 seconds; a 0 would mean the wrapper did
    // not run.
    RegistraRotina(original.nome, original.parametros, original.corpo);
    EXPECT_EQ(tempo, 1200);
    EXPECT_EQ(est_ListaInventario().size(), 1u);
}

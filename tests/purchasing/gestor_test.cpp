// The purchase manager's arithmetic: packages, "Listar Todos" and the
// working list.
#include "purchasing/documento/GestorCompras.h"

#include <gtest/gtest.h>

namespace {

// Checks the sums behind purchase suggestions: rounding a projection up to whole packages, turning
// a replenishment quantity into an order quantity, and keeping one row per product in the working
// list. Amounts are written as text and pass through one helper, so inputs and expected values are
// converted the same way.
Currency c(const char *t) { return Currency::fromDouble(QString::fromLatin1(t).toDouble()); }

}  // namespace

TEST(GestorArredonda, MultiploDoFatorNaoAbaixoDaProjecao)
{
    struct Caso
    {
        const char *projecao, *fator, *esperado;
    };
    // Rounding goes towards positive infinity: 75 / 12 = 6.25 gives 7 packages, so 84, while -13 /
    // 6 gives -2 packages, so -12. A zero factor acts as 1, which turns 7.5 into 8.
    const Caso casos[] = {{"75", "12", "84"}, {"13", "6", "18"},  {"12", "6", "12"}, {"7.5", "0", "8"},
                          {"0", "12", "0"},   {"-13", "6", "-12"}, {"0.001", "1", "1"}, {"2.5", "0.5", "2.5"}};
    for (const Caso &k : casos)
        EXPECT_EQ(GestorCompras::ArredondaEmbalagem(c(k.projecao), c(k.fator)), c(k.esperado)) << k.projecao << " / " << k.fator;
}

TEST(GestorListarTodos, UnidadesInteirasArredondadasAoPar)
{
    struct Caso
    {
        const char *reposicao, *un, *esperado;
    };
    // "un" matches "UN", KG keeps its fraction, and a negative replenishment becomes 0.
    const Caso casos[] = {{"2.5", "UN", "2"}, {"3.5", "UN", "4"}, {"0.4", "UN", "0"}, {"2.6", "un", "3"},
                          {"2.5", "KG", "2.5"}, {"-1", "KG", "0"}, {"0", "KG", "0"}};
    for (const Caso &k : casos)
        EXPECT_EQ(QuantidadeListarTodos(c(k.reposicao), QString::fromLatin1(k.un)), c(k.esperado)) << k.reposicao << k.un;
}

TEST(GestorLista, ProdutoRepetidoSubstituiEOTotal)
{
    QList<LinhaListaGestor> lista;
    EXPECT_EQ(TotalLista(lista), QStringLiteral("--"));
    LinhaListaGestor l;
    l.codigo = 7;
    l.nome = QStringLiteral(" CAFE ");
    l.quant = Currency(2);
    l.unitario = Currency(3);
    IncluiNaLista(lista, l);
    l.quant = Currency(5);  // "Listar Todos" twice replaces, never adds
    IncluiNaLista(lista, l);
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].quant, Currency(5));
    EXPECT_EQ(lista[0].nome, QStringLiteral("CAFE"));
    l.codigo = 8;
    l.quant = Currency(1);
    IncluiNaLista(lista, l);
    // 5 x 3 for product 7 plus 1 x 3 for product 8; the replaced quantity 2 must not count.
    EXPECT_EQ(TotalLista(lista), QStringLiteral("R$ 18,00 em 2 registro(s)."));
}

// Pricing after purchase: the received quantity per product, the
// suggestions applied on finishing, similar products, price requests and
// the note search.
#include "common/BancoCompletoTest.h"

#include "purchasing/documento/PrecificacaoCompra.h"

#include "frame/db/Sql.h"

namespace {

using P = ParametroSql;

// Prepares products and receipts for pricing, then checks what finishing it writes to the product,
// the receipt rows and the price requests. Products come from produto, receipts from compra plus
// linha, and moeda or venda read the outcome. The test data starts with a selling price of 8, so
// an 8 afterwards means the price was left alone.
class PrecificacaoTeste : public BancoCompletoTest
{
protected:
    void exec(const QString &sql, const ParametrosSql &p = {}) { SQL_Executa(sql, p); }
    // Returns the first field of the first row, so the query must be written to give a single
    // value.
    Currency moeda(const QString &sql, const ParametrosSql &p = {})
    {
        TQuery q;
        SQL_Consulta(sql, p, &q);
        return q.Fields(0).AsCurrency();
    }
    // A similar of 0 is stored as NULL, which leaves the product outside any group. The cost of 4
    // and the earlier cost of 3 differ so that a test can tell which one was read.
    void produto(int codigo, int similar = 0)
    {
        exec(QStringLiteral("INSERT INTO estoque (codigo, nome, un, situacao, venda, lucro, custo, custoant, icms_sai, \"similar\") "
                            "VALUES (:c, :n, 'UN', 'A', 8, 30, 4, 3, 'F', :s)"),
             {P{"c", codigo}, P{"n", QStringLiteral("PRODUTO %1").arg(codigo)}, P{"s", similar ? QVariant(similar) : QVariant()}});
    }
    void compra(int codigo, const char *refcia, const char *posicao = "F")
    {
        exec(QStringLiteral("INSERT INTO compra (codigo, refcia, posicao, fornec, valor, codfil) VALUES (:c, :r, :p, 0, 100, 1)"),
             {P{"c", codigo}, P{"r", QString::fromLatin1(refcia)}, P{"p", QString::fromLatin1(posicao)}});
    }
    void linha(int compra, int seq, int produto, Currency quant, Currency fator, Currency unitario)
    {
        exec(QStringLiteral("INSERT INTO icompra (codigo, seq, codprod, quant, fator, unitario) VALUES (:c, :s, :p, :q, :f, :u)"),
             {P{"c", compra}, P{"s", seq}, P{"p", produto}, P{"q", QVariant::fromValue(quant)}, P{"f", QVariant::fromValue(fator)},
              P{"u", QVariant::fromValue(unitario)}});
    }
    Currency venda(int p) { return moeda(QStringLiteral("SELECT venda FROM estoque WHERE codigo = :c"), {P{"c", p}}); }
};

}  // namespace

TEST_F(PrecificacaoTeste, QuantidadeEmUnidadesSugestaoAplicadaEZeroIntocado)
{
    produto(1);
    produto(2);
    compra(10, "1234");
    linha(10, 1, 1, Currency(2), Currency(12), Currency(60));  // 2 boxes of 12
    linha(10, 2, 1, Currency(5), Currency(1), Currency(5));
    linha(10, 3, 2, Currency(1), Currency(1), Currency(0));    // no cost: no suggestion
    tPrecificacao calc;
    // The two rows of product 1 become one line: 2 x 12 + 5 x 1 = 29 units. Both rows cost 5 a
    // unit, 60 / 12 and 5 / 1. The price to apply stays zero until the suggestions are taken over.
    tCompraPrecificacao c = CarregaCompraPrecificacao(10, calc);
    ASSERT_EQ(c.linhas.size(), 2);
    EXPECT_EQ(c.linhas[0].codprod, 1);
    EXPECT_EQ(c.linhas[0].qtEntrada, Currency(29));
    EXPECT_EQ(c.linhas[0].custoAnt, Currency(3));
    EXPECT_EQ(c.linhas[0].mrgCusto, Currency(100));  // 8 over a cost of 4
    EXPECT_GT(c.linhas[0].sugestao, Currency());
    EXPECT_EQ(c.linhas[1].sugestao, Currency());
    EXPECT_EQ(c.linhas[0].seuPreco, Currency());

    // Until this call the suggestions are only proposals; it copies them into the prices that
    // finishing then stores, rounded to two places.
    AplicaSugestoes(c.linhas);
    FinalizaPrecificacao(10, c.linhas, false);
    EXPECT_EQ(venda(1), c.linhas[0].sugestao.rounded(2));
    EXPECT_EQ(moeda(QStringLiteral("SELECT MAX(precific) FROM icompra WHERE codigo = 10 AND codprod = 1")),
              c.linhas[0].sugestao.rounded(2));
    // Product 2 had no suggestion, and its price of zero means leave alone, not sell for nothing.
    EXPECT_EQ(venda(2), Currency(8));
    EXPECT_EQ(moeda(QStringLiteral("SELECT precificuser FROM compra WHERE codigo = 10")), Currency(1));
    // Finishing marks the receipt with the user, and that mark makes the search refuse it from
    // then on. The search text may carry NF before the number.
    EXPECT_EQ(Recusa([] { LocalizaCompraParaPrecificar(QStringLiteral("NF 1234")); }), QStringLiteral("Nota já precificada."));
}

TEST_F(PrecificacaoTeste, SimilaresRecebemOPrecoOuTresSolicitacoes)
{
    // The direct change runs first, so the count of requests over the whole table is 0 in that
    // pass and 3 in the second. The offset of 10 gives the second pass its own products and its
    // own group, 15 instead of 5.
    for (bool solicitacao : {false, true}) {
        const int b = solicitacao ? 10 : 0;  // a group of three similar products and one apart
        for (int p : {1, 2, 3}) produto(b + p, 5 + b);
        produto(b + 4);
        tLinhaPrecificacao l;
        l.codprod = b + 1;
        // Raw values count ten-thousandths, so 99000 is 9.90, the value looked for among the
        // requests.
        l.seuPreco = Currency::fromRaw(99000);
        l.similar = true;
        // One line with similar set reaches all three products of the group. Directly, each price
        // becomes 9.90; as a request, the prices stay at 8 and each product gets a request. The
        // fourth product has no group and is untouched in both passes.
        FinalizaPrecificacao(0, {l}, solicitacao);
        for (int p : {1, 2, 3}) EXPECT_EQ(venda(b + p), solicitacao ? Currency(8) : Currency::fromRaw(99000)) << p;
        EXPECT_EQ(venda(b + 4), Currency(8));
        EXPECT_EQ(moeda(QStringLiteral("SELECT COUNT(*) FROM estarq WHERE valor = 9.9")), Currency(solicitacao ? 3 : 0));
    }
}

TEST_F(PrecificacaoTeste, BuscaDaNota)
{
    // The draft has the matching number but cannot be priced, so it is reported as not found. Once
    // a finished receipt with the same number exists, the search must pick that one; the leading
    // zeros need not be typed.
    compra(20, "000777", "A");
    EXPECT_EQ(Recusa([] { LocalizaCompraParaPrecificar(QStringLiteral("777")); }), QStringLiteral("Registro de compra não encontrado."));
    compra(21, "000777");
    EXPECT_EQ(LocalizaCompraParaPrecificar(QStringLiteral("777")), 21);
}

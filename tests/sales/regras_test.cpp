// Pricing, discount, commission and stock rules of a sale document, and the
// shared line subtotal.
#include "VendaTest.h"

#include "sales/documento/Regras.h"
#include "sales/documento/Venda.h"

#include "frame/db/Sql.h"

// Shares the sale state of VendaTest; the cases below set prices, plans and stock themselves
// before calling a rule.
class RegrasTest : public VendaTest
{
};

TEST_F(RegrasTest, SubtotalDaLinha)
{
    // One line of 3 units at a list price of 10, so 30 before discount. The last two fields are
    // what the function must leave in the discount and surcharge.
    struct Caso { double unit; bool visivel; double desc; bool descPct; double sub; bool alterou; double descFinal, acresFinal; };
    const QList<Caso> casos = {
        {9, true, 0, false, 27, true, 3, 0},      // typed below the list price: discount value
        {11, true, 0, false, 33, true, 0, 3},     // above: surcharge value
        {10, true, 10, true, 27, false, 10, 0},   // 10 % of 30
        {9, false, 0, false, 30, false, 0, 0},    // discount hidden: list price applies
    };
    for (const auto &c : casos) {
        LinhaSubtotal l;
        l.quant = Currency(3);
        l.precoTabela = Currency(10);
        l.unitario = C(c.unit);
        l.desconto = C(c.desc);
        l.descontoPercentual = c.descPct;
        l.descontoVisivel = c.visivel;
        EXPECT_EQ(CalcularSubtotalItem(l), C(c.sub)) << c.unit;
        EXPECT_EQ(l.alterou, c.alterou) << c.unit;
        // The call also rewrites its argument: a typed price goes back to the list price and the
        // difference moves to the discount or surcharge. For 9 that is 3 x (10 - 9) = 3, and
        // alterou tells the caller that it happened.
        EXPECT_EQ(l.unitario, Currency(10)) << c.unit;
        EXPECT_EQ(l.desconto, C(c.descFinal)) << c.unit;
        EXPECT_EQ(l.acrescimo, C(c.acresFinal)) << c.unit;
    }
}

// The band is the largest quantity not above the one sold: 60 falls in the band of 50. The sign is
// ignored, so -10 reaches the band of 10. Below the smallest band the result is false and the
// output is the price passed in.
TEST_F(RegrasTest, PrecoPorQuantidade)
{
    Exec(QStringLiteral("INSERT INTO est_precoporquant (codprod, quant, valor, percdesc) VALUES (1, 50, 8, 20), (1, 10, 9, 10)"));
    Currency p;
    EXPECT_TRUE(ve_PrecoPorQuantidade(1, Currency(60), Currency(10), p));
    EXPECT_EQ(p, Currency(8));
    EXPECT_TRUE(ve_PrecoPorQuantidade(1, Currency(-10), Currency(10), p));
    EXPECT_EQ(p, Currency(9));
    EXPECT_FALSE(ve_PrecoPorQuantidade(1, Currency(9), Currency(10), p));
    EXPECT_EQ(p, Currency(10));
    // with a price table in use the percentage applies to the given price
    Config(QStringLiteral("AtTabPreco"), QStringLiteral("TRUE"));
    codTabelaPrecoAtiva = 3;
    // With a table active the band's fixed value of 8 is set aside and its 20 % is taken off the
    // given price: 12.35 x 0.80 = 9.88.
    EXPECT_TRUE(ve_PrecoPorQuantidade(1, Currency(55), C(12.35), p));
    EXPECT_EQ(p, C(9.88));
}

TEST_F(RegrasTest, ComissaoPorFaixaDeDesconto)
{
    Exec(QStringLiteral("INSERT INTO est_comissaopordesc (codprod, percdesc, perccomissao) VALUES "
                        "(1, 5, 4), (1, 10, 2), (2, 2, 6), (2, 5, 3)"));
    // 7 % off: 7 / (93 + 7) x 100
    EXPECT_EQ(ve_PercComissaoPorDesc(1, Currency(-7), Currency(93)), Currency(2));
    // Product 2 stops at 5 %, so its last band still pays. No discount, or a product without
    // bands, gives 0.
    EXPECT_EQ(ve_PercComissaoPorDesc(2, Currency(-7), Currency(93)), Currency(3));   // above every band: the largest
    EXPECT_EQ(ve_PercComissaoPorDesc(1, Currency(0), Currency(93)), Currency(0));
    EXPECT_EQ(ve_PercComissaoPorDesc(9, Currency(-7), Currency(93)), Currency(0));
}

// Both lines ask for 3. Product 1 has 2 in this branch, so it is short whatever the batch setting.
// Product 2 is controlled by batch, and its result depends on whether the expired batch 7 counts.
TEST_F(RegrasTest, EstoquePorFilialELoteVencido)
{
    Produto(1);
    Produto(2);
    Exec(QStringLiteral("UPDATE estoque SET lote = '1' WHERE codigo = 2"));
    Saldo(1, Currency(2));
    // Branch 2 may already exist in the prepared database, so it is inserted only when missing.
    if (Int(QStringLiteral("SELECT COUNT(*) FROM filiais WHERE codigo = 2")) == 0)
        Exec(QStringLiteral("INSERT INTO filiais (codigo, nome) VALUES (2, 'FILIAL 2')"));
    Saldo(1, Currency(50), 0, Currency(0), 2);   // another branch does not count
    Lote(7, 2, QDate::currentDate().addDays(-1));
    Lote(8, 2, QDate::currentDate().addDays(30));
    Saldo(2, Currency(5), 7);
    Saldo(2, Currency(1), 8);
    ve_Venda().posicao = QStringLiteral("X");   // no limits while filling
    ve_IncluiItem(1, "A", "UN", "T", Currency(3), Currency(1), 0, 0, Currency(1), Currency(1), "$", {}, false, {}, 0);
    ve_IncluiItem(2, "B", "UN", "T", Currency(3), Currency(1), 0, 0, Currency(1), Currency(1), "$", {}, false, {}, 0);
    // One short line is enough for a false result, while the flag on each line tells which one it
    // was.
    EXPECT_FALSE(ve_CheckEstoqueDoDavPre(QStringLiteral("L"), false));
    EXPECT_TRUE(ve_Venda().itens[0].semEstoque);
    EXPECT_FALSE(ve_Venda().itens[1].semEstoque);   // 5 + 1 without blocking
    Config(QStringLiteral("Est_LoteVencidoBloquear"), QStringLiteral("TRUE"));
    ve_CheckEstoqueDoDavPre(QStringLiteral("A"), false);
    // With expired batches blocked, only 1 of the 6 units remains against the 3 asked. A line
    // found short in mode A also has its type set to 00.
    EXPECT_TRUE(ve_Venda().itens[1].semEstoque);    // only batch 8 is valid
    EXPECT_EQ(ve_Venda().itens[1].tipo, QStringLiteral("00"));
    // An unknown mode is refused with a message instead of being treated as one of the others.
    EXPECT_NE(Recusa([] { ve_CheckEstoqueDoDavPre(QStringLiteral("Z"), false); }), QString());
}

TEST_F(RegrasTest, DescontoTotalComSupervisor)
{
    // The plan allows 5 % freely and up to 10 % with a supervisor, which gives three outcomes:
    // accepted, sent for approval, or refused outright.
    Plano(2, Currency(0), Currency(5), Currency(10));
    ve_CarregaPlano(2);
    ve_Venda().posicao = QStringLiteral("X");
    ve_IncluiItem(1, "A", "UN", "T", Currency(1), Currency(1), 0, 0, Currency(100), Currency(100), "$", {}, false, {}, 0);
    EXPECT_TRUE(vnd_CheckDescTotal(QStringLiteral("%"), Currency(-5)));
    EXPECT_EQ(ve_Venda().valorTotal, Currency(95));
    int sup = 0;
    QString pedido;
    // The hook reads sup by reference, so changing the variable changes the answer: 0 means not
    // approved, and another value is the supervisor's code.
    SetLiberacaoSupervisorVenda([&](const QString &m) { pedido = m; return sup; });
    EXPECT_FALSE(vnd_CheckDescTotal(QStringLiteral("$"), Currency(-8)));
    // The 8,00% is taken on the 100 of the items and not on the 95 left by the earlier discount,
    // so a new discount replaces the old one.
    EXPECT_TRUE(pedido.startsWith(QStringLiteral("Desconto acima do permitido pelo Plano.|Desc. Aplicado: 8,00%")));
    sup = 4;
    EXPECT_TRUE(vnd_CheckDescTotal(QStringLiteral("$"), Currency(-8)));
    EXPECT_EQ(ve_Venda().codSup, 4);
    mensagens.limpa();
    // At 30 % the approval no longer helps: the hook would still answer 4, but the discount is
    // past the plan's upper limit.
    EXPECT_FALSE(vnd_CheckDescTotal(QStringLiteral("$"), Currency(-30)));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Desconto/Acréscimo atribuído ultrapassa o limite."));
}

/*
 * Checks the price calculation, first on plain numbers and then on purchases and tax rates read
 * from the database. The price is the cost plus its fixed-cost percentage, divided by what profit,
 * ICMS, PIS and Cofins leave of 1, and rounded to cents. A remainder of zero or less has no price
 * and is refused. The database test works in stages on one tPrecificacao: last purchase, cents
 * rule, a given purchase, and an unknown product.
 */
#include "ProdutosTeste.h"

#include "frame/config/Config.h"
#include "registers/dados/Precificacao.h"

namespace {

// The text must be a valid decimal with a point, such as 1.65, because the parsed result is used
// directly.
Currency c(const char *t) { return *Currency::fromDecimalText(QString::fromLatin1(t)); }

}  // namespace

TEST(Precificacao, PrecoPeloDivisorContraValoresCalculadosAMao)
{
    struct Caso { const char *custo, *fixo, *icms, *pis, *cofins, *lucro, *preco; };
    // The first row in full: 10 plus 10% is 11, and 18 + 1,65 + 7,6 + 20 = 47,25% leaves a divisor
    // of 0,5275.
    const Caso casos[] = {
        {"10", "10", "18", "1.65", "7.6", "20", "20.85"},   // 11 / 0,5275 = 20,853…
        {"100", "0", "0", "0", "0", "0", "100"},
        {"7.33", "5", "12", "0.65", "3", "30", "14.16"},    // 7,6965 / 0,5435 = 14,160…
        {"0.5", "0", "0", "0", "0", "20", "0.63"},          // 0,625: half a cent goes up
        {"3", "0", "17", "0", "0", "0", "3.61"},            // 3 / 0,83 = 3,6144…
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.preco);
        tPrecificacao p;
        // The arguments run in the reverse order of the table, after the current price. They are
        // all Currency, so the compiler would not notice two of them swapped.
        ASSERT_TRUE(p.Calcula(Currency(), c(k.lucro), c(k.cofins), c(k.pis), c(k.icms), c(k.fixo), c(k.custo)));
        EXPECT_EQ(p.GetSugerido().venda, c(k.preco));
        EXPECT_TRUE(p.GetSugerido().valido);
    }
}

TEST(Precificacao, DivisorZeroOuNegativoRecusado)
{
    // The taxes below add up to 50, so a profit of 50 leaves a divisor of exactly 0 and one of 80
    // leaves −0,30.
    for (const char *lucro : {"50", "80"}) {
        tPrecificacao p;
        EXPECT_FALSE(p.Calcula(c("20"), c(lucro), c("10"), c("10"), c("30"), Currency(), c("10")));
        EXPECT_EQ(p.ErroCalculo(), tPrecificacao::MensagemDivisor);
        EXPECT_FALSE(p.GetSugerido().valido);
        EXPECT_TRUE(p.GetSugerido().venda.isZero());
        EXPECT_TRUE(p.GetVenda().valido) << "the current price is still broken down";
    }
    // Starts at 1 to show that a refusal sets the output to zero and does not leave the old value
    // in it.
    Currency preco = c("1");
    EXPECT_FALSE(tPrecificacao::PrecoPorDivisor(c("10"), Currency(), c("100"), preco));
    EXPECT_TRUE(preco.isZero());
}

TEST(Precificacao, ComposicaoDoPrecoDeVendaEMinimo)
{
    tPrecificacao p;
    ASSERT_TRUE(p.Calcula(c("20"), c("20"), c("7.6"), c("1.65"), c("18"), c("10"), c("10")));
    const tComposicaoPreco &v = p.GetVenda();
    EXPECT_EQ(v.custoFixo, c("1"));
    EXPECT_EQ(v.icms, c("3.6"));
    EXPECT_EQ(v.pis, c("0.33"));
    EXPECT_EQ(v.cofins, c("1.52"));
    // Profit here is what remains of the price, not the 20% passed in: 20 − 10 − 1 − 3,60 − 0,33 −
    // 1,52 = 3,55, which is 17,75% of 20.
    EXPECT_EQ(v.lucro, c("3.55"));
    EXPECT_EQ(v.percLucro, c("17.75"));
    // Measured on the cost alone: (20 − 10) / 10.
    EXPECT_EQ(v.margemCusto, c("100"));
    // the least price carries no profit: 11 / 0,7275 = 15,120…
    EXPECT_EQ(p.GetMinimo().venda, c("15.12"));
}

using PrecificacaoBanco = ProdutosTeste;

TEST_F(PrecificacaoBanco, CustoDaCompraEArredondamentoDosCentavos)
{
    SQL_Executa("INSERT INTO aliquota (codigo, nome, valor) VALUES (2, 'ICMS 18', 18)");
    SQL_Executa("INSERT INTO piscof (codigo, descricao, aliqpis, aliqcofins) VALUES (1, 'NORMAL', 1.65, 7.6)");
    SQL_Executa("INSERT INTO estoque (codigo, nome, un, situacao, icms_sai, aliquota, piscof, venda, lucro, custo, custofixo) "
                "VALUES (1, 'REFRIGERANTE', 'UN', 'A', 'T', 2, 1, 5, 20, 2, 10)");
    // All three purchases contain product 1. Numbers 6 and 7 have the higher codes, so one of them
    // would win if pagto 'B' and posicao 'A' were not left out.
    SQL_Executa("INSERT INTO compra (codigo, posicao, pagto, valor, codfil) VALUES (5, 'F', 'P', 100, 1)");
    SQL_Executa("INSERT INTO compra (codigo, posicao, pagto, valor, codfil) VALUES (6, 'F', 'B', 100, 1)");
    SQL_Executa("INSERT INTO compra (codigo, posicao, pagto, valor, codfil) VALUES (7, 'A', 'P', 100, 1)");
    // 2 boxes of 12 at 30,00 with 6,00 of IPI: 66 / 24 = 2,75; 5 loose units at 2,00
    SQL_Executa("INSERT INTO icompra (codigo, codprod, quant, unitario, fator, vipi) VALUES (5, 1, 2, 30, 12, 6)");
    // This second line of the same product must not pull the cost down: 2,75 is expected, not an
    // average of 76 / 29 = 2,62.
    SQL_Executa("INSERT INTO icompra (codigo, codprod, quant, unitario, fator) VALUES (5, 1, 5, 2, 1)");
    SQL_Executa("INSERT INTO icompra (codigo, codprod, quant, unitario, fator) VALUES (6, 1, 1, 9, 1)");
    SQL_Executa("INSERT INTO icompra (codigo, codprod, quant, unitario, fator) VALUES (7, 1, 1, 9, 1)");

    tPrecificacao p;
    p.CalculaUltimaCompra(1);
    tCompra compra;
    p.GetCompra(compra);
    EXPECT_EQ(compra.codigo, 5) << "bonus and open purchases do not count";
    EXPECT_EQ(compra.unitario, c("2.75"));
    EXPECT_EQ(p.GetEstoque().icmsPreco(), c("18"));
    EXPECT_EQ(p.GetEstoque().aliqPis, c("1.65"));
    // 2,75 × 1,1 / 0,5275 = 5,734…
    EXPECT_EQ(p.GetSugerido().venda, c("5.73"));

    // cents rule: 3 becomes 9; a 9 that rounds to 0 goes up to the next ten
    SQL_Executa("DELETE FROM sys_arredondapreco");
    SQL_Executa("INSERT INTO sys_arredondapreco (valor, valor_arredondado) VALUES ('3', '9')");
    SQL_Executa("INSERT INTO sys_arredondapreco (valor, valor_arredondado) VALUES ('9', '0')");
    EXPECT_EQ(tPrecificacao::Arredonda(c("12.43")), c("12.49"));
    // Replacing only the digit would turn 12,39 into 12,30, a lower price, so the tens of cents go
    // up as well.
    EXPECT_EQ(tPrecificacao::Arredonda(c("12.39")), c("12.4"));
    EXPECT_EQ(tPrecificacao::Arredonda(c("12.40")), c("12.4"));
    EXPECT_EQ(tPrecificacao::Arredonda(c("12.45")), c("12.45")) << "a digit without a rule stays";
    Config("Compra_PrecificArredondamento", "TRUE");
    // The same 5,73 as before, now with the switch on: its last digit 3 becomes 9.
    p.CalculaPorCompra(1, 5);
    EXPECT_EQ(p.GetSugerido().venda, c("5.79")) << "the suggested price follows the rule when it is switched on";

    // an unknown product cannot be priced
    try {
        p.CalculaPorCompra(99, 5);
        // Reached only when the call returns without throwing.
        ADD_FAILURE();
    } catch (const EPrecificacao &e) {
        EXPECT_EQ(e.texto(), "Registro de item código 99 não encontrado.\nNão é possível efetuar o cálculo da precificação.");
    }
}

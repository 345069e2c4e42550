// Cost and sale price of a product: the change log, the quantity tiers, the
// packaging differences and the similar products.
#include "EstoqueTest.h"
#include "common/LinhasConsulta.h"
#include "common/Povoado.h"

#include "stock/posting/AtuEstoque.h"
#include "stock/posting/RotinasEstoque.h"

#include "frame/db/StoredProc.h"

#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

// Starts from one product with cost 4 and price 10, the figures that the previous values and the
// log lines below refer to.
class PrecosTest : public Povoado<EstoqueTest>
{
protected:
    void Povoa() override
    {
        Produto(1, QStringLiteral("CAFE"), QStringLiteral("00"), QStringLiteral("UN"), Currency(4), Currency(10));
    }
    // Gives the change log as text, fields parted by a bar and sorted by table and field. The
    // order is by name, not by time, so expected lists have to be written in that order.
    QStringList log()
    {
        TQuery q;
        q.SetSQL(QStringLiteral("SELECT tabela, campo, pk, vant, vatu, coduser FROM logcad ORDER BY tabela, campo"));
        q.Open();
        QStringList r;
        for (q.First(); !q.Eof(); q.Next()) r << LinhaEmTexto(q);
        return r;
    }
};

TEST_F(PrecosTest, CustoGuardaAnteriorERegistraAlteracao)
{
    // Set before the change, since the session's user is what goes into both the product and the
    // log.
    SessaoAtual().codUsuario = 7;
    // The raw value counts ten-thousandths, so 45678 is 4,5678. The cost is stored rounded to the
    // cent, 4,57, and the log shows the same rounded figure.
    est_AtuCustoEstoque(1, Currency::fromRaw(45678));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT custo FROM estoque WHERE codigo = 1")), Currency::fromRaw(45700));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT custoant FROM estoque WHERE codigo = 1")), Currency(4));
    EXPECT_EQ(Int(QStringLiteral("SELECT useratu FROM estoque WHERE codigo = 1")), 7);
    EXPECT_EQ(log(), QStringList{QStringLiteral("ESTOQUE|CUSTO|1|4,00|4,57|7")});
}

TEST_F(PrecosTest, VendaRegistraPrecoUsuarioEItemDaCompra)
{
    Exec(QStringLiteral("INSERT INTO icompra (codigo, codprod, quant) VALUES (30, 1, 5)"));
    // The second argument is the purchase item that receives the new price; the later call with 0
    // has none to update.
    est_AtuVendaEstoque(1, 30, Currency(12));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT venda FROM estoque WHERE codigo = 1")), Currency(12));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT ultvenda FROM estoque WHERE codigo = 1")), Currency(10));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT precific FROM icompra WHERE codigo = 30")), Currency(12));
    // Two changes are logged: the user of the last price change, empty before, and the price
    // itself.
    EXPECT_EQ(log(), (QStringList{QStringLiteral("ESTOQUE|USRULTVND|1||1|1"), QStringLiteral("ESTOQUE|VENDA|1|10,00|12,00|1")}));

    // the same price again keeps the price before the first change
    est_AtuVendaEstoque(1, 0, Currency(12));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT ultvenda FROM estoque WHERE codigo = 1")), Currency(10));

    // no price: nothing changes, nothing is logged
    Exec(QStringLiteral("DELETE FROM logcad"));
    est_AtuVendaEstoque(1, 30, Currency(0));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT venda FROM estoque WHERE codigo = 1")), Currency(12));
    // The log was emptied just before the call, so anything found here would come from the zero
    // price.
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(PrecosTest, FaixasDePrecoPorQuantidadeAcompanhamOPreco)
{
    Exec(QStringLiteral("INSERT INTO est_precoporquant (codprod, quant, valor, percdesc) VALUES (1, 10, 9, 10)"));
    Exec(QStringLiteral("INSERT INTO est_precoporquant (codprod, quant, valor, percdesc) VALUES (1, 50, 8, 12.5)"));
    Config(QStringLiteral("ECFPRECODIFERENCIADO"), QStringLiteral("TRUE"));
    est_AtuVendaEstoque(1, 0, Currency(20));
    // The tier's percentage sets its price, not the old value: 20 less 10 % is 18, and 20 less
    // 12,5 % is 17,50.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM est_precoporquant WHERE quant = 10")), Currency(18));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM est_precoporquant WHERE quant = 50")), Currency::fromRaw(175000));
    // The tiers have a log line of their own, with the price before and after; this is the one for
    // 50 units.
    EXPECT_TRUE(log().contains(QStringLiteral("PRECODIF|ALTERAÇÃO|1||De '8,00' para '17,50'|1")));
}

TEST_F(PrecosTest, DiferencaDaEmbalagemLevaOUnitarioACentavosInteiros)
{
    // a box of 6 at 10 % over the unit price of 3,33: 21,978 → 3,66 a unit
    Exec(QStringLiteral("INSERT INTO estcod (codigo, ean, fator, un, difvenda) VALUES (1, '7890000000017', 6, 'CX', 10)"));
    // a barcode without packaging unit is left alone
    Exec(QStringLiteral("INSERT INTO estcod (codigo, ean, fator, difvenda) VALUES (1, '7890000000024', 12, 10)"));
    est_AtuDifVendaEmbalagem(1, Currency::fromRaw(33300));
    // The percentage is worked back from the rounded unit price. The box costs 6 × 3,33 = 19,98
    // without the difference and 6 × 3,66 = 21,96 with it, so the difference becomes 9,9099 %
    // instead of 10.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT difvenda FROM estcod WHERE ean = '7890000000017'")), Currency::fromRaw(99099));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT difvenda FROM estcod WHERE ean = '7890000000024'")), Currency(10));
}

TEST_F(PrecosTest, SimilaresRecebemOPrecoOuUmaSolicitacao)
{
    Produto(2, QStringLiteral("CAFE 2"), QStringLiteral("00"), QStringLiteral("UN"), Currency(4), Currency(10));
    Produto(3, QStringLiteral("CAFE 3"), QStringLiteral("00"), QStringLiteral("UN"), Currency(4), Currency(10));
    Produto(4, QStringLiteral("CHA"), QStringLiteral("00"), QStringLiteral("UN"), Currency(4), Currency(10));
    // The column name is a reserved word in SQL, hence the quotes. Product 4 stays outside the
    // group.
    Exec(QStringLiteral("UPDATE estoque SET \"similar\" = 5 WHERE codigo IN (1, 2, 3)"));
    // The product itself is not counted: three share the group, so two are similar to it.
    EXPECT_EQ(est_QtSimilares(1), 2);
    EXPECT_EQ(est_QtSimilares(4), 0);
    // V writes the price straight to the similar products; the product given is skipped and keeps
    // its 10.
    est_AtuVendaSimilares(QStringLiteral("V"), 1, 0, Currency(11));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estoque WHERE venda = 11")), 2);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT venda FROM estoque WHERE codigo = 1")), Currency(10));
    // A leaves one price request for each similar product and does not touch their prices.
    est_AtuVendaSimilares(QStringLiteral("A"), 1, 0, Currency(13));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estarq WHERE flagop = 'V' AND valor = 13")), 2);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estoque WHERE venda = 13")), 0);
}

TEST_F(PrecosTest, PrecoDoProdutoNoPlanoDeVenda)
{
    Exec(QStringLiteral("INSERT INTO at_planove (codigo, nome, descacresi) VALUES (2, 'PRAZO', 10)"));
    Exec(QStringLiteral("INSERT INTO at_planove (codigo, nome, descacresi) VALUES (3, 'A VISTA', -5)"));
    // The three inputs take positions 0 to 2, so the price comes back in position 3.
    const auto preco = [](int produto, int plano) {
        tStoredProc sp;
        sp.SetProcedureName(QStringLiteral("usp_PegaPrecoTabProd"));
        sp.SetParams({produto, plano, 1});
        sp.ExecProc();
        return Currency::fromVariant(sp.Param(3));
    };
    // Has to run before the first call of the lambda, because it makes sure the stored procedures
    // exist.
    GaranteRotinasEstoque();
    // not priced by plan: the product's price with the plan's percentage
    EXPECT_EQ(preco(1, 2), Currency(11));
    // A negative percentage is a discount: 10 less 5 % is 9,50.
    EXPECT_EQ(preco(1, 3), Currency::fromRaw(95000));
    // 24,99 raised by 0,5 %: 25,11495, one rounding to the cent
    Exec(QStringLiteral("INSERT INTO at_planove (codigo, nome, descacresi) VALUES (4, 'MEIO', 0.5)"));
    Exec(QStringLiteral("UPDATE estoque SET venda = 24.99 WHERE codigo = 1"));
    // Rounding first to four places would give 25,1150 and then 25,12, a cent too much.
    EXPECT_EQ(preco(1, 4), Currency::fromRaw(251100));
    Exec(QStringLiteral("UPDATE estoque SET venda = 10 WHERE codigo = 1"));
    // priced by plan: the table's price; a running promotion wins, an expired one does not
    Exec(QStringLiteral("UPDATE estoque SET descplano = '1' WHERE codigo = 1"));
    Exec(QStringLiteral("INSERT INTO at_preco (codprod, planove, venda, promocv, promocdt1, promocdt2) VALUES "
                        "(1, 2, 9.5, 0, NULL, NULL)"));
    // A promotional price of zero counts as no promotion, so the table's 9,50 stands.
    EXPECT_EQ(preco(1, 2), Currency::fromRaw(95000));
    Exec(QStringLiteral("UPDATE at_preco SET promocv = 8, promocdt2 = '2000-01-01 00:00:00'"));
    EXPECT_EQ(preco(1, 2), Currency::fromRaw(95000));
    Exec(QStringLiteral("UPDATE at_preco SET promocdt2 = NULL"));
    // A promotion without an end date does not expire.
    EXPECT_EQ(preco(1, 2), Currency(8));
    // An unknown product gives zero rather than an error.
    EXPECT_EQ(preco(999, 2), Currency(0));

    // barcodes of products that no longer exist are cleaned up
    Exec(QStringLiteral("INSERT INTO estcod (codigo, ean) VALUES (1, '111')"));
    Exec(QStringLiteral("INSERT INTO estcod (codigo, ean) VALUES (55, '222')"));
    tStoredProc sp;
    sp.SetProcedureName(QStringLiteral("usp_EstLiberaCodbar"));
    sp.ExecProc();
    // Product 55 does not exist, so its barcode goes and that of product 1 stays.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM estcod")), 1);
}

TEST_F(PrecosTest, ProdutoPorCodigoDeBarrasComEmbalagem)
{
    Config(QStringLiteral("EstEmbalagemPorItem"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("INSERT INTO aliquota (codigo, nome, valor) VALUES (1, 'T17', 17)"));
    Produto(2, QStringLiteral("CHA"), QStringLiteral("00"), QStringLiteral("UN"), Currency(1), Currency(2));
    Exec(QStringLiteral("UPDATE estoque SET aliquota = 1 WHERE codigo = 2"));
    Exec(QStringLiteral("INSERT INTO estcod (codigo, ean, fator, un, difvenda) VALUES (2, '7890000000031', 6, 'CX', 10)"));
    Exec(QStringLiteral("INSERT INTO estcod (codigo, ean, fator, un) VALUES (2, '7890000000048', 1, 'UN')"));
    GaranteRotinasEstoque();
    // Opened rather than just executed, since this procedure returns rows. Each one becomes the
    // name and the price with two decimals, in the order received.
    const auto pega = [](int codigo, const QString &codbar) {
        tStoredProc sp;
        sp.SetProcedureName(QStringLiteral("usp_PegaProduto"));
        sp.SetParams({codigo, codbar, 1});
        sp.Open();
        QStringList r;
        TDataSet &d = sp.DataSet();
        for (d.First(); !d.Eof(); d.Next())
            r << d.FieldByName(QStringLiteral("nome")).AsString() + QLatin1Char('|') +
                     d.FieldByName(QStringLiteral("Venda")).AsCurrency().toDecimalText(2);
        return r;
    };
    // The name gains the packaging and its size, and the price is for the whole box: 6 × 2,00 =
    // 12,00, plus 10 % is 13,20.
    EXPECT_EQ(pega(0, QStringLiteral("7890000000031")), QStringList{QStringLiteral("CHA (CX/6)|13.20")});
    // A packaging of one unit leaves both the name and the price as they are.
    EXPECT_EQ(pega(0, QStringLiteral("7890000000048")), QStringList{QStringLiteral("CHA|2.00")});
    // With neither code nor barcode there is no product to find, and the result is empty, not an
    // error.
    EXPECT_TRUE(pega(0, QString()).isEmpty());
    // by code and barcode: the product's every barcode, by packaging size
    EXPECT_EQ(pega(2, QStringLiteral("7890000000031")),
              (QStringList{QStringLiteral("CHA|2.00"), QStringLiteral("CHA (CX/6)|13.20")}));
}

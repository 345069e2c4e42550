/*
 * Imports order packages of the AFV and checks the rows they become. Import tests write pedido.txt
 * (headers) and pedido_produto.txt (items) into a folder, run the import controller on it and read
 * venda, at_pedido and at_pedidoi back. The link between file and tables is codpedafv, the number
 * the package gives the order, since codigo is only assigned on import. Two tests need no files:
 * one hands orders built in memory to the writer, the other checks an item's discount arithmetic
 * without a database.
 */
#include "PedidosAtacadoTest.h"
#include "common/Povoado.h"

#include "sales/documento/ImportacaoAfv.h"

#include <QDir>
#include <QFile>

namespace {

class ImportacaoAfvTest : public Povoado<PedidosAtacadoTest>
{
protected:
    void Povoa() override
    {
        Vendedor(7);
        Cliente(10);
        Cliente(20);
        Produto(100);
        Produto(200);
        // The trailing slash matters: Arquivos appends the file names directly to this path.
        pastaAfv = pasta() + QStringLiteral("/SyncAFV/");
        QDir().mkpath(pastaAfv);
    }
    // Both files are truncated, so a second call replaces the package instead of adding to it.
    void Arquivos(const QString &pedidos, const QString &itens)
    {
        for (auto [nome, texto] : {std::pair{"pedido.txt", pedidos}, std::pair{"pedido_produto.txt", itens}}) {
            QFile f(pastaAfv + QString::fromLatin1(nome));
            // Failing here leaves only this helper, not the test that called it. The file is not
            // opened in text mode, so the line ends reach the importer exactly as the test wrote
            // them.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(texto.toUtf8());
        }
    }
    // The error text starts as "x", so an empty result proves that the import cleared it and did
    // not merely leave it alone. An EImportacaoAfv passes through to the test.
    QString Importa()
    {
        marboImportController c;
        QString erro = QStringLiteral("x");
        c.ImportarPedidos(pastaAfv, erro);
        return erro;
    }
    QString pastaAfv;
};

// Day comes first; with 25 in that place, a reading with the month first could not pass.
const QString kData = QStringLiteral("25/03/2024 - 14:30:05");

} // namespace

TEST_F(ImportacaoAfvTest, OrdersAreStoredExternalWithTheirCodesAndTheSamePackageTwiceStoresOnce)
{
    // Customer 20 gets the external code 555, which order 901 uses, while order 902 names customer
    // 10 by its own code. The test thus covers both ways of finding the customer.
    Exec(QStringLiteral("UPDATE cliente SET codcliafv = 555, at_funario = 7 WHERE codigo = 20"));
    // In a header the order number comes first, then salesperson and customer; payment, nature,
    // date and note are the last four fields. An item has its sequence, order, product, unit
    // price, D or A, V or P, the discount, quantity and total.
    Arquivos(QStringLiteral("901;7;555;x;x;1;3;4;2;%1;Entregar cedo\r\n"
                            "902;7;10;x;x;1;3;6;F;%1;\r\n").arg(kData),
             QStringLiteral("1;901;100;5.00;D;P;10;3;13.50;x;x\r\n"
                            "2;902;200;2.5;A;V;0.1;4;10.40;x;x;null\r\n"));
    EXPECT_EQ(Importa(), QString());
    ASSERT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_pedido WHERE posicao = 'X'")), 2);

    const int p1 = Int(QStringLiteral("SELECT codigo FROM at_pedido WHERE codpedafv = 901"));
    EXPECT_EQ(Int(QStringLiteral("SELECT resp FROM venda WHERE codigo = :c"), {{QStringLiteral("c"), p1}}), 20);
    EXPECT_EQ(Txt(QStringLiteral("SELECT flagvnd FROM venda WHERE codigo = :c"), {{QStringLiteral("c"), p1}}), QStringLiteral("PE"));
    EXPECT_EQ(Txt(QStringLiteral("SELECT obs FROM venda WHERE codigo = :c"), {{QStringLiteral("c"), p1}}),
              QStringLiteral("Ped. AFV: 901 | Entregar cedo"));
    // Raw amounts count ten-thousandths, so 135000 is 13,50: 3 x 5,00 less the 1,50 discount.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT valor FROM venda WHERE codigo = :c"), {{QStringLiteral("c"), p1}}), Currency::fromRaw(135000));
    EXPECT_EQ(Valor(QStringLiteral("SELECT data FROM venda WHERE codigo = :c"), {{QStringLiteral("c"), p1}}).toDateTime(),
              QDateTime(QDate(2024, 3, 25), QTime(14, 30, 5)));
    // The text joins the nature and the flags dn, bo, cc, ch and ct in that order. Nature 2
    // becomes F and payment 4 sets dn, hence F10000.
    EXPECT_EQ(Txt(QStringLiteral("SELECT tipo || pagtodn || pagtobo || pagtocc || pagtoch || pagtoct FROM at_pedido "
                                 "WHERE codigo = :c"), {{QStringLiteral("c"), p1}}),
              QStringLiteral("F10000"));
    // D/P 10 % of 5,00 on 3 units
    EXPECT_EQ(Moeda(QStringLiteral("SELECT descacres FROM at_pedidoi WHERE codigo = :c"), {{QStringLiteral("c"), p1}}),
              Currency::fromRaw(-15000));

    const int p2 = Int(QStringLiteral("SELECT codigo FROM at_pedido WHERE codpedafv = 902"));
    EXPECT_EQ(Int(QStringLiteral("SELECT resp FROM venda WHERE codigo = :c"), {{QStringLiteral("c"), p2}}), 10);
    // payment "6" marks no kind; a nature already a letter stays
    EXPECT_EQ(Txt(QStringLiteral("SELECT tipo || pagtodn || pagtobo || pagtocc || pagtoch || pagtoct FROM at_pedido "
                                 "WHERE codigo = :c"), {{QStringLiteral("c"), p2}}),
              QStringLiteral("F00000"));
    // "null" packaging: the product itself; A/V adds 0,10 per unit
    EXPECT_EQ(Txt(QStringLiteral("SELECT COALESCE(eanemb, '') || '|' || codprod FROM at_pedidoi WHERE codigo = :c"),
                  {{QStringLiteral("c"), p2}}), QStringLiteral("|200"));
    // 4 units x 0,10 give 0,40, raw 4000; the sign is positive because A adds.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT descacres FROM at_pedidoi WHERE codigo = :c"), {{QStringLiteral("c"), p2}}),
              Currency::fromRaw(4000));

    // The package is still in the folder. Importing it again reports no error and adds neither
    // orders nor items.
    EXPECT_EQ(Importa(), QString());
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_pedido")), 2);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_pedidoi")), 2);
}

TEST_F(ImportacaoAfvTest, PaymentAndNatureCodes)
{
    struct Caso { const char *pagto, *natureza, *esperado; };
    // Payment 1 sets bo, 2 cc, 3 ch and 5 ct; nature 1 gives B, 2 F and 3 O. Payment 4 (dn) is
    // covered by the test above.
    const Caso casos[] = {{"1", "1", "B01000"}, {"2", "3", "O00100"}, {"3", "2", "F00010"}, {"5", "2", "F00001"}};
    QString pedidos, itens;
    int n = 1;
    for (const Caso &c : casos) {
        // The first arg fills the number; the call with three values then fills payment, nature
        // and date in one pass.
        pedidos += QStringLiteral("%1;7;10;x;x;1;3;%2;%3;%4;\r\n").arg(n).arg(QLatin1String(c.pagto), QLatin1String(c.natureza), kData);
        // The same number stands for the item's sequence and its order, so each order gets one
        // item.
        itens += QStringLiteral("%1;%1;100;1;D;V;0;1;1;x;x\r\n").arg(n);
        ++n;
    }
    Arquivos(pedidos, itens);
    EXPECT_EQ(Importa(), QString());
    // Numbering restarts at 1 because the orders were numbered in the order of the cases.
    n = 1;
    for (const Caso &c : casos) {
        EXPECT_EQ(Txt(QStringLiteral("SELECT tipo || pagtodn || pagtobo || pagtocc || pagtoch || pagtoct FROM at_pedido "
                                     "WHERE codpedafv = :n"), {{QStringLiteral("n"), n}}),
                  QLatin1String(c.esperado)) << c.pagto << c.natureza;
        ++n;
    }
}

TEST_F(ImportacaoAfvTest, ItemsOutOfSequenceStayWithTheirOrdersAndRepeatedLinesAreKept)
{
    // Items of orders 1 and 2 alternate, so an importer that took items in blocks per header would
    // misplace them. Lines end in \n alone here, which must work as well as \r\n.
    Arquivos(QStringLiteral("1;7;10;x;x;1;3;4;2;%1;\n2;7;20;x;x;1;3;4;2;%1;\n3;7;10;x;x;1;3;4;2;%1;\n").arg(kData),
             QStringLiteral("1;2;200;1;D;V;0;2;2;x;x\n"
                            "2;1;100;1;D;V;0;1;1;x;x\n"
                            "3;2;100;1;D;V;0;5;5;x;x\n"
                            "4;1;100;1;D;V;0;4;4;x;x\n"));
    EXPECT_EQ(Importa(), QString());
    // Sums the lines by the package's order number: order 1 has 1 + 4 = 5 and order 2 has 2 + 5 =
    // 7.
    auto quant = [this](int afv) {
        return Moeda(QStringLiteral("SELECT SUM(i.quant) FROM at_pedidoi i JOIN at_pedido p ON p.codigo = i.codigo "
                                    "WHERE p.codpedafv = :n"), {{QStringLiteral("n"), afv}});
    };
    EXPECT_EQ(quant(1), Currency(5));   // both lines of product 100
    EXPECT_EQ(quant(2), Currency(7));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_pedido WHERE codpedafv = 3")), 1);   // a header without items
    // The sale's value adds both lines too, 1 + 4, though another order's item stands between
    // them.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT v.valor FROM venda v JOIN at_pedido p ON p.codigo = v.codigo WHERE p.codpedafv = 1")),
              Currency(5));
}

TEST_F(ImportacaoAfvTest, PackagingEanSetsProductFactorAndUnitAndAnUnknownOneStopsTheImport)
{
    // The EAN belongs to product 200 while the item line names product 100, so the stored 200
    // shows that the packaging decides the product.
    Exec(QStringLiteral("INSERT INTO estcod (codigo, ean, fator, un) VALUES (200, '7890000000017', 12, 'CX')"));
    Arquivos(QStringLiteral("1;7;10;x;x;1;3;4;2;%1;\n").arg(kData),
             QStringLiteral("1;1;100;30;D;V;0;2;60;x;x;7890000000017\n"));
    EXPECT_EQ(Importa(), QString());
    EXPECT_EQ(Txt(QStringLiteral("SELECT codprod || '|' || unemb || '|' || eanemb FROM at_pedidoi")),
              QStringLiteral("200|CX|7890000000017"));
    // The factor comes from the estcod row; the file carries no such value.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT fatorve FROM at_pedidoi")), Currency(12));

    // EAN 999 is in no estcod row. The import throws instead of storing the item under the product
    // named in the line.
    Arquivos(QStringLiteral("2;7;10;x;x;1;3;4;2;%1;\n").arg(kData), QStringLiteral("1;2;100;30;D;V;0;2;60;x;x;999\n"));
    marboImportController c;
    QString erro;
    EXPECT_THROW(c.ImportarPedidos(pastaAfv, erro), EImportacaoAfv);
    // The header of order 2 was valid, yet it must not remain without its item.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_pedido WHERE codpedafv = 2")), 0);
}

TEST_F(ImportacaoAfvTest, AFailedOrderIsRolledBackAloneAndLoggedInTheErrorFile)
{
    // a date the application cannot have sent
    Arquivos(QStringLiteral("1;7;10;x;x;1;3;4;2;%1;\n2;7;10;x;x;1;3;4;2;31/02/2024;\n").arg(kData),
             QStringLiteral("1;1;100;1;D;V;0;1;1;x;x\n2;2;100;1;D;V;0;1;1;x;x\n"));
    // A bad date is reported through the returned text, not thrown, and order 1 of the same
    // package stays stored.
    EXPECT_EQ(Importa(), QStringLiteral("Houve algum erro no processamento do arquivo: "));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_pedido")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_pedidoi")), 1);
    QFile f(marboImportController::ArquivoErros());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The log names only the failed order and its salesperson; the exact comparison would also
    // catch a line for order 1.
    EXPECT_EQ(QString::fromLatin1(f.readAll()), QStringLiteral("Pedido AFV no.2 do vendedor 7\r\n"));
}

TEST_F(ImportacaoAfvTest, AnInvalidIntegerStopsTheImport)
{
    // The customer field is not a number. Unlike the bad date above, this ends the whole import
    // with an exception, and nothing is stored.
    Arquivos(QStringLiteral("1;7;abc;x;x;1;3;4;2;%1;\n").arg(kData), QString());
    marboImportController c;
    QString erro;
    EXPECT_THROW(c.ImportarPedidos(pastaAfv, erro), EImportacaoAfv);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_pedido")), 0);
}

TEST_F(ImportacaoAfvTest, WriterTakesInstalmentsFromThePlanAndTheNumberFromTheNote)
{
    Exec(QStringLiteral("INSERT INTO at_planove (codigo, nome, modalidade, nparcelas) VALUES (3, 'TRES', 'P', 3), (4, 'ZERO', 'P', 0)"));
    // Number 0 leaves the order without a package number, so the writer has to look for one at the
    // start of the note.
    auto pedido = [](int planove, int numero, const QString &obs) {
        marboPedido p;
        p.SetFunario(7);
        p.SetCliente(10, 7);
        p.SetCodFil(1);
        p.SetPlanove(planove);
        p.SetData(kData);
        p.SetCodPedAfv(numero);
        p.SetObs(obs);
        return p;
    };
    marboPedidoDAO dao;
    // "123 | ligar antes" yields number 123, and plan 3 yields its 3 instalments.
    ASSERT_TRUE(dao.Gravar(pedido(3, 0, QStringLiteral("123 | ligar antes"))));
    EXPECT_EQ(Txt(QStringLiteral("SELECT codpedafv || '|' || parcela FROM at_pedido WHERE codigo = :c"), {{QStringLiteral("c"), dao.Codigo()}}),
              QStringLiteral("123|3"));
    // the number taken from the note also finds the order already written
    EXPECT_TRUE(dao.Gravar(pedido(3, 0, QStringLiteral("123 | ligar antes"))));
    // Gravar returns true for a skipped order as well; Codigo() at 0 is what tells it from one
    // just written.
    EXPECT_EQ(dao.Codigo(), 0);
    ASSERT_TRUE(dao.Gravar(pedido(4, 50, QString())));
    EXPECT_EQ(Int(QStringLiteral("SELECT parcela FROM at_pedido WHERE codigo = :c"), {{QStringLiteral("c"), dao.Codigo()}}), 1)
        << "a plan without instalments counts one";

    // the same order the same day is skipped, and taken again once cancelled
    EXPECT_TRUE(dao.Gravar(pedido(4, 50, QString())));
    EXPECT_EQ(dao.Codigo(), 0);
    // A cancelled order no longer counts as already written, so number 50 may be stored a second
    // time.
    Exec(QStringLiteral("UPDATE at_pedido SET posicao = 'C' WHERE codpedafv = 50"));
    EXPECT_TRUE(dao.Gravar(pedido(4, 50, QString())));
    EXPECT_GT(dao.Codigo(), 0);

    // The text before the bar is not a number and none was set, so Gravar returns false and writes
    // nothing.
    EXPECT_FALSE(dao.Gravar(pedido(3, 0, QStringLiteral("sem número | 77"))));
    // The three are order 123 and the two of number 50, one of them cancelled. Equal counts in
    // venda show that no half-written order was left.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM at_pedido")), 3);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM venda")), 3);

    const int ultimo = marboPedidoDAO::UltimoCodigo(QStringLiteral("ATPED"));
    EXPECT_EQ(Int(QStringLiteral("SELECT MAX(codoff) FROM venda")) + 1, ultimo) << "the counter holds the number it gives next";
    // A counter that does not exist reads as 0.
    EXPECT_EQ(marboPedidoDAO::UltimoCodigo(QStringLiteral("NENHUM")), 0);
}

TEST(ItemPedidoAfv, DescontoPorValorOuPercentual)
{
    // Amounts are raw, for 4 units. D/V: 1,50 x 4 = 6,00 off. D/P: 10 % of 4 x 2,50 = 1,00 off.
    // With a mode other than V or P the 2,00 is taken once, not per unit. A discount of 0 stays 0
    // whatever the price.
    const struct { const char *tipo, *modo; int64_t valor, unitario, esperado; } casos[] = {
        {"D", "V", 15000, 0, -60000},
        {"D", "P", 100000, 25000, -10000},
        {"A", "X", 20000, 25000, 20000},
        {"D", "V", 0, 25000, 0},
    };
    for (const auto &c : casos) {
        marboPedidoItem it;
        // The quantity has to be set first, because the calculation takes it from the item and not
        // from a parameter.
        it.SetQuant(Currency(4));
        it.CalculaDescAcres(QString::fromLatin1(c.tipo), QString::fromLatin1(c.modo), Currency::fromRaw(c.valor), Currency::fromRaw(c.unitario));
        EXPECT_EQ(it.GetDescAcres(), Currency::fromRaw(c.esperado)) << c.tipo << c.modo;
    }
}

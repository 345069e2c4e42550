// Purchase-order items not received: receipts and closed internal movements
// add up, packaging factors count, excess and closed or cancelled orders
// are left out; the report groups by order.
#include "TelaEstoqueTest.h"
#include "common/Povoado.h"

#include "stock/posting/ItensNaoRecebidos.h"
#include "stock/relatorios/UnitCompraRelatItensNaoRecebidos.h"

#include "frame/controls/Edits.h"

#include <QComboBox>

// Checks which purchase-order items still count as not received, first in the query and then in
// the printed report. Helpers insert orders, their items and receipts directly, all dated in May
// 2026, and Linhas reads that month back as rows of text. What an item has received is the sum of
// its receipts and of the ledger rows of internal movements tied to the order. Orders and items
// must be in place before Linhas or the form's search runs.
class ItensNaoRecebidosTest : public Povoado<ImpressaoEstoqueTest>
{
protected:
    void Povoa() override
    {
        Exec(QStringLiteral("INSERT INTO cliente (codigo, nome) VALUES (50, 'ATACADO SUL')"));
        for (int c : {1, 2, 3, 4}) Produto(c, QStringLiteral("ITEM %1").arg(c));
    }
    void TearDown() override
    {
        ImpressaoEstoqueTest::TearDown();
    }
    // The issue date is fixed inside the period that Linhas asks for, so an order is left out for
    // its posicao and not for its date.
    void Pedido(int codigo, const char *posicao)
    {
        Exec(QStringLiteral("INSERT INTO pedido (codigo, emissao, posicao, fornec, entrega, codfil) "
                            "VALUES (%1, '2026-05-05 10:00:00', '%2', 50, '2026-05-20 00:00:00', 1)")
                 .arg(codigo)
                 .arg(QLatin1String(posicao)));
    }
    // The ordered amount is quant times fator, so 2 packages of 12 stand for 24 units.
    void ItemPedido(int pedido, int produto, int quant, int fator = 1)
    {
        Exec(QStringLiteral("INSERT INTO ipedido (codigo, codprod, quant, fator) VALUES (%1, %2, %3, %4)").arg(pedido).arg(produto).arg(quant).arg(fator));
    }
    // Each call also inserts the purchase header that points to the order, so compra must be a new
    // code every time.
    void Recebimento(int compra, int pedido, int produto, int quant, const char *posicao = "F")
    {
        Exec(QStringLiteral("INSERT INTO compra (codigo, emissao, codfil, posicao, npedido) VALUES (%1, '2026-05-08 10:00:00', 1, '%2', %3)")
                 .arg(compra)
                 .arg(QLatin1String(posicao))
                 .arg(pedido));
        Exec(QStringLiteral("INSERT INTO icompra (codigo, codprod, quant, fator) VALUES (%1, %2, %3, 1)").arg(compra).arg(produto).arg(quant));
    }
    // Returns order, product, ordered and received for each row; option 0 takes all pending items,
    // 1 those with nothing received and 2 those received in part.
    QList<QStringList> Linhas(int opcao = 0)
    {
        FiltroItensNaoRecebidos f;
        f.d1 = QDate(2026, 5, 1);
        f.d2 = QDate(2026, 5, 31);
        f.opcao = opcao;
        TQuery q;
        est_ItensNaoRecebidos(f, q);
        QList<QStringList> r;
        for (q.First(); !q.Eof(); q.Next())
            r << QStringList{q.FieldByName(QStringLiteral("PEDIDO")).AsString().trimmed(), q.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed(),
                             CurrToStr2(q.FieldByName(QStringLiteral("QTPED")).AsCurrency(), 3),
                             CurrToStr2(q.FieldByName(QStringLiteral("QTCOM")).AsCurrency(), 3)};
        return r;
    }
};

TEST_F(ItensNaoRecebidosTest, RecebidoPorCompraEMovimentoFatorExcessoEPosicoes)
{
    Pedido(1, "A");
    ItemPedido(1, 1, 10);     // 4 received + 6 by movement: complete
    ItemPedido(1, 2, 2, 12);  // 24 ordered, 20 received
    ItemPedido(1, 3, 5);      // 7 received: excess
    ItemPedido(1, 4, 3);      // nothing received (the cancelled receipt does not count)
    Recebimento(10, 1, 1, 4);
    Recebimento(11, 1, 2, 20);
    Recebimento(12, 1, 3, 7);
    Recebimento(13, 1, 4, 3, "C");
    // The movement is closed and names order 1, which is what lets its ledger rows count as
    // received. They add 2 + 4 to the 4 received by purchase, so item 1 reaches its 10 and drops
    // out.
    Exec(QStringLiteral("INSERT INTO movintc (codigo, movint, posicao, npedido, codfil, coduser, dtstatus) VALUES (30, 1, 'F', 1, 1, 1, '2026-05-09 10:00:00')"));
    // the movement's ledger rows, one with its code padded as older databases keep it
    Exec(QStringLiteral("INSERT INTO razaloja (codigo, data, movto, processo, quant, tipo, codfil) VALUES (1, '2026-05-09 10:00:00', 'MI', '30', 2, 'L', 1), "
                        "(1, '2026-05-09 10:00:00', 'MI', '30          ', 4, 'L', 1)"));
    // orders closed or cancelled are never listed
    Pedido(2, "C");
    ItemPedido(2, 1, 5);
    Pedido(3, "F");
    ItemPedido(3, 1, 5);
    // Item 2 is short by 24 − 20 = 4, and item 4 shows 0 received because its only receipt is
    // cancelled. Item 3, with 7 of 5, is not listed as a negative shortage.
    EXPECT_EQ(Linhas(), (QList<QStringList>{{"1", "2", "24,000", "20,000"}, {"1", "4", "3,000", "0,000"}}));
    // The two options split the full list between them: item 4 has received nothing, item 2 a
    // part.
    EXPECT_EQ(Linhas(1), (QList<QStringList>{{"1", "4", "3,000", "0,000"}}));
    EXPECT_EQ(Linhas(2), (QList<QStringList>{{"1", "2", "24,000", "20,000"}}));

    TFormCompraRelatItensNaoRecebidos f;
    f.show();
    f.edtDt1->SetData(QDate(2026, 5, 1));
    f.edtDt2->SetData(QDate(2026, 5, 31));
    // The form runs on the same period, and its report is captured as text in impresso.
    f.btnOkClick();
    const QString t = impresso.join(QLatin1Char('\n'));
    EXPECT_TRUE(t.contains(QStringLiteral("Pedido Nº 1  05/05/2026 - Fornecedor: ATACADO SUL"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QStringLiteral("Prazo de Entrega: 20/05/2026")));
    EXPECT_TRUE(t.contains(QStringLiteral("4,000")));
    EXPECT_TRUE(t.contains(QStringLiteral("2 Registro(s).")));
    // a filter on another supplier finds nothing
    f.BoxFiltro->setCurrentIndex(2);
    f.GetFiltro->setText(QStringLiteral("99"));
    // Supplier 99 has no orders, so the search is refused with a message and no empty report is
    // printed.
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Registro não encontrado."));
}

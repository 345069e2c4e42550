// Slaughter yield: the worked example, the cost of flagged parts, an item
// without yield table, and the cancellation by receipt.
#include "EstoqueTest.h"
#include "common/Povoado.h"

#include "stock/posting/Abate.h"

// Runs the slaughter posting and its cancellation straight against the database, with no screen.
// The carcass's yield table splits the net weight among three parts, and the checks read balances
// in estqt, ledger rows in razaloja and the movement in est_mov_abate. Cancellation finds its
// movement by the receipt number, so the same receipt 70 has to be given when posting.
class AbateTest : public Povoado<EstoqueTest>
{
protected:
    void Povoa() override
    {
        Produto(100, QStringLiteral("CARCACA"), QStringLiteral("00"), QStringLiteral("KG"), Currency(15));
        Produto(101, QStringLiteral("ALCATRA"), QStringLiteral("00"), QStringLiteral("KG"), Currency(30));
        Produto(102, QStringLiteral("COSTELA"), QStringLiteral("00"), QStringLiteral("KG"), Currency(12));
        Produto(103, QStringLiteral("MUSCULO"), QStringLiteral("00"), QStringLiteral("KG"), Currency(10));
        // The shares add up to 100 and each row carries the same 5 % loss. Only the first pair
        // needs its type written, as the others take it from there.
        for (const auto &[parte, perc] : {std::pair{101, 40}, {102, 35}, {103, 25}})
            Exec(QStringLiteral("INSERT INTO est_rendimento_abate (codigo, codparte, perc_rendimento, percent_perda, "
                                "flagatucusto, peso_total_estimado, quant) VALUES (100, %1, %2, 5, '0', 0, 0)")
                     .arg(parte)
                     .arg(perc));
        Exec(QStringLiteral("INSERT INTO compra (codigo, posicao, refcia) VALUES (70, 'F', 'NF 123')"));
    }
    // Adds up qtl over all of the product's balance rows.
    Currency qtl(int c) { return Moeda(QStringLiteral("SELECT SUM(qtl) FROM estqt WHERE codprod = %1").arg(c)); }
};

TEST_F(AbateTest, ExemploDe200KgComPerdaDe5PorCento)
{
    // 5 % of 200 is a loss of 10, leaving 190: 40 % is 76, 35 % is 66,5 and 25 % is 47,5. fromRaw
    // takes ten-thousandths, so 665000 is 66,5.
    est_GeraMovAbate(100, QStringLiteral("L"), Currency(200), 70, Currency(15), 9);
    EXPECT_EQ(qtl(101), Currency(76));
    EXPECT_EQ(qtl(102), Currency::fromRaw(665000));
    EXPECT_EQ(qtl(103), Currency::fromRaw(475000));
    // No carcass was put in stock first, so taking it out leaves the balance at -200. The posting
    // does not ask for a balance.
    EXPECT_EQ(qtl(100), Currency(-200));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT perda FROM est_mov_abate")), Currency(10));
    const int mov = Int(QStringLiteral("SELECT codigo FROM est_mov_abate"));
    // Each part's ledger row is tied to the movement through processo and to the receipt through
    // info.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'RA' AND processo = '%1' AND info = '70'").arg(mov)), 3);
    // unflagged parts keep their own cost as unit value
    EXPECT_EQ(Moeda(QStringLiteral("SELECT unitario FROM razaloja WHERE codigo = 101")), Currency(30));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT unitario FROM razaloja WHERE codigo = 100")), Currency(15));
    EXPECT_EQ(Valor(QStringLiteral("SELECT posicao FROM est_mov_abate")).toString(), QStringLiteral("F"));

    // cancelling the receipt takes every part and the carcass back
    est_CancelaMovAbate(70, true);
    for (int c : {100, 101, 102, 103}) EXPECT_EQ(qtl(c), Currency(0)) << c;
    // Cancelling adds opposite rows, marked by a trailing minus, one for each part and one for the
    // carcass. The movement itself stays, with position C.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'RA-'")), 3);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'PA-'")), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT posicao FROM est_mov_abate")).toString(), QStringLiteral("C"));
    // a second cancellation finds nothing left to undo
    est_CancelaMovAbate(70, true);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'RA-'")), 3);
}

TEST_F(AbateTest, PartesComCustoDaCarcacaESemTabela)
{
    // With the flag on, parts take their cost from the carcass instead of from their own record.
    Exec(QStringLiteral("UPDATE est_rendimento_abate SET flagatucusto = '1'"));
    est_GeraMovAbate(100, QStringLiteral("L"), Currency(200), 70, Currency(19), 9);
    // 200 kg at 19,00 spread over the 190 kg of parts: 20,00 a kilogram
    EXPECT_EQ(Moeda(QStringLiteral("SELECT unitario FROM razaloja WHERE codigo = 102")), Currency(20));
    // The new cost also reaches the product's record, where it replaces the 12 set in Povoa.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT custo FROM estoque WHERE codigo = 102")), Currency(20));

    // a received item without yield table moves nothing here
    const int antes = Int(QStringLiteral("SELECT COUNT(*) FROM razaloja"));
    // Product 101 is a part in the table of 100 but has no table of its own, so its receipt
    // creates neither ledger rows nor a movement.
    est_GeraMovAbate(101, QStringLiteral("L"), Currency(50), 70, Currency(30), 9);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja")), antes);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM est_mov_abate")), 1);
}

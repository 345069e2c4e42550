/*
 * Checks the text grid, whose row 0 holds the titles and whose data starts at row 1. An empty grid
 * still has one blank data row, which the next Adicionar fills before any row is added, so
 * RowCount does not go below 2 here. Searches, deletion and navigation all work by moving the
 * current row, and the tests read it back with Row. Cells takes the column first, while the
 * inherited item takes the row first and does not count the titles.
 */
#include "frame/controls/Grade.h"

#include <QKeyEvent>
#include <QApplication>
#include <gtest/gtest.h>

namespace {

struct GradeTest : ::testing::Test
{
    tGrade g;
    void SetUp() override { g.SetColunas({"Código", "Nome", "Qtde"}); }
};

} // namespace

TEST_F(GradeTest, NovaGradeTemTitulosEUmaLinhaEmBranco)
{
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.Cells(1, 0), "Nome");
    EXPECT_TRUE(g.Vazia());
}

TEST_F(GradeTest, AdicionarReaproveitaALinhaEmBrancoEDepoisAcrescenta)
{
    // Adicionar returns the row it filled and makes it the current one.
    EXPECT_EQ(g.Adicionar({"1", "ARROZ", "2"}), 1);
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.Adicionar({"2", "FEIJAO", "5"}), 2);
    EXPECT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_FALSE(g.Vazia());
    // a blanked row in the middle is the next one filled
    g.SetCells(0, 1, " ");
    // A row counts as blank when its cells are empty or hold only spaces, so the " " written above
    // does not keep row 1 in use.
    g.SetCells(1, 1, "");
    g.SetCells(2, 1, "");
    EXPECT_EQ(g.Adicionar({"4", "OLEO", "1"}), 1);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.RowCount(), 3);
}

TEST(Grade, PrimeiraChamadaNumaGradeSemTitulosPreencheOsTitulos)
{
    tGrade g;
    // With no titles yet, the first call fills row 0 and returns 0; data starts with the second
    // call.
    EXPECT_EQ(g.Adicionar({"Código", "Nome"}), 0);
    EXPECT_EQ(g.Cells(1, 0), "Nome");
    EXPECT_EQ(g.Adicionar({"1", "X"}), 1);
}

TEST_F(GradeTest, LocateELocates)
{
    g.Adicionar({"1", "ARROZ", "2"});
    g.Adicionar({"2", "Feijao ", "5"});
    g.Adicionar({"2", "SAL", "5"});

    struct Caso { int col; QString valor; bool achou; int linha; };
    // Blanks are trimmed on both sides of the comparison: " 2 " finds "2", and "Feijao" finds the
    // cell "Feijao ". A search that fails leaves the current row at 2.
    const Caso casos[] = {
        {0, " 2 ", true, 2},         // trimmed, first match
        {1, "Feijao", true, 2},
        {1, "FEIJAO", false, 2},     // Locate is exact
        {1, "Nome", true, 2},        // title row searched, the current row stays
        {0, "9", false, 2},
    };
    for (const auto &c : casos) {
        // The row is set again each time, because a found value moves it.
        g.SetRow(2);
        EXPECT_EQ(g.Locate(c.col, c.valor), c.achou) << c.valor.toStdString();
        EXPECT_EQ(g.Row(), c.linha) << c.valor.toStdString();
    }
    // Unlike Locate, this search ignores case. All the values must be met in the same row: "1" and
    // "SAL" both exist, but in different rows, so that pair is not found.
    EXPECT_TRUE(g.Locates({0, 1}, {"2", "sal"}));
    EXPECT_EQ(g.Row(), 3);
    EXPECT_TRUE(g.Locates({1}, {"FEIJAO"}));
    EXPECT_EQ(g.Row(), 2);
    EXPECT_FALSE(g.Locates({0, 1}, {"1", "SAL"}));
    EXPECT_FALSE(g.Locates({0}, {"Código"}));  // titles are not searched here
}

TEST_F(GradeTest, LimparEExcluirLinha)
{
    g.Adicionar({"1", "A", "1"});
    g.Adicionar({"2", "B", "1"});
    g.Adicionar({"3", "C", "1"});
    g.SetRow(2);
    g.ExcluirLinha();
    EXPECT_EQ(g.RowCount(), 3);
    // Row 3 moved up into the place of the deleted one, and the current row number stays 2.
    EXPECT_EQ(g.Cells(0, 2), "3");
    EXPECT_EQ(g.Row(), 2);
    g.Limpar();
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_TRUE(g.Vazia());
    EXPECT_EQ(g.Cells(0, 0), "Código");
    // the last data row is only blanked
    g.Adicionar({"9", "Z", "1"});
    g.ExcluirLinha();
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_TRUE(g.Vazia());
}

// The cells a cleared grid keeps for its next rows come back blank: no text,
// colour, check mark or flag of the row they were in before; a cell of a
// screen's own kind is freed with its row, not reused.
TEST_F(GradeTest, LimparDeixaCelulasNovasEmBranco)
{
    // The type UserType marks this as a cell the grid did not make itself.
    struct CelulaPropria : QTableWidgetItem
    {
        CelulaPropria() : QTableWidgetItem(QStringLiteral("própria"), QTableWidgetItem::UserType) {}
    };
    for (int l = 1; l <= 3; ++l) g.Adicionar({QString::number(l), QStringLiteral("X"), QStringLiteral("1")});
    // Rows count from 0 without the titles here, so this is the cell that Cells(1, 1) names. Each
    // change below touches another property that blanking the text alone would leave behind.
    g.item(0, 1)->setBackground(Qt::red);
    g.item(1, 1)->setCheckState(Qt::Checked);
    g.item(2, 1)->setFlags(Qt::NoItemFlags);
    g.item(2, 2)->setData(Qt::UserRole, 42);
    // setItem frees the cell it replaces and takes ownership of the new one, so the test does not
    // delete it.
    g.setItem(0, 2, new CelulaPropria);
    g.Limpar();
    ASSERT_EQ(g.RowCount(), 2);
    EXPECT_TRUE(g.Vazia());
    // Four rows are added where three were cleared, so the check covers more cells than were in
    // use before.
    for (int l = 1; l <= 4; ++l) g.Adicionar({QString::number(10 + l), QStringLiteral("Y"), QStringLiteral("2")});
    // A newly built item serves as the reference for the default flags.
    const QTableWidgetItem nova;
    for (int l = 0; l < 4; ++l)
        for (int c = 0; c < 3; ++c) {
            const QTableWidgetItem *it = g.item(l, c);
            ASSERT_NE(it, nullptr);
            EXPECT_EQ(it->type(), QTableWidgetItem::Type);
            EXPECT_EQ(it->flags(), nova.flags()) << l << ',' << c;
            EXPECT_EQ(it->data(Qt::BackgroundRole), QVariant()) << l << ',' << c;
            EXPECT_EQ(it->data(Qt::CheckStateRole), QVariant()) << l << ',' << c;
            EXPECT_EQ(it->data(Qt::UserRole), QVariant()) << l << ',' << c;
        }
    EXPECT_EQ(g.Linha(1), (QStringList{"11", "Y", "2"}));
    EXPECT_EQ(g.Linha(4), (QStringList{"14", "Y", "2"}));
}

TEST_F(GradeTest, NavegacaoComEof)
{
    g.Primeiro();
    EXPECT_TRUE(g.Eof()) << "an empty grid is at its end at once";
    g.Adicionar({"1", "A", "1"});
    g.Adicionar({"2", "B", "1"});
    QStringList lidos;
    // This is the loop callers use: Eof becomes true only when Proximo is called on the last row,
    // so row 2 is still read.
    for (g.Primeiro(); !g.Eof(); g.Proximo())
        lidos << g.Cells(0, g.Row());
    EXPECT_EQ(lidos, QStringList({"1", "2"}));
    g.Ultimo();
    EXPECT_EQ(g.Row(), 2);
    g.Anterior();
    EXPECT_EQ(g.Row(), 1);
    // On the first data row Anterior stays put and does not go up to the titles.
    g.Anterior();
    EXPECT_EQ(g.Row(), 1);
}

TEST_F(GradeTest, OrdenarPorTextoDeUmaColuna)
{
    g.Adicionar({"1", "CAFE", "1"});
    g.Adicionar({"2", "ARROZ", "2"});
    g.Adicionar({"3", "BOLO", "3"});
    g.Adicionar({"4", "ARROZ", "4"});
    // Sorting by name leaves the titles in row 0. The two ARROZ rows, codes 2 and 4, come first
    // and in the order they were added.
    g.Ordenar(1);
    QStringList codigos;
    for (int l = 1; l < g.RowCount(); ++l)
        codigos << g.Cells(0, l);
    EXPECT_EQ(codigos, QStringList({"2", "4", "3", "1"}));  // stable for equal names
    EXPECT_EQ(g.Cells(0, 0), "Código");
}

TEST_F(GradeTest, LargurasOcultamEExpandem)
{
    g.resize(400, 200);
    // A width of -1 hides the column, and LarguraColunas reports it as -1 again. A positive width
    // shows it once more.
    g.SetLarguras({50, -1, 80});
    EXPECT_TRUE(g.isColumnHidden(1));
    EXPECT_EQ(g.LarguraColunas(), QList<int>({50, -1, 80}));
    g.SetLarguras({50, 60, 80});
    EXPECT_FALSE(g.isColumnHidden(1));
    g.ExpandirColuna(1);
    // The expanded column gets what the others leave: 50 and 80 make 130, and one more pixel is
    // kept free.
    EXPECT_EQ(g.columnWidth(1), g.viewport()->width() - 130 - 1);
}

TEST_F(GradeTest, PesquisaIncrementalPeloTeclado)
{
    g.Adicionar({"1", "CAFE", "1"});
    g.Adicionar({"2", "ARROZ", "2"});
    g.Adicionar({"3", "ARRUDA", "3"});
    EXPECT_FALSE(g.PesquisaIncremental("ARR")) << "off until SetIndexar";
    g.SetIndexar(1);
    // The text is matched with the start of the cell, ignoring case.
    EXPECT_TRUE(g.PesquisaIncremental("cA"));
    EXPECT_EQ(g.Row(), 1);
    // The letters add up as they are typed: ARROZ matches up to "arr", and only the "u" moves on
    // to ARRUDA in row 3.
    for (QString t : {"a", "r", "r", "u"}) {
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, t);
        QApplication::sendEvent(&g, &e);
    }
    EXPECT_EQ(g.Row(), 3);
    // A text that matches nothing leaves the current row alone, and an index of -1 turns the
    // search off again.
    EXPECT_FALSE(g.PesquisaIncremental("X"));
    EXPECT_EQ(g.Row(), 3);
    g.SetIndexar(-1);
    EXPECT_FALSE(g.PesquisaIncremental("CAFE"));
}

// A grid asks for the width of its visible columns, so the form holding it
// opens wide enough to show them; hidden columns ask for nothing and the
// expanding one for a modest share.
TEST(Grade, LarguraPedidaCobreAsColunasVisiveis)
{
    tGrade g;
    g.SetColunas({"Parc.", "Vencimento", "Vl. Bruto", "Taxa", "Vl. Líquido"});
    g.SetLarguras({60, 100, 100, 80, 100});
    const int todas = g.sizeHint().width();
    // 440 is the sum of the five widths; the hint may add a margin for the frame, so only a lower
    // bound is checked.
    EXPECT_GE(todas, 440);
    g.SetLarguras({60, 100, -1, 80, 100});
    // Comparing with the first hint cancels that margin: hiding the 100 wide column takes off
    // exactly 100.
    EXPECT_EQ(g.sizeHint().width(), todas - 100);
    g.SetLarguras({60, 100, 100, 80, 100});
    g.ExpandirColuna(1);
    // At 2000 pixels the expanded column is very wide on screen. The hint must not follow that
    // width, or the form would ask for as much space as it was last given.
    g.resize(2000, 200);
    g.show();
    EXPECT_LT(g.sizeHint().width(), 1000);
}

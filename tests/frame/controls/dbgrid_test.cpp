/*
 * Checks the grid as a view over a TDataSet: field properties decide titles and visibility, the
 * current grid row drives the dataset's cursor, and reading cells for display leaves that cursor
 * alone. Each test starts from the same three rows, loaded out of order so that sorting shows.
 */
#include "frame/controls/DbGrid.h"
#include "frame/db/DataSet.h"

#include <gtest/gtest.h>

namespace {
struct DbGridTest : ::testing::Test
{
    TDataSet ds;
    // Declared after ds, so it is destroyed first and does not outlive the dataset it points to.
    TDbGrid g;
    void SetUp() override
    {
        ds.CarregaLinhas({"CODIGO", "NOME", "VALOR"}, {TipoCampo::Inteiro, TipoCampo::Texto, TipoCampo::Moeda},
                         {{3, "CAFE", QVariant::fromValue(Currency(10))},
                          {1, "ARROZ", QVariant::fromValue(Currency(2))},
                          {2, "BOLO", QVariant::fromValue(Currency::fromRaw(5))}});
        ds.Propriedades("NOME").displayLabel = "Descrição";
        ds.Propriedades("VALOR").visible = false;
        g.SetDataSet(&ds);
    }
};
} // namespace

TEST_F(DbGridTest, ColunasTitulosEVisibilidadeDosCampos)
{
    EXPECT_EQ(g.model()->headerData(1, Qt::Horizontal).toString(), "Descrição");
    EXPECT_TRUE(g.isColumnHidden(2));
    EXPECT_EQ(g.CamposVisiveis(), QStringList({"CODIGO", "NOME"}));
    EXPECT_EQ(g.model()->index(1, 1).data().toString(), "ARROZ");
    // The layout replaces the visible set, so CODIGO, not listed, is hidden. Column 2 is VALOR by
    // field order, not by its place in the layout.
    g.AplicaLayout({"NOME", "VALOR"}, {0, 90});
    EXPECT_EQ(g.CamposVisiveis(), QStringList({"NOME", "VALOR"}));
    EXPECT_EQ(g.columnWidth(2), 90);
    // a field kept from the user stays hidden, whatever a layout or a screen asks
    ds.FieldByName("VALOR").Restringe();
    ds.FieldByName("VALOR").SetVisible(true);
    EXPECT_FALSE(ds.FieldByName("VALOR").Visible());
    g.AplicaLayout({"NOME", "VALOR"}, {0, 90});
    EXPECT_EQ(g.CamposVisiveis(), QStringList({"NOME"}));
}

TEST_F(DbGridTest, LinhaDaGradeEhALinhaDoDataSetMesmoOrdenada)
{
    g.OrdenaPor(1);   // ARROZ, BOLO, CAFE
    // Row 2 is CAFE once sorted; in load order it would be BOLO.
    g.setCurrentIndex(g.model()->index(2, 0));
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), "CAFE");
    g.OrdenaPor(0);
    g.OrdenaPor(0);   // again: 3, 2, 1
    EXPECT_EQ(g.model()->index(0, 0).data().toString(), "3");
}

TEST_F(DbGridTest, PintarNaoMexeNoCursorDeUmLaco)
{
    ds.Last();
    // Next on the last row sets Eof while RecNo stays 3; reading a cell must restore both.
    ds.Next();
    ASSERT_TRUE(ds.Eof());
    g.model()->index(0, 1).data();
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.RecNo(), 3);
    ds.SetRecNo(2);
    g.model()->index(0, 1).data(Qt::ForegroundRole);
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_FALSE(ds.Eof());
}

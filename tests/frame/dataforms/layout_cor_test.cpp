/*
 * Checks two display settings kept in database tables: the optional columns and widths of each
 * user in fieldscon, and the conditional cell colours in confcor. A layout is applied once per
 * statement and dataset, so later changes by the user survive a refresh. Colour rules are loaded
 * by table name into a cache, which returns an index; the index is then attached to a grid, over
 * any colour hook the grid already has. The last test resolves colour names without a database.
 */
#include "common/DatabaseTest.h"
#include "common/Povoado.h"

#include "frame/controls/DbGrid.h"
#include "frame/dataforms/ConfCor.h"
#include "frame/dataforms/LayoutCampos.h"
#include "frame/db/Sql.h"

namespace {

struct LayoutCamposTest : Povoado<DatabaseTest>
{
    void Povoa() override
    {
        usuario = 7;
        SQL_Executa("CREATE TABLE itens (codigo INT, un CHAR(2), situacao CHAR(1), nome VARCHAR(20))");
        SQL_Executa("INSERT INTO itens VALUES (1, 'UN', 'A', 'ARROZ'), (2, 'KG', 'B', 'FEIJAO')");
    }
    // Kept out of Povoa so that one test can run without the table.
    void criaFieldsCon()
    {
        SQL_Executa("CREATE TABLE fieldscon (tabela CHAR(30) NOT NULL, campo CHAR(30) NOT NULL, indice NUMERIC(3) NOT NULL, "
                    "coduser NUMERIC(4), largura NUMERIC(3))");
        // One row applies to user 7 on this dataset, one belongs to user 8, and one is user 7's
        // for another table. Only the first may affect the default user.
        SQL_Executa("INSERT INTO fieldscon VALUES ('ViewVendaItem', 'UN', 0, 7, 12), ('ViewVendaItem', 'SITUACAO', 0, 8, 0), "
                    "('OUTRA', 'SITUACAO', 0, 7, 0)");
    }
    // The screen hides its optional columns, opens the query and applies the layout.
    void abre(TQuery &q, const QString &sql)
    {
        // The name is matched against the tabela column, so it has to be set before the layout is
        // applied.
        q.Name = "ViewVendaItem";
        q.SetSQL(sql);
        q.Open();
        // Both columns are hidden once the query is open, so if one is visible afterwards the
        // layout has shown it.
        q.Propriedades("UN").visible = false;
        q.Propriedades("SITUACAO").visible = false;
        SQL_AplicaLayoutCampos(q);
    }
};

} // namespace

TEST_F(LayoutCamposTest, CamposDoUsuarioAparecemUmaVezPorInstrucao)
{
    criaFieldsCon();
    TQuery q;
    abre(q, "SELECT codigo, un, situacao, nome FROM itens");
    EXPECT_TRUE(q.FieldByName("UN").Visible());
    EXPECT_EQ(q.FieldByName("UN").Propriedades().displayWidth, 12);
    EXPECT_FALSE(q.FieldByName("SITUACAO").Visible()) << "another user's and another table's layout";
    EXPECT_TRUE(q.FieldByName("NOME").Visible()) << "unlisted fields keep what the screen gave them";

    // the user hides the column; a refresh of the same statement keeps it so
    q.FieldByName("UN").SetVisible(false);
    // The stored width changes but the statement does not. Still reading 12 after the refresh
    // shows that the layout was not applied a second time.
    SQL_Executa("UPDATE fieldscon SET largura = 20");
    q.Refresh();
    SQL_AplicaLayoutCampos(q);
    EXPECT_FALSE(q.FieldByName("UN").Visible());
    EXPECT_EQ(q.FieldByName("UN").Propriedades().displayWidth, 12);

    // a new statement reads the layout again
    q.SetSQL("SELECT codigo, un, situacao, nome FROM itens WHERE codigo > 0");
    q.Open();
    SQL_AplicaLayoutCampos(q);
    EXPECT_TRUE(q.FieldByName("UN").Visible());
    // The new statement picks up the width stored above, 20 in place of 12, and shows the column
    // the user had hidden.
    EXPECT_EQ(q.FieldByName("UN").Propriedades().displayWidth, 20);

    // another dataset with the same statement has its own memory
    TQuery outra;
    // The statement text is the one q has already used, so a memory kept by text alone would leave
    // UN hidden here.
    abre(outra, "SELECT codigo, un, situacao, nome FROM itens WHERE codigo > 0");
    EXPECT_TRUE(outra.FieldByName("UN").Visible());

    // the name can be given; the other user sees his own
    usuario = 8;
    TQuery deOutro;
    abre(deOutro, "SELECT codigo, un, situacao, nome FROM itens");
    // User 8 has a row for SITUACAO only, so UN stays as the screen left it.
    EXPECT_FALSE(deOutro.FieldByName("UN").Visible());
    EXPECT_TRUE(deOutro.FieldByName("SITUACAO").Visible());
    usuario = 7;
    TQuery nomeada;
    nomeada.SetSQL("SELECT codigo, un, situacao, nome FROM itens");
    nomeada.Open();
    nomeada.Propriedades("SITUACAO").visible = false;
    // This dataset was given no name. The argument takes its place, and the lower-case form still
    // matches 'OUTRA'.
    SQL_AplicaLayoutCampos(nomeada, "outra");
    EXPECT_TRUE(nomeada.FieldByName("SITUACAO").Visible());
}

TEST_F(LayoutCamposTest, SemATabelaNadaMuda)
{
    TQuery q;
    abre(q, "SELECT codigo, un, situacao, nome FROM itens");
    // Without fieldscon the call leaves the columns hidden and shows no message.
    EXPECT_FALSE(q.FieldByName("UN").Visible());
    EXPECT_TRUE(mensagens.textos().isEmpty());
}

namespace {

struct CorCondicionalTest : Povoado<DatabaseTest>
{
    void Povoa() override
    {
        // The cache outlives a single test, so it is emptied here and again in TearDown; otherwise
        // rules from one test could answer in the next.
        SQL_LimpaCacheConfCor();
        SQL_Executa("CREATE TABLE estoque (codigo INT, nome VARCHAR(20), saldo NUMERIC(18,4), venda NUMERIC(18,4), "
                    "custo NUMERIC(18,4), validade DATE)");
        // The rows cover both sides and the edge of each comparison: saldo is below, above and
        // equal to 0, venda is above, below and equal to custo, and validade is late, early and
        // null. The name '100' is text that looks like a number.
        SQL_Executa("INSERT INTO estoque VALUES (1, 'ARROZ', -1, 5, 4, '2030-01-31'), (2, 'FEIJAO', 5, 3, 4, '2020-06-30'), "
                    "(3, '100', 0, 4, 4, NULL)");
        q.SetSQL("SELECT codigo, nome, saldo, venda, custo, validade FROM estoque ORDER BY codigo");
        q.Open();
        grade.SetDataSet(&q);
    }
    void TearDown() override
    {
        SQL_LimpaCacheConfCor();
        DatabaseTest::TearDown();
    }
    void criaConfCor()
    {
        SQL_Executa("CREATE TABLE confcor (tabela VARCHAR(20) NOT NULL, operador CHAR(2) NOT NULL, campo TEXT NOT NULL, "
                    "condicao VARCHAR(30) NOT NULL, cor CHAR(20) NOT NULL)");
    }
    // In cond, a value in double quotes is a literal and a bare word names another field of the
    // same row.
    void condicao(const char *operador, const char *campo, const char *cond, const char *cor)
    {
        SQL_Executa("INSERT INTO confcor (tabela, operador, campo, condicao, cor) VALUES ('ESTOQUE', :op, :campo, :cond, :cor)",
                    {{"op", operador}, {"campo", campo}, {"cond", cond}, {"cor", cor}});
    }
    // Asks the model for the text colour as a view would. Rows count from 0, and an invalid colour
    // means that nothing set one.
    QColor cor(int linha, const QString &campo)
    {
        const QVariant v = grade.Modelo()->data(grade.Modelo()->index(linha, q.FieldByName(campo).Index()), Qt::ForegroundRole);
        return v.isValid() ? v.value<QColor>() : QColor();
    }

    // Declared before the grid, so it is destroyed after it and the grid never outlives its
    // dataset.
    TQuery q;
    TDbGrid grade;
};

} // namespace

TEST_F(CorCondicionalTest, CondicaoColoreSoACelulaQueAtende)
{
    criaConfCor();
    condicao("<", "saldo", "\"0\"", "clRed");
    // Row by row this tests 5 > 4, 3 > 4 and 4 > 4, so only the first row turns blue.
    condicao(">", "VENDA", "CUSTO", "clBlue");             // another field of the row
    condicao("=", "NOME", "\"FEIJAO\"", "Green");
    // 2020-06-30 is earlier than this date and 2030-01-31 is not, so only the second row is
    // coloured.
    condicao("<", "VALIDADE", "\"01/01/2025\"", "clPurple");
    condicao(">=", "SALDO", "\"abc\"", "clNaoExiste");     // an unknown colour is skipped
    // Case and surrounding blanks do not matter: this finds the rules stored under 'ESTOQUE'.
    const int indice = SQL_CarregaConfCor(" estoque ");
    ASSERT_GE(indice, 0);
    SQL_CorCondicional(grade, indice);

    EXPECT_EQ(cor(0, "SALDO"), QColor(Qt::red));
    EXPECT_FALSE(cor(0, "NOME").isValid()) << "only the cell of the condition's field";
    EXPECT_FALSE(cor(1, "SALDO").isValid());
    EXPECT_FALSE(cor(2, "SALDO").isValid()) << "0 is not below 0";
    EXPECT_EQ(cor(0, "VENDA"), QColor(0x0000FF));
    EXPECT_FALSE(cor(1, "VENDA").isValid());
    EXPECT_FALSE(cor(2, "VENDA").isValid()) << "equal values";
    EXPECT_EQ(cor(1, "NOME"), QColor(0x008000));
    EXPECT_EQ(cor(1, "VALIDADE"), QColor(0x800080));
    EXPECT_FALSE(cor(0, "VALIDADE").isValid());
    EXPECT_FALSE(cor(2, "VALIDADE").isValid()) << "an empty date matches nothing";
    EXPECT_EQ(q.RecNo(), 1) << "colouring leaves the cursor where it was";
}

TEST_F(CorCondicionalTest, CacheRecargaEGanchoAnterior)
{
    EXPECT_EQ(SQL_CarregaConfCor("ESTOQUE"), -1) << "no table confcor yet";
    // Makes the next load start from the table about to be created, whatever the failed one left
    // behind.
    SQL_LimpaCacheConfCor();
    criaConfCor();
    condicao("=", "NOME", "\"100\"", "clRed");
    const int indice = SQL_CarregaConfCor("ESTOQUE");
    ASSERT_GE(indice, 0);
    // The table confcor exists but holds no rule for this name, which also gives -1.
    EXPECT_EQ(SQL_CarregaConfCor("CLIENTE"), -1);

    // the grid's own colours stay where no condition holds
    grade.SetCorCelula([](const TDataSet &, int, const TField &) { return QColor(Qt::gray); });
    SQL_CorCondicional(grade, indice);
    SQL_CorCondicional(grade, indice);     // again: still one layer over the grid's own
    EXPECT_EQ(cor(2, "NOME"), QColor(Qt::red));
    EXPECT_EQ(cor(1, "NOME"), QColor(Qt::gray));

    // read from the cache until a reload is asked for
    SQL_Executa("DELETE FROM confcor");
    condicao("=", "NOME", "\"ARROZ\"", "clBlue");
    // The rules in the database have changed, yet the cached set still answers, and row 2 stays
    // red.
    EXPECT_EQ(SQL_CarregaConfCor("ESTOQUE"), indice);
    EXPECT_EQ(cor(2, "NOME"), QColor(Qt::red));
    // The grid is not attached again: since the index is unchanged, it shows the reloaded rules at
    // once.
    EXPECT_EQ(SQL_CarregaConfCor("ESTOQUE", true), indice) << "the table keeps its index";
    EXPECT_EQ(cor(2, "NOME"), QColor(Qt::gray));
    EXPECT_EQ(cor(0, "NOME"), QColor(Qt::blue));

    SQL_Executa("DELETE FROM confcor");
    // With no rules left the load returns -1, and the grid still attached falls back to its own
    // gray.
    EXPECT_EQ(SQL_CarregaConfCor("ESTOQUE", true), -1);
    EXPECT_EQ(cor(0, "NOME"), QColor(Qt::gray));
}

TEST(CoresConfCor, NomesDasCores)
{
    EXPECT_EQ(CorPorNome("clRed"), QColor(0xFF0000));
    // The cl prefix and the case are optional; the next lines add surrounding blanks and a # with
    // six hex digits.
    EXPECT_EQ(CorPorNome("RED"), QColor(0xFF0000));
    EXPECT_EQ(CorPorNome(" clMoneyGreen "), QColor(0xC0DCC0));
    EXPECT_EQ(CorPorNome("#123456"), QColor(0x123456));
    EXPECT_FALSE(CorPorNome("").isValid());
    EXPECT_FALSE(CorPorNome("clNaoExiste").isValid());
    // A name offered in the list has to resolve to a colour.
    for (const QString &n : CoresConfCor()) EXPECT_TRUE(CorPorNome(n).isValid()) << n.toStdString();
}

// Rendering of the schema definitions, without a database.
#include "maintenance/schema/Catalogo.h"
#include "maintenance/schema/Definicoes.h"
#include "maintenance/schema/Dialeto.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace esquema;

// Checks the schema definition lists and the SQL text generated from them, comparing counts and
// strings without executing a statement. The first two tests look at the lists themselves: sizes,
// numbering, table names and key names. The others take column types through leTipo and tipoMotor,
// read catalogue declarations back with tipoDoCatalogo, build whole statements with criaTabela and
// split one with itensCreateTable. The tests share no state, so their order does not matter.
TEST(EsquemaDefinicoes, ListasCompletasENumeracaoContinua)
{
    // the general step's 72 tables (two of them the frame's), the 53 later ones (the campaign's salespeople,
    // products and customisations the last)
    EXPECT_EQ(tabelasGerais().size(), 70u);
    EXPECT_EQ(tabelasNovas().size(), 53u);
    const auto &e = entradasCampos();
    // 761 inherited steps, the product promotion columns, the campaign's notes, the promotion
    // register's quantities, the fiscal printer's model and the settlement line's bordereau after them
    ASSERT_EQ(e.size(), 771u);
    // Position and number are tied: index 0 holds step 1 and index 770 holds step 771. A step
    // inserted in the middle without renumbering the rest fails from that point on.
    for (size_t i = 0; i < e.size(); ++i)
        EXPECT_EQ(e[i].numero, int(i) + 1);
    // One set spans the three lists, so a table defined in two of them fails just like one
    // repeated within a list.
    QSet<QString> nomes;
    for (const auto *l : {&tabelasGerais(), &tabelasNovas(), &tabelasBase()})
        for (const auto &t : *l) {
            EXPECT_FALSE(nomes.contains(QString::fromLatin1(t.nome))) << t.nome;
            nomes.insert(QString::fromLatin1(t.nome));
        }
    // every column addition lands on a table that some list defines
    for (const auto &x : e)
        EXPECT_NE(tabelaPorNome(QString::fromLatin1(x.tabela)), nullptr) << x.numero << " " << x.tabela;
}

TEST(EsquemaDefinicoes, ChavesSemNomeRecebemNomePK)
{
    for (const char *t : {"VEICULOTRANSPORTE", "FC_MDFE", "CURVAABC", "SYS_LOGSERVICE"}) {
        const Tabela *d = tabelaPorNome(QString::fromLatin1(t));
        // A fatal check, because d is dereferenced on the next line; a missing table ends the test
        // before the remaining names are tried.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(QString::fromLatin1(d->nomeChave), QStringLiteral("PK_") + QString::fromLatin1(t));
    }
}

TEST(EsquemaDialeto, TiposPorMotor)
{
    struct Caso { const char *tipo; const char *sqlite; const char *pg; };
    // Text columns ignore case on both engines: SQLite gets COLLATE NOCASE, PostgreSQL gets citext
    // or a ci_ type whose name carries the length, as in ci_varchar_30 for varchar(30).
    const Caso casos[] = {
        {"numeric(6,0)", "NUMERIC(6,0)", "numeric(6,0)"},
        {"numeric(9)", "NUMERIC(9,0)", "numeric(9,0)"},
        {"varchar(30)", "VARCHAR(30) COLLATE NOCASE", "ci_varchar_30"},
        {"char(1)", "CHAR(1) COLLATE NOCASE", "ci_char_1"},
        {"text", "TEXT COLLATE NOCASE", "citext"},
        {"int", "INT", "integer"},
        {"smalldatetime", "SMALLDATETIME", "timestamp(0)"},
        {"datetime", "DATETIME", "timestamp(3)"},
        {"bit", "BIT", "smallint"},
        {"decimal(5,2)", "NUMERIC(5,2)", "numeric(5,2)"},
    };
    // The same parsed type is printed for both engines. A missing scale is written out as 0, so
    // numeric(9) becomes NUMERIC(9,0), and decimal(5,2) falls under NUMERIC.
    for (const auto &c : casos) {
        EXPECT_EQ(tipoMotor(Motor::SQLite, leTipo(QString::fromLatin1(c.tipo))), QString::fromLatin1(c.sqlite)) << c.tipo;
        EXPECT_EQ(tipoMotor(Motor::PostgreSQL, leTipo(QString::fromLatin1(c.tipo))), QString::fromLatin1(c.pg)) << c.tipo;
    }
    // the precision given apart, as the column additions send it; a blank one is none
    EXPECT_EQ(tipoMotor(Motor::SQLite, leTipo(QStringLiteral("NUMERIC"), QStringLiteral("9,3"))), QStringLiteral("NUMERIC(9,3)"));
    EXPECT_EQ(tipoMotor(Motor::SQLite, leTipo(QStringLiteral("INT"), QStringLiteral(" "))), QStringLiteral("INT"));
}

TEST(EsquemaDialeto, CatalogoDevolveOsNomesDosPassos)
{
    struct Caso { Motor m; const char *declarado; const char *nome; const char *prec; const char *esc; };
    // The reverse direction: the declaration as the engine reports it goes back to the name the
    // definitions use. The 0 of timestamp(0) selects SMALLDATETIME and is not returned as a
    // precision.
    const Caso casos[] = {
        {Motor::PostgreSQL, "ci_varchar_80", "VARCHAR", "80", ""},
        {Motor::PostgreSQL, "citext", "TEXT", "", ""},
        {Motor::PostgreSQL, "integer", "INT", "", ""},
        {Motor::PostgreSQL, "numeric(12,4)", "NUMERIC", "12", "4"},
        {Motor::PostgreSQL, "timestamp(0) without time zone", "SMALLDATETIME", "", ""},
        {Motor::SQLite, "VARCHAR(80)", "VARCHAR", "80", ""},
        {Motor::SQLite, "INTEGER", "INT", "", ""},
        {Motor::SQLite, "CHAR(2)", "CHAR", "2", ""},
    };
    for (const auto &c : casos) {
        const TipoSql t = tipoDoCatalogo(c.m, QString::fromLatin1(c.declarado));
        EXPECT_EQ(t.nome, QString::fromLatin1(c.nome)) << c.declarado;
        // QString treats null and empty as equal, so a type without a length passes with either.
        EXPECT_EQ(t.precisao, QString::fromLatin1(c.prec)) << c.declarado;
        EXPECT_EQ(t.escala, QString::fromLatin1(c.esc)) << c.declarado;
    }
}

TEST(EsquemaDialeto, CriaTabelaComChavesIndicesEEstrangeiras)
{
    const Tabela *t = tabelaPorNome(QStringLiteral("DAVPRE"));
    ASSERT_NE(t, nullptr);
    const QStringList lite = criaTabela(Motor::SQLite, *t);
    // SQLite keeps the foreign key inside the table, PostgreSQL adds it after the indexes
    EXPECT_TRUE(lite.first().contains(QStringLiteral("CONSTRAINT PK_DAVPRE PRIMARY KEY (CODIGO)")));
    EXPECT_TRUE(lite.first().contains(QStringLiteral("CONSTRAINT FK_DAVPRE_DAVOP FOREIGN KEY (DAVOP) REFERENCES DAVOP (CODIGO)")));
    // Seven statements here against eight on PostgreSQL below: the foreign key checked above is
    // part of the CREATE TABLE on SQLite and a separate ALTER TABLE there.
    EXPECT_EQ(lite.size(), 7);
    // SQLite lets a unique key hold several rows whose SEQ is NULL. The partial index closes that
    // gap: two rows with CODIGO 5 and no SEQ collide on CODIGO alone.
    EXPECT_EQ(criaTabela(Motor::SQLite, *tabelaPorNome(QStringLiteral("DAVPRE_I"))).last(),
              QStringLiteral("CREATE UNIQUE INDEX IX_DAVPRE_I_NULO ON DAVPRE_I (CODIGO) WHERE SEQ IS NULL"));
    const QStringList pg = criaTabela(Motor::PostgreSQL, *t);
    EXPECT_EQ(pg.size(), 8);
    EXPECT_TRUE(pg.last().startsWith(QStringLiteral("ALTER TABLE DAVPRE ADD CONSTRAINT FK_DAVPRE_DAVOP")));
    EXPECT_TRUE(pg.first().contains(QStringLiteral("OBS citext NULL")));
    EXPECT_TRUE(pg.contains(QStringLiteral("CREATE INDEX IX_DAVPRE_EMISSAO ON DAVPRE (EMISSAO)")));

    // a unique key treats NULLs as equal on PostgreSQL
    const QStringList uq = criaTabela(Motor::PostgreSQL, *tabelaPorNome(QStringLiteral("DAVPRE_I")));
    EXPECT_TRUE(uq.first().contains(QStringLiteral("CONSTRAINT IX_DAVPRE_I UNIQUE NULLS NOT DISTINCT (CODIGO, SEQ)")));

    // identity key and named defaults
    const QString log = criaTabela(Motor::SQLite, *tabelaPorNome(QStringLiteral("SYS_LOGSERVICE"))).first();
    // SQLite accepts AUTOINCREMENT only on a column declared INTEGER PRIMARY KEY, so the named key
    // constraint has to sit on the column itself and not at the end of the table.
    EXPECT_TRUE(log.contains(QStringLiteral("CODIGO INTEGER NOT NULL CONSTRAINT PK_SYS_LOGSERVICE PRIMARY KEY AUTOINCREMENT")));
    const QString ix = criaTabela(Motor::PostgreSQL, *tabelaPorNome(QStringLiteral("INDEXADOR"))).first();
    EXPECT_TRUE(ix.contains(QStringLiteral("VALOR numeric(7,2) CONSTRAINT DF_INDEXADOR_VALOR DEFAULT 0 NOT NULL")));
}

TEST(EsquemaDialeto, ItensDoCreateTable)
{
    // The commas inside NUMERIC(6,0), the quoted 'a,b' and the key's (A, B) must not split an
    // item; a plain split at commas would give more than three pieces.
    const QStringList i = itensCreateTable(QStringLiteral(
        "CREATE TABLE X (\n  A NUMERIC(6,0) NOT NULL,\n  B VARCHAR(3) CONSTRAINT DF_X_B DEFAULT 'a,b',\n"
        "  CONSTRAINT PK_X PRIMARY KEY (A, B))"));
    ASSERT_EQ(i.size(), 3);
    EXPECT_EQ(colunaDoItem(i[0]), QStringLiteral("A"));
    EXPECT_EQ(colunaDoItem(i[1]), QStringLiteral("B"));
    // A table constraint is not a column, and the empty name is how a caller tells the two apart.
    EXPECT_TRUE(colunaDoItem(i[2]).isEmpty());
}

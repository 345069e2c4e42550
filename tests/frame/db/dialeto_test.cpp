// The engine differences behind Dialeto give the same answers on both engines.
#include "common/DatabaseTest.h"

#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"

#include <optional>

namespace {

// The cases share one dataset: a SQL_Consulta call that names no dataset fills Dados().tQry1, and
// the checks read it from there. The next such query replaces those rows, so a result must be
// checked before another query runs.
class DialetoTest : public DatabaseTest
{
protected:
    // Evaluates one SQL expression by selecting it as a single column. The reference returned
    // points into the shared tQry1, so the value must be read before the next call; the cases
    // below do so within the same statement.
    TField &valor(const QString &expr)
    {
        SQL_Consulta(QStringLiteral("SELECT ") + expr + QStringLiteral(" AS v"));
        return Dados().tQry1.Fields(0);
    }
};

TEST_F(DialetoTest, DateFunctionsConcatenationAndLimit)
{
    const Dialeto &d = dados().dialeto();
    // The database's clock and Qt's are read at different moments, so a gap under 120 seconds in
    // either direction is accepted.
    EXPECT_LT(qAbs(valor(d.agora()).AsDateTime().secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_EQ(valor(d.hoje()).AsDate(), QDate::currentDate());
    EXPECT_EQ(valor(d.soData(QStringLiteral("'2024-02-28 13:00:00'"))).AsDate(), QDate(2024, 2, 28));
    // 2024 is a leap year: two days after 28 February pass through the 29th and end on 1 March,
    // where a common year would give 2 March.
    EXPECT_EQ(valor(d.somaDias(QStringLiteral("'2024-02-28'"), QStringLiteral("2"))).AsDate(), QDate(2024, 3, 1));
    EXPECT_EQ(valor(d.ano(QStringLiteral("'2024-02-28'"))).AsInteger(), 2024);
    EXPECT_EQ(valor(d.mes(QStringLiteral("'2024-02-28'"))).AsInteger(), 2);
    EXPECT_EQ(valor(d.dia(QStringLiteral("'2024-02-28'"))).AsInteger(), 28);
    // A NULL part counts as empty text, where the SQL || operator would make the whole result
    // NULL. The last part is a bare number, so it must also become text.
    EXPECT_EQ(valor(Dialeto::concatena({QStringLiteral("'A'"), QStringLiteral("NULL"), QStringLiteral("12")})).AsString(),
              QStringLiteral("A12"));

    // The inserts below leave codigo out, so the identity type has to number the rows itself,
    // starting from 1 as checked further down.
    SQL_Executa(QStringLiteral("CREATE TABLE t (codigo ") + d.tipoIdentidade() + QStringLiteral(", nome VARCHAR(20))"));
    for (const char *n : {"Ana", "beto", "CARLA"})
        SQL_Executa(QStringLiteral("INSERT INTO t (nome) VALUES (:n)"), {{QStringLiteral("n"), QString::fromLatin1(n)}});
    EXPECT_EQ(SQL_Consulta(Dialeto::limite(QStringLiteral("SELECT codigo, nome FROM t ORDER BY codigo"), 2)), 2);
    EXPECT_EQ(Dados().tQry1.FieldByName(QStringLiteral("codigo")).AsInteger(), 1);
    EXPECT_EQ(SQL_Consulta(QStringLiteral("SELECT nome FROM t WHERE nome %1 :p").arg(d.likeSemCaixa()),
                           {{QStringLiteral("p"), QStringLiteral("b%")}}),
              1);
    const QString tmp = SQL_NomeTabelaTemp();
    SQL_Executa(Dialeto::criaTemporariaComo(tmp, QStringLiteral("SELECT nome FROM t")));
    EXPECT_EQ(SQL_Consulta(QStringLiteral("SELECT * FROM ") + tmp), 3);
}

TEST_F(DialetoTest, UpsertAndCatalogue)
{
    const Dialeto &d = dados().dialeto();
    SQL_Executa(QStringLiteral("CREATE TABLE par (chave VARCHAR(10) NOT NULL PRIMARY KEY, valor NUMERIC(18,4))"));
    const QString up = Dialeto::upsert(QStringLiteral("par"), {QStringLiteral("chave"), QStringLiteral("valor")},
                                       {QStringLiteral("chave")}, {QStringLiteral("valor")});
    // The first pass inserts key A with 1.5; the second meets the same key and changes the value
    // to 2.25, leaving one row. The markers carry the column names.
    for (const char *v : {"1.5", "2.25"})
        SQL_Executa(up, {{QStringLiteral("chave"), QStringLiteral("A")}, {QStringLiteral("valor"), QVariant::fromValue(*Currency::fromDecimalText(QString::fromLatin1(v)))}});
    ASSERT_EQ(SQL_Consulta(QStringLiteral("SELECT valor FROM par")), 1);
    EXPECT_EQ(Dados().tQry1.Fields(0).AsCurrency(), *Currency::fromDecimalText(u"2.25"));

    SQL_Consulta(d.sqlTabelas());
    EXPECT_TRUE(Dados().tQry1.Locate(QStringLiteral("nome"), QStringLiteral("flags_in"), true));
    EXPECT_TRUE(Dados().tQry1.Locate(QStringLiteral("nome"), QStringLiteral("par"), true));
    // The table was created in lower case and is asked for in upper case; the names come back in
    // upper case, in the order declared.
    EXPECT_EQ(dados().ColunasDe(QStringLiteral("PAR")), (QStringList{QStringLiteral("CHAVE"), QStringLiteral("VALOR")}));
    EXPECT_NO_THROW(SQL_Consulta(d.sqlRotinas()));

    // A column added later is seen at once (the column list is not stale).
    SQL_Executa(QStringLiteral("ALTER TABLE par ADD COLUMN obs VARCHAR(20)"));
    EXPECT_EQ(dados().ColunasDe(QStringLiteral("par")).size(), 3);
}

// A text column's sort key orders as the column itself (a column of the
// schema's case-insensitive kind): case aside, accents, digits, blanks and
// empty or missing texts among them.
TEST_F(DialetoTest, OrdemDeTextoComoAPropriaColuna)
{
    if (postgres()) {
        SQL_Executa(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
        SQL_Executa(QStringLiteral("CREATE DOMAIN ci_ordem_20 AS citext CHECK (char_length(VALUE) <= 20)"));
    }
    SQL_Executa(QStringLiteral("CREATE TABLE o (codigo INTEGER, nome %1)")
                    .arg(postgres() ? QStringLiteral("ci_ordem_20") : QStringLiteral("VARCHAR(20) COLLATE NOCASE")));
    // Ana and ana differ only in ASCII case, while ÁGUA and água differ in a letter that SQLite's
    // NOCASE does not fold.
    const QList<QVariant> nomes = {QStringLiteral("beto"), QStringLiteral("Ana"), QStringLiteral("ana"), QStringLiteral("ÁGUA"),
                                   QStringLiteral("água"), QStringLiteral("55-10"), QStringLiteral("55-9"), QStringLiteral(" x"),
                                   QString(), QVariant(), QStringLiteral("Zé"), QStringLiteral("ze"), QStringLiteral("BETO")};
    for (int i = 0; i < nomes.size(); ++i)
        SQL_Executa(QStringLiteral("INSERT INTO o (codigo, nome) VALUES (:c, :n)"), {{QStringLiteral("c"), i}, {QStringLiteral("n"), nomes[i]}});
    // Returns the codes in the order the key gives. The second sort term, codigo, settles ties, so
    // equal keys have one fixed order: beto (0) comes before BETO (12), and a key that put
    // capitals first would swap them.
    const auto ordem = [](const QString &chave) {
        QList<int> r;
        SQL_Consulta(QStringLiteral("SELECT codigo FROM o ORDER BY %1, codigo").arg(chave));
        for (TDataSet &q = Dados().tQry1; !q.Eof(); q.Next()) r << q.Fields(0).AsInteger();
        return r;
    };
    // The column's own order is the reference, so no engine's collation is written into the test.
    // The size check keeps two empty lists from passing as equal.
    const QList<int> daColuna = ordem(QStringLiteral("nome"));
    EXPECT_EQ(daColuna.size(), nomes.size());
    EXPECT_EQ(ordem(dados().dialeto().ordemDeTexto(QStringLiteral("nome"))), daColuna);
}

TEST_F(DialetoTest, DivisionIsRealArithmeticOnBothEngines)
{
    // SQLite keeps the whole values of a NUMERIC column as integers, so a
    // plain "/" there gives 3 where PostgreSQL gives 3.5.
    SQL_Executa(QStringLiteral("CREATE TABLE d (n INTEGER, a NUMERIC(18,4), b NUMERIC(18,4), i INTEGER, j INTEGER)"));
    SQL_Executa(QStringLiteral("INSERT INTO d VALUES (1, 7, 2, 7, 2), (2, -7, 2, -7, 2), (3, 7, 0, 7, 0), (4, NULL, 2, NULL, 2)"));
    const std::optional<double> nada;
    // One division and its expected results, linhas[k] belonging to the row with n = k + 1; an
    // empty optional stands for NULL.
    struct Caso {
        const char *dividendo, *divisor;
        std::optional<double> linhas[4];
    };
    // In the last case the divisor must stay one group: row 1 gives 7 / ((2 - 1) * 4) = 1.75,
    // while dividing by (b - 1) and then multiplying by 4 would give 28. Row 3 has b = 0, yet its
    // divisor is -4, hence -1.75.
    const Caso casos[] = {
        {"a", "b", {3.5, -3.5, nada, nada}},   // a zero divisor gives no value, not an error
        {"i", "j", {3.5, -3.5, nada, nada}},
        {"a * 100", "b", {350, -350, nada, nada}},
        {"i", "2", {3.5, -3.5, 3.5, nada}},
        {"a", "(b - 1) * 4", {1.75, -1.75, -1.75, nada}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.dividendo) + " / " + c.divisor);
        const QString expr = Dialeto::divide(QString::fromLatin1(c.dividendo), QString::fromLatin1(c.divisor));
        ASSERT_EQ(SQL_Consulta(QStringLiteral("SELECT %1 AS v FROM d ORDER BY n").arg(expr)), 4);
        TDataSet &q = Dados().tQry1;
        for (const std::optional<double> &esperado : c.linhas) {
            if (esperado)
                EXPECT_DOUBLE_EQ(q.Fields(0).AsFloat(), *esperado);
            else
                EXPECT_TRUE(q.Fields(0).IsNull());
            // Moves on after NULL rows too, keeping the dataset in step with linhas.
            q.Next();
        }
    }
}

TEST_F(DialetoTest, UserDataAccessObject)
{
    SQL_Executa(QStringLiteral("CREATE TABLE usuario (codigo NUMERIC(4,0) NOT NULL PRIMARY KEY, nome VARCHAR(30), "
                               "cod1 TEXT, multianalise CHAR(1))"));
    SQL_Executa(QStringLiteral("INSERT INTO usuario VALUES (1, 'ADMIN', ';nCad;', 'S')"));
    tDaoUsuario u;
    ASSERT_TRUE(u.Carrega(1));
    EXPECT_EQ(u.GetNome(), QStringLiteral("ADMIN"));
    EXPECT_EQ(u.direitos, QStringLiteral(";nCad;"));
    EXPECT_TRUE(u.multiAnalise);
    // No row has code 2, so loading reports false rather than throwing, even on an object already
    // filled.
    EXPECT_FALSE(u.Carrega(2));
}

} // namespace

// Two workstations on one row: a save goes through only while the row still
// holds what was read; an edit through a model touches its one row.
#include "common/DatabaseTest.h"
#include "common/Povoado.h"

#include "frame/db/Sql.h"
#include "frame/lookup/ModelosFrame.h"

namespace {

// Fixture with a small product table and a second connection to the same database. The tests edit
// through datasets on the main connection, while the helpers change and read the table through the
// other one, so what is checked comes from the database and not from a dataset's own buffer.
class Concorrencia : public Povoado<DatabaseTest>
{
protected:
    void Povoa() override
    {
        SQL_Executa(QStringLiteral("CREATE TABLE produto (codigo NUMERIC(6,0) NOT NULL PRIMARY KEY, nome VARCHAR(40), "
                                   "venda NUMERIC(18,4), obs VARCHAR(40), dtstatus TIMESTAMP)"));
        // Row 1 starts with a null obs and row 2 with a null dtstatus, since a null original value
        // needs its own comparison: in SQL, "= NULL" matches no row.
        SQL_Executa(QStringLiteral("INSERT INTO produto (codigo, nome, venda, obs, dtstatus) VALUES "
                                   "(1, 'ARROZ', 12.5, NULL, CURRENT_TIMESTAMP), (2, 'FEIJAO', 8, 'x', NULL)"));
        outra = SegundaConexao();
    }
    // What the table holds, read on the other connection.
    QVariant valor(const QString &sql)
    {
        TQuery q(outra.get());
        q.SetSQL(sql);
        q.Open();
        // An invalid QVariant stands for no row, which differs from a row holding an empty text
        // only until toString() is called on it.
        return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
    }
    Currency moeda(const QString &sql)
    {
        TQuery q(outra.get());
        q.SetSQL(sql);
        q.Open();
        // A missing row reads as zero here, so a zero from this helper doesn't prove that the row
        // exists.
        return q.IsEmpty() ? Currency() : q.Fields(0).AsCurrency();
    }
    // The other workstation's change.
    void altera(const QString &sql)
    {
        TQuery q(outra.get());
        q.SetSQL(sql);
        q.ExecSQL();
    }
    // Owned by the fixture. The helpers' queries borrow the raw pointer and end with each call,
    // before the connection can go away.
    std::unique_ptr<TDados> outra;
};

const QString kAlterado = QStringLiteral("Registro alterado por outro usuário. Atualize os dados e repita a operação.");
const QString kExcluido = QStringLiteral("Registro excluído por outro usuário. Atualize os dados e repita a operação.");

} // namespace

TEST_F(Concorrencia, AStaleSaveIsRefusedWithTheMessageAndWritesNothing)
{
    // One conflict per entry: what the other workstation runs, what this one tries to save, what
    // the table must hold afterwards and which message is shown.
    struct Caso {
        const char *caso;
        const char *outroMuda;   // the other workstation's statement
        const char *campo;       // what this one changes
        QVariant novo;
        const char *confere;     // read back afterwards
        QVariant esperado;
        QString mensagem;
    };
    const Caso casos[] = {
        {"mesmo campo", "UPDATE produto SET nome = 'ARROZ TIPO 1' WHERE codigo = 1", "nome", "ARROZ INTEGRAL",
         "SELECT nome FROM produto WHERE codigo = 1", "ARROZ TIPO 1", kAlterado},
        {"valor", "UPDATE produto SET venda = 13 WHERE codigo = 1", "venda", QVariant::fromValue(Currency::fromRaw(140000)),
         "SELECT venda FROM produto WHERE codigo = 1", QVariant::fromValue(Currency::fromRaw(130000)), kAlterado},
        {"nulo preenchido", "UPDATE produto SET obs = 'nova' WHERE codigo = 1", "obs", "minha",
         "SELECT obs FROM produto WHERE codigo = 1", "nova", kAlterado},
        {"excluido", "DELETE FROM produto WHERE codigo = 1", "nome", "ARROZ INTEGRAL",
         "SELECT COUNT(*) FROM produto WHERE codigo = 1", 0, kExcluido},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case alters or deletes row 1, so it is built again. Leaving obs out of the insert
        // makes it null, which the "nulo preenchido" case relies on.
        SQL_Executa(QStringLiteral("DELETE FROM produto WHERE codigo = 1"));
        SQL_Executa(QStringLiteral("INSERT INTO produto (codigo, nome, venda) VALUES (1, 'ARROZ', 12.5)"));
        TTabela t(QStringLiteral("produto"), QStringLiteral("codigo"));
        t.OpenWhere(QStringLiteral("WHERE codigo = 1"));
        t.Edit();
        // The order matters: the row has been read and put in edit before the other connection
        // changes it, so the values held by the dataset are already old when Post runs.
        altera(QString::fromLatin1(c.outroMuda));
        t.FieldByName(QString::fromLatin1(c.campo)).SetValue(c.novo);
        // Earlier messages are dropped so that the count of one below belongs to this Post.
        mensagens.limpa();
        EXPECT_THROW(t.Post(), EAbort);
        ASSERT_EQ(mensagens.textos().size(), 1);
        EXPECT_EQ(mensagens.textos().first(), c.mensagem);
        // A refused save leaves the dataset in edit with what was typed, and Cancel below is what
        // ends the edit.
        EXPECT_EQ(t.State(), EstadoDataSet::Editando);
        // Both sides are compared as text. In the deleted case the count of 0 also shows that the
        // save didn't insert the row again.
        EXPECT_EQ(valor(QString::fromLatin1(c.confere)).toString(), c.esperado.toString());
        t.Cancel();
    }
}

TEST_F(Concorrencia, ChangesToOtherColumnsDoNotStandInTheWay)
{
    TTabela t(QStringLiteral("produto"), QStringLiteral("codigo"));
    t.OpenWhere(QStringLiteral("WHERE codigo = 1"));
    t.Edit();
    // The other workstation touches obs, a column this edit leaves alone, so it must not count as
    // a conflict.
    altera(QStringLiteral("UPDATE produto SET obs = 'da outra' WHERE codigo = 1"));
    t.FieldByName(QStringLiteral("nome")).SetValue(QStringLiteral("ARROZ INTEGRAL"));
    // a date-time read back as it was written by the database clock
    t.FieldByName(QStringLiteral("venda")).SetAsCurrency(Currency::fromRaw(150000));
    t.Post();
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT nome FROM produto WHERE codigo = 1")).toString(), QStringLiteral("ARROZ INTEGRAL"));
    // obs was null when this dataset read the row. Had Post written every column back, that null
    // would have replaced 'da outra'.
    EXPECT_EQ(valor(QStringLiteral("SELECT obs FROM produto WHERE codigo = 1")).toString(), QStringLiteral("da outra"));

    // every kind of column, changed twice in a row by the same dataset
    t.OpenWhere(QStringLiteral("WHERE codigo = 1"));
    // The second pass must be checked against the values saved by the first. Comparing with those
    // read at opening would refuse the dataset's own change as if it were somebody else's.
    for (int vez = 0; vez < 2; ++vez) {
        t.Edit();
        t.FieldByName(QStringLiteral("dtstatus")).SetAsDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 30 + vez, 0)));
        t.FieldByName(QStringLiteral("venda")).SetAsCurrency(Currency::fromRaw(160000 + vez));
        // The first pass stores a text and the second clears it, covering a change from null to
        // value and back.
        t.FieldByName(QStringLiteral("obs")).SetValue(vez ? QVariant() : QVariant(QStringLiteral("o")));
        t.Post();
    }
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join('|').toStdString();
    // Raw values count ten-thousandths, so 160001 is 16.0001: the last decimal of NUMERIC(18,4)
    // survives the round trip.
    EXPECT_EQ(moeda(QStringLiteral("SELECT venda FROM produto WHERE codigo = 1")), Currency::fromRaw(160001));

    // a time stamp of the database's own clock (microseconds on PostgreSQL)
    SQL_Executa(QStringLiteral("UPDATE produto SET dtstatus = CURRENT_TIMESTAMP WHERE codigo = 2"));
    t.OpenWhere(QStringLiteral("WHERE codigo = 2"));
    t.Edit();
    // The old time stamp takes part in the conflict check. QDateTime holds only milliseconds, so a
    // plain equality with the stored microseconds could refuse a row that nobody changed.
    t.FieldByName(QStringLiteral("dtstatus")).SetAsDateTime(QDateTime(QDate(2024, 1, 1), QTime(8, 0)));
    t.Post();
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join('|').toStdString();
}

TEST_F(Concorrencia, TheStockModelEditsAndDeletesOneBranchRowOnly)
{
    SQL_Executa(QStringLiteral("CREATE TABLE estqt (codprod NUMERIC(6,0) NOT NULL, codfil NUMERIC(4,0) NOT NULL, "
                               "qtl NUMERIC(10,3), qtd NUMERIC(10,3))"));
    // Three branches share product 100, and branches 1 and 3 hold the same quantity. The partial
    // key further down depends on that likeness.
    SQL_Executa(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (100, 1, 5, 0), (100, 2, 7, 0), (100, 3, 5, 0)"));
    RegistraModelosDoFrame(dados());
    TTabela &m = *dados().Modelo(QStringLiteral("tEstqt"));
    m.OpenWhere(QStringLiteral("WHERE codprod = :p AND codfil = :f"), {{QStringLiteral("p"), 100}, {QStringLiteral("f"), 2}});
    ASSERT_EQ(m.RecordCount(), 1);
    m.Edit();
    m.FieldByName(QStringLiteral("qtl")).SetAsCurrency(Currency::fromRaw(110000));
    m.Post();
    // Branches 1 and 3 still add up to 5 + 5 = 10, raw 100000, so the edit reached branch 2 alone.
    EXPECT_EQ(moeda(QStringLiteral("SELECT SUM(qtl) FROM estqt WHERE codfil <> 2")), Currency::fromRaw(100000));
    EXPECT_EQ(moeda(QStringLiteral("SELECT qtl FROM estqt WHERE codfil = 2")), Currency::fromRaw(110000));
    m.Delete();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM estqt")).toInt(), 2);

    // a key that reaches several rows (two branches alike) writes nothing
    TTabela parcial(QStringLiteral("estqt"), QStringLiteral("codprod"));
    // The dataset shows one row, but its key is codprod alone. Branch 2 is gone by now, and
    // codprod = 100 still reaches branches 1 and 3, whose old qtl of 5 is equal, so the check on
    // old values can't tell them apart.
    parcial.OpenWhere(QStringLiteral("WHERE codfil = 1"));
    parcial.Edit();
    parcial.FieldByName(QStringLiteral("qtl")).SetAsCurrency(Currency::fromRaw(990000));
    EXPECT_THROW(parcial.Post(), ESqlErro);
    EXPECT_THROW(parcial.Delete(), ESqlErro);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM estqt")).toInt(), 2);
    // Count and sum are as before both attempts: neither the 99 nor the deletion stayed in the
    // table.
    EXPECT_EQ(moeda(QStringLiteral("SELECT SUM(qtl) FROM estqt")), Currency::fromRaw(100000));
}

// The model datasets over a database made by the schema: each is keyed on
// its table's whole primary key, so that a save or a delete through it
// touches that one row.
#include "common/DatabaseTest.h"

#include "frame/db/Sql.h"
#include "frame/lookup/ModelosFrame.h"
#include "maintenance/schema/AtuBancoDados.h"

#include <QSqlQuery>

using namespace esquema;

namespace {

// The primary key's columns (upper case, in key order) from the catalogue.
QStringList chavePrimaria(TDados &d, const QString &tabela)
{
    QStringList cols;
    QSqlQuery q(d.dbConnect());
    if (d.motor() == Motor::SQLite) {
        q.exec(QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE pk > 0 ORDER BY pk").arg(tabela.toLower()));
    } else {
        q.prepare(QStringLiteral("SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid "
                                 "AND a.attnum = ANY(i.indkey) WHERE i.indrelid = to_regclass(:t) AND i.indisprimary "
                                 "ORDER BY array_position(i.indkey, a.attnum)"));
        q.bindValue(QStringLiteral(":t"), tabela.toLower());
        q.exec();
    }
    while (q.next()) cols << q.value(0).toString().toUpper();
    return cols;
}

class ModelosChaves : public DatabaseTest
{
};

} // namespace

TEST_F(ModelosChaves, EachModelIsKeyedOnItsTablesWholePrimaryKey)
{
    BancoDados banco(dados());
    tAtuBancoDados run(banco);
    run.criaBancoNovo();
    RegistraModelosDoFrame(dados());
    int conferidos = 0;
    for (const QString &nome : dados().NomesModelos()) {
        TTabela *m = dados().Modelo(nome);
        if (!dados().ExisteTabela(m->Tabela)) continue;  // a table of a later subsystem
        ++conferidos;
        QStringList chave;
        for (const QString &c : m->CamposChave()) chave << c.toUpper();
        const QStringList colunas = dados().ColunasDe(m->Tabela);
        for (const QString &c : chave) EXPECT_TRUE(colunas.contains(c)) << nome.toStdString() << ": " << c.toStdString();
        const QStringList pk = chavePrimaria(dados(), m->Tabela);
        if (!pk.isEmpty()) {
            QStringList a = chave, b = pk;
            a.sort();
            b.sort();
            EXPECT_EQ(a, b) << nome.toStdString() << " (" << m->Tabela.toStdString() << ") keyed on "
                            << chave.join(',').toStdString() << ", primary key " << pk.join(',').toStdString();
        }
    }
    EXPECT_GT(conferidos, 60);
    // the stock quantities have no primary key: product and branch tell the rows apart
    EXPECT_EQ(dados().Modelo(QStringLiteral("tEstqt"))->CamposChave(), (QStringList{"codprod", "codfil"}));
}

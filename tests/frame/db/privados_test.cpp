// Files that may carry secrets: sql.err and the debug aid carry a failing
// statement and its parameter names, never a bound value; sql.err, config.ini
// and a new SQLite database are their owner's alone.
#include "common/DatabaseTest.h"
#include "common/Povoado.h"

#include "frame/config/Config.h"
#include "frame/db/Sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

class SqlErr : public Povoado<DatabaseTest>
{
protected:
    void Povoa() override
    {
        SQL_Executa(QStringLiteral("CREATE TABLE acesso (codigo INT NOT NULL PRIMARY KEY, s VARCHAR(40) NOT NULL UNIQUE, "
                                   "n INT)"));
    }
    QString lido()
    {
        QFile f(SQL_ArquivoErro());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static int modo(const QString &caminho)
    {
        struct stat st;
        return ::lstat(QFile::encodeName(caminho).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    }
};

TEST_F(SqlErr, BoundSecretsNeverReachTheLogNorTheDebugAid)
{
    const QString segredo = QStringLiteral("Xq7-segredo-91");
    SQL_Executa(QStringLiteral("INSERT INTO acesso (codigo, s) VALUES (1, :pwd)"), {{QStringLiteral("pwd"), segredo}});

    // a duplicate (the server repeats the key's value) and values of the
    // wrong kind (PostgreSQL quotes them; SQLite takes them), each under a
    // name that says nothing of a secret
    struct Caso { const char *sql, *nome; };
    int falhas = 0;
    for (const Caso &c : {Caso{"INSERT INTO acesso (codigo, s) VALUES (2, :pwd)", "pwd"},
                          Caso{"UPDATE acesso SET n = :nova WHERE codigo = 1", "nova"},
                          Caso{"INSERT INTO acesso (codigo, s) VALUES (:chave, 'x')", "chave"},
                          Caso{"SELECT codigo FROM acesso WHERE n = :chave", "chave"}}) {
        QFile::remove(SQL_ArquivoErro());
        const QString sql = QString::fromLatin1(c.sql);
        const ParametrosSql p = {{QString::fromLatin1(c.nome), segredo}};
        bool falhou = false;
        if (sql.startsWith(QLatin1String("SELECT"))) {
            try { SQL_Consulta(sql, p); } catch (const ESqlErro &) { falhou = true; }
        } else {
            falhou = SQL_Executa(sql, p, false) == -1;
        }
        if (!falhou) continue;
        ++falhas;
        const QString log = lido();
        EXPECT_TRUE(log.startsWith(sql + QStringLiteral("\n-- parâmetros: :") + QString::fromLatin1(c.nome))) << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("segredo"))) << log.toStdString();
    }
    EXPECT_EQ(falhas, postgres() ? 4 : 1);

    // the debug aid shows the same: statement and names
    usuario = 1;
    Config(QStringLiteral("DEBUG"), QStringLiteral("TRUE"));
    mensagens.limpa();
    SQL_Executa(QStringLiteral("UPDATE acesso SET s = :nova WHERE codigo = 1"), {{QStringLiteral("nova"), segredo}});
    ASSERT_FALSE(mensagens.textos().isEmpty());
    EXPECT_EQ(mensagens.textos().first(), QStringLiteral("UPDATE acesso SET s = :nova WHERE codigo = 1\n-- parâmetros: :nova"));
}

TEST_F(SqlErr, ServerLinesThatEchoValuesAreCut)
{
    // the server's own message, as PostgreSQL words it, through the log
    SQL_GravaErro(QStringLiteral("INSERT INTO acesso (s) VALUES (:pwd)"), {{QStringLiteral("pwd"), QStringLiteral("abc")}},
                  QStringLiteral("ERROR:  duplicate key value violates unique constraint \"acesso_s_key\"\n"
                                 "DETAIL:  Key (s)=(abc123) already exists.\n"
                                 "CONTEXT:  unnamed portal parameter $1 = '...'\n"
                                 "LINE 1: EXECUTE qpsqlpstmt_1 ('abc123')\n"
                                 "                              ^\n"));
    EXPECT_EQ(lido(), QStringLiteral("INSERT INTO acesso (s) VALUES (:pwd)\n-- parâmetros: :pwd\n"
                                     "-- ERROR:  duplicate key value violates unique constraint \"acesso_s_key\"\n"));
    SQL_GravaErro(QStringLiteral("SELECT 1"), {},
                  QStringLiteral("ERROR:  invalid input syntax for type integer: \"abc123\"\n"
                                 "ERROR:  value \"99999999999\" is out of range for type integer"));
    EXPECT_EQ(lido(), QStringLiteral("SELECT 1\n-- ERROR:  invalid input syntax for type integer: \"***\"\n"
                                     "-- ERROR:  value \"***\" is out of range for type integer\n"));
}

TEST_F(SqlErr, TheLogIsOwnerOnlyAndALinkInItsPlaceIsNotFollowed)
{
    SQL_Executa(QStringLiteral("SELECT nada FROM lugar_nenhum"), false);
    EXPECT_EQ(modo(SQL_ArquivoErro()), 0600);

    // a file of the user's that a link in place of sql.err points at
    QFile::remove(SQL_ArquivoErro());
    const QString alvo = pasta() + QStringLiteral("/alheio.txt");
    {
        QFile f(alvo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("conteudo original\n");
    }
    ASSERT_TRUE(QFile::link(alvo, SQL_ArquivoErro()));
    SQL_Executa(QStringLiteral("SELECT nada FROM lugar_nenhum"), false);
    QFile f(alvo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("conteudo original\n"));
    EXPECT_TRUE(QFileInfo(SQL_ArquivoErro()).isSymLink());
}

TEST_F(SqlErr, SettingsAndANewSQLiteDatabaseAreOwnerOnly)
{
    // config.ini: new, and rewritten over a copy others could read
    ASSERT_TRUE(GravaConfig(QStringLiteral("MODATACADO"), QStringLiteral("TRUE")));
    EXPECT_EQ(modo(ArquivoConfig()), 0600);
    ASSERT_TRUE(QFile::setPermissions(ArquivoConfig(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                           | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(GravaConfig(QStringLiteral("MODATACADO"), QStringLiteral("FALSE")));
    EXPECT_EQ(modo(ArquivoConfig()), 0600);
    EXPECT_EQ(LeConfig(QStringLiteral("MODATACADO")), QStringLiteral("FALSE"));

    // a new SQLite database in a new folder
    ConfigConexao cfg;
    cfg.motor = Motor::SQLite;
    cfg.arquivo = pasta() + QStringLiteral("/nova/orvan.db");
    {
        TDados d(cfg);
        ASSERT_TRUE(d.Conecta()) << d.UltimoErro().toStdString();
        TQuery q(&d);
        q.SetSQL(QStringLiteral("CREATE TABLE t (a INT)"));
        q.ExecSQL();
    }
    EXPECT_EQ(modo(cfg.arquivo), 0600);
    EXPECT_EQ(modo(pasta() + QStringLiteral("/nova")), 0700);
}

} // namespace

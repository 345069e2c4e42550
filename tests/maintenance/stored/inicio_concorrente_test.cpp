// Two workstations starting for the first time on one empty database, at
// the same moment: each is this test program run again as a child process,
// so the two creations really race on the engine's own locks.
#include "common/DatabaseTest.h"

#include "frame/app/Inicializacao.h"
#include "frame/app/Login.h"
#include "frame/app/Senha.h"
#include "frame/config/Log.h"
#include "frame/db/Sql.h"
#include "maintenance/UnitSuporteAtuBancoDados.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The database a child starts on; unset in the parent run.
const char *const kBancoDoFilho = "ORVAN_INICIO_CONCORRENTE";

// The class adds nothing, but its name is part of the `--gtest_filter` argument and of the "[
// OK ]" line the parent searches for, so a rename must change both strings too.
class InicioConcorrente : public DatabaseTest
{
};

} // namespace

// One workstation: the whole start-up, then the administrator's login.
TEST_F(InicioConcorrente, EstacaoFilha)
{
    const QString url = qEnvironmentVariable(kBancoDoFilho);
    if (url.isEmpty())
        GTEST_SKIP() << "run as a child of DuasEstacoesNoMesmoBancoVazioChegamAoLogin";
    InstalaEsquemaNaInicializacao();
    Config(QStringLiteral("DATABASE"), url);
    tInicializacao inicio;
    const bool ok = inicio.Executa();
    // The setters are static, so what they hold outlives `inicio`; they are cleared before the
    // failure branch can leave the test.
    tInicializacao::SetCriaBancoNovo({});
    tInicializacao::SetAtualizaSchema({});
    if (!ok) {
        QFile log(ArquivoLog());
        log.open(QIODevice::ReadOnly);
        // The messages and the log go to the child's output, which the parent prints when one of
        // its checks fails.
        FAIL() << mensagens.textos().join(u'|').toStdString() << "\n" << log.readAll().toStdString();
    }
    QString motivo;
    EXPECT_TRUE(tLogin::Entra(1, SenhaPadrao(), &motivo)) << motivo.toStdString();
    SetDadosAtual(&dados());
}

TEST_F(InicioConcorrente, DuasEstacoesNoMesmoBancoVazioChegamAoLogin)
{
    if (!qEnvironmentVariable(kBancoDoFilho).isEmpty())
        GTEST_SKIP();
    ConfigConexao alvo = config();
    QString url;
    if (postgres()) {
        // On PostgreSQL the database has to exist before the children connect, so it is created
        // here with no tables. On SQLite only a path is chosen.
        alvo.banco = config().banco + QStringLiteral("_v");
        QSqlQuery q(dados().dbConnect());
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE DATABASE %1").arg(alvo.banco))) << q.lastError().text().toStdString();
        url = QStringLiteral("postgresql://%1@%2:%3/%4").arg(alvo.usuario, alvo.host).arg(alvo.porta).arg(alvo.banco);
    } else {
        alvo.arquivo = pasta() + QStringLiteral("/vazio/orvan.db");
        url = QStringLiteral("sqlite:") + alvo.arquivo;
    }
    // The guard is declared before the processes and before `banco`, so it is destroyed after
    // them, on a failed ASSERT too. On SQLite the name is empty and nothing is dropped.
    struct Apaga {
        TDados &d;
        QString banco;
        ~Apaga()
        {
            if (!banco.isEmpty())
                QSqlQuery(d.dbConnect()).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(banco));
        }
    } apaga{dados(), postgres() ? alvo.banco : QString()};

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kBancoDoFilho), url);
    QProcess estacoes[2];
    // `start` does not wait for the child to finish, so both are launched before the next loop
    // waits for either. Waiting in this loop would run them one after the other.
    for (QProcess &p : estacoes) {
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=InicioConcorrente.EstacaoFilha")});
    }
    for (QProcess &p : estacoes) {
        ASSERT_TRUE(p.waitForFinished(240000));
        const QByteArray saida = p.readAll();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << saida.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << saida.toStdString();
        // A skipped test also exits with 0, so the OK line is what proves that the child really
        // ran the start-up.
        EXPECT_TRUE(saida.contains("[       OK ] InicioConcorrente.EstacaoFilha")) << saida.toStdString();
    }

    // one schema, one administrator
    TDados banco(alvo);
    ASSERT_TRUE(banco.Conecta()) << banco.UltimoErro().toStdString();
    QSqlQuery q(banco.dbConnect());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM USUARIO WHERE CODIGO = 1")));
    ASSERT_TRUE(q.next());
    // A count of 2 would mean that both children inserted the administrator, and 0 that neither
    // did.
    EXPECT_EQ(q.value(0).toInt(), 1);
}

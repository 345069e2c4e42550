/*
 * Gives each test its own folders, settings, message sink and database, and undoes them
 * afterwards. SetUp redirects the process-wide state first, then creates and connects the database
 * and makes it current. TearDown also runs after a SetUp that failed halfway, so it works from
 * what was recorded, such as bancoCriado_.
 */
#include "DatabaseTest.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/db/SessaoSql.h"
#include "frame/db/TabelasFrame.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace {

QAtomicInt g_seq;

QString urlDoAmbiente() { return qEnvironmentVariable("ORVAN_TEST_DATABASE").trimmed(); }

void executaAdmin(TDados &admin, const QString &sql)
{
    QSqlQuery q(admin.dbConnect());
    if (!q.exec(sql)) throw std::runtime_error((sql + QStringLiteral(": ") + q.lastError().text()).toStdString());
}

} // namespace

// Unset, or anything without this prefix, means SQLite.
bool TestesEmPostgres() { return urlDoAmbiente().startsWith(QLatin1String("postgres"), Qt::CaseInsensitive); }

void DatabaseTest::SetUp()
{
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    Pastas().programa = dir_->path();
    Pastas().dados = dir_->path() + QStringLiteral("/dados");
    Pastas().temp = dir_->path() + QStringLiteral("/temp");
    Pastas().tempSub = dir_->path() + QStringLiteral("/temp/sub");
    tConfig::Limpa();
    sink_ = std::make_unique<ScopedMessageSink>(&mensagens);
    // The lambdas read the members at each call, so a case may change usuario or modoExecucao
    // midway; TearDown removes them before the fixture goes.
    SetSessaoSql([this] { return usuario; }, [this] { return modoExecucao; });

    const QString url = urlDoAmbiente();
    if (TestesEmPostgres()) {
        QString erro;
        ASSERT_TRUE(ConfigConexao::DeTexto(url, admin_, &erro)) << erro.toStdString();
        TDados admin(admin_);
        ASSERT_TRUE(admin.Conecta()) << admin.UltimoErro().toStdString();
        // Process id, counter and random number: the first case of process 4321 gets
        // orvan_t_4321_1_ and a number below 1000000.
        bancoCriado_ = QStringLiteral("orvan_t_%1_%2_%3")
                           .arg(QCoreApplication::applicationPid())
                           .arg(g_seq.fetchAndAddRelaxed(1) + 1)
                           .arg(QRandomGenerator::global()->bounded(1000000));
        // Parallel test programs may create databases at the same moment;
        // the server refuses while its template is being copied: try again.
        for (int tentativa = 0;; ++tentativa) {
            QSqlQuery q(admin.dbConnect());
            if (q.exec(QStringLiteral("CREATE DATABASE %1").arg(bancoCriado_))) break;
            // Any error is retried, not just a busy template: 600 waits of 100 ms, about a minute,
            // before the case fails.
            ASSERT_LT(tentativa, 600) << q.lastError().text().toStdString();
            QThread::msleep(100);
        }
        // Same server and login as the admin connection, with only the database changed.
        cfg_ = admin_;
        cfg_.banco = bancoCriado_;
    } else {
        cfg_.motor = Motor::SQLite;
        cfg_.arquivo = dir_->path() + QStringLiteral("/dados/teste.db");
    }
    dados_ = std::make_unique<TDados>(cfg_);
    ASSERT_TRUE(dados_->Conecta()) << dados_->UltimoErro().toStdString();
    anterior_ = SetDadosAtual(dados_.get());
    CriaTabelasDoFrame(*dados_);
}

void DatabaseTest::TearDown()
{
    // The current pointer must leave dados_ before it is destroyed.
    SetDadosAtual(anterior_);
    dados_.reset();
    if (!bancoCriado_.isEmpty()) {
        TDados admin(admin_);
        if (admin.Conecta()) {
            try {
                // Sessions still open would block the drop; the admin's own is spared.
                executaAdmin(admin, QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                                   "WHERE datname = '%1' AND pid <> pg_backend_pid()").arg(bancoCriado_));
                executaAdmin(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(bancoCriado_));
            } catch (const std::exception &e) {
                // Reported without throwing, so the rest of the clean-up still runs.
                ADD_FAILURE() << e.what();
            }
        }
        bancoCriado_.clear();
    }
    SetSessaoSql({}, {});
    sink_.reset();
    tConfig::Limpa();
    Pastas() = PastasDoSistema();
    // Deletes the folder and the SQLite file in it, hence after the connection is gone.
    dir_.reset();
}

std::unique_ptr<TDados> DatabaseTest::SegundaConexao() const
{
    auto d = std::make_unique<TDados>(cfg_);
    // A failed connection is reported, but the object is still returned.
    if (!d->Conecta()) ADD_FAILURE() << d->UltimoErro().toStdString();
    return d;
}

void DatabaseTest::Config(const QString &chave, const QString &valor)
{
    // A failure here ends this helper, not the case that called it.
    ASSERT_TRUE(GravaConfig(chave, valor));
}

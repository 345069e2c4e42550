/*
 * Turns the DATABASE setting into an open connection and keeps that connection's transactions,
 * datasets and column names together in a TDados. DeTexto() fills a ConfigConexao, the constructor
 * stores it, and Conecta() opens the Qt connection and hands it to configuraSessao(). Two pieces
 * of state steer the rest: niveis_ lists the open transaction levels and perdida_ marks a
 * connection found dead; GaranteConexao() reads both to decide whether it may reconnect. The
 * direct statements and the transaction steps first call TerminaEnvioPostgres, so their own SQL
 * comes after what was already sent. Dados() hands out the thread's module if it has one, else the
 * program's.
 */
#include "frame/db/Dados.h"

#include "frame/config/Config.h"
#include "frame/config/Log.h"
#include "frame/config/Pastas.h"
#include "frame/config/Segredos.h"
#include "frame/core/Arquivos.h"
#include "frame/db/ErroBanco.h"
#include "frame/db/Executor.h"
#include "frame/db/SqlErro.h"
#include "frame/db/StoredProc.h"

#include <QAtomicInt>
#include <atomic>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QSqlError>
#include <QThread>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QUrlQuery>
#include <mutex>

namespace {

// Atomic because modules may be built on several threads at once, and two equal names would make
// them share one entry in Qt's connection registry.
QAtomicInt g_contadorConexao;
TDados *g_atual = nullptr;
thread_local TDados *t_atual = nullptr;

// Date-times read back are local times, and the C library looks the zone
// file up again on each conversion (a stat per value) unless TZ names it.
// Naming the system's own zone file once changes no result.
void fixaZonaLocal()
{
    // Modules can be built on different threads, and changing the environment is process-wide, so
    // it happens under call_once. A TZ already set by the user is left as it is.
    static std::once_flag feito;
    std::call_once(feito, [] {
        if (!qEnvironmentVariableIsSet("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
            qputenv("TZ", ":/etc/localtime");
    });
}

} // namespace

// --- ConfigConexao -----------------------------------------------------------

bool ConfigConexao::DeTexto(const QString &texto, ConfigConexao &cfg, QString *erro)
{
    const QString t = texto.trimmed();
    // Starts from the defaults, so nothing of an earlier reading survives in cfg, even when the
    // text turns out invalid and false is returned.
    cfg = ConfigConexao();
    if (t.isEmpty()) {
        cfg.motor = Motor::SQLite;
        cfg.arquivo = DiretorioDados() + QStringLiteral("/orvan.db");
        return true;
    }
    if (t.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive)) {
        // "sqlite:" is 7 characters long. A relative path is taken from DiretorioDados(), not from
        // the folder the program was started in: "sqlite:lojas/../a.db" gives a.db directly in the
        // data folder once cleanPath has folded the "..".
        QString p = t.mid(7).trimmed();
        if (p.isEmpty()) p = QStringLiteral("orvan.db");
        p = QDir::fromNativeSeparators(p);
        if (QFileInfo(p).isRelative()) p = DiretorioDados() + QLatin1Char('/') + p;
        cfg.motor = Motor::SQLite;
        cfg.arquivo = QDir::cleanPath(p);
        return true;
    }
    if (t.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || t.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive)) {
        const QUrl url(t);
        if (!url.isValid() || url.host().isEmpty()) {
            // RemovePassword keeps a password typed into the address out of the message.
            if (erro) *erro = QStringLiteral("Endereço da base de dados inválido: %1").arg(url.toString(QUrl::RemovePassword));
            return false;
        }
        cfg.motor = Motor::PostgreSQL;
        cfg.host = url.host();
        cfg.porta = url.port(5432);
        cfg.usuario = url.userName();
        cfg.banco = url.path().mid(1);
        if (cfg.banco.isEmpty()) cfg.banco = QStringLiteral("orvan");
        // A password written into the address is ignored on purpose: it would
        // sit readable in the settings. PGPASSWORD, ~/.pgpass or the secret
        // DATABASE_SENHA in the secrets store hold it.
        return true;
    }
    if (erro) *erro = QStringLiteral("Configuração DATABASE inválida: \"%1\".").arg(t);
    return false;
}

ConfigConexao ConfigConexao::DasConfiguracoes()
{
    // An unreadable setting stops here with the reason from DeTexto() rather than falling back to
    // the default SQLite file, which would open another, perhaps empty, database. The secret is
    // read for PostgreSQL alone.
    ConfigConexao cfg;
    QString erro;
    if (!DeTexto(LeConfig(QStringLiteral("DATABASE")), cfg, &erro)) throw ESqlErro(erro);
    if (cfg.motor == Motor::PostgreSQL) cfg.senha = LeSegredo(QStringLiteral("DATABASE_SENHA"));
    return cfg;
}

QString MotivoFalhaConexao(const ConfigConexao &cfg, const QString &textoDriver)
{
    // Matching is done on lower-cased fragments of the driver's text, and the first test that fits
    // wins, so specific causes stand before general ones.
    const QString t = textoDriver.toLower();
    auto tem = [&](const char *trecho) { return t.contains(QLatin1String(trecho)); };
    if (cfg.motor == Motor::SQLite) {
        const QString pasta = QFileInfo(cfg.arquivo).absolutePath();
        if (tem("not a database") || tem("malformed") || tem("file is encrypted"))
            return QStringLiteral("O arquivo %1 não é uma base de dados SQLite.").arg(cfg.arquivo);
        // "criar o arquivo" is not SQLite's wording but that of Conecta() when CriaArquivoPrivado
        // fails; its text reaches this function through UltimoErro(). The folder is also tested
        // directly, for texts that do not name the cause.
        if (tem("readonly") || tem("read-only") || tem("criar o arquivo") || tem("unable to open")
            || !QFileInfo(pasta).isWritable())
            return QStringLiteral("A pasta de dados %1 não permite gravação.").arg(pasta);
        return QStringLiteral("O arquivo %1 não pôde ser aberto.").arg(cfg.arquivo);
    }
    const QString servidor = QStringLiteral("%1:%2").arg(cfg.host).arg(cfg.porta);
    // Both fragments are needed: a missing role also "does not exist", and without "database" in
    // the text it goes on to the next test.
    if (tem("does not exist") && tem("database"))
        return QStringLiteral("A base de dados \"%1\" não existe no servidor %2 (crie-a antes, com o usuário \"%3\" como "
                              "dono, por exemplo com: createdb --owner=%3 %1).")
            .arg(cfg.banco, servidor, cfg.usuario);
    if (tem("role") && tem("does not exist"))
        return QStringLiteral("O usuário \"%1\" não existe no servidor %2.").arg(cfg.usuario, servidor);
    // The several-argument arg() fills its places in one pass, so a "%1" inside a user name or
    // path is not taken for another place. The hint depends on whether a password was found: store
    // one, or check the stored one.
    if (tem("password authentication failed") || tem("authentication failed") || tem("no password supplied")
        || tem("fe_sendauth") || tem("pg_hba.conf"))
        return QStringLiteral("O servidor %1 recusou a autenticação do usuário \"%2\" (%3).")
            .arg(servidor, cfg.usuario,
                 cfg.senha.isEmpty()
                     ? QStringLiteral("nenhuma senha está gravada em %1; grave-a com: %2")
                           .arg(ArquivoSegredos(), ComandoDoPrograma(QStringLiteral("--database-password")))
                     : QStringLiteral("verifique a senha gravada em %1; troque-a com: %2")
                           .arg(ArquivoSegredos(), ComandoDoPrograma(QStringLiteral("--database-password"))));
    if (tem("could not translate host name") || tem("name or service not known"))
        return QStringLiteral("O servidor %1 não foi encontrado (nome desconhecido).").arg(cfg.host);
    if (tem("connection refused") || tem("could not connect") || tem("timeout") || tem("no route to host")
        || tem("network is unreachable") || tem("server closed the connection"))
        return QStringLiteral("O servidor %1 não responde (verifique se o PostgreSQL está em execução e aceita conexões).")
            .arg(servidor);
    if (tem("driver not loaded"))
        return QStringLiteral("O suporte a PostgreSQL (driver QPSQL do Qt) não está instalado.");
    return QStringLiteral("O servidor %1 recusou a conexão.").arg(servidor);
}

QString MotivoFalhaEsquema(const ConfigConexao &cfg, const QString &textoDriver)
{
    // The connection had already opened when this is asked, so only rights and writability are
    // told apart; 42501 is PostgreSQL's code for insufficient privilege.
    const QString t = textoDriver.toLower();
    if (cfg.motor == Motor::SQLite) {
        if (t.contains(QLatin1String("readonly")) || t.contains(QLatin1String("read-only")))
            return QStringLiteral("O arquivo %1 só pode ser lido: as tabelas da base de dados não podem ser criadas.")
                .arg(cfg.arquivo);
        return QStringLiteral("As tabelas da base de dados %1 não puderam ser criadas.").arg(cfg.arquivo);
    }
    if (t.contains(QLatin1String("permission denied")) || t.contains(QLatin1String("must be owner"))
        || t.contains(QLatin1String("42501")))
        return QStringLiteral("O usuário \"%1\" não pode criar tabelas na base de dados \"%2\" do servidor %3:%4. "
                              "No servidor, como o usuário postgres, torne-o dono da base: ALTER DATABASE %2 OWNER TO %1;")
            .arg(cfg.usuario, cfg.banco, cfg.host)
            .arg(cfg.porta);
    return QStringLiteral("As tabelas da base de dados \"%1\" não puderam ser criadas no servidor %2:%3.")
        .arg(cfg.banco, cfg.host)
        .arg(cfg.porta);
}

// --- TDados --------------------------------------------------------------------

TDados::TDados(const ConfigConexao &cfg)
    : tQry1(this), tQry2(this), tQry3(this), tQry4(this), tQry5(this), tSeek(this), cfg_(cfg), dialeto_(cfg.motor)
{
    // The first module is "orvan_1". The queries above received `this` before cfg_ and dialeto_
    // existed, because members are built in declaration order; their constructors must not read
    // the module's configuration or dialect.
    nomeConexao_ = QStringLiteral("orvan_%1").arg(g_contadorConexao.fetchAndAddRelaxed(1) + 1);
    tQry1.Name = QStringLiteral("tQry1");
    tQry2.Name = QStringLiteral("tQry2");
    tQry3.Name = QStringLiteral("tQry3");
    tQry4.Name = QStringLiteral("tQry4");
    tQry5.Name = QStringLiteral("tQry5");
    tSeek.Name = QStringLiteral("tSeek");
    cache_ = std::make_unique<db_interno::CacheSql>();
    storedProc_ = std::make_unique<tStoredProc>(this);
    fixaZonaLocal();
}

TDados::TDados() : TDados(ConfigConexao::DasConfiguracoes()) {}

TDados::~TDados()
{
    // Clears the pointers first, so that Dados() raises its error instead of returning a destroyed
    // module. t_atual is per thread: only the one of the thread running this destructor is
    // cleared.
    if (g_atual == this) g_atual = nullptr;
    if (t_atual == this) t_atual = nullptr;
    // Datasets go before the connection they read from, and clearing modelos_ destroys the models:
    // a TTabela pointer obtained from Modelo() ends its life here.
    FechaDataSets();
    modelos_.clear();
    Desconecta();
    db_ = QSqlDatabase();  // the registry removes only a connection nobody holds
    if (QSqlDatabase::contains(nomeConexao_)) QSqlDatabase::removeDatabase(nomeConexao_);
}

QSqlDatabase TDados::dbConnect() const { return db_; }

bool TDados::Conecta()
{
    // An open connection is left untouched, its session settings and transaction levels included.
    if (Conectado()) return true;
    ultimoErro_.clear();
    // On a reconnection the registry still holds the name, and that entry is reused; `false` asks
    // for it without opening it, since the settings below must be in place first.
    QSqlDatabase db = QSqlDatabase::contains(nomeConexao_)
                          ? QSqlDatabase::database(nomeConexao_, false)
                          : QSqlDatabase::addDatabase(cfg_.motor == Motor::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"),
                                                      nomeConexao_);
    if (cfg_.motor == Motor::SQLite) {
        // A new database and its folder are the user's alone (SQLite gives
        // its journal the file's own mode).
        const bool emArquivo = !cfg_.arquivo.isEmpty() && cfg_.arquivo != QLatin1String(":memory:");
        const QString pasta = QFileInfo(cfg_.arquivo).absolutePath();
        // Checked before opening, so a missing file gets a clear message here instead of whatever
        // the driver would say.
        if (cfg_.somenteLeitura) {
            if (!emArquivo || !QFileInfo::exists(cfg_.arquivo)) {
                ultimoErro_ = QStringLiteral("Arquivo da base de dados não encontrado: %1").arg(cfg_.arquivo);
                return false;
            }
        } else if (emArquivo && !QFileInfo::exists(pasta)) {
            // Only a folder that did not exist gets these permissions; one that was already there
            // keeps its own.
            QDir().mkpath(pasta);
            QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        // Must come before open(): SQLite would otherwise create the missing file itself, with the
        // permissions the process gives by default.
        if (emArquivo && !cfg_.somenteLeitura && !CriaArquivoPrivado(cfg_.arquivo)) {
            ultimoErro_ = QStringLiteral("Não foi possível criar o arquivo da base de dados: %1").arg(cfg_.arquivo);
            return false;
        }
        db.setDatabaseName(cfg_.arquivo);
        // Several workstations (connections) on one file wait for each other.
        db.setConnectOptions(cfg_.somenteLeitura ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=30000")
                                                 : QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    } else {
        db.setHostName(cfg_.host);
        db.setPort(cfg_.porta);
        db.setUserName(cfg_.usuario);
        db.setDatabaseName(cfg_.banco);
        // With no stored password none is set, which leaves libpq free to look in its own places.
        if (!cfg_.senha.isEmpty()) db.setPassword(cfg_.senha);
        // In seconds: a server that does not answer makes open() fail instead of holding the
        // caller for as long as the system's network timeout.
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    }
    // Kept here: every statement asks for it, and the registry's look-up
    // takes a lock each time.
    db_ = db;
    // db and db_ are handles to the same connection, so opening or closing through db is what
    // Conectado() sees in db_.
    if (!db.open()) {
        ultimoErro_ = db.lastError().text().trimmed();
        return false;
    }
    // A connection without its session settings is not usable (foreign keys would go unchecked on
    // SQLite), so it is closed again and Conectado() stays false.
    try {
        configuraSessao();
    } catch (const ESqlErro &e) {
        ultimoErro_ = e.texto();
        db.close();
        return false;
    }
    // The new session has no transaction, whatever levels were counted on the one before.
    niveis_.clear();
    return true;
}

void TDados::configuraSessao()
{
    QSqlQuery q(dbConnect());
    // Foreign keys, synchronous mode and cache size belong to the connection, not to the file, so
    // they must be set again after each open. A negative cache_size counts KiB: 65536 / 1024 = 64
    // MiB.
    QStringList comandos = cfg_.motor == Motor::SQLite
        ? QStringList{QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA foreign_keys=ON"),
                      QStringLiteral("PRAGMA synchronous=NORMAL"),
                      // a page cache that holds a large product register (64 MiB
                      // against the default 2): lookups by key stop reading the file
                      QStringLiteral("PRAGMA cache_size=-65536")}
        : QStringList{QStringLiteral("SET statement_timeout = '600s'"), QStringLiteral("SET client_min_messages = warning")};
    // a file opened to be read keeps its journal mode and is not touched
    if (cfg_.somenteLeitura && cfg_.motor == Motor::SQLite)
        comandos = {QStringLiteral("PRAGMA query_only=ON")};
    else if (cfg_.somenteLeitura)
        comandos << QStringLiteral("SET default_transaction_read_only = on");
    for (const QString &c : comandos) {
        // Turning a new file to WAL takes the file for itself and does not
        // wait on SQLite's busy timeout: a second workstation starting on it
        // at the same moment is told "locked" and tries again.
        QElapsedTimer espera;
        espera.start();
        // Only "locked" on SQLite is tried again, every 20 ms for about 30 seconds; another error,
        // or the end of that time, raises the exception that makes Conecta() fail.
        while (!q.exec(c)) {
            const QString erro = q.lastError().text();
            if (cfg_.motor != Motor::SQLite || !erro.contains(QLatin1String("locked")) || espera.elapsed() > 30000)
                throw ESqlErroServidor(erro, c, erro);
            QThread::msleep(20);
        }
        q.finish();
    }
}

void TDados::Desconecta()
{
    // The order matters: pending sends, kept statements and datasets all depend on the connection
    // and are ended before it closes.
    db_interno::TerminaEnvioPostgres(*this, true);
    // A connection closed on request is not a lost one: with this false, GaranteConexao() refuses
    // to open it again by itself.
    perdida_ = false;
    if (cache_) cache_->fecha();
    if (!db_.isValid()) return;
    FechaDataSets();
    if (db_.isOpen()) db_.close();
    niveis_.clear();
}

bool TDados::Conectado() const { return db_.isOpen(); }

bool TDados::EhConexaoPerdida(const QString &textoDriver, bool erroDeConexao)
{
    // The driver may report a dead connection as an ordinary statement error, so when the error
    // type does not tell, the text is searched for the known phrases.
    if (erroDeConexao) return true;
    const QString t = textoDriver.toLower();
    for (const char *trecho : {"terminating connection", "server closed the connection", "no connection to the server",
                               "connection to server was lost", "could not receive data from server",
                               "could not send data to server", "ssl connection has been closed", "connection not open"})
        if (t.contains(QLatin1String(trecho))) return true;
    return false;
}

void TDados::PerdeuConexao(const QString &textoDriver)
{
    RegistraLog(QStringLiteral("Conexão com a base de dados perdida. Driver: ") + textoDriver);
    // niveis_ is left alone on purpose: while it has levels GaranteConexao() refuses to reconnect,
    // and the caller has to cancel its transaction first. Clearing it here would let the later
    // statements commit without the earlier ones.
    perdida_ = true;
    if (cache_) cache_->fecha();
    if (db_.isValid() && db_.isOpen()) db_.close();
}

bool TDados::perdeuNaFalha(const QSqlError &e)
{
    // SQLite has no server to lose, so its failures do not mark the connection.
    if (cfg_.motor != Motor::PostgreSQL || !EhConexaoPerdida(e.text(), e.type() == QSqlError::ConnectionError)) return false;
    PerdeuConexao(e.text().trimmed());
    return true;
}

bool TDados::GaranteConexao()
{
    if (Conectado()) {
        db_interno::TerminaEnvioPostgres(*this);
        return true;
    }
    // Reopens only after a loss and outside a transaction. A connection that was never opened, or
    // was closed by Desconecta(), gives false.
    if (!perdida_ || EmTransacao()) {
        if (ultimoErro_.isEmpty()) ultimoErro_ = QStringLiteral("Sem conexão com a base de dados.");
        return false;
    }
    RegistraLog(QStringLiteral("Reconectando à base de dados."));
    // When this fails perdida_ stays true, so the next action tries once more; Conecta() has put
    // the new reason in ultimoErro_.
    const bool ok = Conecta();
    if (ok) {
        perdida_ = false;
        RegistraLog(QStringLiteral("Reconectado."));
    } else {
        RegistraLog(QStringLiteral("Reconexão falhou. Driver: ") + ultimoErro_);
    }
    return ok;
}

namespace {

QString erroDoBanco(const QSqlQuery &q)
{
    // Prefers the database's own message, without the text the Qt driver adds; the full text
    // serves when the database gave none.
    const QSqlError e = q.lastError();
    return e.databaseText().isEmpty() ? e.text() : e.databaseText();
}

QString pontoDeSalvamento(qsizetype nivel) { return QStringLiteral("orvan_nivel_%1").arg(nivel); }

} // namespace

void TDados::IniciaTransacao(Aninhamento aninhamento)
{
    // With only the outer level open, a savepoint is named orvan_nivel_1 and niveis_ becomes
    // [false, true]. The level is added after SAVEPOINT succeeds, so an exception leaves the list
    // as the database has it.
    if (!niveis_.isEmpty()) {
        if (aninhamento == Aninhamento::PontoDeSalvamento)
            ExecutaDireto(QStringLiteral("SAVEPOINT ") + pontoDeSalvamento(niveis_.size()));
        niveis_ << (aninhamento == Aninhamento::PontoDeSalvamento);
        return;
    }
    if (!GaranteConexao()) throw ESqlErro(QStringLiteral("Sem conexão com a base de dados."));
    QSqlQuery q(dbConnect());
    // SQLite: take the write lock at once, so that a transaction never fails
    // half-way because another connection wrote first; it waits instead.
    const QString sql = cfg_.motor == Motor::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
    if (!q.exec(sql)) {
        const QSqlError e = q.lastError();
        // A connection that died while idle is often noticed only here. perdeuNaFalha() closes it
        // and niveis_ is still empty, so GaranteConexao() may reconnect; a second failure is
        // raised.
        if (!perdeuNaFalha(e)) throw ESqlErroServidor(e.text().trimmed(), sql, e.text().trimmed());
        // Nothing of the operation has run yet: open the connection again and begin there.
        if (!GaranteConexao())
            throw ESqlErro(QStringLiteral("Sem conexão com a base de dados: ") + MotivoFalhaConexao(cfg_, ultimoErro_), sql,
                           ultimoErro_);
        // A fresh query is needed, as q was made on the connection that has since been closed.
        QSqlQuery nova(dbConnect());
        if (!nova.exec(sql)) throw ESqlErroServidor(nova.lastError().text().trimmed(), sql, nova.lastError().text().trimmed());
    }
    // Shared by the modules of the process and counted from 1, because Transacao() uses 0 for none
    // open. Inner levels keep the number of the outermost one.
    static std::atomic<quint64> numero{0};
    transacao_ = ++numero;
    niveis_ << false;
}

void TDados::ConfirmaTransacao()
{
    // Also the case after an inner joined level was cancelled: the list is empty, so the outer
    // confirm commits nothing and raises nothing.
    if (niveis_.isEmpty()) return;
    if (niveis_.size() > 1) {
        // takeLast() shortens the list before the name is built, giving the same number as at the
        // start: [false, true] becomes [false], hence orvan_nivel_1. A joined level has nothing to
        // tell the database.
        if (niveis_.takeLast())
            ExecutaDireto(QStringLiteral("RELEASE SAVEPOINT ") + pontoDeSalvamento(niveis_.size()));
        return;
    }
    db_interno::TerminaEnvioPostgres(*this);
    QSqlQuery q(dbConnect());
    if (!q.exec(QStringLiteral("COMMIT"))) {
        // The error is copied before ROLLBACK runs. A failed COMMIT can leave the transaction
        // open, so it is undone, and the levels are cleared so that a lost connection may be
        // opened again by the next action.
        const QSqlError e = q.lastError();
        const QString erro = e.text().trimmed();
        QSqlQuery r(dbConnect());
        r.exec(QStringLiteral("ROLLBACK"));
        niveis_.clear();
        perdeuNaFalha(e);
        ++desfeitas_;
        throw ESqlErroServidor(erro, QStringLiteral("COMMIT"), erro);
    }
    niveis_.clear();
}

void TDados::CancelaTransacao()
{
    if (niveis_.isEmpty()) return;
    // what was sent without waiting is undone with the rest
    db_interno::TerminaEnvioPostgres(*this, true);
    // Counted before the SQL and whatever its outcome, so readers that compare Desfeitas() drop
    // what they kept even if the connection is gone.
    ++desfeitas_;
    // Only the innermost level decides. With [false, true] the savepoint alone is undone; with
    // [false, true, false] the last level is a joined one, and the whole transaction goes,
    // savepoint included.
    if (niveis_.size() > 1 && niveis_.last()) {
        niveis_.removeLast();
        if (!Conectado()) return;
        const QString ponto = pontoDeSalvamento(niveis_.size());
        // ROLLBACK TO undoes the work but keeps the savepoint itself open; RELEASE removes it,
        // matching the level just taken from the list.
        QSqlQuery(dbConnect()).exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + ponto);
        QSqlQuery(dbConnect()).exec(QStringLiteral("RELEASE SAVEPOINT ") + ponto);
        return;
    }
    niveis_.clear();
    if (!Conectado()) return;
    QSqlQuery q(dbConnect());
    // a connection that died under the operation is found here when nothing
    // ran since: marked lost, the next action opens it again
    if (!q.exec(QStringLiteral("ROLLBACK"))) perdeuNaFalha(q.lastError());
}

void TDados::ExecutaDireto(const QString &sql)
{
    db_interno::TerminaEnvioPostgres(*this);
    QSqlQuery q(dbConnect());
    if (!q.exec(sql)) {
        const QString erro = erroDoBanco(q);
        throw ESqlErroServidor(erro, sql, erro);
    }
}

QList<QVariantList> TDados::LinhasDiretas(const QString &sql, const QVariantList &parametros)
{
    db_interno::TerminaEnvioPostgres(*this);
    QSqlQuery q(dbConnect());
    // Must be set before the statement runs. The rows are read once, in order, so the query need
    // not keep them for moving back.
    q.setForwardOnly(true);
    bool ok;
    if (parametros.isEmpty()) {
        ok = q.exec(sql);
    } else {
        // A failed prepare skips the binding and ends in the same error as a failed execution.
        // Values are bound in list order, one for each "?".
        ok = q.prepare(sql);
        if (ok) {
            for (const auto &p : parametros)
                q.addBindValue(p);
            ok = q.exec();
        }
    }
    if (!ok) {
        const QString erro = erroDoBanco(q);
        throw ESqlErroServidor(erro, sql, erro);
    }
    QList<QVariantList> r;
    const int n = q.record().count();
    while (q.next()) {
        QVariantList linha;
        linha.reserve(n);
        // A NULL column would come from value() as a null of the column's type; the test turns it
        // into an invalid QVariant.
        for (int i = 0; i < n; ++i)
            linha << (q.isNull(i) ? QVariant() : q.value(i));
        r << linha;
    }
    return r;
}

tStoredProc &TDados::StoredProc() { return *storedProc_; }

TTabela &TDados::RegistraModelo(const QString &nome, const QString &tabela, const QString &chave, const QString &selectBase)
{
    // Registering a known name again changes the existing object, so pointers already given out
    // stay good and its place in NomesModelos() is kept. The models sit behind unique_ptr, so
    // growth of the vector does not move them either.
    if (TTabela *t = Modelo(nome)) {
        t->Tabela = tabela;
        t->CampoChave = chave;
        t->SelectBase = selectBase;
        return *t;
    }
    auto t = std::make_unique<TTabela>(tabela, chave, this);
    t->Name = nome;
    t->SelectBase = selectBase;
    modelos_.push_back(std::move(t));
    return *modelos_.back();
}

TTabela *TDados::Modelo(const QString &nome)
{
    // Case is ignored: "TFILIAIS" finds "tFiliais".
    for (auto &m : modelos_)
        if (m->Name.compare(nome, Qt::CaseInsensitive) == 0) return m.get();
    return nullptr;
}

QStringList TDados::NomesModelos() const
{
    QStringList l;
    for (const auto &m : modelos_) l << m->Name;
    return l;
}

void TDados::FechaDataSets()
{
    // Closes without destroying: the models stay registered and can be opened again.
    for (TQuery *q : {&tQry1, &tQry2, &tQry3, &tQry4, &tQry5, &tSeek}) q->Close();
    if (storedProc_) storedProc_->Close();
    for (auto &m : modelos_) m->Close();
}

QStringList TDados::ColunasDe(const QString &tabela)
{
    // a quoted name (a reserved word) is looked up by its plain name
    const QString k = QString(tabela).remove(u'"').trimmed().toLower();
    // A cached list stays until EsqueceColunas(), even across a reconnection; code that adds or
    // drops columns must call it, or the old list is returned.
    auto it = colunas_.constFind(k);
    if (it != colunas_.cend()) return *it;
    db_interno::Execucao e(*this, dialeto_.sqlColunas(), {{QStringLiteral("tabela"), k}});
    QSqlQuery &q = e.q();
    // An unknown table gives an empty list, which is not cached, so a table created later is found
    // at the next call.
    QStringList cols;
    while (q.next()) cols << q.value(0).toString().toUpper();
    // Temporary tables come and go with the connection: never cache them.
    if (!cols.isEmpty() && !k.startsWith(QLatin1String("tmp_"))) colunas_.insert(k, cols);
    return cols;
}

// Answers from the same cache, so a table dropped after being looked up still counts as existing
// until EsqueceColunas().
bool TDados::ExisteTabela(const QString &tabela) { return !ColunasDe(tabela).isEmpty(); }

// --- current module ------------------------------------------------------------

TDados *DadosAtual() { return t_atual ? t_atual : g_atual; }

TDados &Dados()
{
    // The pointer is looked up on each call, so a module made current later is picked up; the
    // reference returned does not extend the module's life.
    TDados *d = DadosAtual();
    if (!d) throw ESqlErro(QStringLiteral("Não foi possível acessar a base de dados central."));
    return *d;
}

TDados *SetDadosAtual(TDados *dados)
{
    // Ownership does not change hands: the caller keeps the module alive and can pass the returned
    // pointer back to restore the previous one.
    TDados *anterior = g_atual;
    g_atual = dados;
    return anterior;
}

TDados *SetDadosDaThread(TDados *dados)
{
    TDados *anterior = t_atual;
    t_atual = dados;
    return anterior;
}

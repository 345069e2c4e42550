// The data module: one database connection, chosen by the setting DATABASE
//   empty or "sqlite:PATH"                     SQLite file (default orvan.db in DiretorioDados())
//   "postgresql://user@host:port/dbname"       PostgreSQL server (QPSQL)
// The password never comes from the URL: libpq finds it in PGPASSWORD or
// ~/.pgpass, or the secret DATABASE_SENHA of the secrets store
// (frame/config/Segredos.h) holds it.
//
// One data module is the program's current one (Dados()); more can exist,
// each with its own connection (a thread uses only the module it created).
// The SQL layer (frame/db/Sql.h) works on the current one.
#pragma once

#include "frame/db/DataSet.h"
#include "frame/db/Dialeto.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

class QSqlError;

class tStoredProc;
namespace db_interno { struct CacheSql; }

struct ConfigConexao
{
    Motor motor = Motor::SQLite;
    QString arquivo;        // SQLite
    QString host;           // PostgreSQL
    int porta = 5432;
    QString usuario;
    QString banco;
    QString senha;          // from the secrets store, never from the URL
    // Reads only: an SQLite file that is missing stays missing (the
    // connection fails) and is never written; a PostgreSQL session whose
    // transactions are read-only.
    bool somenteLeitura = false;

    // Reads a DATABASE value; empty → SQLite file in DiretorioDados().
    // Returns false (and a Portuguese reason) for an unreadable value.
    static bool DeTexto(const QString &texto, ConfigConexao &cfg, QString *erro = nullptr);
    // From the setting DATABASE and the secret DATABASE_SENHA.
    static ConfigConexao DasConfiguracoes();
};

// The reason, in Portuguese, why a connection to `cfg` failed, from the
// driver's own text (which goes to the log, not to the screen).
QString MotivoFalhaConexao(const ConfigConexao &cfg, const QString &textoDriver);
// The same for a failure after the connection opened, while the tables of a
// new database are created: a user who may not create tables (a PostgreSQL
// database owned by another user), a file that can only be read.
QString MotivoFalhaEsquema(const ConfigConexao &cfg, const QString &textoDriver);

class TDados
{
public:
    // Does not connect: Conecta() does (the start-up opens it).
    explicit TDados(const ConfigConexao &cfg);
    // From the settings.
    TDados();
    ~TDados();
    TDados(const TDados &) = delete;
    TDados &operator=(const TDados &) = delete;

    const ConfigConexao &Config() const { return cfg_; }
    Motor motor() const { return cfg_.motor; }
    const Dialeto &dialeto() const { return dialeto_; }
    const QString &NomeConexao() const { return nomeConexao_; }

    // Opens the connection; false (with the driver's reason in UltimoErro) when it fails.
    bool Conecta();
    void Desconecta();
    bool Conectado() const;
    // A statement found the connection dead (the server went away): it is
    // closed, keeping the open transaction levels, so the operation in
    // progress fails whole instead of going on outside its transaction.
    void PerdeuConexao(const QString &textoDriver);
    // Before a statement: a connection found dead is opened again, once,
    // when no transaction is open. False (the reason in UltimoErro) when the
    // connection is still missing.
    bool GaranteConexao();
    // True when the driver's error says the connection itself is gone.
    static bool EhConexaoPerdida(const QString &textoDriver, bool erroDeConexao);
    QString UltimoErro() const { return ultimoErro_; }
    // The Qt connection (dbConnect).
    QSqlDatabase dbConnect() const;

    // Transactions: a begin inside an open transaction joins it (only counts
    // a level) or, with Aninhamento::PontoDeSalvamento, opens a savepoint;
    // the outermost confirm commits. A rollback of a joined level undoes all
    // of it; of a savepoint, only what ran since the savepoint. The guard
    // TransacaoSql (Transacao.h) is the way to use them.
    enum class Aninhamento { Junta, PontoDeSalvamento };
    void IniciaTransacao(Aninhamento aninhamento = Aninhamento::Junta);
    void ConfirmaTransacao();
    void CancelaTransacao();
    bool EmTransacao() const { return !niveis_.isEmpty(); }
    int NivelTransacao() const { return int(niveis_.size()); }
    // Counts the rollbacks (of a savepoint or of all): whoever keeps what it
    // read inside a transaction knows when that may have been undone.
    quint64 Desfeitas() const { return desfeitas_; }
    // The open transaction's number, unique in the process (0 when none is
    // open): what was read or written inside one holds only while this
    // number and Desfeitas() stay the same.
    quint64 Transacao() const { return niveis_.isEmpty() ? 0 : transacao_; }

    // Straight on the connection, for the schema steps: one statement, or
    // the rows of one query with positional "?" parameters and the values
    // as the driver gives them (NULL as an invalid QVariant). No statement
    // cache, no sql.err; ESqlErro carries the database's own text.
    void ExecutaDireto(const QString &sql);
    QList<QVariantList> LinhasDiretas(const QString &sql, const QVariantList &parametros = {});

    // Shared queries and the search query.
    TQuery tQry1, tQry2, tQry3, tQry4, tQry5, tSeek;
    tStoredProc &StoredProc();

    // Model datasets registered by the subsystems (register and lookup
    // screens), found by name ("tFiliais"); the module owns them.
    TTabela &RegistraModelo(const QString &nome, const QString &tabela, const QString &chave,
                            const QString &selectBase = QString());
    TTabela *Modelo(const QString &nome);
    // The names of the registered models, in registration order.
    QStringList NomesModelos() const;
    // Closes every dataset of the module (SQL_FechaDataSets).
    void FechaDataSets();

    // Columns of a table (upper-cased names), from the catalogue, cached.
    QStringList ColunasDe(const QString &tabela);
    void EsqueceColunas() { colunas_.clear(); }
    bool ExisteTabela(const QString &tabela);

    // Internal to frame/db: prepared statements kept for reuse.
    db_interno::CacheSql &cacheSql() { return *cache_; }

private:
    // On PostgreSQL, a failed statement whose error says the connection is
    // gone marks it lost (the next action opens it again); true when so.
    bool perdeuNaFalha(const QSqlError &e);
    void configuraSessao();

    ConfigConexao cfg_;
    Dialeto dialeto_;
    QString nomeConexao_;
    QString ultimoErro_;
    QSqlDatabase db_;
    QVector<bool> niveis_;  // one per open level; true: a savepoint
    quint64 desfeitas_ = 0;
    quint64 transacao_ = 0;
    bool perdida_ = false;
    std::unique_ptr<db_interno::CacheSql> cache_;
    std::unique_ptr<tStoredProc> storedProc_;
    std::vector<std::unique_ptr<TTabela>> modelos_;
    QHash<QString, QStringList> colunas_;
};

// The program's current data module; throws ESqlErro when there is none.
TDados &Dados();
TDados *DadosAtual();
// Makes `dados` current (nullptr: none). The previous one is returned.
TDados *SetDadosAtual(TDados *dados);
// A worker thread's own module, current for that thread only (it wins over
// the program's one there). The previous one is returned.
TDados *SetDadosDaThread(TDados *dados);

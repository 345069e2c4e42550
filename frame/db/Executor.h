// Internal to frame/db: running one statement on a connection with bound
// values, and reading its rows with the column kinds of both engines.
#pragma once

#include "frame/db/DataSet.h"

#include <QSqlQuery>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class TDados;
class QSqlError;

struct pg_conn;
class QSqlDriver;

namespace db_interno {

struct LeituraSqlite;

struct ColunaLida
{
    QString nome;
    TipoCampo tipo = TipoCampo::Desconhecido;
    int precisao = 0;
    int escala = 0;
};

// The value as the engine should receive it (money, dates, booleans). A
// text holding U+0000 or half of a UTF-16 pair is refused with
// ETextoNaoGravavel, and on SQLite an amount with a fraction and more than
// 15 significant digits with EMoedaNaoGravavel (SqlErro.h).
QVariant ValorParaBind(Motor motor, const QVariant &v);
// Throws ETextoNaoGravavel when `texto` holds what no engine stores.
void RecusaTextoNaoGravavel(const QString &texto);
// "O valor 12.345.678.901.234,5678 tem mais algarismos do que a base de
// dados SQLite guarda com exatidão …"
QString MensagemMoedaNaoGravavel(Currency valor);
// The same without a copy when the value goes as it is (`convertido` holds
// a converted one).
const QVariant &ValorParaBind(Motor motor, const QVariant &v, QVariant &convertido);

// Prepares (when there are parameters, or always when `preparar`) and runs.
// Throws ESqlErro with the driver's message.
void Executa(TDados &dados, QSqlQuery &q, const QString &sql, const QList<QPair<QString, QVariant>> &params,
             int timeout);

// A result's columns as the engine declares them: names, the kinds the
// engine states (Desconhecido for SQLite's expression columns), and
// PostgreSQL's blank-padded ones. The same for every run of one prepared
// statement.
struct ColunasDeclaradas
{
    bool lidas = false;
    QVector<ColunaLida> colunas;
    QVector<int> fixos;
};

// Before a statement on `dados`: the ends of the writes sent without
// waiting (SQL_EnviaSemEsperar, LeitorSql.h) read first; with `descarta`
// only read, nothing undone or run again (the transaction is being rolled
// back), and never a throw. A connection found lost is marked so either way.
void TerminaEnvioPostgres(TDados &dados, bool descarta = false);
// Before a statement: the connection opened again when it was lost, else
// ESqlErro "Sem conexão com a base de dados: ...".
void GaranteConexao(TDados &dados, const QString &sql);
// Throws the error of a failed statement (ESqlErroServidor with the
// driver's text; a dead PostgreSQL connection closed and said in Portuguese).
[[noreturn]] void Falha(TDados &dados, const QSqlError &e, const QString &sql);
// The same for a PostgreSQL failure read from the client library: `texto`
// the server's message, `textoDriver` the library's whole text.
[[noreturn]] void FalhaPostgres(TDados &dados, const QString &texto, const QString &textoDriver, bool erroDeConexao,
                                const QString &sql);
// A statement the PostgreSQL driver ran in its row-by-row mode leaves the
// end of its results unread (while its query is kept, as the prepared ones
// are), and the connection busy until the driver's next statement: after a
// write, or after the last row of a read, this reads that end, so that a
// long read may take the connection itself (LeitorSql.cpp). Only then: the
// rows of a read not yet at its end are still the driver's to give.
void TerminaResultadoPostgres(QSqlQuery &q);
// The client library's connection under a PostgreSQL driver (the driver
// names it by its struct's tag); null under another driver.
pg_conn *ConexaoPostgres(const QSqlDriver *driver);
// The kind of a PostgreSQL column of that type (oid) and modifier read as
// the Qt driver gives it (length and precision of a numeric: its precision
// and scale; -1 without one); Desconhecido for a type outside the list
// (the driver reads those as texts, or whole numbers for a few system ones).
TipoCampo TipoPostgres(int oid, int tamanho, int escala);

// The declared columns of a query that ran, read into `d` unless already read.
void LeColunas(Motor motor, QSqlQuery &q, ColunasDeclaradas &d);

// PostgreSQL's blank-padded CHAR values of a row (`fixos`) without their padding.
void AparaFixos(QVector<QVariant> &linha, const QVector<int> &fixos);

// After a successful SELECT: the columns and every row. `declaradas`, when
// given, keeps the declared columns of a prepared statement: read on its
// first run, reused on the next ones.
void LeLinhas(Motor motor, QSqlQuery &q, QVector<ColunaLida> &colunas, std::vector<QVector<QVariant>> &linhas,
              ColunasDeclaradas *declaradas = nullptr);

// The kinds of the columns read without a declared one (SQLite's
// expression columns), from their values: the first non-null value's kind;
// whole numbers with a fraction further down are real; texts that all read
// as numbers (without a leading zero) are numbers; otherwise text.
void InfereTipos(QVector<ColunaLida> &colunas, const std::vector<QVector<QVariant>> &linhas);

// A QSqlQuery on the module's connection, set for exact numerics.
QSqlQuery NovaQuery(TDados &dados);

// Statements with parameters are prepared once per connection and reused
// (the hot paths: counters, bound inserts, lookups by key).
struct Preparada
{
    std::shared_ptr<QSqlQuery> q;
    // The placeholders (":nome") of the last call's parameter names, so that
    // a call with the same names builds no new strings.
    QStringList marcas;
    // Its result's declared columns, once read.
    std::shared_ptr<ColunasDeclaradas> colunas = std::make_shared<ColunasDeclaradas>();
};

struct CacheSql
{
    std::map<QString, Preparada> preparadas;
    // The entry used last: a loop repeating one statement finds it again
    // with one comparison (none when the text is the same literal).
    std::map<QString, Preparada>::iterator ultima = preparadas.end();
    // The entries used lately, found by the text's own buffer (which their
    // key shares, so it cannot be another text's): a routine alternating a
    // few kept statement texts finds each without comparing the texts.
    static constexpr int kRecentes = 8;
    std::array<std::map<QString, Preparada>::iterator, kRecentes> recentes{};
    int proximaRecente = 0;
    void limpa()
    {
        preparadas.clear();
        ultima = preparadas.end();
        recentes.fill(preparadas.end());
    }
    CacheSql() { recentes.fill(preparadas.end()); }
    CacheSql(const CacheSql &) = delete;
    CacheSql &operator=(const CacheSql &) = delete;
    Preparada *procura(const QString &sql);
    Preparada &guarda(const QString &sql, Preparada p);
    void lembra(std::map<QString, Preparada>::iterator it);
    void esquece(const QString &sql);

    // The row readers' SQLite statements (LeitorSql.cpp), by text. They must
    // be finalized before the connection closes: fecha() does, with limpa().
    std::map<QString, std::shared_ptr<LeituraSqlite>> leituras;
    void fecha();
};

// Runs one statement (from the cache when it has parameters); the query
// holding its result is q(), finished when this object goes.
class Execucao
{
public:
    Execucao(TDados &dados, const QString &sql, const QList<QPair<QString, QVariant>> &params, int timeout = 600);
    Execucao(TDados &dados, const QString &sql, std::span<const QPair<QString, QVariant>> params, int timeout = 600);
    ~Execucao();
    Execucao(const Execucao &) = delete;
    Execucao &operator=(const Execucao &) = delete;
    QSqlQuery &q() { return *q_; }
    // The declared columns kept with a prepared statement (null for one run
    // without parameters, prepared anew each time).
    ColunasDeclaradas *colunas() { return colunas_.get(); }

private:
    // Made only for a statement without parameters: even an empty QSqlQuery
    // looks the default connection up in the locked registry.
    std::optional<QSqlQuery> local_;
    QSqlQuery *q_ = nullptr;
    std::shared_ptr<QSqlQuery> guardada_;   // alive even if the cache is emptied meanwhile
    std::shared_ptr<ColunasDeclaradas> colunas_;
};

} // namespace db_interno

// Reads the rows of one SELECT one at a time, without holding them in a
// dataset: the lean path for long reads (a period's documents and items).
//
// On SQLite the statement runs on the connection's own handle, prepared once
// per connection and kept, and each cell is read straight from it (numbers
// as numbers, text decoded once); on PostgreSQL it runs through the same
// prepared-statement path as the datasets. Either way it sees the open
// transaction's rows, and the values are those a TQuery over the same
// statement gives: the typed getters return what TField's AsString,
// AsLargeInt, AsCurrency, AsFloat, AsDate, AsDateTime and AsBoolean return
// for the column (Valor() the value a dataset stores).
//
// One difference: a column with no declared kind (an SQLite expression)
// takes each value's own kind, where a dataset looks at all its rows first
// (so the text '5102' of a CASE reads as the text it is).
//
// A failure throws ESqlErroServidor with the engine's text (written to
// sql.err, like a failed consult), from the constructor or from Proxima.
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/DataSet.h"
#include "frame/db/SqlErro.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TDados;
class TQuery;

class tLeitorSql
{
public:
    // Runs `sql` with the named parameters (":nome") on `dados` (nullptr:
    // the current data module). No row is current until Proxima().
    tLeitorSql(const QString &sql, const QList<QPair<QString, QVariant>> &params = {}, TDados *dados = nullptr);
    ~tLeitorSql();
    tLeitorSql(const tLeitorSql &) = delete;
    tLeitorSql &operator=(const tLeitorSql &) = delete;

    // Makes the next row current; false past the last one (the statement is
    // then released).
    bool Proxima();

    int Colunas() const;
    const QString &Nome(int coluna) const;
    // The column of that name (case-insensitive); -1 when there is none.
    int Coluna(const QString &nome) const;
    // The declared kind (Desconhecido for an SQLite expression column: see
    // Tipo of the current value).
    TipoCampo TipoDeclarado(int coluna) const;
    // The kind the current row's value is read with.
    TipoCampo Tipo(int coluna) const;
    // The declared precision and scale (0 when not known).
    int Precisao(int coluna) const;
    int Escala(int coluna) const;

    // The current row's values (columns from 0).
    bool Nulo(int coluna) const;
    QVariant Valor(int coluna) const;
    QString Texto(int coluna) const;
    // Texto without the blanks around it. A short text the same as one of
    // the last the column gave is that same text, shared without a copy:
    // for codes repeated down a long read (a CFOP, a unit, a tax code).
    QString TextoAparado(int coluna) const;
    qlonglong Inteiro(int coluna) const;
    Currency Moeda(int coluna) const;
    double Real(int coluna) const;
    QDate Data(int coluna) const;
    QDateTime DataHora(int coluna) const;
    bool Logico(int coluna) const;
    // The value as the engine gave it (what a dataset keeps of the row).
    QVariant Bruto(int coluna) const;

    struct Implementacao;

private:
    friend class tLinhasSql;
    std::unique_ptr<Implementacao> d_;
};

// The rows of one SELECT (and of others with the same columns added after
// it) kept in memory without a value object per cell: numbers as numbers,
// a text once for a run of equal ones in its column. For long reads walked
// back and forth (a period's documents and items). Its getters give what
// tLeitorSql's give for the same row and column (rows and columns from 0).
class tLinhasSql
{
public:
    tLinhasSql() = default;
    explicit tLinhasSql(const QString &sql, const QList<QPair<QString, QVariant>> &params = {}, TDados *dados = nullptr);
    // Adds the rows of `sql`, whose columns are those of the first one read.
    void Acrescenta(const QString &sql, const QList<QPair<QString, QVariant>> &params = {}, TDados *dados = nullptr);
    // Acrescenta for several reads, each into its own rows (`linhas`, in the
    // order of `consultas`): on PostgreSQL those that can go to the server
    // together do (the client library's pipeline), each read as the server
    // gives it while the next one runs; the others, and all on SQLite, one
    // by one. Reads into the same rows add in their order. The same failure
    // as Acrescenta's.
    static void AcrescentaJuntas(const QList<std::pair<QString, QList<QPair<QString, QVariant>>>> &consultas,
                                 const QList<tLinhasSql *> &linhas, TDados *dados = nullptr);

    int Linhas() const { return linhas_; }
    int Colunas() const { return int(nomes_.size()); }
    // The column of that name (case-insensitive); -1 when there is none.
    int Coluna(const QString &nome) const;

    bool Nulo(int linha, int coluna) const;
    QString Texto(int linha, int coluna) const;
    // Texto without the blanks around it.
    QString TextoAparado(int linha, int coluna) const;
    qlonglong Inteiro(int linha, int coluna) const;
    Currency Moeda(int linha, int coluna) const;
    // A text read as the same date as the column's last one is not read again.
    QDateTime DataHora(int linha, int coluna) const;

private:
    // How a cell is kept in `valores_`: an integer, a double's bits, the
    // index of its text in `textos_` or of its value in `outros_` (a blob;
    // a PostgreSQL date, time or truth value).
    enum Forma : quint8 { Nula, Int, Dupla, Txt, Outro };

    // On PostgreSQL: the rows read straight from the client library's
    // result on the driver's connection, each cell kept as the Qt driver's
    // value for it would be; false (nothing kept) when the statement must go
    // through the driver instead: the connection still busy with a read of
    // the driver's, a mark or value the text form does not take, or a
    // column of a kind the driver reads otherwise (bytes, times, zoned
    // dates), whose statement then runs a second time, through the driver
    // (rows kept are read by statements that change nothing).
    bool acrescentaPostgres(TDados &dados, const QString &sql, const QList<QPair<QString, QVariant>> &params);
    // The rows of one result of the client library kept (its failure
    // thrown); false, nothing kept, for a column the driver reads otherwise.
    bool acrescentaResultado(TDados &dados, struct pg_result *r, const QString &sql, const QList<QPair<QString, QVariant>> &params);

    size_t celula(int linha, int coluna) const { return size_t(linha) * size_t(nomes_.size()) + size_t(coluna); }
    TipoCampo tipo(size_t celula, int coluna) const;
    QVariant bruto(size_t celula) const;

    QVector<QString> nomes_;
    QVector<TipoCampo> tipos_;
    QHash<QString, int> porNome_;
    std::vector<qint64> valores_;
    std::vector<quint8> formas_;
    std::vector<QString> textos_;
    std::vector<bool> aparados_;     // per text: no blank to trim at either end
    std::vector<QVariant> outros_;
    std::vector<int> ultimoTexto_;   // per column, the index of its last text (-1: none)
    // per column, the last text read as a date and that date
    mutable std::vector<std::pair<qint64, QDateTime>> ultimaData_;
    // per column, the last text read as an amount and that amount
    mutable std::vector<std::pair<qint64, Currency>> ultimaMoeda_;
    int linhas_ = 0;
    bool postgres_ = false;
};

// SQL_Consulta (frame/db/Sql.h) with the rows read through the reader
// (TQuery::OpenDireto): the same dataset, the same failure (the statement
// shown, sql.err written); for long reads.
int SQL_ConsultaDireta(const QString &sql, const QList<QPair<QString, QVariant>> &params, TQuery *qry = nullptr, int timeout = 600);
// The rows of `sql` added to `linhas` (tLinhasSql::Acrescenta) as a consult
// reads them: the same failure; the number of rows added.
int SQL_ConsultaLinhas(const QString &sql, const QList<QPair<QString, QVariant>> &params, tLinhasSql &linhas);
// SQL_ConsultaLinhas for several reads, each into its own rows, sent to the
// server together where they can be (tLinhasSql::AcrescentaJuntas).
void SQL_ConsultaLinhasJuntas(const QList<std::pair<QString, QList<QPair<QString, QVariant>>>> &consultas,
                              const QList<tLinhasSql *> &linhas);

// Writes sent to a PostgreSQL server without waiting for their ends (the
// client library's pipeline), inside a savepoint of their own, so that the
// caller goes on with its own work while the server runs them: the
// statements with their named parameters (":nome"), in order. Their ends
// are read before the connection's next statement, or by
// SQL_TerminaEnvio(); when one failed, all of them are undone and
// `aoFalhar` runs then (it may write again; its exception comes out of the
// statement that was about to run, or of SQL_TerminaEnvio). False, with
// nothing sent, where they cannot go so: not PostgreSQL, no transaction
// open, a value the text form would not give as the driver does; the
// caller runs them as usual then.
bool SQL_EnviaSemEsperar(TDados &dados, const QList<std::pair<QString, QList<QPair<QString, QVariant>>>> &comandos,
                         std::function<void()> aoFalhar);
// Reads the ends of the writes sent (nothing when there are none).
void SQL_TerminaEnvio(TDados &dados);

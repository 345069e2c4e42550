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
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>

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
    std::unique_ptr<Implementacao> d_;
};

// SQL_Consulta (frame/db/Sql.h) with the rows read through the reader
// (TQuery::OpenDireto): the same dataset, the same failure (the statement
// shown, sql.err written); for long reads.
int SQL_ConsultaDireta(const QString &sql, const QList<QPair<QString, QVariant>> &params, TQuery *qry = nullptr, int timeout = 600);

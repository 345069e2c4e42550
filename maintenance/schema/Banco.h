// The connection the schema steps work on: statements and queries on SQLite
// or PostgreSQL, through the data module. A failed statement raises ErroSql
// with the system's text. Transactions are the frame's guard (TransacaoSql)
// on dados(), nested as savepoints.
#pragma once

#include "frame/db/Dialeto.h"
#include "frame/db/SqlErro.h"

#include <QString>
#include <QVariant>
#include <QVector>

class TDados;

namespace esquema {

using Motor = ::Motor;

// A failed statement, worded as the SQL layer words it.
class ErroSql : public ESqlErro
{
public:
    ErroSql(const QString &mensagemBanco, const QString &sql);
};

class Banco
{
public:
    virtual ~Banco() = default;
    virtual Motor motor() const = 0;
    // Runs one statement; raises ErroSql on failure.
    virtual void executa(const QString &sql) = 0;
    // Runs one query and returns its rows (NULL as an invalid QVariant).
    virtual QList<QVariantList> linhas(const QString &sql, const QVariantList &parametros = {}) = 0;
    // The data module the statements run on.
    virtual TDados &dados() = 0;
    // Open transaction levels of the module (0: none).
    int nivelTransacao();

    // Runs a statement whose failure is only skipped; inside a transaction it
    // runs under a savepoint so that PostgreSQL's transaction survives it.
    bool tenta(const QString &sql);
    // First column of the first row, or an invalid QVariant.
    QVariant valor(const QString &sql, const QVariantList &parametros = {});
};

// Banco over the data module's connection: its transaction is the module's
// own, so that the frame's routines called inside join it.
class BancoDados : public Banco
{
public:
    explicit BancoDados(TDados &dados);
    Motor motor() const override { return motor_; }
    void executa(const QString &sql) override;
    QList<QVariantList> linhas(const QString &sql, const QVariantList &parametros = {}) override;
    TDados &dados() override { return dados_; }

private:
    TDados &dados_;
    Motor motor_;
};

// Quotes a text as an SQL string literal (quotes doubled).
QString literal(const QString &texto);

}  // namespace esquema

// The connection the schema steps work on: statements, queries and nested
// transactions (savepoints inside an open transaction), on SQLite or
// PostgreSQL. A failed statement raises ErroSql with the system's text.
#pragma once

#include "frame/db/Dialeto.h"
#include "frame/db/SqlErro.h"

#include <QSqlDatabase>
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
    virtual void iniciaTransacao() = 0;
    virtual void confirmaTransacao() = 0;
    virtual void cancelaTransacao() = 0;
    virtual int nivelTransacao() const = 0;

    // Runs a statement whose failure is only skipped; inside a transaction it
    // runs under a savepoint so that PostgreSQL's transaction survives it.
    bool tenta(const QString &sql);
    // First column of the first row, or an invalid QVariant.
    QVariant valor(const QString &sql, const QVariantList &parametros = {});
};

// Banco over the data module's connection. The outermost transaction is the
// module's own, so that the frame's routines called inside join it; inner
// levels are savepoints.
class BancoDados : public Banco
{
public:
    explicit BancoDados(TDados &dados);
    Motor motor() const override { return motor_; }
    void executa(const QString &sql) override;
    QList<QVariantList> linhas(const QString &sql, const QVariantList &parametros = {}) override;
    void iniciaTransacao() override;
    void confirmaTransacao() override;
    void cancelaTransacao() override;
    int nivelTransacao() const override;
    TDados &dados() { return dados_; }

private:
    TDados &dados_;
    Motor motor_;
    QVector<bool> niveis_;  // true: a savepoint; false: a level of the module's transaction
};

// Quotes a text as an SQL string literal (quotes doubled).
QString literal(const QString &texto);

}  // namespace esquema

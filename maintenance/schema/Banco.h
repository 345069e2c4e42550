// The connection the schema steps work on: statements, queries and nested
// transactions (savepoints inside an open transaction), on SQLite or
// PostgreSQL. A failed statement raises ErroSql with the system's text.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <stdexcept>

namespace esquema {

enum class Motor { SQLite, PostgreSQL };

class ErroSql : public std::runtime_error
{
public:
    ErroSql(const QString &mensagemBanco, const QString &sql);
    QString texto() const { return QString::fromUtf8(what()); }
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

// Banco over an open Qt SQL connection (QSQLITE or QPSQL).
class BancoQt : public Banco
{
public:
    explicit BancoQt(QSqlDatabase db);
    Motor motor() const override { return motor_; }
    void executa(const QString &sql) override;
    QList<QVariantList> linhas(const QString &sql, const QVariantList &parametros = {}) override;
    void iniciaTransacao() override;
    void confirmaTransacao() override;
    void cancelaTransacao() override;
    int nivelTransacao() const override { return nivel_; }
    QSqlDatabase conexao() const { return db_; }

private:
    QSqlDatabase db_;
    Motor motor_;
    int nivel_ = 0;
};

// Quotes a text as an SQL string literal (quotes doubled).
QString literal(const QString &texto);

}  // namespace esquema

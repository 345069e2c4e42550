#include "maintenance/schema/Banco.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace esquema {

ErroSql::ErroSql(const QString &mensagemBanco, const QString &sql)
    : std::runtime_error(QStringLiteral("Instrução SQL - %1\n--\n%2").arg(mensagemBanco, sql).toStdString())
{
}

QString literal(const QString &texto)
{
    QString t = texto;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

bool Banco::tenta(const QString &sql)
{
    if (nivelTransacao() == 0) {
        try {
            executa(sql);
            return true;
        } catch (const ErroSql &) {
            return false;
        }
    }
    iniciaTransacao();
    try {
        executa(sql);
        confirmaTransacao();
        return true;
    } catch (const ErroSql &) {
        cancelaTransacao();
        return false;
    }
}

QVariant Banco::valor(const QString &sql, const QVariantList &parametros)
{
    const auto l = linhas(sql, parametros);
    if (l.isEmpty() || l.first().isEmpty())
        return {};
    return l.first().first();
}

BancoQt::BancoQt(QSqlDatabase db)
    : db_(std::move(db)),
      motor_(db_.driverName().contains(QLatin1String("PSQL"), Qt::CaseInsensitive) ? Motor::PostgreSQL
                                                                                   : Motor::SQLite)
{
}

void BancoQt::executa(const QString &sql)
{
    QSqlQuery q(db_);
    if (!q.exec(sql))
        throw ErroSql(q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText(),
                      sql);
}

QList<QVariantList> BancoQt::linhas(const QString &sql, const QVariantList &parametros)
{
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    bool ok;
    if (parametros.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const auto &p : parametros)
                q.addBindValue(p);
            ok = q.exec();
        }
    }
    if (!ok)
        throw ErroSql(q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText(),
                      sql);
    QList<QVariantList> r;
    const int n = q.record().count();
    while (q.next()) {
        QVariantList linha;
        linha.reserve(n);
        for (int i = 0; i < n; ++i)
            linha << (q.isNull(i) ? QVariant() : q.value(i));
        r << linha;
    }
    return r;
}

void BancoQt::iniciaTransacao()
{
    if (nivel_ == 0)
        executa(QStringLiteral("BEGIN"));
    else
        executa(QStringLiteral("SAVEPOINT sp_esquema_%1").arg(nivel_));
    ++nivel_;
}

void BancoQt::confirmaTransacao()
{
    if (nivel_ <= 0)
        return;
    --nivel_;
    if (nivel_ == 0)
        executa(QStringLiteral("COMMIT"));
    else
        executa(QStringLiteral("RELEASE SAVEPOINT sp_esquema_%1").arg(nivel_));
}

void BancoQt::cancelaTransacao()
{
    if (nivel_ <= 0)
        return;
    --nivel_;
    if (nivel_ == 0) {
        QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
    } else {
        QSqlQuery(db_).exec(QStringLiteral("ROLLBACK TO SAVEPOINT sp_esquema_%1").arg(nivel_));
        QSqlQuery(db_).exec(QStringLiteral("RELEASE SAVEPOINT sp_esquema_%1").arg(nivel_));
    }
}

}  // namespace esquema

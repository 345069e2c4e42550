#include "maintenance/schema/Banco.h"

#include "frame/db/Dados.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace esquema {

ErroSql::ErroSql(const QString &mensagemBanco, const QString &sql)
    : ESqlErro(QStringLiteral("Instrução SQL - %1\n--\n%2").arg(mensagemBanco, sql), sql, mensagemBanco)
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
        } catch (const ESqlErro &) {
            return false;
        }
    }
    iniciaTransacao();
    try {
        executa(sql);
        confirmaTransacao();
        return true;
    } catch (const ESqlErro &) {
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

BancoDados::BancoDados(TDados &dados) : dados_(dados), motor_(dados.motor()) {}

int BancoDados::nivelTransacao() const
{
    return dados_.NivelTransacao() > 0 ? dados_.NivelTransacao() + int(std::count(niveis_.begin(), niveis_.end(), true))
                                       : 0;
}

void BancoDados::executa(const QString &sql)
{
    QSqlQuery q(dados_.dbConnect());
    if (!q.exec(sql))
        throw ErroSql(q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText(),
                      sql);
}

QList<QVariantList> BancoDados::linhas(const QString &sql, const QVariantList &parametros)
{
    QSqlQuery q(dados_.dbConnect());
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

void BancoDados::iniciaTransacao()
{
    if (dados_.NivelTransacao() == 0) {
        niveis_.clear();
        dados_.IniciaTransacao();
        niveis_ << false;
        return;
    }
    executa(QStringLiteral("SAVEPOINT sp_esquema_%1").arg(niveis_.size()));
    niveis_ << true;
}

void BancoDados::confirmaTransacao()
{
    if (niveis_.isEmpty()) {
        dados_.ConfirmaTransacao();
        return;
    }
    const bool ponto = niveis_.takeLast();
    if (ponto)
        executa(QStringLiteral("RELEASE SAVEPOINT sp_esquema_%1").arg(niveis_.size()));
    else
        dados_.ConfirmaTransacao();
}

void BancoDados::cancelaTransacao()
{
    if (niveis_.isEmpty()) {
        dados_.CancelaTransacao();
        return;
    }
    const bool ponto = niveis_.takeLast();
    if (ponto) {
        QSqlQuery(dados_.dbConnect()).exec(QStringLiteral("ROLLBACK TO SAVEPOINT sp_esquema_%1").arg(niveis_.size()));
        QSqlQuery(dados_.dbConnect()).exec(QStringLiteral("RELEASE SAVEPOINT sp_esquema_%1").arg(niveis_.size()));
    } else {
        dados_.CancelaTransacao();
        niveis_.clear();
    }
}

}  // namespace esquema

/*
 * Sends statements and queries to the data module and rewords its failures as ErroSql, which
 * carries the system's text and the SQL that failed. tenta and valor are built on the virtual
 * executa and linhas, so another Banco gets them unchanged.
 */
#include "maintenance/schema/Banco.h"

#include "frame/db/Dados.h"
#include "frame/db/Transacao.h"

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

int Banco::nivelTransacao() { return dados().NivelTransacao(); }

bool Banco::tenta(const QString &sql)
{
    // With no transaction open there is none that a failure could spoil, so the statement runs
    // without a savepoint.
    if (nivelTransacao() == 0) {
        try {
            executa(sql);
            return true;
        } catch (const ESqlErro &) {
            return false;
        }
    }
    try {
        TransacaoSql ponto(dados(), TransacaoSql::Aninhamento::PontoDeSalvamento);
        executa(sql);
        ponto.Confirma();
        return true;
    } catch (const ESqlErro &) {
        return false;
    }
}

QVariant Banco::valor(const QString &sql, const QVariantList &parametros)
{
    const auto l = linhas(sql, parametros);
    // No row, or a row without columns, gives an invalid QVariant, which is also how a NULL
    // arrives.
    if (l.isEmpty() || l.first().isEmpty())
        return {};
    return l.first().first();
}

BancoDados::BancoDados(TDados &dados) : dados_(dados), motor_(dados.motor()) {}

void BancoDados::executa(const QString &sql)
{
    try {
        dados_.ExecutaDireto(sql);
    } catch (const ESqlErro &e) {
        throw ErroSql(e.erroBanco(), sql);
    }
}

QList<QVariantList> BancoDados::linhas(const QString &sql, const QVariantList &parametros)
{
    try {
        return dados_.LinhasDiretas(sql, parametros);
    } catch (const ESqlErro &e) {
        throw ErroSql(e.erroBanco(), sql);
    }
}

}  // namespace esquema

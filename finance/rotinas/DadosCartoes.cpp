/*
 * Cancels card lines together with their effect on the receivable, and answers the lookups around
 * them. The cancellation is the only function that writes; the others run one query each and leave
 * the rows in the caller's TQuery. No transaction is opened here, so the caller's must cover the
 * card line and the receivable.
 */
#include "finance/rotinas/DadosCartoes.h"

#include "frame/core/Currency.h"
#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

#include <QDateTime>

int fin_CancelaLinhaCartao(const QString &autorizacao, int admc, int rec, const QVariant &valor)
{
    // Testing posicao 'F' in the same statement that changes it makes the row count reliable: a
    // line already cancelled does not match again and is not counted.
    const int linhas = SQL_Executa(QStringLiteral("UPDATE icartao SET posicao = 'C', coduser = :u WHERE autorizacao = :a AND admc = :m "
                               "AND codreceber = :r AND valor = :v AND posicao = 'F'"),
                {{QStringLiteral("u"), SessaoAtual().codUsuario}, {QStringLiteral("a"), autorizacao},
                 {QStringLiteral("m"), admc}, {QStringLiteral("r"), rec},
                 {QStringLiteral("v"), valor}});
    // only the lines cancelled now lower the receivable: a line another
    // workstation cancelled meanwhile was already taken off it
    if (linhas <= 0) return 0;
    // Identical lines may be cancelled together, so the value is multiplied by their number: two
    // lines of 50.00 lower the receivable by 100.00. This must run before the next update, which
    // tests the reduced valorab.
    SQL_Executa(QStringLiteral("UPDATE receber SET valorab = valorab - :v WHERE codigo = :r"),
                {{QStringLiteral("v"), QVariant::fromValue(valor.value<Currency>() * Currency(linhas))}, {QStringLiteral("r"), rec}});
    // nothing left to receive: the receivable is closed, not left open at 0
    SQL_Executa(QStringLiteral("UPDATE receber SET posicao = 'CA', dtstatus = :s, useratu = :u "
                               "WHERE codigo = :r AND posicao = 'AB' AND valorab <= 0"),
                {{QStringLiteral("s"), QDateTime::currentDateTime()}, {QStringLiteral("u"), SessaoAtual().codUsuario},
                 {QStringLiteral("r"), rec}});
    return linhas;
}

// An unknown code leaves the query without rows.
void fin_NomeDaAdministradora(int cod, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT nome FROM admc WHERE codigo = :c"), {{QStringLiteral("c"), cod}}, &q);
}

void fin_LinhasDaTransacao(const QDate &emissao, const QString &autorizacao, int admc, TQuery &q)
{
    // The issue date is compared for equality with midnight, so it finds receivables whose emissao
    // carries no time of day. Usuario joins code and name, as in "7.Ana"; a user no longer
    // registered gives "7.".
    SQL_Consulta(QStringLiteral("SELECT i.codreceber AS codReceber, r.posicao, r.parcela, r.vencto, i.valor, "
                                "CAST(i.coduser AS VARCHAR(6)) || '.' || COALESCE(u.nome, '') AS Usuario "
                                "FROM icartao i JOIN receber r ON r.codigo = i.codreceber AND r.emissao = :e "
                                "LEFT JOIN usuario u ON u.codigo = i.coduser "
                                "WHERE i.autorizacao = :a AND i.admc = :m AND i.posicao = 'F' ORDER BY r.parcela, i.seq"),
                 {{QStringLiteral("e"), QDateTime(emissao, QTime(0, 0))},
                  {QStringLiteral("a"), autorizacao},
                  {QStringLiteral("m"), admc}},
                 &q);
}

void fin_BancoDaAdministradora(int c, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT nome, conta FROM chpagb WHERE codigo = :c"), {{QStringLiteral("c"), c}}, &q);
}

void fin_NomeDaFilialAdministradora(int c, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT nome FROM filiais WHERE codigo = :c"), {{QStringLiteral("c"), c}}, &q);
}

// Reads the whole table without a filter; the upper-case aliases are the column names the caller
// gets.
void fin_AdministradorasTef(TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT administradora AS ADMINISTRADORA, tefadm AS TEFADM, codigo AS CODIGO FROM sys_tefadmc "
                                "ORDER BY administradora"),
                 &q);
}

void fin_TaxaDaAdministradora(int cod, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT nome, taxa, ndias FROM admc WHERE codigo = :c"), {{QStringLiteral("c"), cod}}, &q);
}

void fin_NomeDoUsuarioCartao(int cod, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT nome FROM usuario WHERE codigo = :c"), {{QStringLiteral("c"), cod}}, &q);
}

/*
 * Reads credits, their uses and the movements tied to an operation, and cancels a credit. The
 * usual path goes from a credit to its uses, whose `operacao` then leads to the receipts paid.
 * Only the cancellation writes.
 */
#include "finance/rotinas/DadosCreditos.h"

#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"
#include <QDateTime>

void fin_NomeDoClienteCredito(int cod, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT nome FROM cliente WHERE codigo = :c"), {{QStringLiteral("c"), cod}}, &q);
}

void fin_ValorDoCredito(int credito, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT valor FROM credito WHERE codigo = :c"),
                 {{QStringLiteral("c"), credito}}, &q);
}

void fin_CancelaCredito(int cod)
{
    // Changes status, user and moment only; valor and valorab keep their amounts.
    SQL_Executa(QStringLiteral("UPDATE credito SET posicao = 'CA', coduser = :u, dtstatus = :s WHERE codigo = :c"),
                {{QStringLiteral("u"), SessaoAtual().codUsuario}, {QStringLiteral("s"), QDateTime::currentDateTime()},
                 {QStringLiteral("c"), cod}});
}

void fin_SaldoDoCredito(int credito, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT valor, valorab FROM credito WHERE codigo = :c"), {{QStringLiteral("c"), credito}}, &q);
}

void fin_UsosDoCredito(int credito, TQuery &q)
{
    // The credit's own value and balance are repeated on each use. A credit not yet used gives no
    // rows.
    SQL_Consulta(QStringLiteral("SELECT g.operacao, g.dtstatus AS Data, g.valor, g.posicao, c.valor AS valorcredito, "
                                "c.valorab AS valorabcredito FROM creditopg g JOIN credito c ON c.codigo = g.codigo "
                                "WHERE g.codigo = :c ORDER BY g.dtstatus"),
                 {{QStringLiteral("c"), credito}}, &q);
}

void fin_RecebimentosDaOperacao(int operacao, TQuery &q)
{
    // The value shown adds descacres to the amount settled, with nulls as zero: 100.00 and -5.00
    // give 95.00.
    SQL_Consulta(QStringLiteral("SELECT r.docto, r.parcela, r.vencto, COALESCE(l.valor, 0) + COALESCE(l.descacres, 0) AS valor, "
                                "CAST(l.useratu AS VARCHAR(6)) || '.' || COALESCE(u.nome, '') AS usuario FROM recebido l "
                                "JOIN receber r ON r.codigo = l.codigo LEFT JOIN usuario u ON u.codigo = l.useratu "
                                "WHERE l.codop = :p ORDER BY r.vencto"),
                 {{QStringLiteral("p"), operacao}}, &q);
}

void fin_MovimentoPdvDoCredito(int op, TQuery &m)
{
    // The operation number is bound as text for the comparison with processo.
    SQL_Consulta(QStringLiteral("SELECT movto FROM movpdv WHERE processo = :p AND especie = 'CR' ORDER BY chavepri"),
                 {{QStringLiteral("p"), QString::number(op)}}, &m);
}

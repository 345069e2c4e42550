/*
 * Runs the read-only lookups of the cheques screen and leaves the rows in the caller's query.
 */
#include "finance/rotinas/DadosCheques.h"

#include "frame/db/Sql.h"

void fin_ContaBancaria(int banco, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT nome, nbanco, agencia, conta FROM chpagb WHERE codigo = :c"),
                 {{QStringLiteral("c"), banco}}, &q);
}

void fin_ContaGerencialEmUso(const QString &conta, TQuery &q)
{
    // A null inativar counts as in use; only '1' excludes the account.
    SQL_Consulta(QStringLiteral("SELECT codigo, nome FROM gr_placon WHERE conta = :c AND COALESCE(inativar, '0') <> '1'"),
                 {{QStringLiteral("c"), conta}}, &q);
}

void fin_PagarEmAberto(TQuery &q)
{
    // The left join keeps payables whose supplier is not registered, with a null name.
    SQL_Consulta(QStringLiteral("SELECT p.docto, p.parcela, p.resp, c.nome, p.vencto, p.valorab FROM pagar p "
                                "LEFT JOIN cliente c ON c.codigo = p.resp WHERE p.posicao = 'AB' ORDER BY p.vencto, p.docto"),
                 &q);
}

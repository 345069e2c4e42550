/*
 * Follows a wholesale order through invoicing: reads its note, bank and open receivables, and
 * stamps at_pedido with a position and the time from SQL_AcertaRelogio. Both updates match by code
 * alone, so the caller must have checked the current position.
 */
#include "sales/documento/DadosFaturamentoPedido.h"

#include "frame/db/Sql.h"

void at_NotaDoFaturamento(int nota, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT numero, nfe_sit, nfe_key FROM fc_nf WHERE codigo = :c AND posicao <> 'C'"),
                 {{QStringLiteral("c"), nota}}, &q);
}

void at_MarcaPedidoFaturado(int venda)
{
    SQL_Executa(QStringLiteral("UPDATE at_pedido SET posicao = 'V', dtstatus = :t WHERE codigo = :c"),
                {{QStringLiteral("t"), SQL_AcertaRelogio()}, {QStringLiteral("c"), venda}});
}

void at_BancoDoCliente(int cliente, TQuery &b)
{
    SQL_Consulta(QStringLiteral("SELECT at_banco FROM cliente WHERE codigo = :c"), {{QStringLiteral("c"), cliente}}, &b);
}

void at_ReceberParaBoletos(int venda, TQuery &q)
{
    // A receivable needs its cliente row to appear, but not a salesperson. A docto such as "CH123"
    // is left out by its first two letters, and equal due dates fall back to instalment order.
    SQL_Consulta(QStringLiteral("SELECT r.*, c.nome, c.cpfcgc, c.endereco, c.bairro, c.cep, f.nome AS vendedor FROM receber r "
                                "JOIN cliente c ON c.codigo = r.resp LEFT JOIN at_funario f ON f.codigo = r.vendor "
                                "WHERE r.processo = :c AND r.posicao = 'AB' AND SUBSTR(r.docto, 1, 2) <> 'CH' "
                                "ORDER BY r.vencto, r.parcela"),
                 {{QStringLiteral("c"), venda}}, &q);
}

void at_FechaPedidoFaturado(int codigo)
{
    SQL_Executa(QStringLiteral("UPDATE at_pedido SET posicao = 'F', dtstatus = :t WHERE codigo = :c"),
                {{QStringLiteral("t"), SQL_AcertaRelogio()}, {QStringLiteral("c"), codigo}});
}

/*
 * Fetches the order data used for its note, leaving the results in the caller's datasets. The
 * credit rate depends on the session's branch, not on the order.
 */
#include "sales/documento/DadosNotaPedido.h"

#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

void at_FreteDoRomaneioDoPedido(int codigo, TQuery &r)
{
    // Only list lines of tipo 'P' count, and an order on two lists that are not cancelled gives
    // two rows.
    SQL_Consulta(QStringLiteral("SELECT r.codigo, r.transmodo, r.transport, r.transplaca, r.transuf, r.transrntc "
                                "FROM at_rneioi i JOIN at_rneio r ON r.codigo = i.codigo WHERE i.tipo = 'P' AND i.pedido = :c "
                                "AND r.posicao <> 'C'"),
                 {{QStringLiteral("c"), codigo}}, &r);
}

void at_AbrePedido(int codigo, TQuery &p)
{
    SQL_Consulta(QStringLiteral("SELECT * FROM at_pedido WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &p);
}

void at_AliquotaCreditoSimples(TQuery &ps)
{
    SQL_Consulta(QStringLiteral("SELECT aliqcredicms FROM fc_paramsimples WHERE codfil = :f"),
                 {{QStringLiteral("f"), SessaoAtual().codFilial}}, &ps, 60);
}

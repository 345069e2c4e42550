#include "sales/documento/DadosConsultaPedidos.h"

#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

void at_MarcaEntregaPedido(int c, const QDateTime &agora, const QString &entrega)
{
    SQL_Executa(QStringLiteral("UPDATE at_pedido SET dtstatus = :t, coduser = :u, entrega = :e WHERE codigo = :c"),
                {{QStringLiteral("t"), agora}, {QStringLiteral("u"), SessaoAtual().codUsuario},
                 {QStringLiteral("e"), entrega}, {QStringLiteral("c"), c}});
}

void at_MarcaTipoPedido(int codigo, const QString &tipo)
{
    SQL_Executa(QStringLiteral("UPDATE at_pedido SET dtstatus = :t, coduser = :u, tipo = :n WHERE codigo = :c"),
                {{QStringLiteral("t"), SQL_AcertaRelogio()}, {QStringLiteral("u"), SessaoAtual().codUsuario},
                 {QStringLiteral("n"), tipo}, {QStringLiteral("c"), codigo}});
}

void at_FiliaisDaConsulta(TQuery &filiais)
{
    SQL_Consulta(QStringLiteral("SELECT codigo AS CODIGO, nome AS NOME FROM filiais WHERE filiais.codigo > 0 ORDER BY codigo"), {},
                 &filiais);
}

void at_DevolucoesDoPedido(int codigo, TQuery &dev)
{
    SQL_Consulta(QStringLiteral("SELECT codigo, resp FROM devoluc WHERE nvenda = :c ORDER BY codigo"),
                 {{QStringLiteral("c"), codigo}}, &dev);
}

void at_ReceberBoletosPedido(int pedido, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT r.*, c.nome, c.cpfcgc, c.endereco, c.bairro, cit.nome AS cidade, cit.uf, c.cep, "
                                "f.nome AS vendedor FROM receber r JOIN cliente c ON c.codigo = r.resp "
                                "LEFT JOIN cidades cit ON cit.codigo = c.municipio LEFT JOIN at_funario f ON f.codigo = r.vendor "
                                "WHERE r.processo = :c AND r.posicao = 'AB' AND SUBSTR(r.docto, 1, 2) <> 'CH' "
                                "ORDER BY r.vencto, r.parcela"),
                 {{QStringLiteral("c"), pedido}}, &q);
}

void at_BoletosDoPedido(int pedido, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT b.nossonumero, b.conta FROM receber r JOIN recbo b ON b.codrec = r.codigo "
                                "WHERE r.processo = :c AND r.posicao <> 'CA'"),
                 {{QStringLiteral("c"), pedido}}, &q);
}

void at_ItensEtiquetaPedido(int pedido, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT z.codigo, z.quant, z.grade, z.cor, e.nome FROM razaloja z JOIN estoque e ON e.codigo = z.codigo "
                                "WHERE z.processo = :p AND z.movto = 'VE' ORDER BY z.chavepri"),
                 {{QStringLiteral("p"), QString::number(pedido)}}, &q);
}

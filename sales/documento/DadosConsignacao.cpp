#include "sales/documento/DadosConsignacao.h"

#include "frame/db/Sql.h"

void at_AbreConsignacao(int codigo, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT c.*, p.nome FROM at_consig c LEFT JOIN cliente p ON p.codigo = c.resp WHERE c.codigo = :c"),
                 {{QStringLiteral("c"), codigo}}, &q);
}

void at_ItensConsignacao(int codigo, TQuery &i)
{
    SQL_Consulta(QStringLiteral("SELECT r.codigo, MAX(e.nome) AS nome, MAX(e.un) AS un, -SUM(r.quant) AS quant, "
                                "MAX(ABS(r.unitario)) AS unitario FROM razaloja r JOIN estoque e ON e.codigo = r.codigo "
                                "WHERE r.movto = 'CS' AND r.processo = :p AND r.unitario IS NOT NULL GROUP BY r.codigo ORDER BY r.codigo"),
                 {{QStringLiteral("p"), QString::number(codigo)}}, &i);
}

void at_NomeClienteConsignacao(int cod, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT nome FROM cliente WHERE codigo = :c"), {{QStringLiteral("c"), cod}}, &q);
}

void at_ProdutoConsignacao(int produto, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT nome, un, venda, multiplo FROM estoque WHERE codigo = :c"),
                 {{QStringLiteral("c"), produto}}, &q);
}

/*
 * Answers the lookups made around a wholesale order: carrier, freight, earlier payments, balances,
 * costs and other open orders. Each query runs on its own and none writes to the database. Results
 * go to the caller's dataset, except the freight data, which goes into a query shared through
 * Dados().
 */
#include "sales/documento/DadosPedidoAtacado.h"

#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"

// The code of a person who is not a carrier gives an empty result, just like an unknown code.
void at_TransportadorDoPedido(int t, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT nome, trans_placa, trans_uf, trans_rntc FROM cliente WHERE codigo = :c "
                                "AND tpcad = 'T'"),
                 {{QStringLiteral("c"), t}}, &q, 60);
}

void at_ReceberQueTravaPedido(int codigo, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT codigo FROM receber WHERE processo = :c AND posicao <> 'CA' "
                                "AND fprocesso <> 'F'"),
                 {{QStringLiteral("c"), codigo}}, &q, 60);
}

void at_CarregaFretePedido(int codigo)
{
    // tQry2 is shared, so this replaces whatever it held. Read the freight columns before anything
    // else reuses that query.
    SQL_Consulta(QStringLiteral("SELECT at_nfe_vol, at_nfe_esp, at_nfe_marca, at_nfe_numeracao, at_transportplaca, "
                                "at_transportuf, at_transportrntc, at_pesob, at_pesol, at_transport, at_transport_mode "
                                "FROM at_pedido WHERE codigo = :c"),
                 {{QStringLiteral("c"), codigo}}, &Dados().tQry2);
}

// Here codigo is the customer, matched against v.resp, not an order. Rows run from the lowest
// order code to the highest, so the latest choice is in the last row, not the first.
void at_PagamentosAnterioresDoPlano(int codigo, int plano, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT p.pagtodn, p.pagtoch, p.pagtocc, p.pagtobo FROM at_pedido p "
                                "INNER JOIN venda v ON v.codigo = p.codigo AND v.cancelado IS NULL AND v.resp = :r "
                                "WHERE p.planove = :p ORDER BY p.codigo"),
                 {{QStringLiteral("r"), codigo}, {QStringLiteral("p"), plano}}, &q, 60);
}

void at_ObservacaoDoCliente(int codigo, TQuery &q)
{
    // The customer row stores only the key of its note, hence the join from cliente.obs to
    // obs.codigo.
    SQL_Consulta(QStringLiteral("SELECT o.obs FROM obs o JOIN cliente c ON c.obs = o.codigo WHERE c.codigo = :c"),
                 {{QStringLiteral("c"), codigo}}, &q, 60);
}

void at_SaldoDoItem(int produto, int filial, TQuery &q)
{
    // A product may have several estqt rows in a branch, and they are added up: qtl of 3 and 4
    // gives 7. With no rows at all the result is one row of NULLs, so an emptiness test does not
    // detect a missing balance.
    SQL_Consulta(QStringLiteral("SELECT SUM(qtl) AS qtl, SUM(qtd) AS qtd FROM estqt WHERE codprod = :p AND codfil = :f"),
                 {{QStringLiteral("p"), produto}, {QStringLiteral("f"), filial}}, &q, 60);
}

void at_NomeDoUsuario(int usuario, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT nome FROM usuario WHERE codigo = :c"), {{QStringLiteral("c"), usuario}}, &q, 60);
}

void at_NomeECustoDoItem(int produto, TQuery &q)
{
    // The table name comes from SQL_TabelaEstoque, unlike at_PesosDoItem, which reads estoque
    // directly.
    SQL_Consulta(QStringLiteral("SELECT nome, custo FROM %1 WHERE codigo = :c").arg(SQL_TabelaEstoque()),
                 {{QStringLiteral("c"), produto}}, &q, 60);
}

void at_NumeroDoPedido(int codigo, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT codoff FROM venda WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q, 60);
}

void at_PedidosEmAbertoDoCliente(int cliente, TQuery &q)
{
    // The plan and salesperson are shown as code, dot and name, so plan 3 named "Prazo" reads
    // "3.Prazo". Dialeto::concatena builds the expression because databases differ in how they
    // join text, and the codes are cast first since they are numbers. Both tables are left-joined
    // so that an order lacking either one is still listed.
    SQL_Consulta(QStringLiteral("SELECT v.codoff, v.data, %1 AS PlanoVnd, v.descacres, v.valor, %2 AS Vendedor "
                                "FROM venda v INNER JOIN at_pedido p ON p.codigo = v.codigo "
                                "LEFT JOIN at_planove pl ON pl.codigo = p.planove "
                                "LEFT JOIN at_funario f ON f.codigo = p.funario "
                                "WHERE p.posicao = 'A' AND v.resp = :c AND v.flagvnd = 'PE' ORDER BY p.codigo")
                     .arg(Dialeto::concatena({QStringLiteral("CAST(p.planove AS VARCHAR(6))"), QStringLiteral("'.'"),
                                               QStringLiteral("pl.nome")}),
                          Dialeto::concatena({QStringLiteral("CAST(p.funario AS VARCHAR(6))"), QStringLiteral("'.'"),
                                               QStringLiteral("f.nome")})),
                 {{QStringLiteral("c"), cliente}}, &q);
}

void at_PesosDoItem(int produto, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT pesob, pesol FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), produto}},
                 &q, 60);
}

/*
 * Supplies the queries and writes that close a wholesale order, which shares one code between
 * venda and at_pedido. The reads fill datasets owned by the caller, while
 * at_ReservaPedidoParaFechamento guards the writes and has to succeed first, in the same
 * transaction. The later updates match by code alone and do not test the position again.
 */
#include "sales/documento/DadosFechamentoPedido.h"

#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

// The sale needs its at_pedido row to be returned, while a missing customer only leaves nome NULL.
void at_CabecalhoFechamento(int venda, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT v.codigo, v.codoff, p.tipo, v.data, v.resp, c.nome, p.posicao, p.entrada, "
                                "p.parcela, p.planove, v.descacres, v.valor, p.dtentrega, p.funario, v.codfil, p.pagtodn, "
                                "p.pagtoch, p.pagtocc, p.pagtobo, p.pagtoct FROM venda v JOIN at_pedido p ON p.codigo = "
                                "v.codigo LEFT JOIN cliente c ON c.codigo = v.resp WHERE v.codigo = :c"),
                 {{QStringLiteral("c"), venda}}, &q, 60);
}

void at_ReceberDoFechamento(int venda, TQuery &r)
{
    SQL_Consulta(QStringLiteral("SELECT docto, valor FROM receber WHERE processo = :c AND posicao <> 'CA' AND fprocesso IS NULL"),
                 {{QStringLiteral("c"), venda}}, &r, 60);
}

void at_PagamentosDoFechamento(int venda, TQuery &pg)
{
    SQL_Consulta(QStringLiteral("SELECT especie, valor FROM at_pedpg WHERE codigo = :c"), {{QStringLiteral("c"), venda}},
                 &pg, 60);
}

void at_CreditosAbertos(int cliente, TQuery &cr)
{
    // With no open credit the sum is still one row, holding NULL rather than zero.
    SQL_Consulta(QStringLiteral("SELECT SUM(valorab) AS v FROM credito WHERE resp = :c AND posicao = 'AB'"),
                 {{QStringLiteral("c"), cliente}}, &cr, 60);
}

// The answer is whether q is empty. It holds only for the moment of the read; the claim in
// at_ReservaPedidoParaFechamento is what decides at closing time.
void at_PedidoNaPosicao(int venda, const QString &posicao, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT codigo FROM at_pedido WHERE codigo = :c AND posicao = :p"),
                 {{QStringLiteral("c"), venda}, {QStringLiteral("p"), posicao}}, &q, 60);
}

void at_ReceberAbertoNaFilial(int venda, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT codigo FROM receber WHERE processo = :c AND codfil = :f AND posicao = 'AB'"),
                 {{QStringLiteral("c"), venda}, {QStringLiteral("f"), SessaoAtual().codFilial}}, &q, 60);
}

void at_ReceberQuitadoDoPedido(int venda, TQuery &q)
{
    // A receivable of 100 with 60 still open counts here through valorab <> valor, even though its
    // position is not 'PG'.
    SQL_Consulta(QStringLiteral("SELECT codigo FROM receber WHERE processo = :c AND (posicao = 'PG' OR valorab <> valor)"),
                 {{QStringLiteral("c"), venda}}, &q, 60);
}

// Uses the return value of SQL_Consulta and passes no dataset. The movto test matters because
// razaloja also holds consignment lines ('CS') keyed by processo, so the number alone does not
// identify a sale.
int at_LinhasDoPedido(int venda)
{
    return SQL_Consulta(QStringLiteral("SELECT chavepri FROM razaloja WHERE movto = 'VE' AND processo = :p"),
                     {{QStringLiteral("p"), QString::number(venda)}});
}

void at_NomeDoProdutoFechamento(int codigo, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT nome FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q, 60);
}

QString at_SituacaoDoProdutoFechamento(int codigo)
{
    // The query is local, so only the text leaves the function and the caller has no dataset to
    // manage.
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT situacao FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q, 60);
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

void at_ComposicaoDoItem(int produto, TQuery &q)
{
    // Only the product's own code is selected: the result tells whether prodcad has rows for it,
    // not which materials they are.
    SQL_Consulta(QStringLiteral("SELECT codigo FROM prodcad WHERE codigo = :c"), {{QStringLiteral("c"), produto}}, &q, 60);
}

void at_MarcaProducaoDoPedido(int venda, int numero)
{
    SQL_Executa(QStringLiteral("UPDATE venda SET produc = :n WHERE codigo = :c"),
                {{QStringLiteral("n"), numero}, {QStringLiteral("c"), venda}}, true, 60);
}

void at_IncluiPagamentoPedido(int venda, const QString &especie, Currency valor)
{
    // Adds a row without looking for an earlier one of the same kind. QVariant::fromValue carries
    // the amount as a Currency instead of turning it into a floating-point number.
    SQL_Executa(QStringLiteral("INSERT INTO at_pedpg (codigo, especie, valor) VALUES (:c, :e, :v)"),
                {{QStringLiteral("c"), venda}, {QStringLiteral("e"), especie},
                 {QStringLiteral("v"), QVariant::fromValue(valor)}},
                true, 60);
}

bool at_ReservaPedidoParaFechamento(int venda)
{
    // Setting posicao to itself changes no data, but the UPDATE makes the database lock the row
    // until the transaction ends. A rival closing then waits, finds 'F' once this one commits,
    // matches no row and gets false.
    return SQL_Executa(QStringLiteral("UPDATE at_pedido SET posicao = posicao WHERE codigo = :c AND posicao IN ('A', 'V')"),
                       {{QStringLiteral("c"), venda}}, true, 60) > 0;
}

void at_FechaPedido(int venda)
{
    SQL_Executa(QStringLiteral("UPDATE at_pedido SET posicao = 'F', dtstatus = :t WHERE codigo = :c"),
                {{QStringLiteral("t"), SQL_AcertaRelogio()}, {QStringLiteral("c"), venda}}, true, 60);
}

void at_AplicaDescontoPedido(int venda, Currency desc)
{
    // The same signed amount goes to both columns, so they move together: with descacres 0 and
    // valor 100, a desc of -5 leaves -5 and 95. Calling it twice applies the amount twice.
    SQL_Executa(QStringLiteral("UPDATE venda SET descacres = descacres + :d, valor = valor + :d2 WHERE codigo = :c"),
                {{QStringLiteral("d"), QVariant::fromValue(desc)}, {QStringLiteral("d2"), QVariant::fromValue(desc)},
                 {QStringLiteral("c"), venda}},
                true, 60);
}

void at_ReceberAbertoDoPedido(int venda, TQuery &r)
{
    SQL_Consulta(QStringLiteral("SELECT codigo FROM receber WHERE processo = :c AND posicao = 'AB' ORDER BY parcela"),
                 {{QStringLiteral("c"), venda}}, &r, 60);
}

void at_SaldoFiltrado(const FiltroSaldoItem &f, TQuery &q)
{
    // The filter's text is appended straight after "q.codprod", so juncao must be empty or begin
    // with a space, and it precedes onde because joins come before WHERE. Its fragments can use
    // the aliases q and e, and f.params must bind each placeholder they contain. MAX(e.tipo) lets
    // the kind be read beside the sums without a GROUP BY; with no match, all three columns are
    // NULL in a single row.
    SQL_Consulta(QStringLiteral("SELECT SUM(q.qtl) AS qtl, SUM(q.qtd) AS qtd, MAX(e.tipo) AS tipo FROM estqt q "
                                "JOIN estoque e ON e.codigo = q.codprod")
                     + f.juncao + f.onde,
                 f.params, &q, 60);
}

void at_EspeciesDoSegmento(int segmento, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT bo, ct, ch, cc FROM clisegto WHERE codigo = :c"),
                 {{QStringLiteral("c"), segmento}}, &q, 60);
}

void at_RomaneiosDoPedido(int pedido, TQuery &q)
{
    // Only the list lines are read, so the position of the list itself is not tested.
    SQL_Consulta(QStringLiteral("SELECT codigo FROM at_rneioi WHERE pedido = :c"), {{QStringLiteral("c"), pedido}},
                 &q, 60);
}

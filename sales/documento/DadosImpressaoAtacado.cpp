/*
 * Gathers the data for wholesale printouts, generally one query for a document's head and another
 * for its lines, both opened by the same code. Heads use left joins for customer, plan, route and
 * the like, so a missing one leaves blank columns instead of losing the document. Ledger lines
 * come from razaloja, where movto separates sales from consignments and the code is bound as text.
 * The stock table's name is inserted with arg() because SQL cannot bind a table name as a
 * parameter.
 */
#include "sales/documento/DadosImpressaoAtacado.h"

#include "frame/db/Sql.h"

void at_LayoutsPersonalizados(const QString &tipo, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT codigo, nome FROM etiq_cad WHERE tabela = :t ORDER BY codigo"),
                 {{QStringLiteral("t"), tipo}}, &q);
}

// Lines keep the order of their ledger key, chavepri. Lot, packaging and packaging note are
// optional, but a product absent from the stock table drops its line.
void at_ItensPedidoImpressao(int venda, TQuery &q)
{
    // The NULL test on info is needed: in SQL, NULL <> 'RET' is not true, so ordinary lines
    // without info would vanish from the print.
    SQL_Consulta(QStringLiteral("SELECT r.codigo, e.nome, e.un, r.quant, r.unitario, r.descacres, r.info, r.lote, "
                                "l.nome AS lotenome, l.dtvalid, r.fatorve, r.unemb, b.eanemb, k.obs AS obsemb "
                                "FROM razaloja r JOIN %1 e ON e.codigo = r.codigo "
                                "LEFT JOIN estlote l ON l.codigo = r.lote "
                                "LEFT JOIN razaloja_emb b ON b.razaloja = r.chavepri "
                                "LEFT JOIN estcod k ON k.ean = b.eanemb "
                                "WHERE r.processo = :p AND r.movto = 'VE' AND (r.info IS NULL OR r.info <> 'RET') "
                                "ORDER BY r.chavepri")
                     .arg(SQL_TabelaEstoque()),
                 {{QStringLiteral("p"), QString::number(venda)}}, &q);
}

void at_ParcelasPedidoImpressao(int venda, TQuery &r)
{
    // The amount read is valorab, the part still open, not the original value. Only cancelled rows
    // are dropped, so a settled instalment is still listed.
    SQL_Consulta(QStringLiteral("SELECT parcela, valorab, vencto FROM receber WHERE processo = :p "
                                "AND posicao <> 'CA' ORDER BY vencto, parcela"),
                 {{QStringLiteral("p"), QString::number(venda)}}, &r);
}

// Returns nothing unless the sale has flagvnd 'PE' and an at_pedido row. The salesperson and plan
// come from the order, but the city and route come from the customer's current record.
void at_CabecalhoPedidoImpressao(int venda, TQuery &h)
{
    SQL_Consulta(QStringLiteral(
                     "SELECT v.codigo, v.codoff, v.data, v.valor, v.descacres, v.obs, p.posicao, p.dtentrega, p.parcela, "
                     "p.entrada, p.pagtodn, p.pagtoch, p.pagtocc, p.pagtobo, p.pagtoct, p.pagtocr, "
                     "c.codigo AS codcli, c.nome AS nomecli, c.fantasia, c.cpfcgc, c.endereco, c.numero, c.bairro, "
                     "d.nome AS cidade, d.uf, c.cep, c.fone1, f.codigo AS codvend, f.nome AS nomevend, "
                     "pl.codigo AS codplano, pl.nome AS nomeplano, pl.diasprazo, pl.ndiasparc, pl.modalidade, "
                     "ro.codigo AS codrota, ro.nome AS nomerota "
                     "FROM venda v JOIN at_pedido p ON p.codigo = v.codigo "
                     "LEFT JOIN cliente c ON c.codigo = v.resp LEFT JOIN cidades d ON d.codigo = c.municipio "
                     "LEFT JOIN at_funario f ON f.codigo = p.funario LEFT JOIN at_planove pl ON pl.codigo = p.planove "
                     "LEFT JOIN at_rota ro ON ro.codigo = c.at_rota "
                     "WHERE v.codigo = :c AND v.flagvnd = 'PE'"),
                 {{QStringLiteral("c"), venda}}, &h);
}

void at_PagamentosPedido(int venda, TQuery &pg)
{
    SQL_Consulta(QStringLiteral("SELECT especie, valor FROM at_pedpg WHERE codigo = :c"), {{QStringLiteral("c"), venda}},
                 &pg);
}

void at_CabecalhoComprovanteVenda(int venda, TQuery &h)
{
    // The coupon number is a subquery so that several fc_ecfops rows for one sale cannot multiply
    // the head; the highest coo is taken, or NULL if there is none. at_pedido is left-joined, so a
    // sale without an order still prints. The cancelado column is returned, not filtered, which
    // leaves a cancelled sale for the caller to recognise.
    SQL_Consulta(QStringLiteral("SELECT v.codigo, v.data, v.valor, v.descacres, v.condicao, v.cancelado, v.resp, "
                                "c.nome AS nomecli, pl.nome AS planove, f.nome AS vendor, "
                                "(SELECT MAX(o.coo) FROM fc_ecfops o WHERE o.codvnd = v.codigo) AS coo "
                                "FROM venda v LEFT JOIN cliente c ON c.codigo = v.resp "
                                "LEFT JOIN at_pedido p ON p.codigo = v.codigo "
                                "LEFT JOIN at_planove pl ON pl.codigo = p.planove "
                                "LEFT JOIN at_funario f ON f.codigo = p.funario WHERE v.codigo = :c"),
                 {{QStringLiteral("c"), venda}}, &h);
}

// Unlike at_ItensPedidoImpressao, this does not test info, so lines marked 'RET' are included.
void at_ItensComprovanteVenda(int venda, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT r.codigo, e.nome, r.quant, r.unitario, r.descacres FROM razaloja r "
                                "JOIN %1 e ON e.codigo = r.codigo WHERE r.processo = :p AND r.movto = 'VE' ORDER BY e.nome")
                     .arg(SQL_TabelaEstoque()),
                 {{QStringLiteral("p"), QString::number(venda)}}, &q);
}

void at_CabecalhoConsignacaoImpressao(int codigo, TQuery &h)
{
    SQL_Consulta(QStringLiteral("SELECT s.codigo, s.data, s.resp, s.valor, s.posicao, c.nome, c.cpfcgc, c.endereco, "
                                "c.numero, c.bairro FROM at_consig s LEFT JOIN cliente c ON c.codigo = s.resp "
                                "WHERE s.codigo = :c"),
                 {{QStringLiteral("c"), codigo}}, &h);
}

// Lines whose unitario is NULL are left out; a price of zero is still a price and stays in.
void at_ItensConsignacaoImpressao(int codigo, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT r.codigo, e.nome, e.un, r.unitario, r.quant FROM razaloja r JOIN %1 e "
                                "ON e.codigo = r.codigo WHERE r.processo = :p AND r.movto = 'CS' AND r.unitario IS NOT NULL "
                                "ORDER BY e.nome")
                     .arg(SQL_TabelaEstoque()),
                 {{QStringLiteral("p"), QString::number(codigo)}}, &q);
}

// The sort order is SQL text chosen here from two fixed strings, since a bound parameter cannot
// name columns. With porSeq true, %2 becomes "i.seq, e.nome"; otherwise the name leads and seq
// separates equal names.
void at_ItensOrcamentoImpressao(int codigo, bool porSeq, TQuery &q)
{
    // An item with NULL posicao counts as not cancelled and needs its own test, because a
    // comparison with NULL is never true.
    SQL_Consulta(QStringLiteral("SELECT i.codprod, e.nome, k.obs AS obsemb, i.unemb, e.un, i.quant, i.unitario, i.descacres "
                                "FROM at_orcpedi i JOIN %1 e ON e.codigo = i.codprod LEFT JOIN estcod k ON k.ean = i.eanemb "
                                "WHERE i.codigo = :c AND (i.posicao IS NULL OR i.posicao <> 'C') ORDER BY %2")
                     .arg(SQL_TabelaEstoque(), porSeq ? QStringLiteral("i.seq, e.nome") : QStringLiteral("e.nome, i.seq")),
                 {{QStringLiteral("c"), codigo}}, &q);
}

// The salesperson and plan are those stored on the quote, while city and route follow the
// customer.
void at_CabecalhoOrcamentoImpressao(int codigo, TQuery &h)
{
    SQL_Consulta(QStringLiteral("SELECT o.codigo, o.emissao, o.dtvalid, o.resp, o.descacres, o.total, o.obs, c.nome, "
                                "c.fantasia, c.cpfcgc, c.fone1, c.endereco, c.numero, c.bairro, d.nome AS cidade, c.cep, "
                                "f.codigo AS codvend, f.nome AS nomevend, pl.codigo AS codplano, pl.nome AS nomeplano, "
                                "ro.codigo AS codrota, ro.nome AS nomerota FROM at_orcped o "
                                "LEFT JOIN cliente c ON c.codigo = o.resp LEFT JOIN cidades d ON d.codigo = c.municipio "
                                "LEFT JOIN at_funario f ON f.codigo = o.funario LEFT JOIN at_planove pl ON pl.codigo = o.planove "
                                "LEFT JOIN at_rota ro ON ro.codigo = c.at_rota WHERE o.codigo = :c"),
                 {{QStringLiteral("c"), codigo}}, &h);
}

void at_CabecalhoMapaEntrega(int romaneio, TQuery &h)
{
    // The tpcad = 'T' test sits in the join, not in WHERE, so a load list whose carrier exists
    // only in at_transport is kept. If code 7 exists in both tables, COALESCE prefers the name
    // from cliente.
    SQL_Consulta(QStringLiteral("SELECT r.codigo, r.obs, r.rota, ro.nome AS nomerota, COALESCE(t.nome, ta.nome) AS nometransp "
                                "FROM at_rneio r LEFT JOIN at_rota ro ON ro.codigo = r.rota "
                                "LEFT JOIN cliente t ON t.codigo = r.transport AND t.tpcad = 'T' "
                                "LEFT JOIN at_transport ta ON ta.codigo = r.transport WHERE r.codigo = :c"),
                 {{QStringLiteral("c"), romaneio}}, &h);
}

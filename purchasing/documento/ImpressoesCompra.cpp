/*
 * Runs the read-only SELECTs behind the purchasing prints. Most functions bind a receipt or order
 * number, fill the TQuery the caller passes in and hand back the result of SQL_Consulta; the
 * caller then walks the rows by the column aliases chosen here. Two functions keep the query to
 * themselves and return finished text instead. No state is shared, so the functions can be called
 * in any order.
 */
#include "purchasing/documento/ImpressoesCompra.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"

int ConsultaConferenciaCompra(int compra, TQuery &q)
{
    // A product may stand on several lines of the receipt; the GROUP BY folds them into one row,
    // which is why the unit price needs MAX. A product whose codes all start with F still appears,
    // with a null barcode, while a line whose product is not in estoque is dropped by the INNER
    // JOIN.
    return SQL_Consulta(QStringLiteral("SELECT i.codprod AS codigo, (SELECT MAX(b.ean) FROM estcod b WHERE b.codigo = i.codprod AND "
                                       "b.ean NOT LIKE 'F%') AS codbarras, e.nome, MAX(i.unitario) AS custo FROM icompra i "
                                       "INNER JOIN estoque e ON e.codigo = i.codprod WHERE i.codigo = :c GROUP BY i.codprod, e.nome "
                                       "ORDER BY e.nome"),
                        {{QStringLiteral("c"), compra}}, &q);
}

QString FornecedorDaCompra(int compra)
{
    TQuery q;
    // The LEFT JOIN keeps the receipt's row even when the supplier has no row in cliente, so an
    // empty result means that the receipt itself was not found.
    SQL_Consulta(QStringLiteral("SELECT c.fornec, f.nome FROM compra c LEFT JOIN cliente f ON f.codigo = c.fornec WHERE c.codigo = :c"),
                 {{QStringLiteral("c"), compra}}, &q);
    if (q.IsEmpty()) return QString();
    // The number is filled in before the name, so a "%" sign inside the name cannot be taken for a
    // placeholder.
    return QStringLiteral("%1.%2").arg(q.Fields(0).AsInteger()).arg(q.Fields(1).AsString().trimmed());
}

int ConsultaCabecalhoNotaRecebimento(int compra, TQuery &q)
{
    // %1 becomes street, space and house number in the syntax of the database in use; the number
    // is turned into text first so that it can be joined. Both joins are LEFT, so a missing
    // supplier or city does not lose the receipt's row.
    return SQL_Consulta(QStringLiteral("SELECT c.refcia, c.emissao, c.dtentrada, f.nome, f.cpfcgc, %1 AS endereco, f.bairro, f.cep, "
                                       "m.nome AS cidade, m.uf, f.fone1, f.inscestrg, c.baseicms, c.valoricms, c.basesubst, "
                                       "c.valorsubst, c.valor, c.freten, c.seguro, c.outros, c.desconto, c.ipi, c.valortot, c.obs "
                                       "FROM compra c LEFT JOIN cliente f ON f.codigo = c.fornec LEFT JOIN cidades m ON "
                                       "m.codigo = f.municipio WHERE c.codigo = :c")
                            .arg(Dialeto::concatena({QStringLiteral("f.endereco"), QStringLiteral("' '"),
                                                     Dialeto::comoTexto(QStringLiteral("f.numero"))})),
                        {{QStringLiteral("c"), compra}}, &q);
}

QStringList ParcelasNotaRecebimento(int compra)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT p.vencto, p.valorab, t.nome FROM pagar p LEFT JOIN portador t ON t.codigo = p.portador "
                                "WHERE p.processo = :c ORDER BY p.vencto"),
                 {{QStringLiteral("c"), compra}}, &q);
    QStringList linhas;
    // Rows come by due date, so the eight kept are the earliest ones. The three values go into one
    // arg() call, which replaces them in a single pass and leaves any "%" in the bearer's name
    // alone.
    for (; !q.Eof() && linhas.size() < 8; q.Next())
        linhas << QStringLiteral("%1 - R$ %2 - %3")
                      .arg(q.Fields(0).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")), CurrToStr2(q.Fields(1).AsCurrency()),
                           q.Fields(2).AsString().trimmed());
    return linhas;
}

// Example: 2 boxes with factor 12 at 60.00 and 10% discount print as quantity 24 at 5.00, discount
// 12.00 and subtotal 108.00. Discount and subtotal are worked out from the bought quantity and
// price, before conversion. A zero factor leaves the price undivided, which avoids a division by
// zero.
int ConsultaItensNotaRecebimento(int compra, TQuery &q)
{
    // "* 1.0": SQLite divides whole numbers as integers
    return SQL_Consulta(QStringLiteral("SELECT i.codprod AS codigo, e.nome, e.un, %1 AS cfop, i.cst, i.quant * i.fator AS quant, "
                                       "CASE WHEN i.fator = 0 THEN i.unitario ELSE i.unitario * 1.0 / i.fator END AS unitario, "
                                       "i.quant * i.unitario * i.desconto / 100.0 AS desconto, "
                                       "i.quant * i.unitario - i.quant * i.unitario * i.desconto / 100.0 AS subtotal FROM icompra i "
                                       "LEFT JOIN estoque e ON e.codigo = i.codprod WHERE i.codigo = :c ORDER BY e.nome")
                            .arg(Dialeto::comoTexto(Dialeto::comoInteiro(QStringLiteral("i.cfop")))),
                        {{QStringLiteral("c"), compra}}, &q);
}

int ConsultaCabecalhoPedido(int pedido, TQuery &q)
{
    return SQL_Consulta(QStringLiteral("SELECT p.posicao, p.emissao, p.entrega, p.observ, %1 AS fornec FROM pedido p LEFT JOIN cliente c "
                                       "ON c.codigo = p.fornec WHERE p.codigo = :p")
                            .arg(Dialeto::concatena({Dialeto::comoTexto(QStringLiteral("p.fornec")), QStringLiteral("'.'"),
                                                     QStringLiteral("c.nome")})),
                        {{QStringLiteral("p"), pedido}}, &q);
}

int ConsultaItensPedidoCompra(int pedido, bool gerencial, TQuery &q)
{
    // With the grid and colour setting on, the name is extended as in "SHIRT - M - BLUE", but only
    // when both the grid and the colour are found; otherwise the plain product name stays.
    const QString nome = tConfig::Est_GradeCor()
                             ? QStringLiteral("CASE WHEN g.nome IS NOT NULL AND r.nome IS NOT NULL THEN %1 ELSE e.nome END")
                                   .arg(Dialeto::concatena({QStringLiteral("e.nome"), QStringLiteral("' - '"), QStringLiteral("g.nome"),
                                                            QStringLiteral("' - '"), QStringLiteral("r.nome")}))
                             : QStringLiteral("e.nome");
    // Example: a line cost of 60.00 with factor 12 gives 5.00 in the managerial model and 60.00 in
    // the simplified one.
    const QString custo = gerencial ? QStringLiteral("CASE WHEN i.fator = 0 THEN i.custo ELSE i.custo * 1.0 / i.fator END")
                                    : QStringLiteral("i.custo");
    // The total uses the line's own cost, not the converted one, so it is the same in both models:
    // 10 units at 3.00 with an adjustment of -2.00 give 28.00. COALESCE is needed because a null
    // adjustment would make the whole sum null.
    return SQL_Consulta(QStringLiteral("SELECT i.codprod AS codigo, e.codaux1, i.quant, i.fator, e.custo AS custoatu, e.un, %1 AS nome, "
                                       "%2 AS custo, i.custo AS custoun, i.custo * i.quant + COALESCE(i.valordescacres, 0) AS total, "
                                       "COALESCE(i.valordescacres, 0) AS descacres FROM ipedido i INNER JOIN estoque e ON "
                                       "e.codigo = i.codprod LEFT JOIN grade g ON g.codigo = i.grade LEFT JOIN cor r ON "
                                       "r.codigo = i.cor WHERE i.codigo = :p ORDER BY e.nome")
                            .arg(nome, custo),
                        {{QStringLiteral("p"), pedido}}, &q);
}

int ConsultaLayoutsPedido(TQuery &q)
{
    return SQL_Consulta(QStringLiteral("SELECT codigo, nome FROM etiq_cad WHERE tabela = 'S' ORDER BY codigo"), &q);
}

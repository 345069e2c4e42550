/*
 * Production orders and their postings are turned here into SQL for a consult and two reports, and
 * into a cost composition. The functions that return SQL empty the caller's parameter list, fill
 * it with the period and any product filter, and run nothing, so text and list must be used
 * together. The composition instead runs its own queries and leaves the materials open in the
 * caller's dataset.
 */
#include "stock/posting/RelatoriosProducao.h"

#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"

#include <QDateTime>

namespace {

// Both days count whole: the same date in d1 and d2 covers 00:00:00 to 23:59:59 of that day. The
// values are appended, so callers clear the list first.
void periodo(ParametrosSql &p, const QDate &d1, const QDate &d2)
{
    p << ParametroSql{QStringLiteral("d1"), QDateTime(d1, QTime(0, 0))} << ParametroSql{QStringLiteral("d2"), QDateTime(d2, QTime(23, 59, 59))};
}

// The condition of a group, subgroup or product option on the product `e`
// (a group goes through the subgroup joined as `s`).
QString filtroProduto(int opcao, int codigo, ParametrosSql &p)
{
    // Without an option neither text nor parameter is added, so the list never holds an :x that
    // the statement lacks. A value above 2 filters by product.
    if (opcao <= 0) return QString();
    p << ParametroSql{QStringLiteral("x"), codigo};
    if (opcao == 1) return QStringLiteral(" AND s.grupo = :x");
    if (opcao == 2) return QStringLiteral(" AND e.subgrupo = :x");
    return QStringLiteral(" AND e.codigo = :x");
}

} // namespace

QString est_SqlConsultaProducao(const QDate &d1, const QDate &d2, ParametrosSql &p)
{
    p.clear();
    periodo(p, d1, d2);
    return QStringLiteral("SELECT p.codigo, p.data, p.posicao, %1 AS pessoa, %2 AS usuario, p.dtstatus FROM producao p "
                          "LEFT JOIN cliente c ON c.codigo = p.resp LEFT JOIN usuario u ON u.codigo = p.coduser "
                          "WHERE p.data BETWEEN :d1 AND :d2 ORDER BY p.codigo")
        .arg(Dialeto::concatena({QStringLiteral("CAST(c.codigo AS VARCHAR(6))"), QStringLiteral("'.'"), QStringLiteral("c.nome")}),
             Dialeto::concatena({QStringLiteral("CAST(p.coduser AS VARCHAR(4))"), QStringLiteral("'.'"), QStringLiteral("u.nome")}));
}

// Only the material cost follows quant; the yield and the operational cost come back as stored for
// the product.
ComposicaoCusto est_ComposicaoCusto(int produto, Currency quant, TQuery &linhas)
{
    ComposicaoCusto c;
    TQuery extra;
    SQL_Consulta(QStringLiteral("SELECT rendprod, custoprod_op FROM estout WHERE codigo = :c"), {{QStringLiteral("c"), produto}}, &extra);
    if (!extra.IsEmpty()) {
        c.rendimento = extra.Fields(0).AsCurrency();
        c.custoOperacional = extra.Fields(1).AsCurrency();
    }
    // The quantity is rounded to 3 places, but total is worked from the unrounded one. With
    // r.quant 0.3333, quant 2 and cost 100, quantidade is 0.667 and total 66.66, while the sum
    // below adds 66.70, so the two need not agree.
    SQL_Consulta(QStringLiteral("SELECT r.codmat AS codigo, e.nome, ROUND(r.quant * CAST(:q AS NUMERIC(18,4)), 3) AS quantidade, e.un, e.custo, "
                                "ROUND((r.quant * CAST(:q2 AS NUMERIC(18,4))) * e.custo, 2) AS total FROM prodcad r LEFT JOIN estoque e ON e.codigo = r.codmat "
                                "WHERE r.codigo = :c ORDER BY e.nome, r.codmat"),
                 {{QStringLiteral("q"), QVariant::fromValue(quant)}, {QStringLiteral("q2"), QVariant::fromValue(quant)}, {QStringLiteral("c"), produto}},
                 &linhas, 60);
    if (linhas.IsEmpty()) MsgAlertaAborta(QStringLiteral("Composição do item não configurada."));
    for (linhas.First(); !linhas.Eof(); linhas.Next())
        c.custoMaterial += (linhas.FieldByName(QStringLiteral("CUSTO")).AsCurrency() * linhas.FieldByName(QStringLiteral("QUANTIDADE")).AsCurrency())
                               .rounded(4);
    // The sum left the dataset past its last row; the caller gets it back at the first.
    linhas.First();
    return c;
}

// The net signed quantity of each info and product picks the column: lines of -5 and +2 at cost 10
// give quantmat 3, customat 30 and quantprod 0.
QString est_SqlAcompanhaCusto(const QDate &d1, const QDate &d2, int opcao, int codigo, ParametrosSql &p)
{
    p.clear();
    periodo(p, d1, d2);
    // The filter tests the ledger line's own product, so choosing a produced item leaves out the
    // lines of its materials.
    const QString filtro = filtroProduto(opcao, codigo, p);
    // The cast makes infob sort as a number, 9 before 10. The optional join carries its own
    // trailing blank because LEFT JOIN follows %1 directly.
    return QStringLiteral("SELECT r.codigo, MAX(e.un) AS un, MAX(e.nome) AS descricao, CAST(r.info AS NUMERIC(8)) AS infob, "
                          "COALESCE(MAX(e2.nome), '') AS descprod, "
                          "CASE WHEN SUM(r.quant) > 0 THEN SUM(r.quant) ELSE 0 END AS quantprod, "
                          "CASE WHEN SUM(r.quant) < 0 THEN -SUM(r.quant) ELSE 0 END AS quantmat, "
                          "CASE WHEN SUM(r.quant) < 0 THEN -SUM(r.quant * r.custo) ELSE 0 END AS customat "
                          "FROM razaloja r INNER JOIN estoque e ON e.codigo = r.codigo %1"
                          "LEFT JOIN estoque e2 ON e2.codigo = %3 "
                          "WHERE r.data BETWEEN :d1 AND :d2 AND r.movto = 'PS'%2 "
                          "GROUP BY r.info, r.codigo ORDER BY descprod DESC, infob, quantprod DESC, descricao")
        .arg(opcao == 1 ? QStringLiteral("INNER JOIN subgrupo s ON s.codigo = e.subgrupo ") : QString(), filtro,
             SQL_CodigoInfoRazao());
}

// One to three SELECTs are joined: estoque 0 takes all three, 1 the first, 2 the last two. They
// share :d1, :d2 and :x, which the list holds once.
QString est_SqlListagemProducao(const QDate &d1, const QDate &d2, int opcao, int codigo, int estoque, int ordem, ParametrosSql &p)
{
    p.clear();
    periodo(p, d1, d2);
    const QString filtro = filtroProduto(opcao, codigo, p);
    // The subgroup is always joined here, so the group filter finds its alias s; a product without
    // subgroup or group is not listed.
    const QString juncao = QStringLiteral("INNER JOIN estoque e ON e.codigo = r.codigo INNER JOIN subgrupo s ON s.codigo = e.subgrupo "
                                          "INNER JOIN grupo g ON g.codigo = s.grupo ");
    // Materials are posted under 'PS' too, with negative quantities; quant > 0 keeps the output
    // alone.
    const QString condicao = QStringLiteral("WHERE r.movto = 'PS' AND r.quant > 0 AND r.data BETWEEN :d1 AND :d2") + filtro;
    // A razaloja line with a NULL tipo counts as store.
    QStringList partes;
    // the ledger holds both places (its kind tells them apart); the old deposit ledger only the deposit
    if (estoque != 2)
        partes << QStringLiteral("SELECT r.codigo AS codigo, e.nome AS nome, r.data AS data, r.quant AS quant, %1 AS operador, 'Loja' AS estoque FROM razaloja r %2"
                                 "LEFT JOIN usuario u ON u.codigo = r.coduser %3 AND COALESCE(r.tipo, 'L') <> 'D'")
                      .arg(Dialeto::concatena({QStringLiteral("CAST(r.coduser AS VARCHAR(4))"), QStringLiteral("'.'"), QStringLiteral("u.nome")}),
                           juncao, condicao);
    if (estoque != 1) {
        partes << QStringLiteral("SELECT r.codigo AS codigo, e.nome AS nome, r.data AS data, r.quant AS quant, %1 AS operador, 'Depósito' AS estoque FROM razaloja r %2"
                                 "LEFT JOIN usuario u ON u.codigo = r.coduser %3 AND r.tipo = 'D'")
                      .arg(Dialeto::concatena({QStringLiteral("CAST(r.coduser AS VARCHAR(4))"), QStringLiteral("'.'"), QStringLiteral("u.nome")}),
                           juncao, condicao);
        // The empty operador keeps the columns matching those of the other SELECTs, as UNION
        // requires.
        partes << QStringLiteral("SELECT r.codigo AS codigo, e.nome AS nome, r.data AS data, r.quant AS quant, '' AS operador, 'Depósito' AS estoque FROM razadepo r %1%2")
                      .arg(juncao, condicao);
    }
    // The order applies to the whole union, so it goes by column position: 2 is nome, 3 is data.
    return partes.join(QStringLiteral(" UNION ")) + (ordem == 0 ? QStringLiteral(" ORDER BY 3, 2") : QStringLiteral(" ORDER BY 2, 3"));
}

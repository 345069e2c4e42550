/*
 * Builds the statements of two price reports and formats a margin as text. Each builder grows the
 * SQL piece by piece and appends the bindings to p beside the pieces that name them, so a
 * condition and its binding must change together; p is not cleared first. Grouping by product
 * code, with the other columns wrapped in MAX, keeps joins from repeating a product, except in the
 * barcode order of the price list. The changed items test promotions against the moment passed in,
 * the price list against the dialect's current-time expression.
 */
#include "stock/posting/RelatoriosPreco.h"

#include "frame/db/Dados.h"
#include "frame/messages/Mensagens.h"

#include <QStringList>

namespace {

// No zero padding: code 42 becomes '42', so these labels do not sort in numeric order.
QString texto(const QString &expr) { return QStringLiteral("CAST(%1 AS VARCHAR(12))").arg(expr); }

}  // namespace

QString est_SqlItensAlterados(const ParamItensAlterados &f, ParametrosSql &p, const QDateTime &agora)
{
    if (f.d1 > f.d2)
        Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    // With a product price of 100 and a plan surcharge of 5, the base is 105; a table price of 98
    // replaces it. If the plan has no row either, the surcharge counts as 0 and the price stays
    // 100.
    const bool tabela = f.tabela > 0;
    // the price shown: the table's (the product's plus the plan's surcharge
    // where the table has none) or the product's, the promotion's while it runs
    const QString base = tabela ? QStringLiteral("CASE WHEN COALESCE(t1.venda, 0) > 0 THEN t1.venda "
                                                 "ELSE e.venda + e.venda * COALESCE(p1.descacresi, 0) / 100.0 END")
                                : QStringLiteral("e.venda");
    QString venda = base;
    // Only one promotion is looked at: with a table it is the table row's, and the product's own
    // has no effect. Both ends of the period are inclusive.
    if (f.promocao) {
        const QString a = tabela ? QStringLiteral("t1") : QStringLiteral("e");
        venda = QStringLiteral("CASE WHEN %1.promocv > 0 AND %1.promocdt1 <= :agora1 AND %1.promocdt2 >= :agora2 THEN %1.promocv "
                               "ELSE %2 END")
                    .arg(a, base);
        p.append({QStringLiteral("agora1"), agora});
        p.append({QStringLiteral("agora2"), agora});
    }
    const QString usuario = f.precoVenda ? QStringLiteral("e.usrultvnd") : QStringLiteral("e.useratu");
    QStringList col;
    if (f.saldoPositivo)
        col << QStringLiteral("SUM(eqt.qtl + eqt.qtd) AS quant");
    col << QStringLiteral("e.codigo");
    // A subquery, because joining estcod would repeat the product per barcode and inflate the SUM
    // of balances.
    if (f.ean)
        col << QStringLiteral("MAX((SELECT MAX(x.ean) FROM estcod x WHERE x.codigo = e.codigo AND x.ean NOT LIKE 'F%')) AS ean");
    col << QStringLiteral("MAX(e.nome) AS nome") << QStringLiteral("MAX(e.custo) AS custo") << QStringLiteral("MAX(%1) AS venda").arg(venda)
        << QStringLiteral("MAX(e.alterado) AS alterado") << QStringLiteral("MAX(e.dtultvnd) AS dtultvnd")
        << QStringLiteral("MAX(e.ultvenda) AS ultvenda")
        << QStringLiteral("MAX(%1 || '.' || COALESCE(u.nome, '')) AS usuario").arg(texto(QStringLiteral("u.codigo")))
        << QStringLiteral("MAX(%1 || '.' || g.nome) AS grupo").arg(texto(QStringLiteral("g.codigo")))
        << QStringLiteral("MAX(%1 || '.' || s.nome) AS sgrupo").arg(texto(QStringLiteral("s.codigo")))
        << QStringLiteral("MAX(%1 || '.' || COALESCE(f.nome, '')) AS fornecedor").arg(texto(QStringLiteral("f.codigo")))
        << QStringLiteral("MAX(g.nome) AS gnome") << QStringLiteral("MAX(s.nome) AS subnome");
    QString sql = QStringLiteral("SELECT %1 FROM %2 e ").arg(col.join(QStringLiteral(", ")), SQL_TabelaEstoque());
    if (tabela) {
        // LEFT keeps products without a table row, so the price can fall back on the surcharge.
        sql += QStringLiteral("%1 JOIN at_preco t1 ON t1.codprod = e.codigo AND t1.planove = :tab1 "
                              "LEFT JOIN at_planove p1 ON p1.codigo = :tab2 ")
                   .arg(f.somenteComTabela ? QStringLiteral("INNER") : QStringLiteral("LEFT"));
        p.append({QStringLiteral("tab1"), f.tabela});
        p.append({QStringLiteral("tab2"), f.tabela});
    }
    sql += QStringLiteral("INNER JOIN subgrupo s ON s.codigo = e.subgrupo INNER JOIN grupo g ON g.codigo = s.grupo "
                          "LEFT JOIN cliente f ON f.codigo = e.fornec ");
    // The inner join drops products with no balance row. Without a branch, all branches add up
    // before the HAVING test: 5 and -2 give 3 and pass.
    if (f.saldoPositivo) {
        sql += QStringLiteral("INNER JOIN estqt eqt ON eqt.codprod = e.codigo ");
        if (f.filial > 0) {
            sql += QStringLiteral("AND eqt.codfil = :fil ");
            p.append({QStringLiteral("fil"), f.filial});
        }
    }
    // The date and user columns switch on the same option and have to stay paired.
    sql += QStringLiteral("LEFT JOIN usuario u ON u.codigo = %1 WHERE %2 >= :d1 AND %2 <= :d2")
               .arg(usuario, f.precoVenda ? QStringLiteral("e.dtultvnd") : QStringLiteral("e.alterado"));
    p.append({QStringLiteral("d1"), QDateTime(f.d1, QTime(0, 0))});
    p.append({QStringLiteral("d2"), QDateTime(f.d2, QTime(23, 59, 59))});
    switch (f.filtro) {
    case AlteradosGrupo:
        sql += QStringLiteral(" AND g.codigo = :cod");
        break;
    case AlteradosSubgrupo:
        sql += QStringLiteral(" AND s.codigo = :cod");
        break;
    case AlteradosDescricao:
        sql += QStringLiteral(" AND e.nome LIKE :desc");
        p.append({QStringLiteral("desc"), QStringLiteral("%") + f.descricao.trimmed() + QStringLiteral("%")});
        break;
    case AlteradosUsuario:
        sql += QStringLiteral(" AND %1 = :cod").arg(usuario);
        break;
    case AlteradosFornecedor:
        sql += QStringLiteral(" AND f.codigo = :cod");
        break;
    default:
        break;
    }
    // The group, subgroup, user and supplier filters share :cod; the description has bound its own
    // text above.
    if (f.filtro != AlteradosNenhum && f.filtro != AlteradosDescricao)
        p.append({QStringLiteral("cod"), f.codigo});
    sql += QStringLiteral(" GROUP BY e.codigo");
    if (f.saldoPositivo)
        sql += QStringLiteral(" HAVING SUM(eqt.qtl + eqt.qtd) > 0");
    sql += QStringLiteral(" ORDER BY ");
    if (f.agrupa)
        sql += QStringLiteral("MAX(g.nome), MAX(s.nome), ");
    sql += f.porCodigo ? QStringLiteral("e.codigo") : QStringLiteral("MAX(e.nome), e.codigo");
    return sql;
}

// Testing custo also prevents a division by zero. A price of 15 over a cost of 10 gives 50,00, and
// 8 over 10 gives -20,00.
QString est_MargemItemAlterado(double venda, double custo)
{
    if (venda <= 0 || custo <= 0)
        return QStringLiteral("--");
    return QString::number((venda - custo) / custo * 100, 'f', 2).replace(u'.', u',');
}

QString est_SqlTabelaPreco(const ParamTabelaPreco &f, ParametrosSql &p)
{
    const QString agora = Dados().dialeto().agora();
    const QString promocao = QStringLiteral("(e.promocv > 0 AND e.promocdt1 <= %1 AND e.promocdt2 >= %1)").arg(agora);
    // By barcode, a product with two barcodes gives two lines; otherwise only its highest barcode
    // is shown.
    const bool porEan = f.ordem == 1;
    QString sql = QStringLiteral("SELECT e.codigo, %1 AS ean, MAX(e.nome) AS nome, MAX(e.un) AS un, "
                                 "MAX(CASE WHEN %2 THEN e.promocv ELSE e.venda END) AS venda, MAX(e.custo) AS custo, "
                                 "MAX(a.valor) AS icms, MAX(CASE WHEN %2 THEN '(Promoção)' ELSE '' END) AS tppreco "
                                 "FROM %3 e LEFT JOIN estqt q ON q.codprod = e.codigo AND q.codfil = :fil ")
                      .arg(porEan ? QStringLiteral("c.ean") : QStringLiteral("MAX(c.ean)"), promocao, SQL_TabelaEstoque());
    p.append({QStringLiteral("fil"), f.filial});
    // Joined only for this filter, so the other lists keep products without a subgroup.
    if (f.filtro == TabelaGrupo)
        sql += QStringLiteral("INNER JOIN subgrupo s ON s.codigo = e.subgrupo INNER JOIN grupo g ON g.codigo = s.grupo ");
    // The 'F%' test sits in the join: in WHERE it would remove products with no other barcode,
    // which here stay with a NULL ean.
    sql += QStringLiteral("LEFT JOIN estcod c ON c.codigo = e.codigo AND c.ean NOT LIKE 'F%' LEFT JOIN aliquota a ON a.codigo = e.aliquota "
                          "WHERE 1 = 1");
    switch (f.filtro) {
    case TabelaGrupo:
        sql += QStringLiteral(" AND g.codigo = :cod");
        p.append({QStringLiteral("cod"), f.codigo});
        break;
    case TabelaSubgrupo:
        sql += QStringLiteral(" AND e.subgrupo = :cod");
        p.append({QStringLiteral("cod"), f.codigo});
        break;
    case TabelaDescricao:
        sql += QStringLiteral(" AND e.nome LIKE :desc");
        p.append({QStringLiteral("desc"), QStringLiteral("%") + f.descricao.trimmed() + QStringLiteral("%")});
        break;
    default:
        break;
    }
    if (f.situacao == 1)
        sql += QStringLiteral(" AND e.situacao = 'A'");
    else if (f.situacao == 2)
        sql += QStringLiteral(" AND (e.situacao <> 'A' OR e.situacao IS NULL)");
    if (f.tributo == u"-") {
        sql += QStringLiteral(" AND (e.icms_sai IS NULL OR TRIM(e.icms_sai) = '')");
    } else if (!f.tributo.isEmpty()) {
        sql += QStringLiteral(" AND e.icms_sai = :trib");
        p.append({QStringLiteral("trib"), f.tributo});
    }
    sql += porEan ? QStringLiteral(" GROUP BY c.ean, e.codigo") : QStringLiteral(" GROUP BY e.codigo");
    // The barcode join repeats the balance but keeps its sign: 4 with three barcodes sums to 12.
    // Only a comparison with zero is valid here.
    if (f.estoque == 1)
        sql += QStringLiteral(" HAVING SUM(q.qtl + q.qtd) > 0");
    else if (f.estoque == 2)
        sql += QStringLiteral(" HAVING SUM(q.qtl + q.qtd) <= 0");
    // Products without a barcode sort as empty text, ahead of the others, however the database
    // orders NULL.
    sql += f.ordem == 0   ? QStringLiteral(" ORDER BY e.codigo")
           : porEan       ? QStringLiteral(" ORDER BY COALESCE(c.ean, ''), MAX(e.nome), e.codigo")
                          : QStringLiteral(" ORDER BY MAX(e.nome), e.codigo");
    return sql;
}

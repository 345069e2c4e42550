/*
 * The yield table of a carcass is read, replaced and reported here, and slaughter movements are
 * listed from their ledger lines. Margin, gross weight and cost flag have no row of their own: the
 * writer repeats them on each part's row and the reader takes them back with MAX. Movement queries
 * reach the ledger through est_LinhasDoAbate, with "PA" for the carcass and "RA" for its parts,
 * and turn the carcass's negative quantity positive.
 */
#include "stock/posting/RendimentoAbate.h"

#include "stock/posting/Abate.h"

#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"

// An aggregate without GROUP BY returns one row even for a carcass with no table, so q is not
// empty then: its three fields are NULL.
void est_LeRendimentoAbate(int carcaca, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT MAX(percent_perda) AS perda, MAX(peso_total_estimado) AS peso, "
                                "MAX(flagatucusto) AS flagatucusto FROM est_rendimento_abate WHERE codigo = :c"),
                 {{QStringLiteral("c"), carcaca}}, &q);
}

// A part whose product is missing still appears, with NULL name, unit and cost;
// est_RelatorioRendimentoAbate, with inner joins, leaves it out.
void est_PartesRendimentoAbate(int carcaca, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT r.codparte, e.nome, e.un, r.perc_rendimento, r.quant, e.custo, r.percent_perda "
                                "FROM est_rendimento_abate r LEFT JOIN ") +
                     SQL_TabelaEstoque() + QStringLiteral(" e ON e.codigo = r.codparte WHERE r.codigo = :c ORDER BY r.codparte"),
                 {{QStringLiteral("c"), carcaca}}, &q);
}

// An empty list deletes the table, and margin, weight and flag go with it, since they live only on
// the part rows. No transaction is begun here, so holding the delete and the inserts together is
// up to the caller.
void est_GravaRendimentoAbate(int carcaca, const QList<ParteRendimentoAbate> &partes, Currency margem, Currency pesoBruto,
                              bool atualizaCusto)
{
    SQL_Executa(QStringLiteral("DELETE FROM est_rendimento_abate WHERE codigo = :c"), {{QStringLiteral("c"), carcaca}});
    const QString flag = atualizaCusto ? QStringLiteral("1") : QStringLiteral("0");
    // The three carcass values must be the same on every row, or the MAX in est_LeRendimentoAbate
    // would mix them.
    for (const ParteRendimentoAbate &p : partes)
        SQL_Executa(QStringLiteral("INSERT INTO est_rendimento_abate (codigo, codparte, perc_rendimento, quant, percent_perda, "
                                   "peso_total_estimado, flagatucusto) VALUES (:c, :p, :perc, :q, :m, :b, :f)"),
                    {{QStringLiteral("c"), carcaca},
                     {QStringLiteral("p"), p.parte},
                     {QStringLiteral("perc"), QVariant::fromValue(p.percentual)},
                     {QStringLiteral("q"), QVariant::fromValue(p.peso)},
                     {QStringLiteral("m"), QVariant::fromValue(margem)},
                     {QStringLiteral("b"), QVariant::fromValue(pesoBruto)},
                     {QStringLiteral("f"), flag}});
}

// The product table is joined twice, as e for the part and e2 for the carcass. The cost is the
// product's present one, so the same table can report other totals after a cost change.
void est_RelatorioRendimentoAbate(int carcaca, TQuery &q)
{
    const QString est = SQL_TabelaEstoque();
    SQL_Consulta(QStringLiteral("SELECT e.codigo AS codigo, e.un, e.nome, r.quant AS quant, r.perc_rendimento AS percparte, "
                                "e.custo AS custo, ROUND(r.quant * e.custo, 2) AS custotot, r.percent_perda AS perda, "
                                "e2.codigo AS produto, e2.nome AS nomeprod, r.peso_total_estimado AS peso "
                                "FROM est_rendimento_abate r INNER JOIN ") +
                     est + QStringLiteral(" e2 ON r.codigo = e2.codigo INNER JOIN ") + est +
                     QStringLiteral(" e ON r.codparte = e.codigo WHERE r.codigo = :c ORDER BY e.codigo"),
                 {{QStringLiteral("c"), carcaca}}, &q, 60);
}

// The caller binds :n, or :d1, :d2 and :f, to match porNumero. The period tests the ledger line's
// date, not the ab.data shown. A movement without a "PA" line does not appear, while a missing
// purchase or supplier only leaves its columns blank.
QString est_SqlConsultaAbate(bool porNumero)
{
    // A ledger quantity of -250 at 10.50 shows as 250 and 2625.00. COALESCE keeps the supplier's
    // code when the name is missing ("57."), as joining text with NULL would give NULL.
    return QStringLiteral("SELECT ab.codigo AS numero, e.codigo AS produto, e.nome, r.quant * -1 AS quant, "
                          "ROUND(r.quant * r.unitario, 2) * -1 AS valor, c.refcia, "
                          "CAST(ab.resp AS VARCHAR(8)) || '.' || COALESCE(f.nome, '') AS fornecnome, ab.perda, ab.data, ab.posicao "
                          "FROM est_mov_abate ab "
                          "INNER JOIN razaloja r ON ") +
           est_LinhasDoAbate(QStringLiteral("r"), QStringLiteral("PA")) + QStringLiteral(" INNER JOIN ") +
           SQL_TabelaEstoque() +
           QStringLiteral(" e ON r.codigo = e.codigo LEFT JOIN compra c ON c.codigo = ab.processo "
                          "LEFT JOIN cliente f ON f.codigo = ab.resp ") +
           (porNumero ? QStringLiteral("WHERE ab.codigo = :n")
                      : QStringLiteral("WHERE r.data BETWEEN :d1 AND :d2 AND ab.codfil = :f ORDER BY ab.codigo"));
}

// The cost comes from the ledger's unitario, so it stays as posted when the product's cost
// changes. Parts follow the order of their ledger keys.
void est_ItensDoAbate(int numero, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT e.codigo AS codigo, e.un, e.nome, r.quant AS quant, ROUND(r.quant * r.unitario, 2) AS custo "
                                "FROM est_mov_abate ab INNER JOIN razaloja r ON ") +
                     est_LinhasDoAbate(QStringLiteral("r"), QStringLiteral("RA")) + QStringLiteral(" INNER JOIN ") +
                     SQL_TabelaEstoque() + QStringLiteral(" e ON r.codigo = e.codigo WHERE ab.codigo = :n ORDER BY r.chavepri"),
                 {{QStringLiteral("n"), numero}}, &q);
}

void est_AbreMovimentoAbate(int numero, TQuery &q)
{
    SQL_Consulta(est_SqlConsultaAbate(true), {{QStringLiteral("n"), numero}}, &q);
}

// Each "RA" line is paired with the movement's "PA" line, so both must exist for a row to appear,
// and a second "PA" line would repeat the parts.
void est_AbreRelatorioMovimentoAbate(int codigo, TQuery &q)
{
    // The share is taken on the weight net of loss: a part of 60 from a carcass of 250 with perda
    // 10 gives 6000 / 240 = 25.00. Here perda is a weight, unlike percent_perda in the yield
    // table.
    SQL_Consulta(
        QStringLiteral(
            "SELECT e.codigo AS codigo, e.un, e.nome, r.quant AS quant, "
            "ROUND(%1, 2) AS percparte, r.unitario AS custo, "
            "ROUND(r.quant * r.unitario, 2) AS custotot, ab.perda, c.refcia, ab.data, "
            "CAST(ab.resp AS VARCHAR(8)) || '.' || COALESCE(f.nome, '') AS fornecnome, e2.codigo AS produto, "
            "e2.nome AS nomeprod, r2.quant * -1 AS peso, ROUND(r2.quant * r2.unitario, 2) * -1 AS valortot "
            "FROM est_mov_abate ab "
            "INNER JOIN razaloja r ON %2 INNER JOIN razaloja r2 ON %3 "
            "INNER JOIN estoque e ON e.codigo = r.codigo INNER JOIN estoque e2 ON e2.codigo = r2.codigo "
            "LEFT JOIN compra c ON c.codigo = %4 LEFT JOIN cliente f ON f.codigo = ab.resp "
            "WHERE ab.codigo = :c ORDER BY r.chavepri")
            .arg(Dialeto::divide(QStringLiteral("r.quant * 100"), QStringLiteral("(r2.quant * -1) - ab.perda")),
                 est_LinhasDoAbate(QStringLiteral("r"), QStringLiteral("RA")),
                 est_LinhasDoAbate(QStringLiteral("r2"), QStringLiteral("PA")), SQL_CodigoInfoRazao()),
        {{QStringLiteral("c"), codigo}}, &q, 60);
}

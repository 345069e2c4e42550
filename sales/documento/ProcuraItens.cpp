/*
 * Builds the statements that rank the products sold in a period, or those sold together with one
 * product, and counts the period's documents. The two list builders run nothing: they return text
 * and parameters that the caller must open together. Text and parameters both depend on
 * FiltraFilialAtual(), so :codfil is bound exactly when it is named.
 */
#include "sales/documento/ProcuraItens.h"

#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

#include <QLocale>

namespace {

ParametrosSql Periodo(const QDate &inicio, const QDate &fim)
{
    // Covers the whole last day: 1 to 31 March binds 1 March 00:00:00 and 31 March 23:59:59. With
    // midnight at both ends the sales of the 31st would drop out.
    ParametrosSql p = {{QStringLiteral("ini"), QDateTime(inicio, QTime(0, 0))}, {QStringLiteral("fim"), QDateTime(fim, QTime(23, 59, 59))}};
    if (FiltraFilialAtual()) p.append({QStringLiteral("codfil"), SessaoAtual().codFilial});
    return p;
}

QString DaFilial(const QString &coluna) { return FiltraFilialAtual() ? QStringLiteral(" AND %1 = :codfil").arg(coluna) : QString(); }

} // namespace

QString ValidaPeriodoProcura(const QDate &inicio, const QDate &fim)
{
    // Validity comes first because a null QDate sorts before a valid one, so an empty start would
    // pass the comparison below. Equal dates are a one-day period.
    if (!inicio.isValid()) return QStringLiteral("Favor informar o campo \"Data Inicial\".");
    if (!fim.isValid()) return QStringLiteral("Favor informar o campo \"Data Final\".");
    if (inicio > fim) return QStringLiteral("Data inicial não pode ser maior que final.");
    return {};
}

int CuponsDoPeriodo(const QDate &inicio, const QDate &fim, bool soValidos)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM venda v WHERE v.data BETWEEN :ini AND :fim%1%2")
                     .arg(soValidos ? QStringLiteral(" AND v.cancelado IS NULL") : QString(), DaFilial(QStringLiteral("v.codfil"))),
                 Periodo(inicio, fim), &q);
    // COUNT(*) without GROUP BY yields one row even for an empty period, so no IsEmpty() test is
    // needed.
    return q.Fields(0).AsInteger();
}

ClausulaSql SqlItensProcurados(const QDate &inicio, const QDate &fim, OpcaoProcura opcao, int codigo, const QString &descricao)
{
    ClausulaSql c{{}, Periodo(inicio, fim)};
    QString w = QStringLiteral("r.movto LIKE 'VE%' AND r.data BETWEEN :ini AND :fim") + DaFilial(QStringLiteral("r.codfil"));
    if (opcao == OpcaoProcura::Grupo) {
        w += QStringLiteral(" AND g.codigo = :cod");
        c.params.append({QStringLiteral("cod"), codigo});
    } else if (opcao == OpcaoProcura::Subgrupo) {
        w += QStringLiteral(" AND sg.codigo = :cod");
        c.params.append({QStringLiteral("cod"), codigo});
    } else if (opcao == OpcaoProcura::Descricao) {
        w += QStringLiteral(" AND e.nome LIKE :desc");
        // An empty description leaves just "%", which matches every name that is not null.
        c.params.append({QStringLiteral("desc"), descricao.trimmed() + QStringLiteral("%")});
    }
    // Sales are negative in the ledger, hence -r.quant. A product with rows of -5 and +2 shows
    // NCUPONS 2 and QUANT 3; one whose net is 0 is dropped by HAVING.
    c.texto = QStringLiteral("SELECT r.codigo AS CODIGO, MAX(e.nome) AS NOME, COUNT(*) AS NCUPONS, SUM(-r.quant) AS QUANT "
                             "FROM razaloja r JOIN %1 e ON e.codigo = r.codigo JOIN subgrupo sg ON sg.codigo = e.subgrupo "
                             "JOIN grupo g ON g.codigo = sg.grupo WHERE %2 GROUP BY r.codigo HAVING SUM(-r.quant) > 0 "
                             "ORDER BY COUNT(*) DESC, MAX(e.nome), r.codigo")
                  .arg(SQL_TabelaEstoque(), w);
    return c;
}

ClausulaSql SqlProcuraPorItem(const QDate &inicio, const QDate &fim, int item)
{
    ClausulaSql c{{}, Periodo(inicio, fim)};
    c.params.append({QStringLiteral("item"), item});
    // NULL is tested apart because NULL <> 'RET' is not true in SQL, which would lose the rows
    // without info.
    const QString vendaItem = QStringLiteral("r.movto LIKE 'VE%' AND (r.info IS NULL OR r.info <> 'RET')");
    // the documents of the period that hold the item
    const QString documentos =
        QStringLiteral("SELECT DISTINCT v.codigo FROM venda v JOIN razaloja ri ON ri.processo = %2 "
                       "WHERE v.data BETWEEN :ini AND :fim AND ri.codigo = :item AND ri.movto LIKE 'VE%' "
                       "AND (ri.info IS NULL OR ri.info <> 'RET')%1")
            .arg(DaFilial(QStringLiteral("ri.codfil")), Dados().dialeto().comoTextoDeColuna(QStringLiteral("v.codigo")));
    QString saldo = QStringLiteral("SELECT codprod, MAX(COALESCE(qtl, 0)) + MAX(COALESCE(qtd, 0)) AS quant FROM estqt");
    if (FiltraFilialAtual()) saldo += QStringLiteral(" WHERE codfil = :codfil");
    saldo += QStringLiteral(" GROUP BY codprod");
    // DISTINCT in the documents subquery and one balance row per product keep the joins from
    // multiplying rows: an item on two lines of a sale would otherwise double that sale's QTVND.
    // The LEFT JOIN keeps products with no balance row.
    c.texto = QStringLiteral("SELECT r.codigo, MAX(e.nome) AS nome, COUNT(DISTINCT r.processo) AS nprocura, SUM(-r.quant) AS QTVND, "
                             "MAX(s.quant) AS ESTATU, MAX(e.custo) AS CUSTO, MAX(e.venda) AS VENDA "
                             "FROM razaloja r JOIN (%1) d ON r.processo = %5 JOIN %2 e ON e.codigo = r.codigo "
                             "LEFT JOIN (%3) s ON s.codprod = r.codigo "
                             "WHERE %4 AND r.data BETWEEN :ini AND :fim GROUP BY r.codigo "
                             "ORDER BY COUNT(DISTINCT r.processo) DESC, MAX(e.nome), r.codigo")
                  .arg(documentos, SQL_TabelaEstoque(), saldo, vendaItem, Dados().dialeto().comoTextoDeColuna(QStringLiteral("d.codigo")));
    return c;
}

QString TextoDemandaItem(int cuponsPeriodo, int cuponsItem)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // 25 of 200 documents gives "25  -  12,50 %". The cast avoids integer division, and a period
    // without documents shows 0,00.
    const double parte = cuponsPeriodo > 0 ? double(cuponsItem) / cuponsPeriodo * 100 : 0;
    return br.toString(cuponsItem) + QStringLiteral("  -  ") + br.toString(parte, 'f', 2) + QStringLiteral(" %");
}

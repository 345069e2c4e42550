/*
 * Composes the SQL text of three point-of-sale listings and appends the values it binds to the
 * caller's list, without running anything. Each function joins its tables up to a closing WHERE,
 * lets periodo supply the first condition, adds the optional filters through codigo and ends with
 * an ORDER BY. The pieces depend on that order, because the date condition has no leading AND
 * while the later ones do. A filter puts its placeholder and its value in together, so text and
 * list must be used as a pair. Entries already in the list are kept.
 */
#include "sales/documento/ListagensPdv.h"

#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"

#include <QDateTime>

namespace {

using Params = QList<QPair<QString, QVariant>>;

// Gives an SQL expression that shows code and name as one text, such as 12.ANA for code 12 and
// name ANA.
QString cn(const QString &codigo, const QString &nome) { return Dialeto::concatena({codigo, QStringLiteral("'.'"), nome}); }

// The returned condition starts without AND, so it has to come straight after WHERE. It expects
// the sale table under the alias v.
QString periodo(const ParametrosListagemPdv &p, Params &ps)
{
    // The upper bound is midnight after the last day and is compared with less-than. For 1 to 31
    // March, d2 is 1 April 00:00, so a sale on 31 March at 23:59:30 is still included.
    ps << qMakePair(QStringLiteral("d1"), QVariant(QDateTime(p.inicio, QTime(0, 0))))
       << qMakePair(QStringLiteral("d2"), QVariant(QDateTime(p.fim.addDays(1), QTime(0, 0))));
    return QStringLiteral(" v.data >= :d1 AND v.data < :d2");
}

QString codigo(const char *condicao, const char *nome, int valor, Params &ps)
{
    // Zero adds neither text nor value, which keeps the list free of a parameter the statement
    // doesn't mention.
    if (valor == 0) return QString();
    ps << qMakePair(QString::fromLatin1(nome), QVariant(valor));
    return QStringLiteral(" AND ") + QString::fromLatin1(condicao);
}

// the sale's code as the cash moves' process text, found by its index
QString textoDaVenda() { return Dados().dialeto().comoTextoDeColuna(QStringLiteral("v.codigo")); }

} // namespace

QString SqlItensCanceladosPdv(const ParametrosListagemPdv &p, Params &params)
{
    // DISTINCT folds the copies of an item that several cash movements of its sale produce, as
    // long as those movements share an operator. Supervisor, customer and movement are left joins,
    // so an item missing one of them still appears.
    QString sql = QStringLiteral("SELECT DISTINCT p.nvenda, v.data, p.quant, p.unitario, ") +
                  cn(QStringLiteral("p.codsup"), QStringLiteral("u.nome")) + QStringLiteral(" AS Supervisor, ") +
                  cn(QStringLiteral("op.codigo"), QStringLiteral("op.nome")) + QStringLiteral(" AS Operador, ") +
                  cn(QStringLiteral("v.resp"), QStringLiteral("c.nome")) + QStringLiteral(" AS Cliente, ") +
                  cn(QStringLiteral("p.codigo"), QStringLiteral("e.nome")) +
                  QStringLiteral(" AS Item FROM prodcave p JOIN venda v ON v.codigo = p.nvenda JOIN estoque e ON e.codigo = p.codigo "
                                 "LEFT JOIN usuario u ON u.codigo = p.codsup LEFT JOIN cliente c ON c.codigo = v.resp "
                                 "LEFT JOIN movpdv m ON m.processo = ") +
                  textoDaVenda() + QStringLiteral(" LEFT JOIN usuario op ON op.codigo = m.coduser WHERE") + periodo(p, params) +
                  QStringLiteral(" AND v.codfil = :fil");
    params << qMakePair(QStringLiteral("fil"), QVariant(p.codfil));
    sql += codigo("p.codsup = :sup", "sup", p.supervisor, params);
    sql += codigo("v.resp = :cli", "cli", p.cliente, params);
    // by position: the date and the item are the second and the last columns
    return sql + (p.ordem == 1 ? QStringLiteral(" ORDER BY 2, 8") : QStringLiteral(" ORDER BY 8, 2"));
}

QString SqlCuponsNaoFinalizados(const ParametrosListagemPdv &p, Params &params)
{
    // Operator and supervisor each have two sources. The operator comes from the latest sale
    // movement and falls back to the order's user when that one has no name; the supervisor on the
    // sale itself wins over the movement's. The remark looks at all the sale movements of the
    // coupon, not just the latest, so a single one of kind NN is enough.
    QString sql =
        QStringLiteral("SELECT v.data, v.valor, CASE WHEN op.nome IS NULL THEN ") + cn(QStringLiteral("op2.codigo"), QStringLiteral("op2.nome")) +
        QStringLiteral(" ELSE ") + cn(QStringLiteral("op.codigo"), QStringLiteral("op.nome")) +
        QStringLiteral(" END AS Operador, CASE WHEN v.codsup > 0 THEN ") + cn(QStringLiteral("su2.codigo"), QStringLiteral("su2.nome")) +
        QStringLiteral(" ELSE ") + cn(QStringLiteral("su.codigo"), QStringLiteral("su.nome")) +
        QStringLiteral(" END AS Supervisor, CASE WHEN EXISTS (SELECT 1 FROM movpdv n WHERE n.processo = ") + textoDaVenda() +
        QStringLiteral(" AND (n.movto LIKE 'VE%' OR n.movto = 'V-') AND n.especie = 'NN') THEN 'Não Finalizado' ELSE 'Cancelado' "
                       "END AS Observacao, COALESCE(mtv.motivo, m.motivo) AS motivo FROM venda v "
                       // one line per coupon: its operator, supervisor and reason from its latest sale movement
                       "LEFT JOIN (SELECT processo, MAX(chavepri) AS ultimo FROM movpdv WHERE movto LIKE 'VE%' OR movto = 'V-' "
                       "GROUP BY processo) um ON um.processo = ") +
        textoDaVenda() +
        QStringLiteral(" LEFT JOIN movpdv m ON m.chavepri = um.ultimo "
                       "LEFT JOIN motivos mtv ON mtv.codvinculo = v.codigo AND mtv.tabela = 'VENDA' "
                       "LEFT JOIN at_pedido pe ON pe.codigo = v.codigo LEFT JOIN usuario op ON op.codigo = m.coduser "
                       "LEFT JOIN usuario op2 ON op2.codigo = pe.coduser LEFT JOIN usuario su ON su.codigo = m.codsup "
                       "LEFT JOIN usuario su2 ON su2.codigo = v.codsup WHERE") +
        periodo(p, params) + QStringLiteral(" AND COALESCE(TRIM(v.cancelado), '') <> '' AND v.codfil = :fil");
    params << qMakePair(QStringLiteral("fil"), QVariant(p.codfil));
    // Either source of the supervisor may match. The name :sup stands twice in the text but is
    // bound once.
    sql += codigo("(su.codigo = :sup OR v.codsup = :sup)", "sup", p.supervisor, params);
    sql += codigo("op.codigo = :op", "op", p.operador, params);
    switch (p.ordem) {
    case 1: return sql + QStringLiteral(" ORDER BY su.nome, v.data, op.nome");
    case 2: return sql + QStringLiteral(" ORDER BY op.nome, v.data, su.nome");
    default: return sql + QStringLiteral(" ORDER BY v.data");
    }
}

QString SqlVendasLiberadasSupervisor(const ParametrosListagemPdv &p, const QVariant &limite, Params &params)
{
    // The inner join on the supervisor is what limits the listing to released sales. Here the
    // latest movement is taken among all kinds, unlike the coupons, which consider sale movements
    // only. Order and plan are left joins, so a sale without them stays.
    QString sql =
        QStringLiteral("SELECT v.codigo, v.data, v.resp, c.nome AS nomec, v.valor - v.descacres AS valor, v.descacres, "
                       "v.valor AS total, ") +
        cn(QStringLiteral("op.codigo"), QStringLiteral("op.nome")) + QStringLiteral(" AS Operador, ") +
        cn(QStringLiteral("u.codigo"), QStringLiteral("u.nome")) +
        QStringLiteral(" AS nomeu, pe.posicao, mtv.motivo FROM venda v JOIN cliente c ON c.codigo = v.resp "
                       "JOIN usuario u ON u.codigo = v.codsup "
                       "LEFT JOIN (SELECT processo, MAX(chavepri) AS ultimo FROM movpdv GROUP BY processo) um ON um.processo = ") +
        textoDaVenda() +
        QStringLiteral(" LEFT JOIN movpdv m ON m.chavepri = um.ultimo "
                       "LEFT JOIN motivos mtv ON mtv.codvinculo = v.codigo AND mtv.tabela = 'AT_PEDIDO' "
                       "LEFT JOIN usuario op ON op.codigo = m.coduser LEFT JOIN at_pedido pe ON pe.codigo = v.codigo "
                       "LEFT JOIN at_planove pl ON pl.codigo = pe.planove WHERE") +
        periodo(p, params) + QStringLiteral(" AND COALESCE(TRIM(v.cancelado), '') = ''");
    if (p.filtraFilial) {
        sql += QStringLiteral(" AND v.codfil = :fil");
        params << qMakePair(QStringLiteral("fil"), QVariant(p.codfil));
    }
    sql += codigo("v.resp = :cli", "cli", p.cliente, params);
    sql += codigo("u.codigo = :sup", "sup", p.supervisor, params);
    if (p.descontosAcima) {
        // Discounts are stored as negative amounts, so the sign is turned to get a positive
        // percentage of the value before discount. With valor 90 and descacres -10 the base is 100
        // and the result is 10. That passes a plan maximum of 5 even if the general limit is 15;
        // without a plan maximum above 0, only the limit decides.
        const QString perc = Dialeto::divide(QStringLiteral("v.descacres"), QStringLiteral("v.valor - v.descacres")) +
                             QStringLiteral(" * 100 * -1");
        sql += QStringLiteral(" AND v.descacres < 0 AND ((pl.descmaxp > 0 AND %1 > pl.descmaxp) OR %1 > :lim)").arg(perc);
        params << qMakePair(QStringLiteral("lim"), limite);
    }
    return sql + QStringLiteral(" ORDER BY nomec, v.data, nomeu");
}

/*
 * Builds and opens the two queries on deliveries placed on load lists, one row per schedule line
 * or totals per product. Both models share the conditions from filtros, the joins in kOrigem and
 * the description and stock expressions, so a change to one of these reaches both. SQL text and
 * named parameters are built together and must be used together. The rom_Sql functions only
 * produce them, and the rom_Abre functions run them on the caller's query.
 */
#include "logistics/documento/EntregasEmRomaneio.h"

#include "frame/config/Config.h"
#include "frame/db/Dialeto.h"
#include "frame/session/Sessao.h"

namespace {

// The conditions shared by both models.
QString filtros(const FiltroEntregasEmRomaneio &f, ParametrosSql &params)
{
    // The start is moved back to midnight, but the end is bound with the time it carries. An end
    // of the 10th at 00:00 leaves out what was delivered later that day, so the caller gives the
    // last moment wanted.
    params.append({QStringLiteral("d1"), QDateTime(f.inicio.date(), QTime(0, 0))});
    params.append({QStringLiteral("d2"), f.fim});
    params.append({QStringLiteral("fil"), SessaoAtual().codFilial});
    // BETWEEN is never true for a NULL, so schedule lines without a delivery date do not appear.
    QString w = QStringLiteral("WHERE en.codfil = :fil AND p.dtentrega BETWEEN :d1 AND :d2");
    // The first three cases choose by the load list's position. Informar chooses by number alone
    // and so also finds a cancelled list, though the branch, period and route conditions still
    // apply to it.
    switch (f.romaneios) {
    case FiltroEntregasEmRomaneio::Geral: w += QStringLiteral(" AND r.posicao <> 'C'"); break;
    case FiltroEntregasEmRomaneio::Aberto: w += QStringLiteral(" AND r.posicao = 'A'"); break;
    case FiltroEntregasEmRomaneio::Fechado: w += QStringLiteral(" AND r.posicao = 'F'"); break;
    case FiltroEntregasEmRomaneio::Informar:
        w += QStringLiteral(" AND r.codigo = :rom");
        params.append({QStringLiteral("rom"), f.numero});
        break;
    }
    // A route of 0 means no restriction.
    if (f.rota != 0) {
        w += QStringLiteral(" AND r.rota = :rota");
        params.append({QStringLiteral("rota"), f.rota});
    }
    return w;
}

// The schedule line, its item, its delivery and each load list that names
// the delivery in a line of kind "E".
const QString kOrigem = QStringLiteral(
    "FROM entrega_p p JOIN entrega_i i ON i.codigo = p.codigo AND i.seq = p.seq JOIN entrega en ON en.codigo = p.codigo "
    "JOIN at_rneioi ri ON ri.tipo = 'E' AND ri.pedido = en.codigo JOIN at_rneio r ON r.codigo = ri.codigo "
    "LEFT JOIN estoque e ON e.codigo = i.codprod LEFT JOIN estlote l ON l.codigo = i.lote "
    "LEFT JOIN grade g ON g.codigo = i.grade LEFT JOIN cor c ON c.codigo = i.cor LEFT JOIN cliente fb ON fb.codigo = e.fabric ");

// Product name, batch, size/colour and manufacturer as the report shows it.
QString descricao()
{
    // The optional parts come from left joins, and each CASE turns a missing one into empty text,
    // because joining a NULL with || makes the whole result NULL in standard SQL. A product with
    // all parts reads "Camisa [Lote: L1] - [M/Azul] - Fab.: X".
    return Dialeto::concatena(
        {QStringLiteral("e.nome"), QStringLiteral("CASE WHEN l.nome IS NULL THEN '' ELSE ' [Lote: ' || l.nome || ']' END"),
         QStringLiteral("CASE WHEN g.nome IS NULL THEN '' ELSE ' - [' || g.nome || '/' || COALESCE(c.nome, '') || ']' END"),
         QStringLiteral("CASE WHEN fb.nome IS NULL THEN '' ELSE ' - Fab.: ' || fb.nome END")});
}

// The branch's store plus deposit stock of a product and batch (and size and
// colour with the size grid).
QString saldo(const QString &produto, const QString &lote, const QString &grade, const QString &cor)
{
    // A correlated subquery for one product, whose arguments are column names of the outer query.
    // It uses :fil, which filtros binds, so it works only in a statement that also has those
    // conditions. COALESCE makes a NULL batch match batch 0.
    QString s = QStringLiteral("(SELECT COALESCE(SUM(COALESCE(q.qtl, 0) + COALESCE(q.qtd, 0)), 0) FROM estqt q WHERE q.codfil = :fil "
                               "AND q.codprod = %1 AND COALESCE(q.lote, 0) = COALESCE(%2, 0)")
                    .arg(produto, lote);
    // Without the size grid the stock covers all sizes and colours of the product and batch, so
    // rows that differ only in those show the same figure.
    if (tConfig::Est_GradeCor())
        s += QStringLiteral(" AND COALESCE(q.grade, 0) = COALESCE(%1, 0) AND COALESCE(q.cor, 0) = COALESCE(%2, 0)").arg(grade, cor);
    return s + u')';
}

} // namespace

QString rom_SqlEntregasEmRomaneio(const FiltroEntregasEmRomaneio &f, ParametrosSql &params)
{
    const QString w = filtros(f, params);
    // Gives "code.name", such as "57.Maria", or empty text when the left join found nobody. A
    // missing name still leaves the code and the dot.
    const auto cod = [](const QString &c, const QString &n) {
        return QStringLiteral("CASE WHEN %1 IS NULL THEN '' ELSE ").arg(c) +
               Dialeto::concatena({Dialeto::comoTexto(c), QStringLiteral("'.'"), QStringLiteral("COALESCE(%1, '')").arg(n)}) +
               QStringLiteral(" END");
    };
    // The load list is joined through the delivery, not the single schedule line, so a delivery
    // with two lines named once in each of two lists gives four rows. The stock is the same on
    // each row of a product and is not reduced by the quantities above it.
    return QStringLiteral("SELECT en.codigo, en.data, en.posicao, CASE WHEN d.operacao = 'PRE' THEN ") +
           Dialeto::concatena({QStringLiteral("'Pré-Venda '"), Dialeto::comoTexto(QStringLiteral("d.codoff"))}) +
           QStringLiteral(" WHEN d.operacao = 'DAV' THEN ") +
           Dialeto::concatena({QStringLiteral("'DAV '"), Dialeto::comoTexto(QStringLiteral("d.codoff"))}) +
           QStringLiteral(" ELSE '' END AS origem, ") + cod(QStringLiteral("cl.codigo"), QStringLiteral("cl.nome")) +
           QStringLiteral(" AS nomepessoa, ") + cod(QStringLiteral("u.codigo"), QStringLiteral("u.nome")) +
           QStringLiteral(" AS operador, i.codprod, ") + descricao() +
           QStringLiteral(" AS descricao, p.qt AS quant, p.dtprogramado, p.dtentrega, p.posicao AS positem, r.codigo AS codromaneio, "
                          "r.emissao AS dtromaneio, r.posicao AS posromaneio, r.dtstatus AS dtstatusromaneio, f.nome AS vendor, ") +
           saldo(QStringLiteral("i.codprod"), QStringLiteral("i.lote"), QStringLiteral("i.grade"), QStringLiteral("i.cor")) +
           QStringLiteral(" AS saldo ") + kOrigem +
           QStringLiteral("LEFT JOIN davpre d ON d.codigo = en.davpre LEFT JOIN at_funario f ON f.codigo = d.vendor "
                          "LEFT JOIN cliente cl ON cl.codigo = en.resp LEFT JOIN usuario u ON u.codigo = en.coduser ") +
           w + QStringLiteral(" ORDER BY r.codigo, cl.nome, en.codigo, e.nome");
}

QString rom_SqlEntregasEmRomaneioSintetico(const FiltroEntregasEmRomaneio &f, ParametrosSql &params)
{
    const QString w = filtros(f, params);
    // Lines of 3 and 2 for the same product, batch, size and colour become one row of 5; another
    // batch makes its own row. Every column used by descricao and saldo has to stand in the GROUP
    // BY, so a new one there must be added here too. The rows are ordered by the second column,
    // the description, then by the code.
    return QStringLiteral("SELECT i.codprod AS codigo, ") + descricao() +
           QStringLiteral(" AS nome, SUM(p.qt) AS quant, ") +
           saldo(QStringLiteral("i.codprod"), QStringLiteral("i.lote"), QStringLiteral("i.grade"), QStringLiteral("i.cor")) +
           QStringLiteral(" AS saldo ") + kOrigem + w +
           QStringLiteral(" GROUP BY i.codprod, i.lote, i.cor, i.grade, e.nome, l.nome, g.nome, c.nome, fb.nome ORDER BY 2, 1");
}

int rom_AbreEntregasEmRomaneio(const FiltroEntregasEmRomaneio &f, TQuery &q)
{
    // Starts from an empty list because filtros appends without clearing; a reused list would
    // carry the old values along with the new ones.
    ParametrosSql p;
    const QString sql = rom_SqlEntregasEmRomaneio(f, p);
    return SQL_Consulta(sql, p, &q);
}

// Works as rom_AbreEntregasEmRomaneio does, with the totals per product. The caller owns the query
// and reads the rows from it, and the return value is whatever SQL_Consulta gives.
int rom_AbreEntregasEmRomaneioSintetico(const FiltroEntregasEmRomaneio &f, TQuery &q)
{
    ParametrosSql p;
    const QString sql = rom_SqlEntregasEmRomaneioSintetico(f, p);
    return SQL_Consulta(sql, p, &q);
}

/*
 * Builds and runs the load summary as one SQL statement, after small queries have found out which
 * load lists and documents it covers. The options become load list numbers, those become document
 * numbers by kind, and both are bound into two subqueries: stock ledger rows, and open delivery
 * schedule lines. A UNION ALL joins the two, and an outer query groups them per product and batch,
 * adding names, weights and prices. Since the numbers are read while the text is being built,
 * making the statement already needs the database, and documents added later are not in it. The
 * orders list and the header lines are separate queries for the same print.
 */
#include "logistics/documento/ResumoCarga.h"

#include "logistics/documento/Romaneio.h"

#include "frame/config/Config.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dialeto.h"

namespace {

// ":prefix0, :prefix1, ..." bound to the values; "NULL" for none.
QString lista(const QString &prefixo, const QStringList &valores, ParametrosSql &params)
{
    // An empty IN () is not valid in standard SQL, while IN (NULL) is and matches no row, so a
    // kind without documents simply adds nothing.
    if (valores.isEmpty()) return QStringLiteral("NULL");
    QStringList nomes;
    for (int i = 0; i < valores.size(); ++i) {
        // Prefix "r" with two values gives ":r0, :r1". Lists that share one `params` need
        // different prefixes, or their names would collide.
        nomes << QStringLiteral(":%1%2").arg(prefixo).arg(i);
        params.append({prefixo + QString::number(i), valores[i]});
    }
    return nomes.join(QStringLiteral(", "));
}

} // namespace

QList<int> rom_RomaneiosDoResumo(const OpcoesResumoCarga &o)
{
    // The single load list is taken as given, without checking that it exists.
    if (!o.todos) return {o.romaneio};
    ParametrosSql p;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT r.codigo FROM at_rneio r ") + rom_WhereConsulta(o.filtro, p) + QStringLiteral(" ORDER BY r.codigo"), p, &q);
    QList<int> r;
    for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0).AsInteger();
    return r;
}

QString rom_SqlResumoCarga(const OpcoesResumoCarga &o, ParametrosSql &params)
{
    const QList<int> romaneios = rom_RomaneiosDoResumo(o);
    QStringList codigos, processos;
    for (int r : romaneios) {
        // Two keys per load list: the number finds its documents and deliveries, the process text
        // finds its manifest rows in the ledger.
        codigos << QString::number(r);
        processos << rom_Processo(r);
    }
    // the documents of the covered load lists, by kind
    QStringList pedidos, consignacoes, movimentos;
    if (!romaneios.isEmpty()) {
        // This lookup is a statement of its own, so its parameters stay out of the caller's
        // `params`.
        ParametrosSql p;
        TQuery q;
        // Deliveries (tipo 'E') are left out here because `entregas` reads them from their
        // schedule lines instead of the ledger.
        SQL_Consulta(QStringLiteral("SELECT DISTINCT pedido, tipo FROM at_rneioi WHERE codigo IN (") + lista(QStringLiteral("r"), codigos, p) +
                         QStringLiteral(") AND tipo IN ('P', 'C', 'M') ORDER BY pedido"),
                     p, &q);
        for (q.First(); !q.Eof(); q.Next()) {
            const QString t = q.Fields(1).AsString().trimmed(), d = QString::number(q.Fields(0).AsInteger());
            (t == QLatin1String("P") ? pedidos : t == QLatin1String("C") ? consignacoes : movimentos) << d;
        }
    }
    const bool porEmbalagem = tConfig::Liga(QStringLiteral("EstEmbalagemPorItem"));
    // The subquery yields one barcode per ledger row; a plain join to razaloja_emb would repeat
    // the row, and its quantity, for each packaging entry.
    const QString ean = porEmbalagem ? QStringLiteral("COALESCE((SELECT MAX(b.eanemb) FROM razaloja_emb b WHERE b.razaloja = z.chavepri), '')")
                                     : QStringLiteral("''");
    // the manifest as loaded: what a closing along a route effected or brought
    // back is posted under the same text with an information of its own
    const QString origem =
        QStringLiteral("SELECT z.codigo, COALESCE(z.lote, 0) AS lote, z.codfil, z.movto, ABS(z.quant) AS absq, z.quant, "
                       "COALESCE(z.unitario, 0) AS unitario, COALESCE(z.descacres, 0) AS descacres, "
                       "CASE WHEN z.movto = 'MF' THEN 1 ELSE COALESCE(NULLIF(z.fatorve, 0), 1) END AS fator, z.unemb, ") +
        QStringLiteral("CASE WHEN z.movto = 'VE' THEN ") + ean + QStringLiteral(" ELSE '' END AS ean ") +
        QStringLiteral("FROM razaloja z WHERE (z.movto = 'MF' AND COALESCE(z.info, '') = '' AND z.processo IN (") + lista(QStringLiteral("mf"), processos, params) +
        QStringLiteral(")) OR (z.movto = 'VE' AND z.processo IN (") + lista(QStringLiteral("pe"), pedidos, params) +
        QStringLiteral(")) OR (z.movto = 'CS' AND z.processo IN (") + lista(QStringLiteral("cs"), consignacoes, params) +
        QStringLiteral(")) OR (z.movto = 'MI' AND COALESCE(z.info, '') <> 'TRANSF' AND z.processo IN (") +
        lista(QStringLiteral("mi"), movimentos, params) + QStringLiteral("))");
    // Turns movement kinds into columns: each sum takes only its own kind's rows and 0 from the
    // others. The kind goes into the text unbound, so pass constants only.
    const auto de = [](const char *movto) { return QStringLiteral("SUM(CASE WHEN movto = '%1' THEN absq ELSE 0 END)").arg(QLatin1String(movto)); };
    const auto fatorDe = [](const char *movto) {
        // Without an ELSE, other kinds give NULL, which MAX ignores; a group with no row of this
        // kind falls back to 1. An order of 24 units with factor 12 thus shows as 2.
        return QStringLiteral("COALESCE(MAX(CASE WHEN movto = '%1' THEN fator END), 1)").arg(QLatin1String(movto));
    };
    // the manifest counts net: a re-save's difference rows go both ways
    const QString manifesto = QStringLiteral("-SUM(CASE WHEN movto = 'MF' THEN quant ELSE 0 END)");
    // Without the split by branch, MAX keeps the column present although it is not grouped, so the
    // outer query can use it either way.
    const QString filial = o.porFilial ? QStringLiteral("codfil") : QStringLiteral("MAX(codfil)");
    // Average weighted by quantity, rounded per unit before it is scaled to the package: 24 units
    // at 1.50 plus a descacres of 1.00 make 37 / 24, rounded to 1.54, times factor 12 = 18.48.
    const QString medio = QStringLiteral("ROUND(") + Dialeto::divide(QStringLiteral("SUM(absq * unitario + descacres)"), QStringLiteral("SUM(absq)")) +
                          QStringLiteral(", 2) * MAX(fator)");
    const QString razao =
        QStringLiteral("SELECT codigo, lote, ") + filial + QStringLiteral(" AS codfil, ") + medio + QStringLiteral(" AS valormedio, ") +
        Dialeto::divide(de("VE"), fatorDe("VE")) + QStringLiteral(" AS pedido, ") + de("CS") +
        QStringLiteral(" AS consig, ") + Dialeto::divide(de("MI"), fatorDe("MI")) + QStringLiteral(" AS movint, ") + manifesto +
        QStringLiteral(" AS manifest, 0 AS entrega, ") +
        Dialeto::divide(QStringLiteral("SUM(CASE WHEN movto = 'MF' THEN -quant ELSE absq END)"), QStringLiteral("MAX(fator)")) +
        QStringLiteral(" AS quant, MAX(fator) AS fatorve, MAX(unemb) AS unemb, MAX(ean) AS ean FROM (") + origem +
        QStringLiteral(") o GROUP BY codigo, lote") + (o.porFilial ? QStringLiteral(", codfil") : QString()) +
        (porEmbalagem ? QStringLiteral(", ean") : QString());
    // UNION ALL pairs columns by position, so this list must keep the order and number of those in
    // `razao`. The fillers (price 0, factor 1, unit NULL, barcode '') give way to ledger values
    // under the outer MAX. Only open lines dated within the load list's own delivery period count,
    // both ends included.
    const QString entregas =
        QStringLiteral("SELECT i.codprod AS codigo, COALESCE(i.lote, 0) AS lote, ") +
        (o.porFilial ? QStringLiteral("en.codfil") : QStringLiteral("MAX(en.codfil)")) +
        QStringLiteral(" AS codfil, 0 AS valormedio, 0 AS pedido, 0 AS consig, 0 AS movint, 0 AS manifest, "
                       "SUM(p.qt) AS entrega, SUM(p.qt) AS quant, 1 AS fatorve, NULL AS unemb, '' AS ean "
                       "FROM at_rneioi ri JOIN at_rneio r ON r.codigo = ri.codigo JOIN entrega_p p ON p.codigo = ri.pedido "
                       "JOIN entrega en ON en.codigo = p.codigo "
                       "JOIN entrega_i i ON i.codigo = p.codigo AND i.seq = p.seq WHERE ri.tipo = 'E' AND ri.codigo IN (") +
        lista(QStringLiteral("en"), codigos, params) +
        QStringLiteral(") AND p.posicao = 'A' AND p.dtentrega BETWEEN r.dt1_entrega AND r.dt2_entrega GROUP BY i.codprod, COALESCE(i.lote, 0)") +
        (o.porFilial ? QStringLiteral(", en.codfil") : QString());
    // Each optional part turns into '' when its name is missing, because a NULL operand would make
    // the whole standard SQL concatenation NULL. The MAX calls are needed since only e.nome is in
    // the outer GROUP BY.
    const QString nome = Dialeto::concatena(
        {QStringLiteral("e.nome"), QStringLiteral("CASE WHEN MAX(l.nome) IS NULL THEN '' ELSE '  [Lote: ' || MAX(l.nome) || ']' END"),
         porEmbalagem ? QStringLiteral("CASE WHEN MAX(k.obs) IS NULL THEN '' ELSE ' ' || MAX(k.obs) END") : QStringLiteral("''"),
         o.semFabricante ? QStringLiteral("''") : QStringLiteral("CASE WHEN MAX(fb.nome) IS NULL THEN '' ELSE ' - Fab.: ' || MAX(fb.nome) END"),
         QStringLiteral("CASE WHEN MAX(lc.nome) IS NULL THEN '' ELSE ' - [Local: ' || MAX(lc.nome) || ']' END")});
    // The last purchase is the one with the highest code, not the latest date. A price of 60.00
    // with factor 12 gives 5.00 per unit; a product never bought gives NULL, which the outer
    // COALESCE turns into 0.
    const QString ultimaCompra =
        QStringLiteral("(SELECT ") + Dialeto::divide(QStringLiteral("MAX(ic.unitario)"), QStringLiteral("MAX(COALESCE(NULLIF(ic.fator, 0), 1))")) +
        QStringLiteral(" FROM icompra ic WHERE ic.codprod = t.codigo AND ic.codigo = (SELECT MAX(ic2.codigo) FROM icompra ic2 "
                       "WHERE ic2.codprod = t.codigo))");
    // A missing, zero or negative multiple counts as 1, keeping the divisor valid; 30 with a
    // multiple of 12 gives a volume of 2.5.
    const QString multiplo = QStringLiteral("CASE WHEN MAX(e.multiplo) > 0 THEN MAX(e.multiplo) ELSE 1 END");
    // Ledger quantities arrive divided by the factor, so weights multiply it back: 2 packages of
    // 12 at 0.5 each weigh 12. Grouping here leaves the barcode out, so packagings of one product
    // and batch merge into one row. The LEFT JOINs keep a row whose batch, manufacturer, location
    // or subgroup is not registered.
    QString sql = QStringLiteral("SELECT t.codigo, t.lote, MAX(e.codaux1) AS codaux, ") + nome +
                  QStringLiteral(" AS nome, COALESCE(MAX(t.unemb), MAX(e.un)) AS un, SUM(t.pedido) AS pedido, SUM(t.consig) AS consig, "
                                 "SUM(t.movint) AS movint, SUM(t.manifest) AS manifest, SUM(t.entrega) AS entrega, SUM(t.quant) AS quant, "
                                 "SUM(t.quant) * COALESCE(MAX(e.pesob), 0) * MAX(t.fatorve) AS pesob, "
                                 "SUM(t.quant) * COALESCE(MAX(e.pesol), 0) * MAX(t.fatorve) AS pesol, COALESCE(") +
                  ultimaCompra + QStringLiteral(", 0) AS unitario, MAX(t.valormedio) AS valormedio, ") +
                  Dialeto::divide(QStringLiteral("SUM(t.quant)"), multiplo) +
                  QStringLiteral(" AS volume, MAX(t.ean) AS ean, MAX(e.subgrupo) AS codsub, MAX(sg.nome) AS nomesub, MAX(t.codfil) AS codfil, "
                                 "MAX(fl.nome) AS nomefil FROM (") +
                  razao + QStringLiteral(" UNION ALL ") + entregas +
                  QStringLiteral(") t LEFT JOIN estoque e ON e.codigo = t.codigo LEFT JOIN estlote l ON l.codigo = t.lote "
                                 "LEFT JOIN cliente fb ON fb.codigo = e.fabric LEFT JOIN locais lc ON lc.codigo = e.local "
                                 "LEFT JOIN subgrupo sg ON sg.codigo = e.subgrupo LEFT JOIN filiais fl ON fl.codigo = t.codfil ") +
                  (porEmbalagem ? QStringLiteral("LEFT JOIN estcod k ON k.ean = t.ean AND t.ean <> '' ") : QString()) +
                  QStringLiteral("GROUP BY t.codigo, t.lote, e.nome") + (o.porFilial ? QStringLiteral(", t.codfil") : QString()) +
                  QStringLiteral(" ORDER BY ");
    QStringList ordem;
    // Subgroup leads so its rows stay together, with weight ordering inside it; the product name
    // comes last and is always there, so ORDER BY is never left empty.
    if (o.porSubgrupo) ordem << QStringLiteral("MAX(sg.nome)");
    if (o.ordem == OpcoesResumoCarga::PesoCrescente) ordem << QStringLiteral("pesob");
    if (o.ordem == OpcoesResumoCarga::PesoDecrescente) ordem << QStringLiteral("pesob DESC");
    if (o.porFilial) ordem << QStringLiteral("t.codfil");
    ordem << QStringLiteral("e.nome");
    return sql + ordem.join(QStringLiteral(", "));
}

QStringList rom_PedidosDoResumo(const OpcoesResumoCarga &o)
{
    QStringList codigos;
    for (int r : rom_RomaneiosDoResumo(o)) codigos << QString::number(r);
    if (codigos.isEmpty()) return {};
    ParametrosSql p;
    TQuery q;
    // The join to venda drops an order that has no sale row, while a missing customer only leaves
    // the name blank. Rows follow the load list first, so an order carried on two of them appears
    // twice.
    SQL_Consulta(QStringLiteral("SELECT i.pedido, v.resp, c.nome FROM at_rneioi i JOIN venda v ON v.codigo = i.pedido "
                                "LEFT JOIN cliente c ON c.codigo = v.resp WHERE i.tipo = 'P' AND i.codigo IN (") +
                     lista(QStringLiteral("r"), codigos, p) + QStringLiteral(") ORDER BY i.codigo, i.pedido"),
                 p, &q);
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
        r << q.Fields(0).AsString().trimmed() + QStringLiteral(" - ") + q.Fields(1).AsString().trimmed() + u'.' + q.Fields(2).AsString().trimmed();
    return r;
}

CabecalhoResumoCarga rom_CabecalhoResumoCarga(int romaneio)
{
    TQuery q;
    // The carrier is a row of cliente, like any customer; the outer joins keep the load list when
    // it has no carrier or route.
    SQL_Consulta(QStringLiteral("SELECT r.transport, t.nome AS nometransp, r.rota, ro.nome AS nomerota, r.obs FROM at_rneio r "
                                "LEFT JOIN cliente t ON t.codigo = r.transport LEFT JOIN at_rota ro ON ro.codigo = r.rota WHERE r.codigo = :r"),
                 {{QStringLiteral("r"), romaneio}}, &q);
    const auto txt = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    return {QStringLiteral("Transportadora:  ") + txt("transport") + u'.' + txt("nometransp"),
            QStringLiteral("Rota:  ") + txt("rota") + u'.' + txt("nomerota"), QStringLiteral("Observação:  ") + txt("obs")};
}

int rom_AbreResumoCarga(const OpcoesResumoCarga &o, TQuery &q)
{
    ParametrosSql p;
    // The text is built in a step of its own because this call also fills `p`; as arguments of one
    // call, the order of the two would not be guaranteed.
    const QString sql = rom_SqlResumoCarga(o, p);
    return SQL_Consulta(sql, p, &q);
}

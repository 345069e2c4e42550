/*
 * Builds the inventory query in two stages. est_PreparaInventario first fills temporary tables
 * with the balances and the last purchases, then composes a SELECT that joins them to the product
 * data, with its filters as bound parameters. The caller runs that statement on the same
 * connection, while those tables exist, optionally after est_OrdemInventario has rewritten its
 * final ordering. The open result can then go to est_GravaXmlInventario, which turns its rows into
 * XML and writes the file.
 */
#include "stock/posting/ConsultaInventario.h"

#include "stock/posting/Inventario.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamWriter>

namespace {

// Ties a filter's label to the column it restricts. The label is also the key:
// est_PreparaInventario compares it with the first member of each entry in filtros, so a changed
// text must change for the callers too.
struct TipoFiltro
{
    const char *texto;
    const char *coluna;   // nullptr: handled apart
};

// The prefixes are the table aliases of the statement in est_PreparaInventario (e product, s
// subgroup, t work table); rename them in both places. The order here also sets the order of the
// list on the screen.
const TipoFiltro kTipos[] = {
    {"Item", "e.codigo"},          {"Descrição", nullptr},   {"Grupo", "s.grupo"},          {"Subgrupo", "e.subgrupo"},
    {"Grade", "t.grade"},          {"Cor", "t.cor"},         {"Local", "e.local"},          {"Fornecedor", "e.fornec"},
    {"Fabricante", "e.fabric"},    {"Setor/Local de Depósito", nullptr},
    {"Linha", "e.linha"},          {"Artigo", "e.artigo"},   {"Coleção", "e.colecao"},
};

// The expression must be an aggregate, since it stands beside MAX in a grouped query. For type
// "01", a sum of 24 with factor 12 gives 2; with a null or zero factor it stays 24.
QString quantidade(const QString &expr)
{
    // a type "01" item is counted in purchase units; a factor of 0 divides nothing
    return QStringLiteral("CASE WHEN MAX(e.tipo) = '01' AND MAX(COALESCE(e.fatorc, 0)) > 0 THEN %1 ELSE %2 END")
        .arg(Dialeto::divide(expr, QStringLiteral("MAX(e.fatorc)")), expr);
}

// A date as dd/mm/yyyy text.
QString dataBr(const QString &expr)
{
    // The arg call replaces a percent sign followed by a digit, so %d, %m and %Y reach SQLite
    // untouched.
    return Dados().dialeto().sqlite() ? QStringLiteral("strftime('%d/%m/%Y', %1)").arg(expr)
                                      : QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(expr);
}

} // namespace

// Leaves out the kinds whose setting is off. This shapes the list alone: est_PreparaInventario
// does not repeat these tests and applies any known kind it receives.
QStringList est_TiposFiltroInventario()
{
    QStringList l;
    for (const TipoFiltro &t : kTipos) {
        const QString n = QString::fromUtf8(t.texto);
        if (n == QLatin1String("Local") && !tConfig::Est_InfoLoc()) continue;
        if (n == QLatin1String("Fornecedor") && !tConfig::Est_InfoFornecItem()) continue;
        if (n == QLatin1String("Fabricante") && !tConfig::Est_InfoFabricItem()) continue;
        if (n.startsWith(QLatin1String("Setor")) && !tConfig::EST_QUANTLOC()) continue;
        // The accented label is compared through QStringLiteral, because QLatin1String would read
        // its UTF-8 bytes as separate Latin-1 characters and not match.
        if ((n == QLatin1String("Linha") || n == QLatin1String("Artigo") || n == QStringLiteral("Coleção")) && !tConfig::Est_Artigo()) continue;
        l << n;
    }
    return l;
}

ConsultaInventario est_PreparaInventario(const ParametrosInventario &p)
{
    // The refusals come before any work table is created. The validity dates are checked under the
    // same condition that later uses them, so they may stay unset when lots are not told apart.
    if (!p.data.isValid()) MsgAlertaAborta(QStringLiteral("Favor informar o campo \"Data Base\""));
    if (p.data > QDate::currentDate()) MsgAlertaAborta(QStringLiteral("Data base não pode ser maior que data atual."));
    if (p.saldo == 4 && p.qt1 > p.qt2) MsgAlertaAborta(QStringLiteral("Saldo em estoque informado inicial não pode ser maior que final."));
    if (p.distinguirLote && p.comValidade) {
        if (!p.validade1.isValid()) MsgAlertaAborta(QStringLiteral("Favor informar o campo \"Data Inic. Validade\""));
        if (!p.validade2.isValid()) MsgAlertaAborta(QStringLiteral("Favor informar o campo \"Data Fim Validade\""));
        if (p.validade2 < p.validade1) MsgAlertaAborta(QStringLiteral("A data do fim da validade não pode ser menor do que a data inicial."));
    }
    MsgStatusEscopo fecha(QStringLiteral("Aguarde..."));
    const bool gradeCor = tConfig::Est_GradeCor();
    const bool soFilial = FiltraFilialAtual();
    const int codfil = SessaoAtual().codFilial;
    // Both work tables take their names from this base, and the returned statement refers to them
    // by those names.
    const QString base = SQL_NomeTabelaTemp();
    const QString t = base + QStringLiteral("inventario");
    const QString compras = base + QStringLiteral("_invent_icompra");
    SQL_Executa(Dialeto::criaTemporaria(t, QStringLiteral("codprod NUMERIC(6), grade NUMERIC(4), cor NUMERIC(4), lote INT, qtl NUMERIC(14,3), "
                                                          "qtd NUMERIC(14,3), codfil NUMERIC(4), custo NUMERIC(10,2), totquant NUMERIC(11,4)")));
    if (p.data < QDate::currentDate()) {
        // A past date is rebuilt up to its last second, so that the whole base day falls within
        // the limit.
        est_Inventario(gradeCor, true, false, QDateTime(p.data, QTime(23, 59, 59)));
        // The rebuilt rows are stored under the current branch, which the branch filter further
        // down relies on.
        for (const tEst_Inventario &i : est_ListaInventario())
            SQL_Executa(QStringLiteral("INSERT INTO %1 (codprod, grade, cor, lote, qtl, qtd, codfil, custo) VALUES (:c, :g, :k, :l, :a, :b, :f, :u)").arg(t),
                        {{QStringLiteral("c"), i.codigo}, {QStringLiteral("g"), i.grade}, {QStringLiteral("k"), i.cor},
                         {QStringLiteral("l"), i.lote}, {QStringLiteral("a"), QVariant::fromValue(i.qtl)},
                         {QStringLiteral("b"), QVariant::fromValue(i.qtd)}, {QStringLiteral("f"), codfil},
                         {QStringLiteral("u"), QVariant::fromValue(i.custo)}});
    } else {
        // With sizes and colours off, constants take their place and the GROUP BY below drops the
        // two columns, so the balances of a product merge per lot and branch. Select list and
        // grouping must change together.
        const QString g = gradeCor ? QStringLiteral("COALESCE(q.grade, 0), COALESCE(q.cor, 0)") : QStringLiteral("0, 0");
        ParametrosSql pf;
        QString w;
        if (soFilial) {
            w = QStringLiteral(" WHERE q.codfil = :f");
            pf << ParametroSql{QStringLiteral("f"), codfil};
        }
        SQL_Executa(QStringLiteral("INSERT INTO %1 (codprod, grade, cor, lote, qtl, qtd, codfil, custo) "
                                   "SELECT q.codprod, %2, COALESCE(q.lote, 0), SUM(COALESCE(q.qtl, 0)), SUM(COALESCE(q.qtd, 0)), q.codfil, "
                                   "MAX(e.custo) FROM estqt q INNER JOIN %3 e ON e.codigo = q.codprod%4 "
                                   "GROUP BY q.codprod, COALESCE(q.lote, 0), q.codfil%5")
                        .arg(t, g, SQL_TabelaEstoque().trimmed(), w, gradeCor ? QStringLiteral(", COALESCE(q.grade, 0), COALESCE(q.cor, 0)") : QString()),
                    pf);
    }
    MsgStatus(QStringLiteral("Aguarde, organizando os registros..."));
    // Choosing store or deposit zeroes the other quantity instead of removing rows, so later sums
    // of qtl + qtd need no special case.
    if (p.estoque == 1) SQL_Executa(QStringLiteral("UPDATE %1 SET qtd = 0").arg(t));
    else if (p.estoque == 2) SQL_Executa(QStringLiteral("UPDATE %1 SET qtl = 0").arg(t));
    // Nulls become 0 because qtl + qtd would be null if either were, and the balance tests would
    // then miss the row.
    SQL_Executa(QStringLiteral("UPDATE %1 SET qtl = COALESCE(qtl, 0), qtd = COALESCE(qtd, 0)").arg(t));
    // Choices 1 to 3 are decided here for each work-table row, before the final grouping; choice 4
    // is a range on the grouped total and becomes the HAVING below.
    if (p.saldo >= 1 && p.saldo <= 3) {
        SQL_Executa(QStringLiteral("UPDATE %1 SET totquant = qtl + qtd").arg(t));
        // These conditions name the rows to delete, the reverse of the choice: "Positivo" (1)
        // removes totals of 0 or less. A row with 5 in the store and -5 in the deposit totals 0
        // and stays only under "Zerado". The first entry fills index 0, which the test above
        // excludes.
        const char *cond[] = {"", "totquant <= 0", "totquant >= 0", "totquant <> 0"};
        ParametrosSql pd;
        QString w = QString::fromLatin1(cond[p.saldo]);
        if (soFilial) {
            w += QStringLiteral(" AND codfil = :f");
            pd << ParametroSql{QStringLiteral("f"), codfil};
        }
        SQL_Executa(QStringLiteral("DELETE FROM %1 WHERE %2").arg(t, w), pd);
    }
    // the last finished receipt of each product up to the base date
    SQL_Executa(Dialeto::criaTemporaria(compras, QStringLiteral("codprod INT, dtentrada TIMESTAMP, qtultcompra NUMERIC(18,4)")));
    // "Last" means the highest purchase code among the branch's finished ones, not the latest
    // date. Lines of the same product in that purchase are added up, a null factor counting as 1:
    // 10 with factor 12 plus 5 without one gives 125.
    SQL_Executa(QStringLiteral("INSERT INTO %1 (codprod, dtentrada, qtultcompra) ").arg(compras) +
                    QStringLiteral("SELECT i.codprod AS codprod, MAX(c.dtentrada) AS dtentrada, SUM(i.quant * COALESCE(i.fator, 1)) AS qtultcompra "
                                   "FROM icompra i INNER JOIN compra c ON c.codigo = i.codigo "
                                   "WHERE c.codigo = (SELECT MAX(c2.codigo) FROM compra c2 INNER JOIN icompra i2 ON i2.codigo = c2.codigo "
                                   "WHERE i2.codprod = i.codprod AND c2.codfil = :f AND c2.posicao = 'F' AND c2.dtentrada <= :d) "
                                   "GROUP BY i.codprod"),
                {{QStringLiteral("f"), codfil}, {QStringLiteral("d"), QDateTime(p.data, QTime(0, 1))}});

    MsgStatus(QStringLiteral("Aguarde, processando..."));
    ConsultaInventario r;
    // the filters: one list of bound codes per kind
    QString juncao, onde, locais;
    // Numbers the parameters across all kinds, so that no two share a name.
    int n = 0;
    // The outer loop runs over the known kinds, so values of one kind are gathered into one
    // condition and an unknown kind is ignored. Grupo 3, Cor 2 and Grupo 5 give "s.grupo IN (:fl1,
    // :fl2)" and "t.cor IN (:fl3)".
    for (const TipoFiltro &tipo : kTipos) {
        const QString nome = QString::fromUtf8(tipo.texto);
        QStringList partes;
        for (const auto &f : p.filtros) {
            if (f.first != nome) continue;
            const QString par = QStringLiteral("fl%1").arg(++n);
            if (!tipo.coluna && nome == QStringLiteral("Descrição")) {
                partes << QStringLiteral("e.nome LIKE :") + par;
                r.params << ParametroSql{par, QLatin1Char('%') + f.second.trimmed() + QLatin1Char('%')};
            } else {
                partes << QLatin1Char(':') + par;
                // The value may carry a text after the code: "15.Bebidas" is bound as 15. Text
                // that does not start with a number before the point becomes 0.
                r.params << ParametroSql{par, f.second.section(QLatin1Char('.'), 0, 0).trimmed().toLongLong()};
            }
        }
        if (partes.isEmpty()) continue;
        if (nome == QStringLiteral("Descrição")) onde += QStringLiteral(" AND (") + partes.join(QStringLiteral(" OR ")) + u')';
        else if (!tipo.coluna) locais = partes.join(QStringLiteral(", "));
        else onde += QStringLiteral(" AND %1 IN (%2)").arg(QLatin1String(tipo.coluna), partes.join(QStringLiteral(", ")));
    }
    // An inner join, so products with no row in the chosen locations drop out of the result.
    if (!locais.isEmpty()) juncao = QStringLiteral(" INNER JOIN estlocqt lq ON lq.codprod = t.codprod AND lq.codloc IN (%1)").arg(locais);
    if (p.situacao == 1) onde += QStringLiteral(" AND e.situacao = 'A'");
    else if (p.situacao == 2) onde += QStringLiteral(" AND e.situacao = 'I'");
    else onde += QStringLiteral(" AND e.situacao IN ('A', 'I')");
    // The resale list drops products with a null type, as IN does not match null; the other branch
    // turns null into an empty text and so keeps them.
    onde += p.revenda ? QStringLiteral(" AND e.tipo IN ('00', '01', '02')") : QStringLiteral(" AND COALESCE(e.tipo, '') NOT IN ('07', '08', '09')");
    if (!SessaoAtual().multiAnalise) {
        onde += QStringLiteral(" AND t.codfil = :filial");
        r.params << ParametroSql{QStringLiteral("filial"), codfil};
    }
    if (p.distinguirLote && p.comValidade) {
        // The lot table is left-joined, but a null validity does not satisfy BETWEEN, so rows
        // without a lot or without a validity date drop out. The upper limit runs to the last
        // second of its day.
        onde += QStringLiteral(" AND lt.dtvalid BETWEEN :v1 AND :v2");
        r.params << ParametroSql{QStringLiteral("v1"), QDateTime(p.validade1, QTime(0, 0))}
                 << ParametroSql{QStringLiteral("v2"), QDateTime(p.validade2, QTime(23, 59, 59))};
    }
    // Whatever is not in this grouping must be aggregated in the select list, hence the many MAX
    // calls. e.nome is included because the final ORDER BY uses it.
    QString grupo = QStringLiteral("e.nome, t.codprod");
    if (p.distinguirLote) grupo += QStringLiteral(", t.lote");
    if (gradeCor) grupo += QStringLiteral(", t.grade, t.cor");
    // The name gains its details in brackets, as in "Camisa [M/Azul] [Lt. A1]", followed by the
    // validity when the lot has one. COALESCE is needed because joining a null with || would make
    // the whole name null.
    QString nome = QStringLiteral("MAX(e.nome)");
    if (gradeCor)
        nome += QStringLiteral(" || ' [' || COALESCE(MAX(gd.nome), '') || '/' || COALESCE(MAX(cr.nome), '') || ']'");
    if (p.distinguirLote)
        nome += QStringLiteral(" || CASE WHEN MAX(COALESCE(t.lote, 0)) > 0 THEN ' [Lt. ' || COALESCE(MAX(lt.nome), '') || "
                               "CASE WHEN MAX(lt.dtvalid) IS NULL THEN '' ELSE ' - ' || %1 END || ']' ELSE '' END")
                    .arg(dataBr(QStringLiteral("MAX(lt.dtvalid)")));
    const QString total = QStringLiteral("SUM(t.qtl + t.qtd)");
    // With a location filter the quantity comes from the location's own balance, without the
    // purchase factor; otherwise it is the store plus deposit total after conversion.
    const QString quant = locais.isEmpty() ? quantidade(total)
                                           : (soFilial ? QStringLiteral("MAX(lq.quantd)") : QStringLiteral("SUM(lq.quantd)"));
    QString having;
    // The range is compared with the total in stock units, before division by the purchase factor:
    // 24 units shown as 2 must fit the range as 24.
    if (p.saldo == 4) {
        having = QStringLiteral(" HAVING SUM(t.qtl + t.qtd) BETWEEN :q1 AND :q2");
        r.params << ParametroSql{QStringLiteral("q1"), QVariant::fromValue(p.qt1)} << ParametroSql{QStringLiteral("q2"), QVariant::fromValue(p.qt2)};
    }
    QStringList col{
        QStringLiteral("t.codprod AS codprod"),
        QStringLiteral("(SELECT MAX(x.ean) FROM estcod x WHERE x.codigo = t.codprod AND x.ean NOT LIKE 'F%') AS ean"),
        nome + QStringLiteral(" AS nome"),
        QStringLiteral("MAX(e.un) AS un"),
        QStringLiteral("MAX(e.situacao) AS situacao"),
        QStringLiteral("MAX(e.codncm) AS codncm"),
        QStringLiteral("MAX(e.icms_sai) AS cst"),
        QStringLiteral("MAX(e.pesol) AS pesoliq"),
        QStringLiteral("MAX(e.pesol) * SUM(t.qtl + t.qtd) AS pesoliqtotal"),
        QStringLiteral("MAX(e.pesob) AS pesobruto"),
        QStringLiteral("MAX(e.pesob) * SUM(t.qtl + t.qtd) AS pesobrutototal"),
        QStringLiteral("CASE WHEN MAX(e.icms_sai) = 'T' THEN MAX(al.valor) ELSE 0 END AS aliquota"),
        QStringLiteral("MAX(e.fatorcusto) AS fatorcusto"),
    };
    if (tConfig::EstCodAux())
        col << QStringLiteral("MAX(e.codaux1) AS codaux1") << QStringLiteral("MAX(e.codaux2) AS codaux2") << QStringLiteral("MAX(e.codaux3) AS codaux3");
    // Both margins are 0 when cost or sale is 0, which also avoids a division by zero. With cost
    // 10 and sale 15, lucroc is 50 (over cost) and lucrov about 33.3 (over sale).
    col << QStringList{
        QStringLiteral("MAX(t.custo) AS custo"),
        QStringLiteral("MAX(e.venda) AS venda"),
        QStringLiteral("CASE WHEN MAX(e.venda) = 0 OR MAX(t.custo) = 0 THEN 0 ELSE %1 END AS lucroc")
            .arg(Dialeto::divide(QStringLiteral("(MAX(e.venda) - MAX(t.custo)) * 100"), QStringLiteral("MAX(t.custo)"))),
        QStringLiteral("CASE WHEN MAX(e.venda) = 0 OR MAX(t.custo) = 0 THEN 0 ELSE %1 END AS lucrov")
            .arg(Dialeto::divide(QStringLiteral("(MAX(e.venda) - MAX(t.custo)) * 100"), QStringLiteral("MAX(e.venda)"))),
        QStringLiteral("CAST(MAX(pc.saida) AS VARCHAR(2)) AS cst_pis"),
        QStringLiteral("MAX(pc.aliqpis) AS aliqpis"),
        QStringLiteral("MAX(pc.aliqcofins) AS aliqcofins"),
        QStringLiteral("MAX(e.natrecpiscof) AS naturezapis"),
        QStringLiteral("MAX(gr.codigo) AS codgrupo"),
        QStringLiteral("MAX(gr.nome) AS grupo"),
        QStringLiteral("MAX(s.codigo) AS codsubgrupo"),
        QStringLiteral("MAX(s.nome) AS subgrupo"),
    };
    // Optional columns exist in the result only when their setting is on. Maker, supplier and
    // location tables are joined in any case, while those of line, article and collection are
    // joined here together with their columns.
    if (tConfig::Est_InfoFabricItem()) col << QStringLiteral("MAX(e.fabric) AS codfabric") << QStringLiteral("MAX(fb.nome) AS fabricante");
    if (tConfig::Est_InfoFornecItem()) col << QStringLiteral("MAX(e.fornec) AS codfornec") << QStringLiteral("MAX(fn.nome) AS fornecedor");
    if (tConfig::Est_Artigo()) {
        col << QStringLiteral("MAX(e.linha) AS codlinha") << QStringLiteral("MAX(ln.nome) AS linha")
            << QStringLiteral("MAX(e.artigo) AS codartigo") << QStringLiteral("MAX(ar.nome) AS artigo")
            << QStringLiteral("MAX(e.colecao) AS codcolecao") << QStringLiteral("MAX(cl.nome) AS colecao");
        juncao += QStringLiteral(" LEFT JOIN linha ln ON ln.codigo = e.linha LEFT JOIN artigo ar ON ar.codigo = e.artigo "
                                 "LEFT JOIN colecao cl ON cl.codigo = e.colecao");
    }
    if (tConfig::Est_InfoLoc()) col << QStringLiteral("MAX(e.local) AS codlocal") << QStringLiteral("MAX(lc.nome) AS local");
    // The value totals multiply stock units, not the converted quantity: 24 units with factor 12
    // and cost 2 show quant 2 but custotot 48.
    col << quant + QStringLiteral(" AS quant") << quantidade(QStringLiteral("SUM(t.qtl)")) + QStringLiteral(" AS qtl")
        << quantidade(QStringLiteral("SUM(t.qtd)")) + QStringLiteral(" AS qtd") << QStringLiteral("MAX(e.dtultve) AS dtultve")
        << QStringLiteral("SUM(t.qtl + t.qtd) * MAX(t.custo) AS custotot") << QStringLiteral("SUM(t.qtl) * MAX(t.custo) AS custol")
        << QStringLiteral("SUM(t.qtd) * MAX(t.custo) AS custod") << QStringLiteral("SUM(t.qtl + t.qtd) * MAX(e.venda) AS vendatot")
        << QStringLiteral("SUM(t.qtl) * MAX(e.venda) AS vendal") << QStringLiteral("SUM(t.qtd) * MAX(e.venda) AS vendad")
        << QStringLiteral("MAX(uc.dtentrada) AS dtentrada") << QStringLiteral("MAX(uc.qtultcompra) AS qtultcompra");
    // "WHERE 1 = 1" lets every condition start with AND, even when there is just one. The optional
    // joins come right after the product table because they use its alias. All the pieces go in
    // through one arg call, so text already inserted is not searched again for markers.
    r.sql = QStringLiteral("SELECT %1 FROM %2 t INNER JOIN %3 e ON e.codigo = t.codprod%4 "
                           "LEFT JOIN subgrupo s ON s.codigo = e.subgrupo LEFT JOIN grupo gr ON gr.codigo = s.grupo "
                           "LEFT JOIN locais lc ON lc.codigo = e.local LEFT JOIN aliquota al ON al.codigo = e.aliquota "
                           "LEFT JOIN cliente fb ON fb.codigo = e.fabric LEFT JOIN cliente fn ON fn.codigo = e.fornec "
                           "LEFT JOIN grade gd ON gd.codigo = t.grade LEFT JOIN cor cr ON cr.codigo = t.cor "
                           "LEFT JOIN estlote lt ON lt.codigo = t.lote LEFT JOIN piscof pc ON pc.codigo = e.piscof LEFT JOIN %5 uc ON uc.codprod = t.codprod "
                           "WHERE 1 = 1%6 GROUP BY %7%8 ORDER BY e.nome, t.codprod")
                .arg(col.join(QStringLiteral(", ")), t, SQL_TabelaEstoque().trimmed(), juncao, compras, onde, grupo, having);
    return r;
}

// Expects a statement that ends with its ORDER BY, as est_PreparaInventario returns it. Groupings
// 2 to 4 sort by columns that are selected only with the matching setting on, so offer them under
// the same settings.
QString est_OrdemInventario(const QString &sql, int agrupamento)
{
    // The name comes first for reading order and the code second, which keeps apart two groups
    // with the same name.
    const char *ordens[] = {"", "grupo, codgrupo, subgrupo, codsubgrupo, ", "fabricante, codfabric, ", "fornecedor, codfornec, ",
                            "local, codlocal, "};
    if (agrupamento < 1 || agrupamento > 4) return sql;
    QString s = sql;
    // Takes the last ORDER BY and replaces everything from there on. Grouping 2 ends as "ORDER BY
    // fabricante, codfabric, nome, codprod".
    const qsizetype i = s.lastIndexOf(QStringLiteral("ORDER BY "));
    // the result's own names: the ordering works on the select list
    s.replace(i, s.size() - i, QStringLiteral("ORDER BY ") + QLatin1String(ordens[agrupamento]) + QStringLiteral("nome, codprod"));
    return s;
}

// Moves the dataset's cursor through all rows and leaves it on the first one. An empty result
// still gives a complete document, with no item elements.
QByteArray est_XmlInventario(TDataSet &ds, const QString &cnpj, const QDate &data, const QString &ns)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument(QStringLiteral("1.0"));
    // Declared before the root element is opened, so that it lands on the root and the elements
    // are written without a prefix.
    w.writeDefaultNamespace(ns);
    w.writeStartElement(ns, QStringLiteral("XmlInventario"));
    w.writeAttribute(QStringLiteral("versao"), QStringLiteral("1.00"));
    w.writeStartElement(ns, QStringLiteral("infInventario"));
    w.writeAttribute(QStringLiteral("cnpj"), soNumero(cnpj));
    w.writeAttribute(QStringLiteral("dtinventario"), data.toString(QStringLiteral("dd/MM/yyyy")));
    // Removes the thousands points and keeps the decimal comma: "1.234,500" becomes "1234,500".
    auto numero = [](Currency v, int casas) { return CurrToStr2(v, casas).remove(QLatin1Char('.')); };
    for (ds.First(); !ds.Eof(); ds.Next()) {
        w.writeStartElement(ns, QStringLiteral("item"));
        w.writeTextElement(ns, QStringLiteral("CodInterno"), ds.FieldByName(QStringLiteral("CODPROD")).AsString().trimmed());
        w.writeTextElement(ns, QStringLiteral("Un"), ds.FieldByName(QStringLiteral("UN")).AsString().trimmed());
        w.writeTextElement(ns, QStringLiteral("Quant"), numero(ds.FieldByName(QStringLiteral("QUANT")).AsCurrency(), 3));
        w.writeTextElement(ns, QStringLiteral("Custo"), numero(ds.FieldByName(QStringLiteral("CUSTO")).AsCurrency(), 2));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    ds.First();
    return xml;
}

QString est_GravaXmlInventario(TDataSet &ds, const QDate &data)
{
    const QString ns = LeConfig(QStringLiteral("FiscoXmlNamespace")).trimmed();
    const QByteArray xml = est_XmlInventario(ds, SessaoAtual().cnpjEmpresa, data, ns);
    const QString caminho = QDir(DiretorioAplicacao()).filePath(QStringLiteral("XmlInventario.xml"));
    QFile f(caminho);
    // Replaces the previous file; a failed open or a short write stops the operation, so a
    // returned path means that write accepted every byte.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(xml) != xml.size())
        MsgAlertaAborta(QStringLiteral("Não foi possível gravar o arquivo ") + caminho + u'.');
    return caminho;
}

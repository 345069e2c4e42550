/*
 * Loads signed rows for the sales and the returns of each period into one temporary table, so that
 * plain sums give net figures. MontaComparativoPeriodos creates that table and a stock table
 * beside it, then hands back the text of two SELECTs over them without running either. Condicao
 * turns the chosen option into the filter of both loads. The option travels as its display text
 * and is compared literally, so its spelling must agree in the option list, the filter and the
 * title.
 */
#include "sales/documento/ComparativoPeriodos.h"

#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

namespace {

// The option's condition over the product "e" (subgroup "sg") and the
// salesperson column given.
QString Condicao(const ParametrosComparativo &par, const QString &vendedor, ParametrosSql &params)
{
    // "Vendedor" is absent because its column depends on the statement: pd.funario for the sales,
    // p.funario for the returns. The caller passes it in.
    static const QMap<QString, QString> colunas = {
        {QStringLiteral("Grupo"), QStringLiteral("sg.grupo")},
        {QStringLiteral("Subgrupo"), QStringLiteral("e.subgrupo")},
        {QStringLiteral("Mercadoria"), QStringLiteral("e.codigo")},
    };
    // The wildcards go into the bound value, not into the SQL text. " café " searches for
    // "%café%"; a blank description becomes "%%", which matches every product that has a name.
    if (par.opcao == u"Descrição") {
        params.append({QStringLiteral("fd"), QStringLiteral("%") + par.descricao.trimmed() + QStringLiteral("%")});
        return QStringLiteral(" AND e.nome LIKE :fd");
    }
    const QString coluna = par.opcao == u"Vendedor" ? vendedor : colunas.value(par.opcao);
    // "Nenhum" is not in the map and gives an empty column. Leaving before the append keeps the
    // parameter list free of a name the statement doesn't use.
    if (coluna.isEmpty()) return {};
    params.append({QStringLiteral("fc"), par.codigo});
    return QStringLiteral(" AND %1 = :fc").arg(coluna);
}

} // namespace

QStringList OpcoesComparativoPeriodos(bool vendedor)
{
    QStringList o = {QStringLiteral("Nenhum"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo"), QStringLiteral("Mercadoria"),
                     QStringLiteral("Descrição")};
    if (vendedor) o << QStringLiteral("Vendedor");
    return o;
}

QString ValidaPeriodoComparativo(const QDate &inicio, const QDate &fim)
{
    // Equal dates pass and make a period of one day.
    if (inicio > fim) return QStringLiteral("Data Inicial não pode ser maior que final.");
    return {};
}

ComparativoPeriodos MontaComparativoPeriodos(const ParametrosComparativo &par)
{
    if (par.periodos.isEmpty()) Aviso(QStringLiteral("Período não informado."));
    ComparativoPeriodos c;
    c.tabela = SQL_NomeTabelaTemp();
    c.tabelaEstoque = c.tabela + QStringLiteral("estqt");
    // Each row carries the limits of its period, since both final statements group by d1 and d2 to
    // tell the periods apart.
    SQL_Executa(Dialeto::criaTemporaria(c.tabela, QStringLiteral("codigo NUMERIC(6) NOT NULL, d1 %1, d2 %1, custo NUMERIC(12,2), venda "
                                                                 "NUMERIC(12,2), quant NUMERIC(12,3), resp NUMERIC(6), codprod_ve "
                                                                 "NUMERIC(6)")
                                                      .arg(Dialeto::tipoDataHora())));
    const bool filial = FiltraFilialAtual();
    const QString produto = QStringLiteral(" JOIN %1 e ON e.codigo = r.codigo LEFT JOIN subgrupo sg ON sg.codigo = e.subgrupo")
                                .arg(SQL_TabelaEstoque());
    const QString insere = QStringLiteral("INSERT INTO %1 (codigo, d1, d2, custo, venda, quant, resp, codprod_ve) ").arg(c.tabela);
    for (const PeriodoComparativo &p : par.periodos) {
        // BETWEEN includes both ends, so the last day must run to 23:59:59; at midnight its sales
        // would fall outside.
        const QDateTime d1(p.inicio, QTime(0, 0)), d2(p.fim, QTime(23, 59, 59));
        // sales: the rows every analysis counts, in both layouts
        {
            ParametrosSql params = {{QStringLiteral("d1"), d1}, {QStringLiteral("d2"), d2}};
            QString onde = Condicao(par, QStringLiteral("pd.funario"), params);
            if (filial) {
                onde += QStringLiteral(" AND v.codfil = :f AND r.codfil = :f");
                params.append({QStringLiteral("f"), SessaoAtual().codFilial});
            }
            // The alias pd exists only with this join, and only the "Vendedor" condition refers to
            // it. As an inner join it also leaves out the sales without an at_pedido row.
            const QString pedido = par.opcao == u"Vendedor" ? QStringLiteral(" JOIN at_pedido pd ON pd.codigo = v.codigo") : QString();
            // The ledger holds sales as negative quantities. With quant -3, custo 4, unitario 10
            // and descacres -2, the row gets custo 12, venda 28 and quant -3. The summary form
            // also groups by v.resp, so that the customers can be counted later.
            SQL_Executa(insere + QStringLiteral("SELECT r.codigo, :d1, :d2, SUM(r.quant * r.custo * -1), SUM((-r.quant) * r.unitario + "
                                                "COALESCE(r.descacres, 0)), SUM(r.quant), %1, r.codigo FROM %2%3%4 WHERE %5 AND v.data "
                                                "BETWEEN :d1 AND :d2%6 GROUP BY r.codigo%7")
                                     .arg(par.sintetico ? QStringLiteral("v.resp") : QStringLiteral("NULL"), OrigemVendasAnalise(),
                                          produto, pedido, CondicaoVendasAnalise(), onde,
                                          par.sintetico ? QStringLiteral(", v.resp") : QString()),
                        params, true, 60);
        }
        // returns, by their issue date: positive quantities that lower the period
        {
            ParametrosSql params = {{QStringLiteral("d1"), d1}, {QStringLiteral("d2"), d2}};
            QString onde = Condicao(par, QStringLiteral("p.funario"), params);
            if (filial) {
                onde += QStringLiteral(" AND p.codfil = :f");
                params.append({QStringLiteral("f"), SessaoAtual().codFilial});
            }
            // The same formulas turn a return negative: quant 1, custo 4 and unitario 10 give
            // custo -4, venda -10 and quant 1. codprod_ve stays NULL because COUNT(DISTINCT) skips
            // nulls, so a product that was only returned doesn't enter MixItens.
            SQL_Executa(insere + QStringLiteral("SELECT r.codigo, :d1, :d2, SUM(r.quant * r.custo * -1), SUM((-r.quant) * r.unitario + "
                                                "COALESCE(r.descacres, 0)), SUM(r.quant), %1, NULL FROM %2%3 WHERE %4 AND p.emissao "
                                                "BETWEEN :d1 AND :d2%5 GROUP BY r.codigo%6")
                                     .arg(par.sintetico ? QStringLiteral("p.resp") : QStringLiteral("NULL"), OrigemDevolucoesAnalise(),
                                          produto, CondicaoDevolucoesAnalise(), onde,
                                          par.sintetico ? QStringLiteral(", p.resp") : QString()),
                        params, true, 60);
        }
    }
    // The stock is summed to one row per product before it is joined. Several estqt rows joined
    // directly would repeat the movement rows and inflate their sums.
    SQL_Executa(Dialeto::criaTemporaria(c.tabelaEstoque, QStringLiteral("codprod NUMERIC(6), quant NUMERIC(14,3)")));
    ParametrosSql pe;
    if (filial) pe.append({QStringLiteral("f"), SessaoAtual().codFilial});
    SQL_Executa(QStringLiteral("INSERT INTO %1 (codprod, quant) SELECT codprod, SUM(COALESCE(qtl, 0) + COALESCE(qtd, 0)) FROM estqt%2 "
                               "GROUP BY codprod")
                    .arg(c.tabelaEstoque, filial ? QStringLiteral(" WHERE codfil = :f") : QString()),
                pe, true, 60);

    // Quantities change sign here: -3 sold and 1 returned print as 2, with custo 8, venda 18 and
    // lv 10. HAVING drops a product whose returns equal or exceed its sales in the period.
    c.produtos = QStringLiteral("SELECT t.codigo AS codigo, e.nome AS nome, t.d1 AS d1, t.d2 AS d2, SUM(t.custo) AS custo, SUM(t.venda) "
                                "AS venda, -SUM(t.quant) AS quant, SUM(t.venda) - SUM(t.custo) AS lv, e.custo AS custoAtu, e.venda AS "
                                "vendaAtu, q.quant AS estoque FROM %1 t JOIN %2 e ON e.codigo = t.codigo LEFT JOIN %3 q ON q.codprod = "
                                "t.codigo GROUP BY t.codigo, e.nome, t.d1, t.d2, e.custo, e.venda, q.quant HAVING -SUM(t.quant) > 0 "
                                "ORDER BY e.nome, t.d1")
                     .arg(c.tabela, SQL_TabelaEstoque(), c.tabelaEstoque);
    // LP is the profit as a percentage of cost: (18 - 8) / 8 * 100 = 125. The HAVING on cost keeps
    // the divisor above zero. This statement sums the whole table, including products that the
    // other one drops, so its totals can differ from the sum of the listed products.
    c.periodos = QStringLiteral("SELECT d1 AS d1, d2 AS d2, SUM(custo) AS CUSTO, SUM(venda) AS VENDA, SUM(venda) - SUM(custo) AS LV, "
                                "%1 * 100 AS LP%2 FROM %3 GROUP BY d1, d2 HAVING SUM(custo) > 0 ORDER BY d1, d2")
                     .arg(Dialeto::divide(QStringLiteral("SUM(venda) - SUM(custo)"), QStringLiteral("SUM(custo)")),
                          par.sintetico ? QStringLiteral(", COUNT(DISTINCT codprod_ve) AS MixItens, COUNT(DISTINCT resp) AS Clientes")
                                        : QString(),
                          c.tabela);
    return c;
}

QString TituloComparativoPeriodos(const ParametrosComparativo &par)
{
    QString t = QStringLiteral("Comparativo de Itens Vendidos por Período [ ") +
                (par.sintetico ? QStringLiteral("Sintético") : QStringLiteral("Analítico")) + QStringLiteral(" ] - Filtro: ") + par.opcao;
    // A description filter prints its text; the coded options print code and name, as in "Filtro:
    // Grupo  12 Bebidas". "Nenhum" adds nothing.
    if (par.opcao == u"Descrição") t += QStringLiteral("  ") + par.descricao.trimmed();
    else if (par.opcao != u"Nenhum") t += QStringLiteral("  ") + QString::number(par.codigo) + QStringLiteral(" ") + par.nomeFiltro.trimmed();
    return t;
}

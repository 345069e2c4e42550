/*
 * Reads receipts, stock movements and quotations for purchasing reports and lookups. The functions
 * that return a ConsultaGestor only build a query, whose text and parameters must agree by name,
 * so an optional condition adds its parameter along with its text. The others run their queries
 * themselves, or write the deposit file from lines they are given. SqlGanhadores serves both ways,
 * as ItensPedidoDosGanhadores runs its query to fill the shared list of pending order items.
 * Periods cover whole days, from midnight to 23:59:59.
 */
#include "purchasing/documento/RelatoriosItensCompra.h"

#include "purchasing/documento/PedidosCompra.h"

#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QDir>
#include <QFile>

namespace {

using P = ParametroSql;

QDateTime inicioDia(const QDate &d) { return QDateTime(d, QTime(0, 0, 0)); }
// The closing end of a BETWEEN on date and time; the bare date would stop at midnight and lose
// that day's movements.
QDateTime fimDia(const QDate &d) { return QDateTime(d, QTime(23, 59, 59)); }
QDate inicioMes(const QDate &d) { return QDate(d.year(), d.month(), 1); }
// The first of the next month less one day is right for any month length: February 2024 ends on
// the 29th.
QDate fimMes(const QDate &d) { return inicioMes(d).addMonths(1).addDays(-1); }

// The product's greatest barcode that is not an "F" code.
QString codBarras(const QString &produto)
{
    // `produto` is SQL text, a column of the outer query, and not a value.
    return QStringLiteral("(SELECT MAX(b.ean) FROM estcod b WHERE b.codigo = %1 AND b.ean NOT LIKE 'F%')").arg(produto);
}

// With no units the value comes back whole, which avoids a division by zero.
Currency porUnidade(Currency valor, Currency unidades) { return unidades.isZero() ? valor : valor / unidades; }

}  // namespace

// --- cost history ------------------------------------------------------------------------

QList<tLinhaHistoricoCusto> HistoricoCusto(int produto, const QDate &mes, bool porFilial)
{
    ParametrosSql params{P{QStringLiteral("p"), produto}};
    QString onde;
    // An invalid date, or one up to the year 1900, means no month filter.
    if (mes.isValid() && mes.year() > 1900) {
        onde += QStringLiteral(" AND c.emissao BETWEEN :m1 AND :m2 ");
        params << P{QStringLiteral("m1"), inicioDia(inicioMes(mes))} << P{QStringLiteral("m2"), fimDia(fimMes(mes))};
    }
    // Keeps, for each branch, the receipt of highest code that holds the product. The month is not
    // part of this inner choice, so with both filters a branch whose latest receipt lies outside
    // the month shows no line.
    if (porFilial)
        onde += QStringLiteral(" AND c.codigo IN (SELECT MAX(c2.codigo) FROM compra c2 INNER JOIN icompra i2 ON i2.codigo = c2.codigo "
                               "WHERE c2.posicao = 'F' AND i2.codprod = :p2 GROUP BY c2.codfil) ");
    if (porFilial) params << P{QStringLiteral("p2"), produto};
    TQuery q;
    // One row per receipt, so columns outside the GROUP BY need an aggregate. The fields are read
    // by position below: a column put in the middle shifts every index after it.
    SQL_Consulta(QStringLiteral("SELECT c.codigo, MAX(c.refcia), c.emissao, MAX(c.dtentrada), MAX(c.fornec), MAX(f.nome), MAX(cid.uf), "
                                "MAX(c.codfil), MAX(fi.nome), MAX(c.valor), MAX(c.fretec), MAX(c.outroscustos), MAX(c.ratfretec), "
                                "MAX(i.quant), MAX(i.fator), MAX(i.unitario), MAX(i.desconto), MAX(i.seguro), MAX(i.frete), "
                                "MAX(i.vipi), MAX(i.basest), MAX(i.aliqst), MAX(i.outros), MAX(i.custo), MAX(e.pesob), "
                                "SUM(COALESCE(e.pesob, 0) * i.quant * COALESCE(i.fator, 1)) "
                                "FROM compra c INNER JOIN icompra i ON i.codigo = c.codigo AND i.codprod = :p "
                                "INNER JOIN estoque e ON e.codigo = i.codprod LEFT JOIN cliente f ON f.codigo = c.fornec "
                                "LEFT JOIN cidades cid ON cid.codigo = f.municipio LEFT JOIN filiais fi ON fi.codigo = c.codfil "
                                "WHERE c.posicao = 'F'") +
                     onde +
                     (porFilial ? QStringLiteral(" GROUP BY c.codigo, c.emissao ORDER BY MAX(c.codfil), c.codigo")
                                : QStringLiteral(" GROUP BY c.codigo, c.emissao ORDER BY c.emissao DESC, c.codigo DESC")),
                 params, &q);
    QList<tLinhaHistoricoCusto> linhas;
    for (; !q.Eof(); q.Next()) {
        auto m = [&](int i) { return q.Fields(i).AsCurrency(); };
        tLinhaHistoricoCusto l;
        l.codigo = q.Fields(0).AsInteger();
        l.refcia = q.Fields(1).AsString().trimmed();
        l.emissao = q.Fields(2).AsDateTime();
        l.dtEntrada = q.Fields(3).AsDateTime();
        l.fornecedor = QString::number(q.Fields(4).AsInteger()) + QLatin1Char('.') + q.Fields(5).AsString().trimmed() +
                       QStringLiteral(" - ") + q.Fields(6).AsString().trimmed();
        l.filial = QString::number(q.Fields(7).AsInteger()) + QLatin1Char('.') + q.Fields(8).AsString().trimmed();
        const Currency total = m(9), freteNota = m(10), outrosNota = m(11);
        const bool porPeso = q.Fields(12).AsString().trimmed().toUpper() == QLatin1String("P");
        // A factor of zero counts as 1; otherwise the units, and all the values per unit, would
        // lose their base.
        const Currency quant = m(13), fator = m(14).isZero() ? Currency(1) : m(14), unitario = m(15);
        const Currency pesob = m(24), pesoLinhas = m(25);
        const Currency unidades = quant * fator;
        const Currency valorItem = quant * unitario;
        l.quantF = unidades;
        // Line values come down to one stock unit: 10 boxes of 12 at 24.00 are 120 units worth
        // 240.00, so 2.00 each. A discount of 5 percent is 12.00 on the line and 0.10 a unit.
        l.precoi = porUnidade(valorItem, unidades);
        l.desconto = porUnidade(valorItem * m(16) / Currency(100), unidades);
        l.seguro = porUnidade(m(17), unidades);
        l.frete = porUnidade(m(18), unidades);
        l.ipi = porUnidade(m(19), unidades);
        // Insurance, freight and IPI are stored as amounts of the line, but ST must first be
        // worked out from its base and rate.
        l.st = porUnidade(m(20) * m(21) / Currency(100), unidades).rounded(2);
        l.custo = m(23);
        l.valor = (unidades * l.custo).rounded(2);
        // Freight shared by weight goes by the product's weight; otherwise it
        // is shared by value with the note's other costs.
        const bool fretePorPeso = freteNota > Currency() && porPeso && pesoLinhas > Currency();
        // Freight shared by weight leaves the amount shared by value, or it would count twice.
        const Currency freteContado = fretePorPeso ? Currency() : freteNota;
        Currency rateado = outrosNota + freteContado;
        // The item's part goes by its value in the note's total: other costs of 30 and freight of
        // 20, for an item of 240 in a note of 1200, give 240 x 50 / 1200 = 10.000. A note total of
        // zero gives no share instead of a division by zero.
        if (rateado > Currency())
            rateado = total.isZero() ? Currency() : (valorItem * rateado / total).rounded(3);
        const Currency porPesoValor = fretePorPeso ? freteNota * (pesob * unidades) / pesoLinhas : Currency();
        // With 120 units and nothing else to add, a share of 10.000 shows as 0.08 a unit.
        l.outros = ((m(22) + rateado + porPesoValor) / (unidades.isZero() ? Currency(1) : unidades)).rounded(2);
        linhas << l;
    }
    return linhas;
}

Currency QuantidadeVendidaNoMes(int produto, const QDate &mes)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT SUM(quant) FROM razaloja WHERE codigo = :p AND movto = 'VE' AND data BETWEEN :a AND :b"),
                 {P{QStringLiteral("p"), produto}, P{QStringLiteral("a"), inicioDia(inicioMes(mes))},
                  P{QStringLiteral("b"), fimDia(fimMes(mes))}},
                 &q);
    // Sales stand in razaloja as negative quantities, so the sign is turned: a sum of -35 is
    // reported as 35 sold.
    return -q.Fields(0).AsCurrency();
}

QDateTime UltimaVenda(int produto)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT MAX(data) FROM razaloja WHERE codigo = :p AND movto = 'VE'"), {P{QStringLiteral("p"), produto}}, &q);
    // MAX returns one row even when nothing matches, holding null, so a product without sales
    // gives an invalid date and time.
    return q.Fields(0).IsNull() ? QDateTime() : q.Fields(0).AsDateTime();
}

// --- items received ----------------------------------------------------------------------

ConsultaGestor SqlItensRecebidos(const ParametrosItensRecebidos &p)
{
    ConsultaGestor c;
    c.params << P{QStringLiteral("d1"), inicioDia(p.inicio)} << P{QStringLiteral("d2"), fimDia(p.fim)};
    QString compra = QStringLiteral(" AND c.dtentrada BETWEEN :d1 AND :d2 ");
    if (FiltraFilialAtual()) {
        compra += QStringLiteral(" AND c.codfil = :fil ");
        c.params << P{QStringLiteral("fil"), SessaoAtual().codFilial};
    }
    const P cod{QStringLiteral("cod"), p.codigo};
    // Each text goes where its table enters the query: `compra`, `fornec` and `produto` into the
    // ON of those joins, `onde` into the WHERE.
    QString fornec, produto, onde;
    switch (p.filtro) {
    case FiltroItensRecebidos::Nenhum: break;
    case FiltroItensRecebidos::Fornecedor: compra += QStringLiteral(" AND c.fornec = :cod "); break;
    // The group comes by LEFT JOIN, so its condition must stand in the WHERE; inside the join it
    // would blank the group of the other products and still list them.
    case FiltroItensRecebidos::Grupo: onde = QStringLiteral(" AND g.codigo = :cod "); break;
    case FiltroItensRecebidos::Subgrupo: produto = QStringLiteral(" AND e.subgrupo = :cod "); break;
    case FiltroItensRecebidos::Mercadoria:
        produto = QStringLiteral(" AND e.nome LIKE :desc ");
        c.params << P{QStringLiteral("desc"), p.descricao.trimmed() + QStringLiteral("%")};
        break;
    case FiltroItensRecebidos::SegmentoFornecedor: fornec = QStringLiteral(" AND f.segto = :cod "); break;
    case FiltroItensRecebidos::LocalDeposito: onde = QStringLiteral(" AND e.local = :cod "); break;
    case FiltroItensRecebidos::Fabricante: produto = QStringLiteral(" AND e.fabric = :cod "); break;
    }
    // Bound only for the filters whose text mentions :cod; the product name search has its own
    // :desc.
    if (p.filtro != FiltroItensRecebidos::Nenhum && p.filtro != FiltroItensRecebidos::Mercadoria) c.params << cod;
    // Leaving out null matters to the negated use below: with a null in the list, NOT (x IN list)
    // is never true and no outside supplier would be listed.
    const QString filiais = QStringLiteral(" f.cpfcgc IN (SELECT cnpj FROM filiais WHERE cnpj IS NOT NULL) ");
    if (p.origem == OrigemItensRecebidos::Filial) fornec += QStringLiteral(" AND ") + filiais;
    // a supplier registered without CPF/CNPJ is no branch of the firm: outside
    if (p.origem == OrigemItensRecebidos::Fornecedor) fornec += QStringLiteral(" AND (f.cpfcgc IS NULL OR NOT ") + filiais + u')';

    // The columns of `extra` must also be in `grupo`, or the GROUP BY does not allow them.
    // Grouping by supplier or by group thus changes the rows: a product bought from two suppliers
    // takes two rows under the first.
    QString extra, grupo = QStringLiteral("i.codprod, e.nome"), ordem = QStringLiteral("e.nome, i.codprod");
    switch (p.grupo) {
    case AgrupamentoItensRecebidos::Nenhum: break;
    case AgrupamentoItensRecebidos::Fornecedor:
        extra = QStringLiteral(", c.fornec AS FORNEC, f.nome AS FORNECNOME");
        grupo += QStringLiteral(", c.fornec, f.nome");
        ordem = QStringLiteral("f.nome, c.fornec, e.nome, i.codprod");
        break;
    case AgrupamentoItensRecebidos::GrupoSubgrupo:
        extra = QStringLiteral(", g.codigo AS GRUPO, g.nome AS GRUPO_NOME, s.codigo AS SUBGRUPO, s.nome AS SUBGRUPO_NOME");
        grupo += QStringLiteral(", g.nome, g.codigo, s.nome, s.codigo");
        ordem = QStringLiteral("g.nome, g.codigo, s.nome, s.codigo, e.nome, i.codprod");
        break;
    // The manufacturer belongs to the product, so it splits no rows and MAX is enough to sort by
    // it.
    case AgrupamentoItensRecebidos::Fabricante: ordem = QStringLiteral("MAX(fab.nome), MAX(e.fabric), e.nome, i.codprod"); break;
    }
    const QString quant = QStringLiteral("SUM(i.quant * COALESCE(i.fator, 1))");
    // Cost, sale and weight totals multiply the quantity received by the product's registered
    // values, not by the receipt's. LUCROATU is the markup on cost, 8 sold at 10 giving 25, and
    // its CASE keeps a zero cost out of the division. All pieces go in through a single arg call,
    // so a "%" inside one of them is not taken for a mark.
    c.sql = QStringLiteral("SELECT i.codprod AS CODPROD, e.nome AS NOME, MAX(e.un) AS UN, %1 AS EAN, MAX(e.codaux1) AS CODAUX1, "
                           "MAX(e.codaux2) AS CODAUX2, MAX(e.codaux3) AS CODAUX3, MAX(e.fabric) AS FABRIC, "
                           "MAX(fab.nome) AS FABRIC_NOME, %2 AS QUANT, MAX(e.custo) AS CUSTOATU, MAX(e.custo) * %2 AS CUSTOTOT, "
                           "MAX(e.venda) * %2 AS VENDATOT, MAX(e.venda) AS VENDAATU, MAX(e.lucro) AS LUCRODEF, "
                           "MAX(e.pesol) * %2 AS PESOL, MAX(e.pesob) * %2 AS PESOB, "
                           "CASE WHEN MAX(e.custo) > 0 AND MAX(e.venda) > 0 THEN %3 ELSE 0 END AS LUCROATU%4 "
                           "FROM icompra i INNER JOIN compra c ON c.codigo = i.codigo %5 "
                           "INNER JOIN cliente f ON f.codigo = c.fornec %6 "
                           "INNER JOIN %7 e ON e.codigo = i.codprod %8 "
                           "LEFT JOIN subgrupo s ON s.codigo = e.subgrupo LEFT JOIN grupo g ON g.codigo = s.grupo "
                           "LEFT JOIN cliente fab ON fab.codigo = e.fabric "
                           "WHERE c.posicao = 'F' AND i.cfop NOT IN (5923, 6923) %9 ")
                .arg(codBarras(QStringLiteral("i.codprod")), quant,
                     Dialeto::divide(QStringLiteral("(MAX(e.venda) - MAX(e.custo)) * 100"), QStringLiteral("MAX(e.custo)")), extra,
                     compra, fornec, SQL_TabelaEstoque(), produto, onde) +
            QStringLiteral("GROUP BY ") + grupo + QStringLiteral(" ORDER BY ") + ordem;
    return c;
}

QString GravaArquivoDeposito(const QString &pasta, const QList<tLinhaDeposito> &linhas)
{
    // No folder means no file, and the empty path tells the caller so.
    if (pasta.trimmed().isEmpty()) return QString();
    const QString caminho = QDir(pasta).filePath(QStringLiteral("itenscompradosdeposito.csv"));
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Aviso(QStringLiteral("Não foi possível gravar o arquivo ") + caminho + QStringLiteral("."));
    auto texto = [](Currency v) {
        // Trailing zeros are cut only while there is a decimal point: "12.5000" ends as "12,5",
        // and "100.0000" as "100", whose own zeros stay because the point has gone.
        QString t = v.toDecimalText(4);
        while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.')))) t.chop(1);
        return t.replace(QLatin1Char('.'), QLatin1Char(','));
    };
    QByteArray b = "CODIGO;QUANT;CUSTO\r\n";
    for (const tLinhaDeposito &l : linhas)
        b += (QString::number(l.codigo) + QLatin1Char(';') + texto(l.quant) + QLatin1Char(';') + texto(l.custo)).toLatin1() + "\r\n";
    f.write(b);
    return caminho;
}

// --- pricing list -------------------------------------------------------------------------

ConsultaGestor SqlRelatPrecific(const ParametrosRelatPrecific &p)
{
    ConsultaGestor c;
    c.params << P{QStringLiteral("d1"), inicioDia(p.inicio)} << P{QStringLiteral("d2"), fimDia(p.fim)}
             << P{QStringLiteral("fil"), p.codfil};
    // The period falls on the pricing date for receipts already priced, and on the status date for
    // finalised ones still waiting. This first piece has no AND because the text before it ends in
    // one; the later pieces bring their own.
    QString onde = p.precificados ? QStringLiteral(" c.precificdt BETWEEN :d1 AND :d2 ")
                                  : QStringLiteral(" c.posicao = 'F' AND c.dtstatus BETWEEN :d1 AND :d2 AND COALESCE(i.precific, 0) = 0 "
                                                   "AND c.precificdt IS NULL ");
    if (p.fornec > 0) {
        onde += QStringLiteral(" AND c.fornec = :f ");
        c.params << P{QStringLiteral("f"), p.fornec};
    }
    if (p.compra > 0) {
        onde += QStringLiteral(" AND c.codigo = :c ");
        c.params << P{QStringLiteral("c"), p.compra};
    }
    // A comparison with null would drop the row, so null counts as 0: a product with no previous
    // cost is listed once it has a cost.
    if (p.somenteCustoDiferente) onde += QStringLiteral(" AND COALESCE(e.custoant, 0) <> COALESCE(e.custo, 0) ");
    const QString markup = Dialeto::divide(QStringLiteral("(e.venda - e.custo) * 100"), QStringLiteral("e.custo"));
    // SUJESTAO adds the product's registered margin to its cost: 10.00 with 35 gives 13.50. The
    // user comes by LEFT JOIN, so a receipt without a pricing user is still listed.
    c.sql = QStringLiteral("SELECT i.codprod AS CODPROD, e.nome AS NOME, e.custoant AS CUSTOANT, e.custo AS CUSTO, e.lucro AS LUCRO, "
                           "e.venda AS VENDA, i.quant * COALESCE(i.fator, 1) AS QUANT, "
                           "CASE WHEN e.venda = 0 OR e.custo = 0 THEN 0 ELSE ROUND(%1, 2) END AS LUCROATU, "
                           "ROUND(e.custo + e.custo * COALESCE(e.lucro, 0) / 100, 2) AS SUJESTAO, i.precific AS PRECIFIC, "
                           "c.precificdt AS PRECIFICDT, %2 AS FORNECEDOR, %3 AS USUARIO "
                           "FROM icompra i INNER JOIN compra c ON c.codigo = i.codigo INNER JOIN %4 e ON e.codigo = i.codprod "
                           "INNER JOIN cliente f ON f.codigo = c.fornec LEFT JOIN usuario u ON u.codigo = c.precificuser "
                           "WHERE c.codfil = :fil AND ")
                .arg(markup,
                     Dialeto::concatena({QStringLiteral("TRIM(c.refcia)"), QStringLiteral("' | '"), QStringLiteral("f.nome")}),
                     Dialeto::concatena({Dialeto::comoTexto(QStringLiteral("c.precificuser")), QStringLiteral("'. '"),
                                         QStringLiteral("u.nome")}),
                     SQL_TabelaEstoque()) +
            onde + QStringLiteral(" ORDER BY f.nome, c.refcia, e.nome");
    return c;
}

// --- quotations -------------------------------------------------------------------------

int LocalizaCompraPorNumero(const QString &numero, QString *fornecedor)
{
    const QString digitos = soNumero(numero);
    if (digitos.isEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    TQuery q;
    // LIKE only narrows the search. The highest code comes first, so among receipts that match,
    // the one registered under the highest number is returned.
    SQL_Consulta(QStringLiteral("SELECT c.codigo, c.refcia, f.nome FROM compra c LEFT JOIN cliente f ON f.codigo = c.fornec "
                                "WHERE c.posicao = 'F' AND c.refcia LIKE :r ORDER BY c.codigo DESC"),
                 {P{QStringLiteral("r"), QStringLiteral("%") + digitos.right(12) + QStringLiteral("%")}}, &q);
    const qlonglong n = digitos.toLongLong();
    for (; !q.Eof(); q.Next()) {
        // Compared as numbers: leading zeros do not count, and a reference that merely contains
        // the digits, 12345 for 1234, is passed over.
        if (soNumero(q.Fields(1).AsString()).toLongLong() != n) continue;
        if (fornecedor) *fornecedor = q.Fields(2).AsString().trimmed();
        return q.Fields(0).AsInteger();
    }
    // Aviso does not come back, so no return value is needed here.
    Aviso(QStringLiteral("Registro não encontrado."));
}

ConsultaGestor SqlComparativoCotacoes(int cotacao1, int cotacao2)
{
    ConsultaGestor c;
    c.params << P{QStringLiteral("a"), cotacao1} << P{QStringLiteral("b"), cotacao2};
    // Each quotation fills its own price column and puts 0 in the other, and the sums join them:
    // 10 in the first and 12 in the second make one row with 10 and 12. A product quoted in only
    // one shows 0 for the other.
    c.sql = QStringLiteral("SELECT x.codigo AS CODIGO, e.nome AS NOME, e.un AS UN, e.custo AS CUSTO, SUM(x.preco1) AS PRECO1, "
                           "SUM(x.preco2) AS PRECO2, '' AS QUANTIDADE FROM ("
                           "SELECT codprod AS codigo, COALESCE(pganhador, 0) AS preco1, 0 AS preco2 FROM cotitens WHERE codigo = :a "
                           "UNION ALL SELECT codprod, 0, COALESCE(pganhador, 0) FROM cotitens WHERE codigo = :b) x "
                           "INNER JOIN estoque e ON e.codigo = x.codigo GROUP BY x.codigo, e.nome, e.un, e.custo "
                           "ORDER BY e.nome, x.codigo");
    return c;
}

ConsultaGestor SqlGanhadores(const ParametrosGanhadores &p)
{
    ConsultaGestor c;
    c.params << P{QStringLiteral("c"), p.cotacao};
    // A negative balance counts as 0, so it does not reduce the other one when the two are added
    // as ESTOQUE.
    QString saldo = QStringLiteral("SELECT codprod, MAX(CASE WHEN qtl > 0 THEN qtl ELSE 0 END) AS qtl, "
                                   "MAX(CASE WHEN qtd > 0 THEN qtd ELSE 0 END) AS qtd FROM estqt");
    QString filialRazao;
    // :fil is bound once here, though the text may hold it twice, in the balance and in the
    // quantity sold.
    if (p.filialAtual) {
        saldo += QStringLiteral(" WHERE codfil = :fil");
        filialRazao = QStringLiteral(" AND r.codfil = :fil ");
        c.params << P{QStringLiteral("fil"), p.codfil};
    }
    saldo += QStringLiteral(" GROUP BY codprod");
    QString venda;
    // Without both dates the result has no QTVENDA column at all, so whoever reads it must know
    // whether a period was given. The sign is turned as in QuantidadeVendidaNoMes, but here any
    // movement code beginning with "VE" counts.
    if (p.inicio.isValid() && p.fim.isValid()) {
        venda = QStringLiteral(", -COALESCE((SELECT SUM(r.quant) FROM razaloja r WHERE r.codigo = i.codprod AND r.movto LIKE 'VE%' "
                               "AND r.data BETWEEN :d1 AND :d2%1), 0) AS QTVENDA")
                    .arg(filialRazao);
        c.params << P{QStringLiteral("d1"), inicioDia(p.inicio)} << P{QStringLiteral("d2"), fimDia(p.fim)};
    }
    // Items without a winner stay out. A supplier's condition can replace this one, since its code
    // is above 0 and so excludes them as well.
    QString onde = QStringLiteral(" AND COALESCE(i.fganhador, 0) <> 0 ");
    if (p.fornec > 0) {
        onde = QStringLiteral(" AND i.fganhador = :f ");
        c.params << P{QStringLiteral("f"), p.fornec};
    }
    c.sql = QStringLiteral("SELECT i.codprod AS CODPROD, e.nome AS NOME, i.fganhador AS FGANHADOR, i.pganhador AS PGANHADOR, "
                           "f.nome AS NOMEFORNEC, e.custo AS CUSTOATU, %1 AS FORNECEDOR, i.qt AS QUANT, "
                           "COALESCE(q.qtl, 0) + COALESCE(q.qtd, 0) AS ESTOQUE%2 "
                           "FROM cotitens i INNER JOIN estoque e ON e.codigo = i.codprod "
                           "LEFT JOIN cliente f ON f.codigo = i.fganhador LEFT JOIN cidades cid ON cid.codigo = f.municipio "
                           "LEFT JOIN (%3) q ON q.codprod = i.codprod WHERE i.codigo = :c%4 ORDER BY f.nome, e.nome, i.codprod")
                .arg(Dialeto::concatena({Dialeto::comoTexto(QStringLiteral("i.fganhador")), QStringLiteral("'.'"),
                                         QStringLiteral("f.nome"), QStringLiteral("cid.uf")}),
                     venda, saldo, onde);
    return c;
}

int ItensPedidoDosGanhadores(int cotacao, int fornec)
{
    // Without this check SqlGanhadores would take 0 as no filter and bring the winning items of
    // all suppliers into one list.
    if (fornec <= 0) Aviso(QStringLiteral("Favor selecionar o Fornecedor."));
    ParametrosGanhadores p;
    p.cotacao = cotacao;
    p.fornec = fornec;
    const ConsultaGestor c = SqlGanhadores(p);
    TQuery q;
    SQL_Consulta(c.sql, c.params, &q);
    // The list is shared beyond this call and its former content is dropped. Clearing it only
    // after the query means that a refusal above leaves it as it was.
    ItensPedidoPendentes().clear();
    int n = 0;
    for (; !q.Eof(); q.Next(), ++n)
        IncluirItemPedido(q.FieldByName(QStringLiteral("CODPROD")).AsInteger(), 0, 0,
                          q.FieldByName(QStringLiteral("PGANHADOR")).AsCurrency(), Currency(1),
                          q.FieldByName(QStringLiteral("QUANT")).AsCurrency());
    return n;
}

/*
 * Builds the SQL for active products that had no counted sale in a period, marks the listed
 * products inactive, and logs what was marked. PesquisaItensSemMovto first fills a temporary table
 * with earlier balances and then returns, without running it, a statement that joins that table,
 * so the two belong together. OrdemAgrupadaItensSemMovto can re-sort that text while leaving its
 * named parameters valid. The rows come back from the caller to InativaItensSemMovto, whose two
 * result lists GravaLogInativacao writes to the file.
 */
#include "sales/documento/ItensSemMovimento.h"

#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/session/Sessao.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

// A date as dd.mm.yyyy on both engines.
QString DataPontos(const QString &expr)
{
    // The result is an SQL expression, not a value: 5 March 2024 gives 05.03.2024, the zeros
    // coming from the CASE around day and month. A null date makes the whole expression null, so
    // the caller tests lt.dtvalid before using it.
    const Dialeto &d = Dados().dialeto();
    const auto dois = [](const QString &n) {
        return QStringLiteral("CASE WHEN %1 < 10 THEN '0' ELSE '' END || CAST(%1 AS VARCHAR)").arg(n);
    };
    return QStringLiteral("(%1 || '.' || %2 || '.' || CAST(%3 AS VARCHAR))").arg(dois(d.dia(expr)), dois(d.mes(expr)), d.ano(expr));
}

} // namespace

// PesquisaItensSemMovto compares these texts literally, accents included. A spelling changed here
// must be changed there too, or the filter stops narrowing without raising an error; "Nenhum"
// matches no branch there.
QStringList OpcoesFiltroItensSemMovto()
{
    return {QStringLiteral("Nenhum"),     QStringLiteral("Grupo"),      QStringLiteral("Subgrupo"),
            QStringLiteral("Descrição"),  QStringLiteral("Fornecedor"), QStringLiteral("Fabricante"),
            QStringLiteral("Vendedor"),   QStringLiteral("Rota")};
}

QString ValidaPeriodoItensSemMovto(const QDate &inicio, const QDate &fim)
{
    // A single-day period passes, as equal dates are accepted. The search does not repeat this
    // check.
    if (inicio > fim) return QStringLiteral("Data inicial não pode ser maior que final.");
    return {};
}

ItensSemMovto PesquisaItensSemMovto(const ParametrosItensSemMovto &par)
{
    ItensSemMovto res;
    const bool filial = FiltraFilialAtual();
    const ParametroSql codfil{QStringLiteral("codfil"), SessaoAtual().codFilial};
    // The end runs to 23:59:59 because the sale dates carry a time: with midnight as the end, a
    // sale at 10:00 on the last day would fall outside the BETWEEN.
    const QDateTime di(par.inicio, QTime(0, 0)), df(par.fim, QTime(23, 59, 59));

    // the balance at each product's last sale: the latest sale row of every
    // grade, colour, batch and branch, summed
    res.tabelaSaldo = SQL_NomeTabelaTemp() + QStringLiteral("ItensSaldoAnt");
    SQL_Executa(Dialeto::criaTemporaria(res.tabelaSaldo, QStringLiteral("codigo NUMERIC(10), saldo NUMERIC(14,4), d %1")
                                                              .arg(Dialeto::tipoDataHora())));
    {
        // There is no lower date limit, so the last sale may be long before the period. If two
        // batches of a product last sold with balances 3 and 5, its row holds 8 and the later of
        // the two dates. The highest chavepri stands for the latest row.
        ParametrosSql p = {{QStringLiteral("df"), df}};
        if (filial) p.append(codfil);
        SQL_Executa(QStringLiteral("INSERT INTO %1 (codigo, saldo, d) SELECT r.codigo, SUM(r.saldo), MAX(r.data) FROM razaloja r "
                                   "WHERE r.chavepri IN (SELECT MAX(r2.chavepri) FROM razaloja r2 WHERE r2.movto = 'VE' AND "
                                   "r2.data <= :df%2 GROUP BY r2.codigo, r2.grade, r2.cor, r2.lote, r2.codfil) GROUP BY r.codigo")
                        .arg(res.tabelaSaldo, filial ? QStringLiteral(" AND r2.codfil = :codfil") : QString()),
                    p, true, 60);
    }

    ClausulaSql &c = res.resultado;
    // Parameters are bound by name and added together with the text that uses them. :df and
    // :codfil may occur several times in the statement but are listed once.
    c.params = {{QStringLiteral("di"), di}, {QStringLiteral("df"), df}};
    if (filial) c.params.append(codfil);

    // the product's sales of the period that count: of this branch, and of
    // the route's customers or the salesperson's orders when so filtered
    QString vendas = QStringLiteral("SELECT 1 FROM razaloja r WHERE r.codigo = e.codigo AND r.movto = 'VE' AND r.data BETWEEN :di AND :df");
    if (filial) vendas += QStringLiteral(" AND r.codfil = :codfil");
    const QString daVenda = Dados().dialeto().comoTextoDeColuna(QStringLiteral("v.codigo"));
    // Route and salesperson narrow which sales count, not which products are listed: a product
    // sold in the period only to customers of another route still appears in the result.
    if (par.filtro == u"Rota")
        vendas += QStringLiteral(" AND r.processo IN (SELECT %1 FROM venda v JOIN cliente cr ON "
                                 "cr.codigo = v.resp WHERE cr.at_rota = :fc)").arg(daVenda);
    if (par.filtro == u"Vendedor")
        vendas += QStringLiteral(" AND r.processo IN (SELECT %1 FROM venda v JOIN at_pedido pv ON "
                                 "pv.codigo = v.codigo WHERE pv.funario = :fc)").arg(daVenda);

    // cols and grupo grow side by side: a plain column added to the first must also enter the
    // second, or the GROUP BY is invalid. Aggregates and this sub-select, which depends on the
    // grouped e.codigo alone, stay out of it.
    QStringList cols = {QStringLiteral("e.codigo AS CODIGO"),
                        QStringLiteral("(SELECT MAX(ec.ean) FROM estcod ec WHERE ec.codigo = e.codigo AND ec.ean NOT LIKE 'F%') AS EAN")};
    QStringList grupo = {QStringLiteral("e.codigo"), QStringLiteral("e.nome")};
    // Grouping by batch splits a product into one row per batch. The name shows which: "Name"
    // without a batch, "Name [Lt. A1]" for one without expiry, "Name [Lt. A1 - 05.03.2025]" with
    // it. The null tests come first because concatenating a null would lose the whole name.
    if (par.distinguirLotes) {
        cols << QStringLiteral("CASE WHEN lt.codigo IS NULL THEN e.nome WHEN lt.dtvalid IS NULL THEN %1 ELSE %2 END AS NOME")
                    .arg(Dialeto::concatena({QStringLiteral("e.nome"), QStringLiteral("' [Lt. '"), QStringLiteral("lt.nome"),
                                             QStringLiteral("']'")}),
                         Dialeto::concatena({QStringLiteral("e.nome"), QStringLiteral("' [Lt. '"), QStringLiteral("lt.nome"),
                                             QStringLiteral("' - '"), DataPontos(QStringLiteral("lt.dtvalid")),
                                             QStringLiteral("']'")}));
        grupo << QStringLiteral("lt.codigo") << QStringLiteral("lt.nome") << QStringLiteral("lt.dtvalid");
    } else {
        cols << QStringLiteral("e.nome AS NOME");
    }
    cols << QStringLiteral("e.un AS UN");
    grupo << QStringLiteral("e.un");
    // Left joins keep products that have no subgroup or group. The optional joins below do the
    // same for a missing manufacturer, supplier or location.
    QString juncoes = QStringLiteral(" LEFT JOIN subgrupo sg ON sg.codigo = e.subgrupo LEFT JOIN grupo g ON g.codigo = sg.grupo");
    if (par.fabricante) {
        cols << QStringLiteral("e.fabric AS CodFabric") << QStringLiteral("fb.nome AS Fabricante");
        grupo << QStringLiteral("e.fabric") << QStringLiteral("fb.nome");
        // Manufacturers and suppliers are both read from cliente, hence the separate aliases fb
        // and fo.
        juncoes += QStringLiteral(" LEFT JOIN cliente fb ON fb.codigo = e.fabric");
    }
    if (par.fornecedor) {
        cols << QStringLiteral("e.fornec AS CodFornec") << QStringLiteral("fo.nome AS Fornecedor");
        grupo << QStringLiteral("e.fornec") << QStringLiteral("fo.nome");
        juncoes += QStringLiteral(" LEFT JOIN cliente fo ON fo.codigo = e.fornec");
    }
    if (par.codAux) {
        cols << QStringLiteral("e.codaux1 AS codaux1") << QStringLiteral("e.codaux2 AS codaux2") << QStringLiteral("e.codaux3 AS codaux3");
        grupo << QStringLiteral("e.codaux1") << QStringLiteral("e.codaux2") << QStringLiteral("e.codaux3");
    }
    if (par.local) {
        cols << QStringLiteral("lc.nome AS Local");
        grupo << QStringLiteral("lc.nome");
        juncoes += QStringLiteral(" LEFT JOIN locais lc ON lc.codigo = e.local");
    }
    // The saved balance is per product and repeats on each of its stock rows, so MAX takes it
    // once; SUM over three stock rows would triple it. With batches told apart, each batch row
    // shows the balance of the whole product.
    cols << QStringLiteral("SUM(q.qtl) AS QTL") << QStringLiteral("MAX(sa.saldo) AS SaldoAnt");
    // COALESCE is needed inside the sum because a null in one quantity would otherwise make the
    // addition null and drop the other quantity of that stock row.
    if (par.deposito) cols << QStringLiteral("SUM(q.qtd) AS qtd") << QStringLiteral("SUM(COALESCE(q.qtl, 0) + COALESCE(q.qtd, 0)) AS Qt");
    else cols << QStringLiteral("SUM(q.qtl) AS Qt");
    if (par.custo) {
        cols << QStringLiteral("e.custo AS CUSTO");
        grupo << QStringLiteral("e.custo");
    }
    cols << QStringLiteral("e.venda AS VENDA") << QStringLiteral("sg.grupo AS CodGrupo") << QStringLiteral("g.nome AS Grupo")
         << QStringLiteral("e.subgrupo AS CodSubgrupo") << QStringLiteral("sg.nome AS Subgrupo")
         << QStringLiteral("e.cadastro AS cadastro") << QStringLiteral("e.dtultco AS dtultco") << QStringLiteral("MAX(sa.d) AS dtultve");
    grupo << QStringLiteral("e.venda") << QStringLiteral("sg.grupo") << QStringLiteral("g.nome") << QStringLiteral("e.subgrupo")
          << QStringLiteral("sg.nome") << QStringLiteral("e.cadastro") << QStringLiteral("e.dtultco");

    // The branch condition sits in the ON clause, so a product without stock rows at this branch
    // stays listed with null quantities; in the WHERE it would vanish. The batch join reads q.lote
    // and has to follow estqt.
    juncoes += QStringLiteral(" LEFT JOIN estqt q ON q.codprod = e.codigo%1 LEFT JOIN estlote lt ON lt.codigo = q.lote "
                              "LEFT JOIN %2 sa ON sa.codigo = e.codigo")
                   .arg(filial ? QStringLiteral(" AND q.codfil = :codfil") : QString(), res.tabelaSaldo);

    QString onde = QStringLiteral("e.situacao = 'A' AND NOT EXISTS (%1)").arg(vendas);
    // This tests single stock rows before they are grouped. A product without stock rows counts as
    // 0 and is left out.
    if (par.estoquePositivo) onde += QStringLiteral(" AND COALESCE(q.qtl, 0) + COALESCE(q.qtd, 0) > 0");
    // a product without a registration date is not taken as a new one
    if (par.ignorarNovos) onde += QStringLiteral(" AND (e.cadastro IS NULL OR e.cadastro <= :df)");
    const ParametroSql codigo{QStringLiteral("fc"), par.codigo};
    // The product carries just its subgroup, so the group is reached through sg. Route and
    // salesperson are absent here because the sales sub-select already uses their code.
    if (par.filtro == u"Grupo") onde += QStringLiteral(" AND sg.grupo = :fc");
    else if (par.filtro == u"Subgrupo") onde += QStringLiteral(" AND e.subgrupo = :fc");
    else if (par.filtro == u"Fornecedor") onde += QStringLiteral(" AND e.fornec = :fc");
    else if (par.filtro == u"Fabricante") onde += QStringLiteral(" AND e.fabric = :fc");
    // :fc is bound for exactly the six filters whose text contains it; a new filter by code must
    // be added here as well.
    if (QStringList{QStringLiteral("Grupo"), QStringLiteral("Subgrupo"), QStringLiteral("Fornecedor"), QStringLiteral("Fabricante"),
                    QStringLiteral("Vendedor"), QStringLiteral("Rota")}
            .contains(par.filtro))
        c.params.append(codigo);
    // The text is searched anywhere in the name. An empty description gives "%%", which matches
    // any name that is not null, and a percent sign typed by the user works as a wildcard.
    if (par.filtro == u"Descrição") {
        onde += QStringLiteral(" AND e.nome LIKE :fd");
        c.params.append({QStringLiteral("fd"), QStringLiteral("%") + par.descricao.trimmed() + QStringLiteral("%")});
    }
    // The ORDER BY has to remain the last clause, because OrdemAgrupadaItensSemMovto cuts the text
    // there.
    c.texto = QStringLiteral("SELECT %1 FROM %2 e%3 WHERE %4 GROUP BY %5 ORDER BY e.nome")
                  .arg(cols.join(QStringLiteral(", ")), SQL_TabelaEstoque(), juncoes, onde, grupo.join(QStringLiteral(", ")));
    return res;
}

QString TituloItensSemMovto(const QDate &inicio, const QDate &fim)
{
    return QStringLiteral("Relação de Itens não vendidos entre ") + inicio.toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" a ") + fim.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(".");
}

QString OrdemAgrupadaItensSemMovto(const QString &sql, const QString &agrupamento)
{
    // These are result column names, not table columns. Grouping by manufacturer or supplier
    // therefore needs a statement built with that optional column switched on.
    QString cabeca;
    if (agrupamento == u"Grupo/Subgrupo") cabeca = QStringLiteral(" grupo , codgrupo , subgrupo , codsubgrupo , ");
    else if (agrupamento == u"Fabricante") cabeca = QStringLiteral(" fabricante, codfabric, ");
    else if (agrupamento == u"Fornecedor") cabeca = QStringLiteral(" fornecedor, codfornec, ");
    // Searching from the end finds the outer clause even if a sub-select has its own ORDER BY.
    // Without such a clause, or with an unknown grouping, the statement goes back unchanged.
    const qsizetype i = sql.lastIndexOf(QStringLiteral("ORDER BY"), -1, Qt::CaseInsensitive);
    if (i < 0 || cabeca.isEmpty()) return sql;
    // the ordered columns are the result's names, so the grouping reads the
    // statement as a table
    return QStringLiteral("SELECT * FROM (") + sql.left(i) + QStringLiteral(") x ORDER BY") + cabeca + QStringLiteral(" nome");
}

ResultadoInativacao InativaItensSemMovto(const QList<LinhaInativacao> &linhas, int usuario)
{
    ResultadoInativacao r;
    // This is an SQL expression for the current time, so it is spliced into the text, while the
    // user and the code are bound as values.
    const QString agora = Dados().dialeto().agora();
    TransacaoSql t;
    for (const LinhaInativacao &l : linhas) {
        const QString entrada = QString::number(l.codigo) + QStringLiteral(" - ") + l.nome;
        // With 2.5 in stock the product keeps situacao 'A' and a later search can list it again.
        // With 0 or a negative quantity it gets situacao 'I' and no longer passes the search's
        // condition.
        if (l.quantidade > 0) {
            SQL_Executa(QStringLiteral("UPDATE estoque SET situacaocompra = 'I', useratu = :u, alterado = %1 WHERE codigo = :c").arg(agora),
                        {{QStringLiteral("u"), usuario}, {QStringLiteral("c"), l.codigo}});
            r.paraCompra << entrada;
        } else {
            SQL_Executa(QStringLiteral("UPDATE estoque SET situacao = 'I', useratu = :u, alterado = %1 WHERE codigo = :c").arg(agora),
                        {{QStringLiteral("u"), usuario}, {QStringLiteral("c"), l.codigo}});
            r.inativados << entrada;
        }
    }
    // The confirmation comes after the last row, so an exception in the loop skips it. An empty
    // list confirms an empty transaction and returns empty lists.
    t.Confirma();
    return r;
}

QString NomeLogInativacao(const QDateTime &quando)
{
    // The name goes down to the minute: 5 March 2024 at 14:07 gives
    // listaItensSemMovimento0503241407.txt.
    return QStringLiteral("listaItensSemMovimento") + quando.toString(QStringLiteral("ddMMyyHHmm")) + QStringLiteral(".txt");
}

QString GravaLogInativacao(const QString &pasta, const QDateTime &quando, const ResultadoInativacao &r)
{
    if (!QDir().mkpath(pasta)) return {};
    const QString caminho = QDir(pasta).filePath(NomeLogInativacao(quando));
    QFile f(caminho);
    // a second inactivation in the same minute adds to the first one's file
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return {};
    QTextStream s(&f);
    // Both headings are written even when their list is empty.
    s << "----Produtos com saldo de estoque que foram INATIVADOS PARA COMPRA----\n\n";
    for (const QString &e : r.paraCompra) s << e << '\n';
    s << "\n----Produtos sem saldo de estoque que foram INATIVADOS----\n\n";
    for (const QString &e : r.inativados) s << e << '\n';
    // The stream buffers its output. Without this flush the text would reach the file when s is
    // destroyed, after the error check, and a full disk would be reported as success.
    s.flush();
    return f.error() == QFileDevice::NoError ? caminho : QString();
}

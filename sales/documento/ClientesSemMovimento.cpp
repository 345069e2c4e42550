/*
 * Checks the two periods, then builds one statement listing the customers who bought in the active
 * period and have no sale in the evaluated one, and the title printed over it. Nothing is executed
 * here: the caller validates first, then opens the returned text with its parameters. The
 * statement has two layers: the inner one totals each customer's sales, the outer one adds his
 * open debts and the salesperson of his last sale.
 */
#include "sales/documento/ClientesSemMovimento.h"

#include "frame/db/Dialeto.h"
#include "frame/session/Sessao.h"

QString ValidaClientesSemMovto(const ParametrosClientesSemMovto &par)
{
    // Each date is paired with the label the refusal quotes, so the message names the first one
    // left blank. All four must be valid before the comparison below means anything.
    const struct { QDate d; const char *rotulo; } datas[] = {
        {par.avaliaIni, "Data Inicial (1)"}, {par.avaliaFim, "Data Final (1)"},
        {par.ativoIni, "Data Inicial (2)"},  {par.ativoFim, "Data Final (2)"}};
    for (const auto &d : datas)
        if (!d.d.isValid()) return QStringLiteral("Favor informar o campo \"%1\".").arg(QLatin1String(d.rotulo));
    // Equal dates pass and make a period of one day. The two periods are not compared with each
    // other.
    if (par.avaliaIni > par.avaliaFim || par.ativoIni > par.ativoFim) return QStringLiteral("Data inicial não pode ser maior que final.");
    return {};
}

ClausulaSql SqlClientesSemMovto(const ParametrosClientesSemMovto &par)
{
    ClausulaSql c;
    // The bounds carry times because v.data is compared as it is: a sale at 18:30 on the last day
    // still counts.
    c.params = {{QStringLiteral("a1"), QDateTime(par.ativoIni, QTime(0, 0))},
                {QStringLiteral("a2"), QDateTime(par.ativoFim, QTime(23, 59, 59))},
                {QStringLiteral("e1"), QDateTime(par.avaliaIni, QTime(0, 0))},
                {QStringLiteral("e2"), QDateTime(par.avaliaFim, QTime(23, 59, 59))}};
    // :fil is added once but used in three places: the active sales, the evaluated sales and the
    // open receivables. If only the first were limited, a purchase in another branch would drop
    // the customer from this branch's list.
    const bool filial = !SessaoAtual().multiAnalise;
    if (filial) c.params.append({QStringLiteral("fil"), SessaoAtual().codFilial});
    const QString daFilial = filial ? QStringLiteral(" AND v.codfil = :fil") : QString();
    // Rows without resp are left out of the subquery because a single NULL in it keeps NOT IN from
    // ever being true, which would empty the list. The filters added to w below test the active
    // sales only: a customer who bought the chosen product then and anything else in the evaluated
    // period is still excluded.
    QString w = QStringLiteral("v.data BETWEEN :a1 AND :a2 AND v.cancelado IS NULL") + daFilial +
                QStringLiteral(" AND c.codigo NOT IN (SELECT x.resp FROM venda x WHERE x.resp IS NOT NULL AND x.data BETWEEN :e1 AND :e2 "
                               "AND x.cancelado IS NULL%1)")
                    .arg(filial ? QStringLiteral(" AND x.codfil = :fil") : QString());
    if (par.vendedor != 0) {
        w += QStringLiteral(" AND EXISTS (SELECT 1 FROM at_pedido p WHERE p.codigo = v.codigo AND p.funario = :vend)");
        c.params.append({QStringLiteral("vend"), par.vendedor});
    }
    if (par.cidade != 0) {
        w += QStringLiteral(" AND c.municipio = :cid");
        c.params.append({QStringLiteral("cid"), par.cidade});
    }
    if (par.subgrupo != 0) {
        // EXISTS instead of a join keeps one row per sale: a sale with three matching items still
        // enters SUM(v.valor) and COUNT(*) once.
        w += QStringLiteral(" AND EXISTS (SELECT 1 FROM vendai i JOIN estoque e ON e.codigo = i.codprod WHERE i.nvenda = v.codigo "
                            "AND e.subgrupo = :sub)");
        c.params.append({QStringLiteral("sub"), par.subgrupo});
    }
    if (par.produto != 0) {
        w += QStringLiteral(" AND EXISTS (SELECT 1 FROM vendai i WHERE i.nvenda = v.codigo AND i.codprod = :prod)");
        c.params.append({QStringLiteral("prod"), par.produto});
    }
    const QString fone = Dialeto::concatena({QStringLiteral("MAX(c.fone1)"), QStringLiteral("'/'"), QStringLiteral("MAX(c.fone2)")});
    // The last sale is the latest among those that w lets through, not the customer's latest ever.
    const QString ativos =
        QStringLiteral("SELECT c.codigo, MAX(c.nome) AS nome, MAX(c.cpfcgc) AS cnpj, SUM(v.valor) AS valor, COUNT(*) AS nvezes, "
                       "MAX(v.codigo) AS ultcodvnd, MAX(v.data) AS ultvenda, MAX(cid.nome) AS cidade, MAX(c.endereco) AS endereco, "
                       "MAX(c.numero) AS numero, MAX(c.complem) AS complem, MAX(c.bairro) AS bairro, MAX(c.cep) AS cep, "
                       "MAX(c.contato) AS contato, MAX(c.email) AS email, MAX(cid.uf) AS estado, %1 AS fone "
                       "FROM cliente c JOIN venda v ON v.resp = c.codigo LEFT JOIN cidades cid ON cid.codigo = c.municipio "
                       "WHERE %2 GROUP BY c.codigo")
            .arg(fone, w);
    // The join with receber repeats the customer's row for each open receivable, so his totals are
    // taken with MAX and only the debts are summed. Sales of 100 and 50 with three open
    // receivables give three rows of 150: MAX keeps 150, where SUM would show 450.
    QString sel = QStringLiteral("a.codigo, MAX(a.nome) AS nome, MAX(a.cnpj) AS CNPJ, MAX(a.ultvenda) AS ULTVENDA, MAX(a.valor) AS valor, "
                                 "MAX(a.nvezes) AS NVEZES, SUM(r.valorab) AS Debito, MAX(a.cidade) AS cidade, MAX(fu.nome) AS vendedor");
    if (par.detalhes)
        sel += QStringLiteral(", MAX(a.endereco) AS Endereco, MAX(a.contato) AS contato, MAX(a.bairro) AS bairro, "
                              "MAX(a.complem) AS complem, MAX(a.cep) AS CEP, MAX(a.estado) AS estado, MAX(a.numero) AS numero, "
                              "MAX(a.email) AS email, MAX(a.fone) AS fone");
    // The order is ascending in all cases, so by value the smallest total comes first. An ordem
    // other than 1 or 2 sorts by name.
    const QString ordem = par.ordem == 1 ? QStringLiteral("MAX(a.valor)")
                          : par.ordem == 2 ? QStringLiteral("MAX(a.nvezes)")
                                           : QStringLiteral("MAX(a.nome)");
    // The 'AB' test belongs in the ON clause: in a WHERE it would remove the customers who owe
    // nothing, who now stay with a NULL Debito.
    c.texto = QStringLiteral("SELECT %1 FROM (%2) a LEFT JOIN receber r ON r.resp = a.codigo AND r.posicao = 'AB'%3 "
                             "LEFT JOIN at_pedido p ON p.codigo = a.ultcodvnd LEFT JOIN at_funario fu ON fu.codigo = p.funario "
                             "GROUP BY a.codigo ORDER BY %4, a.codigo")
                  .arg(sel, ativos, filial ? QStringLiteral(" AND r.codfil = :fil") : QString(), ordem);
    return c;
}

QString TituloClientesSemMovto(const ParametrosClientesSemMovto &par, const QString &nomeCidade, const QString &nomeVendedor)
{
    const auto d = [](const QDate &x) { return x.toString(QStringLiteral("dd/MM/yyyy")); };
    // The six values go in through a single arg call, so a percent sign followed by a digit inside
    // a name is not taken for a marker.
    return QStringLiteral("Relação dos Clientes Inativos entre %1 a %2 e Ativos entre %3 a %4 . \n Filtros: Cidade: %5   e  Vendedor: %6\n"
                          " Os débitos listados não acompanham as taxas de multas e/ou juros.")
        .arg(d(par.avaliaIni), d(par.avaliaFim), d(par.ativoIni), d(par.ativoFim), nomeCidade, nomeVendedor);
}

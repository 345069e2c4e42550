/*
 * Ranks the customers by what they bought in a period, net of returns, and builds the queries and
 * titles for the lists and drill-downs. MontaClientesAtivos comes first: it fills three temporary
 * tables in turn, with a row per sale or return, then a row per customer, then the ranking cut.
 * The table names travel in ClientesAtivos; the ranking lists read the last table and the detail
 * views go back to the first. The same filter parameters must go to each step, because
 * CondicaoFiltro is applied again in the item and demand details.
 */
#include "sales/documento/ClientesAtivos.h"

#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

namespace {

using V = VisaoClienteAtivo;

// The walk-in customer never enters the ranking.
constexpr qint64 ClienteBalcao = 999999;

// Shared by the three ranking tables, so that each can be filled from the one before with the same
// column list. A NULL ndevoluc marks a sale row, a filled one a return; LinhasRazao depends on
// that mark.
const QString Colunas = QStringLiteral("codigo NUMERIC(10), nome VARCHAR(60), valor NUMERIC(12,2), nvenda NUMERIC(10), "
                                       "ndevoluc NUMERIC(10)");

// Widens the period to whole days, whatever hours the parameters carry: 10/03 14:00 to 12/03 09:00
// binds as 10/03 00:00:00 to 12/03 23:59:59. A statement that takes these parameters has to use
// both :di and :df.
ParametrosSql Dias(const ParametrosClientesAtivos &par)
{
    return {{QStringLiteral("di"), QDateTime(par.inicio.date(), QTime(0, 0))},
            {QStringLiteral("df"), QDateTime(par.fim.date(), QTime(23, 59, 59))}};
}

// The condition the filter adds over the product "e" (with its subgroup
// "sg"), the customer "c" and the salesperson column `vendedor`; empty for
// "Nenhum". The code binds as :fc.
ClausulaSql CondicaoFiltro(const ParametrosClientesAtivos &par, const QString &vendedor)
{
    // The keys must match the texts of OpcoesFiltroClientesAtivos letter by letter. The columns
    // count on the aliases e, sg and c, so a statement that appends the condition must have joined
    // those tables under these names.
    static const QMap<QString, QString> colunas = {
        {QStringLiteral("Grupo"), QStringLiteral("sg.grupo")},      {QStringLiteral("Subgrupo"), QStringLiteral("e.subgrupo")},
        {QStringLiteral("Mercadoria"), QStringLiteral("e.codigo")}, {QStringLiteral("Segmento"), QStringLiteral("c.segto")},
        {QStringLiteral("Cidade"), QStringLiteral("c.municipio")},  {QStringLiteral("Fornecedor"), QStringLiteral("e.fornec")},
        {QStringLiteral("Fabricante"), QStringLiteral("e.fabric")}, {QStringLiteral("Rota"), QStringLiteral("c.at_rota")},
    };
    ClausulaSql c;
    if (par.filtro == u"Descrição") {
        // A prefix search: "CAFE" binds as "CAFE%". An empty description becomes "%", which lets
        // through any product with a name.
        c.texto = QStringLiteral(" AND e.nome LIKE :fd");
        c.params = {{QStringLiteral("fd"), par.descricao.trimmed() + QStringLiteral("%")}};
        return c;
    }
    // "Nenhum" is not in the map, so value() gives an empty string and no condition is added; an
    // option missing from the map would likewise leave the list unfiltered without an error. The
    // salesperson column comes from the caller because sales take it from the order and returns
    // from their own document.
    const QString coluna = par.filtro == u"Vendedor" ? vendedor : colunas.value(par.filtro);
    if (coluna.isEmpty()) return c;
    c.texto = QStringLiteral(" AND %1 = :fc").arg(coluna);
    c.params = {{QStringLiteral("fc"), par.codigo}};
    return c;
}

// The order of a sale, joined only when it is neither cancelled nor a
// discarded quotation.
QString PedidoDe(const QString &venda, bool obrigatorio)
{
    // The status test stands in the ON part on purpose. With the LEFT join a cancelled order just
    // leaves pd NULL and the sale stays; in the WHERE the sale would be lost. The COALESCE matters
    // because NULL NOT IN (...) is not true, so an order without a status would not match.
    return QStringLiteral(" %1 JOIN at_pedido pd ON pd.codigo = %2 AND COALESCE(pd.posicao, '') NOT IN ('X', 'C')")
        .arg(obrigatorio ? QStringLiteral("") : QStringLiteral("LEFT"), venda);
}

// Returns the branch condition and appends its parameter in the same call, so text and list must
// end up in the same statement. `sempre` forces the condition; otherwise it depends on
// FiltraFilialAtual(), and without it neither text nor parameter is added.
QString Filial(ParametrosSql &params, bool sempre)
{
    if (!sempre && !FiltraFilialAtual()) return {};
    params.append({QStringLiteral("codfil"), SessaoAtual().codFilial});
    return QStringLiteral(" AND r.codfil = :codfil");
}

// The ledger rows of the "_vendas" rows (of one customer when `cliente` is
// above 0), each once: product, quantity as the ledger holds it, unit
// price, discount/surcharge (a return's negated), the sale's code and the
// document's customer. Only the current branch's rows.
QString LinhasRazao(const QString &vendas, qint64 cliente, ParametrosSql &params)
{
    // The customer test goes on the "_vendas" row, that is, on the customer of the sale or return
    // document. Its text is placed in both halves of the UNION, but :cli is appended once, as is
    // :codfil.
    QString docs;
    if (cliente > 0) {
        docs = QStringLiteral(" AND t.codigo = :cli");
        params.append({QStringLiteral("cli"), cliente});
    }
    const QString filial = Filial(params, true);
    // The nine texts go in through a single arg() call, so a percent sign inside one of them is
    // not taken for a marker. UNION ALL is needed: a plain UNION would merge two equal lines of
    // the same sale and lose quantity. The document codes are turned into text to be compared with
    // r.processo.
    return QStringLiteral("SELECT r.codigo AS codigo, r.quant AS quant, r.unitario AS unitario, COALESCE(r.descacres, 0) AS descacres, "
                          "v.codigo AS nvenda, v.resp AS resp FROM %1 WHERE %2%3 AND r.processo IN (SELECT %8 "
                          "FROM %4 t WHERE t.ndevoluc IS NULL%5) "
                          "UNION ALL SELECT r.codigo, r.quant, r.unitario, -COALESCE(r.descacres, 0), p.nvenda, p.resp FROM %6 "
                          "WHERE %7%3 AND r.processo IN (SELECT %9 FROM %4 t WHERE t.ndevoluc IS NOT "
                          "NULL%5)")
        .arg(OrigemVendasAnalise(), CondicaoVendasAnalise(), filial, vendas, docs, OrigemDevolucoesAnalise(),
             CondicaoDevolucoesAnalise(), Dados().dialeto().comoTextoDeColuna(QStringLiteral("t.nvenda")),
             Dados().dialeto().comoTextoDeColuna(QStringLiteral("t.ndevoluc")));
}

// The joins of those rows to the product (with a subgroup and its group:
// a product without either never shows), the customer, the sale and its
// order.
QString JuncoesRazao()
{
    // Expects the rows of LinhasRazao under the alias x. Sale and order are LEFT joined, so a row
    // without them survives here; it drops out only where the caller tests a column of vs or pd.
    return QStringLiteral(" JOIN %1 e ON e.codigo = x.codigo JOIN subgrupo sg ON sg.codigo = e.subgrupo JOIN grupo g ON "
                          "g.codigo = sg.grupo JOIN cliente c ON c.codigo = x.resp LEFT JOIN venda vs ON vs.codigo = x.nvenda")
               .arg(SQL_TabelaEstoque()) +
           PedidoDe(QStringLiteral("x.nvenda"), false);
}

QString Data(const QDateTime &d) { return d.date().toString(QStringLiteral("dd/MM/yyyy")); }
QString Hora(const QDateTime &d) { return d.time().toString(QStringLiteral("hh:mm")); }

// For code 12 and name "Bebidas" this gives "12.Bebidas". With "Nenhum" or a code of 0 or less the
// number is left out but the dot stays.
QString CodigoNome(const ParametrosClientesAtivos &par)
{
    if (par.filtro == u"Descrição") return QStringLiteral("  ") + par.descricao.trimmed();
    const QString codigo = par.filtro == u"Nenhum" || par.codigo <= 0 ? QString() : QString::number(par.codigo);
    return codigo + QStringLiteral(".") + par.nomeFiltro.trimmed();
}

} // namespace

// These texts are also the keys that CondicaoFiltro and the titles compare, so a change of wording
// has to be made there as well.
QStringList OpcoesFiltroClientesAtivos(bool vendedor, bool rota)
{
    QStringList o = {QStringLiteral("Nenhum"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo"),
                     QStringLiteral("Mercadoria"), QStringLiteral("Segmento"), QStringLiteral("Cidade"),
                     QStringLiteral("Fornecedor"), QStringLiteral("Fabricante"), QStringLiteral("Descrição")};
    if (vendedor) o << QStringLiteral("Vendedor");
    if (rota) o << QStringLiteral("Rota");
    return o;
}

// An empty string means the period is accepted, equal instants included. The hours count here,
// unlike in the queries: 14:00 to 09:00 on the same day is refused.
QString ValidaPeriodoClientesAtivos(const QDateTime &inicio, const QDateTime &fim)
{
    if (inicio > fim) return QStringLiteral("Data/Hora inicial não pode ser maior que final.");
    return {};
}

// Creates and fills the tables in the order _vendas, _vendas2, _vendas3, each read by the next
// step. The names are returned because the other functions reach the data only through them. A
// negative ranking is taken as 0 before the cut.
ClientesAtivos MontaClientesAtivos(const ParametrosClientesAtivos &par)
{
    ClientesAtivos t;
    const QString base = SQL_NomeTabelaTemp();
    t.vendas = base + QStringLiteral("_vendas");
    t.vendas2 = base + QStringLiteral("_vendas2");
    t.vendas3 = base + QStringLiteral("_vendas3");
    for (const QString &nome : {t.vendas, t.vendas2, t.vendas3}) SQL_Executa(Dialeto::criaTemporaria(nome, Colunas));
    const QString insere = QStringLiteral("INSERT INTO %1 (codigo, nome, valor, nvenda, ndevoluc) ").arg(t.vendas);
    // The LEFT join keeps products without a subgroup in the customer's total. Under the "Grupo"
    // filter sg.grupo is NULL for them, so they fall out.
    const QString produto = QStringLiteral(" JOIN %1 e ON e.codigo = r.codigo LEFT JOIN subgrupo sg ON sg.codigo = e.subgrupo")
                                .arg(SQL_TabelaEstoque());

    // sales: the items that pass the filter, plus the sale's own discount or
    // surcharge in full
    {
        ParametrosSql params = Dias(par);
        params.append({QStringLiteral("balcao"), ClienteBalcao});
        const ClausulaSql f = CondicaoFiltro(par, QStringLiteral("pd.funario"));
        params += f.params;
        // Only the salesperson filter uses pd, so the order is joined just for it, and as an inner
        // join: a sale without a valid order then does not count.
        const QString pedido = par.filtro == u"Vendedor" ? PedidoDe(QStringLiteral("v.codigo"), true) : QString();
        const QString filial = Filial(params, false);
        // Sold quantities are negative in the ledger, hence the minus sign. Two units at 10.00
        // with an item discount of -1.00 and a sale discount of -2.00 give 20 - 1 - 2 = 17.00.
        // v.descacres stays outside SUM and in the GROUP BY, otherwise it would count once per
        // item.
        SQL_Executa(insere + QStringLiteral("SELECT v.resp, c.nome, ROUND(SUM((-r.quant) * r.unitario) + SUM(COALESCE(r.descacres, "
                                            "0)) + COALESCE(v.descacres, 0), 2), v.codigo, NULL FROM %1 JOIN cliente c ON c.codigo "
                                            "= v.resp%2%3 WHERE %4 AND v.resp <> :balcao AND v.data BETWEEN :di AND :df%5%6 "
                                            "GROUP BY v.resp, c.nome, v.codigo, v.descacres")
                                 .arg(OrigemVendasAnalise(), produto, pedido, CondicaoVendasAnalise(), filial, f.texto),
                    params, true, 60);
    }
    // returns, by their issue date, without discounts
    {
        ParametrosSql params = Dias(par);
        const ClausulaSql f = CondicaoFiltro(par, QStringLiteral("p.funario"));
        params += f.params;
        const QString filial = Filial(params, false);
        // The value goes in negative and keeps the code of the sale, so that later sums by
        // customer or by sale net it off. The return's own date decides, so a return made in the
        // period lowers the total even when its sale is older.
        SQL_Executa(insere + QStringLiteral("SELECT p.resp, c.nome, ROUND(-SUM(r.quant * r.unitario), 2), p.nvenda, p.codigo FROM "
                                            "%1 JOIN cliente c ON c.codigo = p.resp%2 WHERE %3 AND p.emissao BETWEEN :di AND :df%4%5 "
                                            "GROUP BY p.resp, c.nome, p.nvenda, p.codigo")
                                 .arg(OrigemDevolucoesAnalise(), produto, CondicaoDevolucoesAnalise(), filial, f.texto),
                    params, true, 60);
    }
    // One row per customer. A customer with 100.00 in sales and 100.00 in returns sums to 0 and
    // leaves the ranking. MAX(nome) permits grouping by code alone, so two spellings of a name do
    // not split a customer.
    SQL_Executa(QStringLiteral("INSERT INTO %1 (codigo, nome, valor, nvenda, ndevoluc) SELECT codigo, MAX(nome), SUM(valor), "
                               "MAX(nvenda), MAX(ndevoluc) FROM %2 GROUP BY codigo HAVING SUM(valor) > 0")
                    .arg(t.vendas2, t.vendas),
                true, 60);
    // ties at the cut go by customer code
    SQL_Executa(QStringLiteral("INSERT INTO %1 (codigo, nome, valor, nvenda, ndevoluc) ").arg(t.vendas3) +
                    Dialeto::limite(QStringLiteral("SELECT codigo, nome, valor, nvenda, ndevoluc FROM %1 ORDER BY valor DESC, codigo")
                                        .arg(t.vendas2),
                                    qMax(0, par.ranking)),
                true, 60);
    return t;
}

// Gives only the query text, to be run while the temporary table exists. The order is stated again
// because a table does not keep the order its rows were inserted in.
QString ResultadoClientesAtivos(const ClientesAtivos &t)
{
    // a customer without a registered city is ranked all the same, his city blank
    return QStringLiteral("SELECT t.codigo AS Codigo, t.nome AS Nome, t.valor AS Valor, cd.nome AS Cidade FROM %1 t JOIN cliente c "
                          "ON c.codigo = t.codigo LEFT JOIN cidades cd ON cd.codigo = c.municipio ORDER BY t.valor DESC, t.codigo")
        .arg(t.vendas3);
}

// Same customers and same order as ResultadoClientesAtivos, with the registration data in place of
// the value.
QString PessoasClientesAtivos(const ClientesAtivos &t)
{
    const QString endereco = Dialeto::concatena({QStringLiteral("c.endereco"), QStringLiteral("' '"),
                                                 QStringLiteral("CAST(c.numero AS VARCHAR(6))"), QStringLiteral("' '"),
                                                 QStringLiteral("c.complem")});
    const QString fone = Dialeto::concatena({QStringLiteral("c.fone1"), QStringLiteral("' / '"), QStringLiteral("c.fone2")});
    return QStringLiteral("SELECT c.codigo AS CODIGO, c.nome AS NOME, c.cpfcgc AS CPFCGC, c.posicao AS POSICAO, c.dtultvnd AS "
                          "DTULTVND, %1 AS ENDERECO, c.cep AS CEP, cd.nome AS CIDADE, cd.uf AS UF, c.nascimento AS NASCIMENTO, "
                          "c.email AS EMAIL, %2 AS FONE FROM cliente c JOIN %3 t ON t.codigo = c.codigo LEFT JOIN cidades cd ON "
                          "cd.codigo = c.municipio ORDER BY t.valor DESC, t.codigo")
        .arg(endereco, fone, t.vendas3);
}

QString PeriodoFiltroClientesAtivos(const ParametrosClientesAtivos &par)
{
    return QStringLiteral("    Período : ") + Data(par.inicio) + QStringLiteral(" ") + Hora(par.inicio) + QStringLiteral(" a ") +
           Data(par.fim) + QStringLiteral("  ") + Hora(par.fim) + QStringLiteral("    ") + QStringLiteral(" Filtro: ") +
           par.filtro + CodigoNome(par);
}

QString TituloClientesAtivos(const ParametrosClientesAtivos &par)
{
    return QStringLiteral(" Relatório de Clientes Ativos \n\r") + PeriodoFiltroClientesAtivos(par);
}

// The filter is not named here; Titulo2PessoasClientesAtivos gives it as a separate line.
QString TituloPessoasClientesAtivos(const ParametrosClientesAtivos &par)
{
    return QStringLiteral("Listagem de Clientes Ativos  entre ") + Data(par.inicio) + QStringLiteral(" ") + Hora(par.inicio) +
           QStringLiteral(" e ") + Data(par.fim) + QStringLiteral(" ") + Hora(par.fim);
}

QString Titulo2PessoasClientesAtivos(const ParametrosClientesAtivos &par)
{
    QString t = QStringLiteral("Filtro - ") + par.filtro;
    // The description is added directly, since CodigoNome would put two spaces before it.
    if (par.filtro == u"Descrição") t += QStringLiteral(": ") + par.descricao.trimmed();
    else if (par.filtro != u"Nenhum") t += QStringLiteral(": ") + CodigoNome(par);
    return t;
}

// Needs the tables MontaClientesAtivos filled with the same parameters. For the sales and item
// views it only builds a query; the two demand views also create and fill a table of their own,
// whose name goes back in tabelaItens.
DetalheClienteAtivo DetalheClientesAtivos(VisaoClienteAtivo visao, const ParametrosClientesAtivos &par, const ClientesAtivos &t,
                                          qint64 cliente, const QString &nomeCliente)
{
    DetalheClienteAtivo d;
    const QString cabeca = QStringLiteral(" Relatório de Cliente Ativos \n\r\n\r    ");
    const QString periodo = PeriodoFiltroClientesAtivos(par);
    ParametrosSql params = Dias(par);
    switch (visao) {
    case V::Nenhuma:
        return d;
    case V::Vendas:
        // a return of the sale lowers it; the period is the sale's date
        params.append({QStringLiteral("cli"), cliente});
        // Sale and return rows share nvenda, so a sale of 100.00 with 30.00 returned shows 70.00.
        // A return in the period whose sale is older is left out here, although it lowered the
        // ranking total.
        d.consulta.texto = QStringLiteral("SELECT t.nvenda AS codigo, vs.data AS data, SUM(t.valor) AS valor FROM %1 t JOIN venda vs "
                                          "ON vs.codigo = t.nvenda WHERE t.codigo = :cli AND vs.data BETWEEN :di AND :df GROUP BY "
                                          "t.nvenda, vs.data ORDER BY vs.data, t.nvenda")
                               .arg(t.vendas);
        d.consulta.params = params;
        d.titulo = cabeca + QStringLiteral("Relação de vendas do cliente ") + nomeCliente + QStringLiteral("\n\r") + periodo;
        d.totais = QStringLiteral("VALOR");
        d.dica = QStringLiteral("Imprimir Relação de Vendas.");
        return d;
    case V::Itens: {
        // A list of its own, without :di and :df, because this query has no date test: the
        // documents in _vendas were already picked by period.
        ParametrosSql p;
        const QString linhas = LinhasRazao(t.vendas, cliente, p);
        const ClausulaSql f = CondicaoFiltro(par, QStringLiteral("pd.funario"));
        p += f.params;
        // Grouped by unit price too, so a product sold at two prices takes two rows. Five sold
        // (-5) and two returned (+2) at 10.00, with discounts of -1.00 and +0.40, give quantity 3
        // and total 30 - 0.60 = 29.40. Fully returned items drop out by the HAVING. The "1 = 1"
        // lets the filter text start with AND or be empty.
        d.consulta.texto = QStringLiteral("SELECT x.codigo AS codigo, e.nome AS NOME, -SUM(x.quant) AS QUANT, x.unitario AS UNITARIO, "
                                          "SUM(x.descacres) AS DESCACRES, ROUND(x.unitario * (-SUM(x.quant)) + SUM(x.descacres), 2) "
                                          "AS TOTAL FROM (%1) x%2 WHERE 1 = 1%3 GROUP BY x.codigo, e.nome, x.unitario HAVING "
                                          "-SUM(x.quant) > 0 ORDER BY x.codigo")
                               .arg(linhas, JuncoesRazao(), f.texto);
        d.consulta.params = p;
        d.titulo = cabeca + QStringLiteral("Relação de itens do cliente ") + nomeCliente + QStringLiteral("\n\r") + periodo;
        d.totais = QStringLiteral("UNITARIO;TOTAL;QUANT");
        d.dica = QStringLiteral("Imprimir Relação de Itens");
        return d;
    }
    case V::ProcuraIndividual:
    case V::ProcuraGeral: {
        d.tabelaItens = SQL_NomeTabelaTemp() + QStringLiteral("_itens");
        SQL_Executa(Dialeto::criaTemporaria(d.tabelaItens, QStringLiteral("codigo NUMERIC(10), nome VARCHAR(60), quant "
                                                                          "NUMERIC(11,2), ncupons NUMERIC(6)")));
        // Customer 0 takes the documents of all customers; `quem` narrows them afterwards by the
        // sale's customer. A return recorded under another customer is thus still deducted from
        // the sale it belongs to.
        const QString linhas = LinhasRazao(t.vendas, 0, params);
        const ClausulaSql f = CondicaoFiltro(par, QStringLiteral("pd.funario"));
        params += f.params;
        QString quem;
        if (visao == V::ProcuraIndividual) {
            quem = QStringLiteral(" AND vs.resp = :cli");
            params.append({QStringLiteral("cli"), cliente});
        } else {
            // Reads _vendas and not _vendas3, so the general view also covers customers below the
            // ranking cut.
            quem = QStringLiteral(" AND vs.resp IN (SELECT codigo FROM %1)").arg(t.vendas);
        }
        // one row per product and sale the customer took it in
        SQL_Executa(QStringLiteral("INSERT INTO %1 (codigo, nome, quant, ncupons) SELECT x.codigo, e.nome, -SUM(x.quant), 1 FROM "
                                   "(%2) x%3 WHERE vs.data BETWEEN :di AND :df%4%5 GROUP BY x.codigo, e.nome, x.nvenda HAVING "
                                   "-SUM(x.quant) > 0")
                        .arg(d.tabelaItens, linhas, JuncoesRazao(), quem, f.texto),
                    params, true, 60);
        // Each stored row stands for one product in one sale with ncupons 1, so the sum counts
        // sales: 2 units in one and 3 in another give quant 5 and ncupons 2. Period, customer and
        // filter were applied on the insert, so this query binds no parameters.
        d.consulta.texto = QStringLiteral("SELECT codigo, nome, SUM(quant) AS quant, SUM(ncupons) AS ncupons FROM %1 GROUP BY codigo, "
                                          "nome ORDER BY SUM(quant) DESC, nome")
                               .arg(d.tabelaItens);
        d.totais = QStringLiteral("QUANT;NCUPONS");
        if (visao == V::ProcuraIndividual) {
            d.titulo = cabeca + QStringLiteral("Análise da Procura do cliente ") + nomeCliente + QStringLiteral("\n\r") + periodo;
            d.dica = QStringLiteral("Imprimir Análise da Procura Individual.");
        } else {
            d.titulo = cabeca + QStringLiteral("Análise da Procura Geral \n\r") + periodo;
            d.dica = QStringLiteral("Imprimir Análise da Procura Geral.");
        }
        return d;
    }
    }
    // Reached only by a value that none of the cases names; the result is then empty, as for
    // V::Nenhuma.
    return d;
}

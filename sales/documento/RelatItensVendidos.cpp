/*
 * Builds the items sold report in two stages. PesquisaRelatItensVendidos first writes the period's
 * sales, and the returns as opposite rows, to one work table and the stock of those products to
 * another; it then composes, without running it, a statement that joins, filters, groups and
 * orders them. The work tables must therefore still exist on the connection when the caller opens
 * that statement. Clause texts and their parameters travel together in ClausulaSql and are
 * combined by Junta. The remaining functions check the dates, compose the title and work out and
 * save minimum stocks.
 */
#include "sales/documento/RelatItensVendidos.h"

#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QLocale>

namespace {

// Skips empty clauses, so an unset filter leaves no dangling AND. The text is joined without
// brackets, so a clause with an OR at its top level must bring its own.
void Junta(ClausulaSql &dest, const ClausulaSql &c)
{
    if (c.vazia()) return;
    dest.texto += dest.texto.isEmpty() ? c.texto : QStringLiteral(" AND ") + c.texto;
    dest.params += c.params;
}

} // namespace

FiltroItensVendidos FiltroRelatItensVendidos(bool vendedor, bool fornecedor, bool fabricante, bool artigo)
{
    // The fixed options take the positions up to FiltroCotacao, hence the + 1. The positions of
    // those added below depend on the settings, so the search finds them by name.
    FiltroItensVendidos f(FiltroCotacao + 1);
    if (vendedor) f.adicionaOpcao(QStringLiteral("Vendedor"));
    if (fornecedor) f.adicionaOpcao(QStringLiteral("Fornecedor"));
    if (fabricante) f.adicionaOpcao(QStringLiteral("Fabricante"));
    f.adicionaOpcao(QStringLiteral("Mrg.Lucro"));
    f.adicionaOpcao(QStringLiteral("Mrg.Venda"));
    if (artigo)
        for (const char *o : {"Linha", "Artigo", "Coleção"}) f.adicionaOpcao(QString::fromUtf8(o));
    return f;
}

QString ValidaRelatItensVendidos(const QDate &inicio, const QDate &fim, bool sintetico, AgrupamentoRelatItens agrupamento)
{
    // Validity is tested before the order of the dates, so a missing date gets its own message. A
    // single day, with both dates equal, is accepted.
    if (!inicio.isValid()) return QStringLiteral("Favor informar o campo \"Data Inicial\".");
    if (!fim.isValid()) return QStringLiteral("Favor informar o campo \"Data Final\".");
    if (inicio > fim) return QStringLiteral("Data inicial não pode ser maior que final.");
    if (sintetico && agrupamento == AgrupamentoRelatItens::Nenhum)
        return QStringLiteral("A Visualização Sintética está disponível apenas com Agrupamento.");
    return {};
}

// From the 1st to the 31st of a month gives 30, not 31. A single day gives 0 days between the
// dates, raised to 1 so that the average never divides by zero.
int DiasMediaRelatItens(const QDate &inicio, const QDate &fim) { return qMax<qint64>(1, inicio.daysTo(fim)); }

QString TituloRelatItensVendidos(const QDate &inicio, const QDate &fim, const QString &ordem, const QString &icms,
                                 const QString &piscof, Currency qtMinima, const QString &qtMinimaTexto)
{
    QString t = QStringLiteral("Relação de Itens Vendidos entre %1 a %2 - Ordenado por %3")
                    .arg(inicio.toString(QStringLiteral("dd/MM/yyyy")), fim.toString(QStringLiteral("dd/MM/yyyy")), ordem);
    if (!icms.isEmpty() && icms != QLatin1String("Geral")) t += QStringLiteral(" - ICMS: ") + icms;
    if (!piscof.isEmpty() && piscof != QLatin1String("Geral")) t += QStringLiteral(" - PIS/Cofins: ") + piscof;
    // The number only decides whether the minimum appears; the text shown is what the user typed,
    // with its own formatting.
    if (qtMinima > Currency(0)) t = t.trimmed() + QStringLiteral(" :: Qt.Mínima : ") + qtMinimaTexto.trimmed();
    return t;
}

RelatItensVendidos PesquisaRelatItensVendidos(const ParametrosRelatItens &par)
{
    // Without a filter from the caller, a list with every option and no choice made stands in, so
    // the lookups by name below work the same way in both cases.
    static const FiltroItensVendidos semFiltro = FiltroRelatItensVendidos(true, true, true, true);
    const FiltroItensVendidos &f = par.filtro ? *par.filtro : semFiltro;
    auto cl = [&](const QString &opcao) { return f.clausula(f.posicao(opcao)); };

    RelatItensVendidos res;
    const QString nome = SQL_NomeTabelaTemp();
    res.tabelaVendas = nome + QStringLiteral("_raza");
    res.tabelaEstoque = nome + QStringLiteral("_estqt");
    // Grouping by size and colour needs those columns even when the caller did not ask for them.
    // This one flag governs the work tables, the stock join, the grouping and the order, which
    // must all agree on it.
    const bool gc = par.gradeCor || par.agrupamento == AgrupamentoRelatItens::GradeCor;
    res.gradeCor = gc;
    // whole days: the final date to its last second
    const ParametrosSql periodo = {{QStringLiteral("ini"), QDateTime(par.inicio, QTime(0, 0))},
                                   {QStringLiteral("fim"), QDateTime(par.fim, QTime(23, 59, 59))}};
    const bool filial = FiltraFilialAtual();
    // Written for alias r, shared by the sales and the returns; the stock query below needs alias
    // s and reuses only the parameter.
    const ClausulaSql daFilial{QStringLiteral("r.codfil = :codfil"), {{QStringLiteral("codfil"), SessaoAtual().codFilial}}};
    const QString chaveGc = gc ? QStringLiteral(", r.grade, r.cor") : QString();
    const QString moeda = Dialeto::tipoMoeda();

    SQL_Executa(Dialeto::criaTemporaria(res.tabelaVendas,
                                        QStringLiteral("codigo INTEGER, resp INTEGER, vendor INTEGER, quant %1, total %1, custo %1%2")
                                            .arg(moeda, gc ? QStringLiteral(", grade INTEGER, cor INTEGER") : QString())));
    // Both INSERTs use this list, so their SELECTs must give the values in this order, with size
    // and colour last.
    const QString colunas = QStringLiteral("codigo, resp, vendor, quant, total, custo") + (gc ? QStringLiteral(", grade, cor") : QString());
    const ClausulaSql vendedor = cl(QStringLiteral("Vendedor"));

    // sales of the period
    {
        ClausulaSql w{CondicaoVendasAnalise() + QStringLiteral(" AND v.data BETWEEN :ini AND :fim"), periodo};
        Junta(w, vendedor);
        if (filial) Junta(w, daFilial);
        // Sold quantities are stored negative, so the sign is turned: -3 at a cost of 10 becomes 3
        // sold, costing 30. The left join keeps sales that have no order, with a null salesperson.
        // All the pieces go into one arg call, so a percent sign inside an inserted clause is not
        // taken for a placeholder.
        SQL_Executa(QStringLiteral("INSERT INTO %1 (%2) SELECT r.codigo, v.resp, p.funario, SUM(-r.quant), SUM(%3), "
                                   "SUM((-r.quant) * r.custo)%4 FROM %5 LEFT JOIN at_pedido p ON p.codigo = v.codigo "
                                   "WHERE %6 GROUP BY r.codigo, v.resp, p.funario%4")
                        .arg(res.tabelaVendas, colunas, ValorVendaAnalise(), chaveGc, OrigemVendasAnalise(), w.texto),
                    w.params);
    }
    // the finished returns issued in the period: negative rows that net the sales
    if (par.devolucoes) {
        MsgStatus(QStringLiteral("Verificando ocorrência em devoluções..."));
        // Returns are picked by their own issue date, whenever the sale took place. With 5 sold
        // and 2 returned the table holds 5 and -2, which the final sum nets to 3; a product only
        // returned in the period comes out negative.
        ClausulaSql w{CondicaoDevolucoesAnalise() + QStringLiteral(" AND p.emissao BETWEEN :ini AND :fim"), periodo};
        Junta(w, vendedor);   // p.funario: the return's own salesperson
        if (filial) Junta(w, daFilial);
        SQL_Executa(QStringLiteral("INSERT INTO %1 (%2) SELECT r.codigo, p.resp, p.funario, SUM(-r.quant), SUM(%3), "
                                   "SUM((-r.quant) * r.custo)%4 FROM %5 WHERE %6 GROUP BY r.codigo, p.resp, p.funario%4")
                        .arg(res.tabelaVendas, colunas, ValorDevolucaoAnalise(), chaveGc, OrigemDevolucoesAnalise(), w.texto),
                    w.params);
    }
    // stock of the products listed
    {
        MsgStatus(QStringLiteral("Calculando o estoque..."));
        // Limits the stock calculation to products already in the work table, so it must follow
        // both INSERTs; otherwise a product found only in the returns would have no stock.
        ClausulaSql w{QStringLiteral("s.codprod IN (SELECT codigo FROM %1)").arg(res.tabelaVendas), {}};
        if (filial) Junta(w, {QStringLiteral("s.codfil = :codfil"), daFilial.params});
        SaldoEstoqueAnalise(res.tabelaEstoque, w, gc);
    }

    // the result
    ClausulaSql juncao = JuncaoProdutoAnalise(f, par.piscof, par.icms);
    QString cotacao;
    const ClausulaSql cot = f.clausula(FiltroCotacao);
    // An inner join, so a chosen quotation also restricts the report to its products. Summing
    // first matters: two quotation lines of one product joined directly would double the quantity
    // sold.
    if (!cot.vazia()) {
        // the quotation's quantity of the product, one row per product
        cotacao = QStringLiteral(" JOIN (SELECT cot.codprod, SUM(cot.qt) AS qt FROM cotitens cot WHERE %1 GROUP BY cot.codprod) cq "
                                 "ON cq.codprod = r.codigo")
                      .arg(cot.texto);
    }
    // Drops rows without a positive product code and gives the WHERE a first condition, so it is
    // valid with no filter set.
    ClausulaSql w{QStringLiteral("r.codigo > 0"), {}};
    for (const char *o : {"Grupo", "Cliente", "Seguimento Cliente", "Cidade"}) Junta(w, cl(QString::fromUtf8(o)));
    const ClausulaSql nf = f.clausula(FiltroNfCompra);
    // Uses IN rather than a join, so a product on several purchase lines does not repeat its sales
    // rows and inflate the sums.
    if (!nf.vazia())
        Junta(w, {QStringLiteral(" ( r.codigo IN ( SELECT c.codprod FROM icompra c WHERE ") + nf.texto + QStringLiteral(" ) ) "),
                  nf.params});
    if (!par.situacao.isEmpty()) Junta(w, {QStringLiteral("e.situacao = :situacao"), {{QStringLiteral("situacao"), par.situacao}}});
    ClausulaSql having;
    // Goes in HAVING because it tests the net sum of each report line: 5 sold and 2 returned fail
    // a minimum of 4. Grouped by customer or salesperson, the minimum applies to each product
    // within that key.
    if (par.qtMinima > Currency(0))
        Junta(having, {QStringLiteral("SUM(r.quant) >= :qtmin"), {{QStringLiteral("qtmin"), par.qtMinima.toDouble()}}});
    Junta(having, cl(QStringLiteral("Mrg.Lucro")));
    Junta(having, cl(QStringLiteral("Mrg.Venda")));

    const bool porCliente = par.agrupamento == AgrupamentoRelatItens::Cliente;
    const bool porVendedor = par.agrupamento == AgrupamentoRelatItens::Vendedor;
    // Whatever is not a grouping key is wrapped in MAX. For product data this just picks the
    // single value, but the customer and salesperson are merely the highest found unless the
    // report is grouped by them. The stock uses MAX because its row repeats for each work row: a
    // stock of 10 over three rows must stay 10, not become 30.
    QString sel =
        QStringLiteral("r.codigo AS codigo, MAX(e.nome) AS nome, MAX(e.un) AS un, MAX(g.nome) AS Grupo, MAX(sg.nome) AS Subgrupo, "
                       "MAX(cli.nome) AS CLIENTE, ") +
        CodBarrasAnalise() +
        QStringLiteral(" AS codbar, SUM(r.quant) AS qtv, SUM(r.total) AS vnd, SUM(r.custo) AS custo, MAX(sq.quant) AS QUANT, "
                       "MAX(e.venda) AS vndAtu, MAX(e.custo) AS custoAtu, MAX(f.nome) AS FORNEC, MAX(fab.nome) AS FABRIC, "
                       "MAX(r.vendor) AS VENDOR, MAX(fu.nome) AS VendorNome, ") +
        MargemAnalise(QStringLiteral("custo")) + QStringLiteral(" AS LucroC, ") + MargemAnalise(QStringLiteral("total")) +
        QStringLiteral(" AS LucroV");
    if (gc)
        sel += QStringLiteral(", r.grade AS codGrade, MAX(gr.nome) AS grade, r.cor AS codcor, MAX(co.nome) AS cor");
    if (!cotacao.isEmpty()) sel += QStringLiteral(", MAX(cq.qt) AS QtCot");
    // The product is an inner join, so its condition can remove lines, while the left joins only
    // add names and keep lines without them. The stock join must stay last, because the size and
    // colour conditions below are appended to its ON clause.
    QString juncoes = QStringLiteral(" JOIN %1 e ON %2%3 LEFT JOIN subgrupo sg ON sg.codigo = e.subgrupo "
                                     "LEFT JOIN grupo g ON g.codigo = sg.grupo LEFT JOIN at_funario fu ON fu.codigo = r.vendor "
                                     "LEFT JOIN cliente cli ON cli.codigo = r.resp LEFT JOIN cliente f ON f.codigo = e.fornec "
                                     "LEFT JOIN cliente fab ON fab.codigo = e.fabric LEFT JOIN %4 sq ON sq.codprod = r.codigo")
                          .arg(SQL_TabelaEstoque(), juncao.texto, cotacao, res.tabelaEstoque);
    // COALESCE makes a null size or colour match 0, so items without them still find their stock.
    if (gc)
        juncoes += QStringLiteral(" AND COALESCE(sq.grade, 0) = COALESCE(r.grade, 0) AND COALESCE(sq.cor, 0) = COALESCE(r.cor, 0) "
                                  "LEFT JOIN grade gr ON gr.codigo = r.grade LEFT JOIN cor co ON co.codigo = r.cor");
    // The columns read aliases that JuncaoUltimaCompraAnalise brings in, so the two are added
    // together.
    if (par.ultimaCompra) {
        sel += QStringLiteral(", MAX(cm.refcia) AS DoctoCompra, MAX(cm.emissao) AS EmissaoCompra, MAX(cm.dtentrada) AS dtEntradaCompra, "
                              "MAX(ff.nome) AS NomeFornec, MAX(ic.custo) AS CustoCompra");
        juncoes += JuncaoUltimaCompraAnalise();
    }

    // Only customer, salesperson, size and colour split a product into several lines. Group,
    // supplier and manufacturer belong to the product, so those groupings change just the order.
    QString grupo = QStringLiteral("r.codigo");
    if (porCliente) grupo += QStringLiteral(", r.resp");
    if (gc) grupo += QStringLiteral(", r.grade, r.cor");
    if (porVendedor) grupo += QStringLiteral(", r.vendor");

    // empty keys first on both engines (PostgreSQL puts NULLs last)
    const auto chave = [](const char *c) { return QStringLiteral("COALESCE(MAX(%1), '')").arg(QLatin1String(c)); };
    QStringList ordem;
    switch (par.agrupamento) {
    case AgrupamentoRelatItens::Grupo: ordem << chave("g.nome") << chave("sg.nome"); break;
    // The code after the name keeps two customers with the same name from mixing their lines.
    case AgrupamentoRelatItens::Cliente: ordem << chave("cli.nome") << QStringLiteral("COALESCE(r.resp, 0)"); break;
    case AgrupamentoRelatItens::Fornecedor: ordem << chave("f.nome"); break;
    case AgrupamentoRelatItens::Fabricante: ordem << chave("fab.nome"); break;
    case AgrupamentoRelatItens::Vendedor: ordem << QStringLiteral("COALESCE(r.vendor, 0)"); break;
    case AgrupamentoRelatItens::GradeCor: ordem << chave("gr.nome") << chave("co.nome"); break;
    case AgrupamentoRelatItens::Nenhum: break;
    }
    switch (par.ordem) {
    case OrdemRelatItens::Quantidade: ordem << QStringLiteral("SUM(r.quant) DESC"); break;
    case OrdemRelatItens::Valor: ordem << QStringLiteral("SUM(r.total) DESC"); break;
    case OrdemRelatItens::LucroCusto: ordem << MargemAnalise(QStringLiteral("custo")) + QStringLiteral(" DESC"); break;
    case OrdemRelatItens::LucroVenda: ordem << MargemAnalise(QStringLiteral("total")) + QStringLiteral(" DESC"); break;
    // Nothing to add, as the product name follows for every order; for the others it settles ties.
    case OrdemRelatItens::Descricao: break;
    }
    // the product's lines together under each key, its sizes and colours in order
    ordem << chave("e.nome") << QStringLiteral("r.codigo");
    if (gc) ordem << chave("gr.nome") << chave("co.nome");

    res.resultado.texto = QStringLiteral("SELECT ") + sel + QStringLiteral(" FROM ") + res.tabelaVendas + QStringLiteral(" r") + juncoes +
                          QStringLiteral(" WHERE ") + w.texto + QStringLiteral(" GROUP BY ") + grupo +
                          (having.vazia() ? QString() : QStringLiteral(" HAVING ") + having.texto) + QStringLiteral(" ORDER BY ") +
                          ordem.join(QStringLiteral(", "));
    // The lists are joined in the order their clauses stand in the text: product join, quotation,
    // WHERE, HAVING.
    res.resultado.params = juncao.params + cot.params + w.params + having.params;
    return res;
}

// --- minimum stock -------------------------------------------------------------------

bool UnidadeMinimoInteiro(const QString &un)
{
    const QString u = un.trimmed().toUpper();
    // Looks for the unit inside "UN", not the reverse, so "UNID" does not count as whole. The
    // empty test is needed because an empty text is found in any string.
    return !u.isEmpty() && QStringLiteral("UN").contains(u);
}

Currency MinimoDoVendido(Currency vendido, Currency fator, const QString &un)
{
    // Selling 250.5 with a factor of 30 gives 75.15, kept as it is for "KG" and cut to 75 for
    // "UN". The cut never rounds up, so 0.9 becomes 0.
    const Currency m = vendido * fator / Currency(100);
    return UnidadeMinimoInteiro(un) ? m.truncated(0) : m;
}

QString TextoMinimo(Currency minimo, const QString &un)
{
    if (!UnidadeMinimoInteiro(un)) return CurrToStr2(3, minimo);
    // Dividing the raw value by the scale gives the plain integer that the Brazilian locale groups
    // with full stops: 1234 shows as "1.234".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(qlonglong(minimo.truncated(0).raw() / Currency::Scale));
}

void GravaEstoqueMinimo(const QList<MinimoProduto> &linhas)
{
    const QString agora = Dados().dialeto().agora();
    const int usuario = SessaoAtual().codUsuario;
    // One UPDATE per line, running in list order; a code that matches no product changes nothing
    // and does not stop the rest.
    for (const MinimoProduto &l : linhas)
        SQL_Executa(QStringLiteral("UPDATE estoque SET quantm = :q, alterado = %1, useratu = :u WHERE codigo = :c").arg(agora),
                    {{QStringLiteral("q"), l.minimo.toDouble()}, {QStringLiteral("u"), usuario}, {QStringLiteral("c"), l.codigo}});
}

/*
 * Builds the sales performance analysis and its yearly follow-up. MontaAnDesemp copies the
 * filtered ledger rows of sales and returns into a temporary work table. TotaisPeriodoDesempenho
 * sums that table, and ResultadoDesempenho returns the grouped statement over it for the caller to
 * run. MontaAcompanhamentoAnual fills the same kind of table and turns it into twelve month
 * columns. The grouping is settled at filling time, because the FUNARIO column takes the group's
 * code, so later calls need the same grouping. SubgruposDesempenho goes back to the ledger and
 * keeps its own temporary table.
 */
#include "sales/documento/DesempenhoVendas.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/session/Sessao.h"

namespace {

using A = AgrupamentoDesempenho;

// The text begins with AND, so dest must already hold a condition. Text and parameters are added
// in one call to keep them matched.
void Junta(ClausulaSql &dest, const QString &texto, const ParametrosSql &params = {})
{
    dest.texto += QStringLiteral(" AND ") + texto;
    dest.params += params;
}

// Rounded to cents, as each work row keeps its value on both engines.
QString Cent(const QString &expr) { return QStringLiteral("ROUND(%1, 2)").arg(expr); }

QString Zero(const QString &expr) { return QStringLiteral("COALESCE(%1, 0)").arg(expr); }

// The product columns a filter compares, the same on sales and returns.
QString ColunaProduto(const QString &filtro)
{
    // The statement must carry the aliases used here: e always comes with the product join, but
    // ProdutoJoin adds sg only for the Grupo filter. A name without a product column gives an
    // empty string, which the callers test before they add a condition.
    if (filtro == u"Grupo") return QStringLiteral("sg.grupo");
    if (filtro == u"Subgrupo") return QStringLiteral("e.subgrupo");
    if (filtro == u"Fornecedor") return QStringLiteral("e.fornec");
    if (filtro == u"Fabricante") return QStringLiteral("e.fabric");
    if (filtro == u"Artigo") return QStringLiteral("e.artigo");
    if (filtro == u"Linha") return QStringLiteral("e.linha");
    if (filtro == u"Coleção") return QStringLiteral("e.colecao");
    return {};
}

// The conditions every counted row passes: the item kind and the branch.
void Comuns(const ParametrosDesempenho &par, ClausulaSql &w)
{
    // A product without a type counts as an item; without the COALESCE the comparison with null
    // would drop its rows. Any other text in registroItens leaves both kinds in.
    if (par.registroItens == u"Itens") Junta(w, QStringLiteral("COALESCE(e.tipo, '') <> '09'"));
    if (par.registroItens == u"Serviços") Junta(w, QStringLiteral("e.tipo = '09'"));
    if (FiltraFilialAtual()) Junta(w, QStringLiteral("r.codfil = :codfil"), {{QStringLiteral("codfil"), SessaoAtual().codFilial}});
}

ParametrosSql Periodo(const ParametrosDesempenho &par)
{
    // the start as typed (a sale at 00:00 counts); the end to its last second
    const QDateTime ini(par.inicio.date(), QTime(par.inicio.time().hour(), par.inicio.time().minute()));
    // An end typed as 23:59 becomes 23:59:59, so a sale at 23:59:30 still counts.
    const QDateTime fim(par.fim.date(), QTime(par.fim.time().hour(), par.fim.time().minute(), 59));
    return {{QStringLiteral("ini"), ini}, {QStringLiteral("fim"), fim}};
}

ParametrosSql DiasPeriodo(const ParametrosDesempenho &par)
{
    // Returns are taken by whole days: for a period from 14:00 on the 3rd to 10:00 on the 4th they
    // count from 00:00 on the 3rd to 23:59:59 on the 4th, while Periodo keeps the typed hours for
    // sales.
    return {{QStringLiteral("di"), QDateTime(par.inicio.date(), QTime(0, 0))},
            {QStringLiteral("df"), QDateTime(par.fim.date(), QTime(23, 59, 59))}};
}

// The joins and conditions of the counted sales of a period; `filtros`
// lists the filters that apply.
ClausulaSql CondicoesVendas(const ParametrosDesempenho &par, QString &joins, const QStringList &filtros)
{
    ClausulaSql w;
    // The conditions rely on the aliases v, r and p, so the caller's joins must supply at_pedido
    // as p.
    w.texto = CondicaoVendasAnalise() + QStringLiteral(" AND v.data BETWEEN :ini AND :fim");
    w.params = Periodo(par);
    const ParametrosSql cod = {{QStringLiteral("fc"), par.codigoFiltro}};
    const QString &f = par.filtro;
    // A filter outside the list, such as "Nenhum", adds no condition and binds no :fc, so the
    // statement never carries a parameter that it does not use.
    if (filtros.contains(f)) {
        if (f == u"Cliente") Junta(w, QStringLiteral("v.resp = :fc"), cod);
        else if (f == u"Vendedor") Junta(w, QStringLiteral("p.funario = :fc"), cod);
        else if (f == u"Representante") Junta(w, QStringLiteral("p.reptante = :fc"), cod);
        else if (f == u"Cidade") {
            // Appended to the caller's own string, so the caller must assemble its statement after
            // this call. As inner joins they also leave out sales whose customer or city is not
            // registered.
            joins += QStringLiteral(" JOIN cliente cf ON cf.codigo = v.resp JOIN cidades cd ON cd.codigo = cf.municipio");
            Junta(w, QStringLiteral("cf.municipio = :fc"), cod);
        } else if (!ColunaProduto(f).isEmpty()) Junta(w, ColunaProduto(f) + QStringLiteral(" = :fc"), cod);
    }
    // With at_pedido joined by LEFT JOIN, a sale without an order row has a null posicao; the IS
    // NULL test keeps it, where the comparison alone would drop it.
    if (par.ignorarAbertos) Junta(w, QStringLiteral("(p.posicao IS NULL OR p.posicao <> 'A')"));
    return w;
}

ClausulaSql CondicoesDevolucoes(const ParametrosDesempenho &par, QString &joins, const QStringList &filtros)
{
    ClausulaSql w;
    w.texto = CondicaoDevolucoesAnalise() + QStringLiteral(" AND p.emissao BETWEEN :di AND :df");
    w.params = DiasPeriodo(par);
    const ParametrosSql cod = {{QStringLiteral("fc"), par.codigoFiltro}};
    const QString &f = par.filtro;
    if (filtros.contains(f)) {
        if (f == u"Cliente") Junta(w, QStringLiteral("p.resp = :fc"), cod);
        else if (f == u"Vendedor") Junta(w, QStringLiteral("p.funario = :fc"), cod);
        else if (f == u"Representante") {
            // The representative is read from the order that p.nvenda points to, not from the
            // return's own row p.
            joins += QStringLiteral(" JOIN at_pedido pv ON pv.codigo = p.nvenda");
            Junta(w, QStringLiteral("pv.reptante = :fc"), cod);
        } else if (f == u"Cidade") {
            joins += QStringLiteral(" JOIN cliente cf ON cf.codigo = p.resp JOIN cidades cd ON cd.codigo = cf.municipio");
            Junta(w, QStringLiteral("cf.municipio = :fc"), cod);
        } else if (!ColunaProduto(f).isEmpty()) Junta(w, ColunaProduto(f) + QStringLiteral(" = :fc"), cod);
    }
    return w;
}

// The product of each ledger row; its subgroup only for the group filter,
// the one condition that reads it.
QString ProdutoJoin(const ParametrosDesempenho &par)
{
    // An inner join: a ledger row whose product is not in the stock table is not counted.
    QString j = QStringLiteral(" JOIN %1 e ON e.codigo = r.codigo").arg(SQL_TabelaEstoque());
    if (par.filtro == u"Grupo") j += QStringLiteral(" LEFT JOIN subgrupo sg ON sg.codigo = e.subgrupo");
    return j;
}

// The group's code, name and joins over the work table "a".
struct Grupo
{
    QString codigo, nome, joins;
};

Grupo GrupoDe(A ag)
{
    // The joins hang on the aliases a (work table) and e (product) of the grouped statements.
    // Clientes, Vendedores and Filiais all read a.FUNARIO, which holds the customer, the
    // salesperson or the branch according to the grouping MontaAnDesemp was given; a table filled
    // for one of them would be joined to the wrong register under another.
    switch (ag) {
    case A::Grupo:
        return {QStringLiteral("sg.grupo"), QStringLiteral("g.nome"),
                QStringLiteral(" LEFT JOIN subgrupo sg ON sg.codigo = e.subgrupo LEFT JOIN grupo g ON g.codigo = sg.grupo")};
    case A::Clientes:
        return {QStringLiteral("a.FUNARIO"), QStringLiteral("c.nome"), QStringLiteral(" LEFT JOIN cliente c ON c.codigo = a.FUNARIO")};
    case A::Vendedores:
        return {QStringLiteral("a.FUNARIO"), QStringLiteral("fu.nome"),
                QStringLiteral(" LEFT JOIN at_funario fu ON fu.codigo = a.FUNARIO")};
    case A::Filiais:
        return {QStringLiteral("a.FUNARIO"), QStringLiteral("fl.nome"), QStringLiteral(" LEFT JOIN filiais fl ON fl.codigo = a.FUNARIO")};
    case A::Fornecedor:
        return {QStringLiteral("e.fornec"), QStringLiteral("c.nome"), QStringLiteral(" LEFT JOIN cliente c ON c.codigo = e.fornec")};
    case A::Fabricante:
        return {QStringLiteral("e.fabric"), QStringLiteral("c.nome"), QStringLiteral(" LEFT JOIN cliente c ON c.codigo = e.fabric")};
    case A::Representante:
        return {QStringLiteral("a.REPRESENTANTE"), QStringLiteral("c.nome"),
                QStringLiteral(" LEFT JOIN cliente c ON c.codigo = a.REPRESENTANTE")};
    }
    return {};
}

// The conditions of the grouped statements over the work table.
QString CondicaoGrupo(const ParametrosDesempenho &par)
{
    // The neutral first entry keeps the joined text a valid condition when nothing else applies.
    QStringList w{QStringLiteral("1 = 1")};
    if (par.registroItens == u"Itens") w << QStringLiteral("COALESCE(e.tipo, '') <> '09'");
    if (par.registroItens == u"Serviços") w << QStringLiteral("e.tipo = '09'");
    // Return rows are written with a null REPRESENTANTE, so this grouping works on sales rows
    // alone.
    if (par.agrupamento == A::Representante) w << QStringLiteral("a.REPRESENTANTE IS NOT NULL");
    return w.join(QStringLiteral(" AND "));
}

// The user's order with empty values as the smallest on both engines.
QString Ordem(const QString &ordem, const QString &padrao)
{
    if (ordem.trimmed().isEmpty()) return padrao;
    // The NULLS rule is attached to the end of the text and so governs its last column: "ORDER BY
    // VALOR DESC" becomes "ORDER BY VALOR DESC NULLS LAST". Without it each engine would place
    // nulls by its own default.
    return ordem.trimmed() + (OrdemDescendente(ordem) ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST"));
}

const QStringList &FiltrosTodos()
{
    // These texts must equal the labels of OpcoesFiltroDesempenho letter for letter, since the
    // filter is recognised by comparing strings; a label changed in one place only would select
    // nothing to filter by.
    static const QStringList f = {QStringLiteral("Cliente"),       QStringLiteral("Grupo"),       QStringLiteral("Subgrupo"),
                                  QStringLiteral("Vendedor"),      QStringLiteral("Cidade"),      QStringLiteral("Fornecedor"),
                                  QStringLiteral("Fabricante"),    QStringLiteral("Representante"), QStringLiteral("Artigo"),
                                  QStringLiteral("Linha"),         QStringLiteral("Coleção")};
    return f;
}

} // namespace

QStringList OpcoesAgrupamentoDesempenho(const QString &primeiro, bool fornecedor, bool fabricante)
{
    // The first label is free for the caller to choose, because AgrupamentoDeTexto takes any text
    // it does not know as the product group.
    QStringList o{primeiro, QStringLiteral("Clientes"), QStringLiteral("Vendedores"), QStringLiteral("Filiais")};
    if (fornecedor) o << QStringLiteral("Fornecedor");
    if (fabricante) o << QStringLiteral("Fabricante");
    o << QStringLiteral("Representante");
    return o;
}

AgrupamentoDesempenho AgrupamentoDeTexto(const QString &texto)
{
    static const QMap<QString, A> mapa = {{QStringLiteral("Clientes"), A::Clientes},   {QStringLiteral("Vendedores"), A::Vendedores},
                                          {QStringLiteral("Filiais"), A::Filiais},     {QStringLiteral("Fornecedor"), A::Fornecedor},
                                          {QStringLiteral("Fabricante"), A::Fabricante}, {QStringLiteral("Representante"), A::Representante}};
    // The fallback covers the caller's own first label as well as an empty text.
    return mapa.value(texto, A::Grupo);
}

QStringList OpcoesFiltroDesempenho(bool fornecedor, bool fabricante, bool representante, bool artigo)
{
    QStringList o{QStringLiteral("Nenhum"), QStringLiteral("Cliente"), QStringLiteral("Grupo"),
                  QStringLiteral("Subgrupo"), QStringLiteral("Vendedor"), QStringLiteral("Cidade")};
    if (fornecedor) o << QStringLiteral("Fornecedor");
    if (fabricante) o << QStringLiteral("Fabricante");
    if (representante) o << QStringLiteral("Representante");
    if (artigo) o << QStringLiteral("Artigo") << QStringLiteral("Linha") << QStringLiteral("Coleção");
    return o;
}

QString MontaAnDesemp(const ParametrosDesempenho &par)
{
    // Sales rows fill PROCESSO_VE, RESP and CODPROD_VE; return rows leave these null and fill
    // PROCESSO_DV. COUNT(DISTINCT) skips nulls, so each count over the table sees just its own
    // kind of row.
    const QString t = SQL_NomeTabelaTemp() + QStringLiteral("AnDesemp");
    SQL_Executa(Dialeto::criaTemporaria(
                    t, QStringLiteral("TP CHAR(1), COD BIGINT, FUNARIO NUMERIC(6), RESP NUMERIC(6), CODPROD NUMERIC(6), "
                                      "CODPROD_VE NUMERIC(6), VND INT, ITENS INT, QUANT NUMERIC(16,3), UNITARIO NUMERIC(14,2), "
                                      "CUSTO NUMERIC(14,2), TOTAL NUMERIC(16,2), PROCESSO_VE VARCHAR(20), PROCESSO_DV VARCHAR(20), "
                                      "FANTASIA VARCHAR(30), REPRESENTANTE INT, DATA %1")
                           .arg(Dialeto::tipoDataHora())),
                true, 60);
    const QString colunas = QStringLiteral("INSERT INTO %1 (TP, COD, FUNARIO, RESP, CODPROD, CODPROD_VE, VND, ITENS, QUANT, "
                                           "CUSTO, TOTAL, PROCESSO_VE, PROCESSO_DV, FANTASIA, REPRESENTANTE, DATA) ")
                                .arg(t);

    // sales
    {
        // The grouping's code goes into FUNARIO. Groupings by product or representative do not
        // read that column and find their code through CODPROD or REPRESENTANTE, so the
        // salesperson is stored for them.
        const QString chave = par.agrupamento == A::Clientes  ? QStringLiteral("v.resp")
                              : par.agrupamento == A::Filiais ? QStringLiteral("v.codfil")
                                                              : QStringLiteral("p.funario");
        QString joins = ProdutoJoin(par) + QStringLiteral(" LEFT JOIN at_pedido p ON p.codigo = v.codigo "
                                                       "LEFT JOIN filiais fl ON fl.codigo = r.codfil");
        // Must run before the SELECT is put together, because it may extend joins with the tables
        // of the city filter.
        ClausulaSql w = CondicoesVendas(par, joins, FiltrosTodos());
        Comuns(par, w);
        if (par.ignorarBonificacoes) Junta(w, QStringLiteral("COALESCE(p.tipo, '') <> 'B'"));
        // The ledger quantity changes sign here and in the returns below: a row of -3 counts as 3
        // and a row of 2 as -2, so SUM(QUANT) and SUM(CUSTO) over the table give net figures. Cost
        // and value are rounded row by row before they are stored.
        const QString sel = QStringLiteral("SELECT 'V', r.chavepri, %1, v.resp, r.codigo, r.codigo, 0, 0, -r.quant, %2, "
                                             "CASE WHEN r.quant IS NULL THEN 0 ELSE %3 END, r.processo, NULL, fl.fantasia, "
                                             "p.reptante, v.data FROM %4%5 WHERE %6")
                                  .arg(chave, Cent(QStringLiteral("(-r.quant) * r.custo")), Cent(ValorVendaAnalise()),
                                       OrigemVendasAnalise(), joins, w.texto);
        SQL_Executa(colunas + sel, w.params, true, 60);
    }

    // amounts paid with customer credit, off the sale's row with the highest ledger key
    if (par.ignorarVndCredito) {
        ClausulaSql m;
        // the work table's text column in the cash moves' own kind, so that their process index serves
        m.texto = QStringLiteral("m.especie = 'CR' AND m.processo = ") +
                  Dados().dialeto().comoTextoDeColuna(t + QStringLiteral(".PROCESSO_VE"));
        // Otherwise credit moves of any date and kind count, as long as they belong to the sale's
        // process.
        if (par.creditoDoPeriodo) {
            Junta(m, QStringLiteral("m.movto = 'VE' AND m.data BETWEEN :ini AND :fim"), Periodo(par));
        }
        // One row per sale takes the whole amount, so that the credit is subtracted once and not
        // once per item. A sale with rows 101 of 60.00 and 102 of 40.00 and 30.00 paid by credit
        // keeps 60.00 on row 101 and drops to 10.00 on row 102, 70.00 in all. The EXISTS leaves
        // sales without credit untouched.
        SQL_Executa(QStringLiteral("UPDATE %1 SET TOTAL = TOTAL - (SELECT COALESCE(SUM(m.valor), 0) FROM movpdv m WHERE %2) "
                                   "WHERE TP = 'V' AND COD = (SELECT MAX(t2.COD) FROM %1 t2 WHERE t2.PROCESSO_VE = %1.PROCESSO_VE) "
                                   "AND EXISTS (SELECT 1 FROM movpdv m WHERE %2 AND m.valor <> 0)")
                        .arg(t, m.texto),
                    m.params, true, 60);
    }

    // returns
    if (!par.ignorarDevolucoes) {
        // The same choice as for sales, read from the return's own row, so that a return falls
        // into the group of its customer, branch or salesperson.
        const QString chave = par.agrupamento == A::Clientes  ? QStringLiteral("p.resp")
                              : par.agrupamento == A::Filiais ? QStringLiteral("p.codfil")
                                                              : QStringLiteral("p.funario");
        QString joins = ProdutoJoin(par) + QStringLiteral(" LEFT JOIN filiais fl ON fl.codigo = r.codfil");
        ClausulaSql w = CondicoesDevolucoes(par, joins, FiltrosTodos());
        Comuns(par, w);
        // Its columns must follow the order of the shared INSERT list, with the NULLs standing in
        // the places that belong to sales.
        SQL_Executa(colunas + QStringLiteral("SELECT 'D', r.chavepri, %1, NULL, r.codigo, NULL, 0, 0, -r.quant, %2, %3, NULL, "
                                             "r.processo, fl.fantasia, NULL, p.emissao FROM %4%5 WHERE %6")
                                  .arg(chave, Cent(QStringLiteral("(-r.quant) * r.custo")), Cent(ValorDevolucaoAnalise()),
                                       OrigemDevolucoesAnalise(), joins, w.texto),
                    w.params, true, 60);
    }
    // statistics of the filled table, for the grouped reads over it
    SQL_Executa(QStringLiteral("ANALYZE %1").arg(t), true, 60);
    return t;
}

TotaisDesempenho TotaisPeriodoDesempenho(const QString &tabela)
{
    TQuery q;
    // A sale with five item rows counts once here, through its process, while quantity, cost and
    // value add up all rows.
    SQL_Consulta(QStringLiteral("SELECT COUNT(DISTINCT PROCESSO_VE), COUNT(DISTINCT PROCESSO_DV), SUM(QUANT), SUM(CUSTO), "
                                "SUM(TOTAL) FROM %1")
                     .arg(tabela),
                 &q, 60);
    TotaisDesempenho t;
    t.vendas = Currency::fromVariant(q.Fields(0).Value());
    t.devolucoes = Currency::fromVariant(q.Fields(1).Value());
    t.quant = Currency::fromVariant(q.Fields(2).Value());
    t.custo = Currency::fromVariant(q.Fields(3).Value());
    t.valor = Currency::fromVariant(q.Fields(4).Value());
    return t;
}

TotaisDesempenho TotaisDoResultadoDesempenho(TDataSet &resultado)
{
    TotaisDesempenho t;
    // The loop moves the cursor of the dataset it is given; the row is remembered here and
    // restored after it, so the caller's position survives.
    const int linha = resultado.RecNo();
    // ResultadoDesempenho leaves the Custo column out when the cost is hidden. The total cost is
    // then not summed.
    TField *custo = resultado.FindField(QStringLiteral("Custo"));
    for (resultado.First(); !resultado.Eof(); resultado.Next()) {
        // Adds the counts of the groups. A sale with products of two groups is counted in both, so
        // this sum can exceed the distinct count of TotaisPeriodoDesempenho.
        t.vendas += Currency::fromVariant(resultado.FieldByName(QStringLiteral("VENDAS")).Value());
        t.quant += Currency::fromVariant(resultado.FieldByName(QStringLiteral("QUANT")).Value());
        t.valor += Currency::fromVariant(resultado.FieldByName(QStringLiteral("Valor")).Value());
        if (custo) t.custo += Currency::fromVariant(custo->Value());
    }
    resultado.SetRecNo(linha);
    return t;
}

TextosTotaisDesempenho TextosTotais(const TotaisDesempenho &t)
{
    TextosTotaisDesempenho x;
    x.vendas = fCurrStr(3, t.vendas);
    x.devolucoes = fCurrStr(3, t.devolucoes);
    x.itens = fCurrStr(3, t.quant);
    x.custo = CurrToStr2(0, t.custo);
    x.valor = CurrToStr2(0, t.valor);
    // With no value or no cost both percentages show "--", which also avoids a division by zero.
    // For a value of 200 and a cost of 150 the margin of 50 gives 25% on the sale and 33.33% on
    // the cost.
    const bool semBase = t.valor.isZero() || t.custo.isZero();
    auto pct = [&](Currency base) {
        return semBase ? QStringLiteral("--")
                       : CurrToStr2(0, Currency::fromDouble((t.valor - t.custo).toDouble() / base.toDouble() * 100)) +
                             QStringLiteral("%");
    };
    x.mkpVenda = pct(t.valor);
    x.mkpCusto = pct(t.custo);
    // Averages divide by sales less returns: 10 sales, 2 returns and 40 items give 40 / 8 = 5
    // items. When returns equal sales there is nothing to divide by, and the undivided amount is
    // shown.
    const Currency n = t.vendas - t.devolucoes;
    const bool porN = !n.isZero();
    auto media = [&](Currency v) { return porN ? Currency::fromDouble(v.toDouble() / n.toDouble()) : v; };
    x.mItens = t.quant.isZero() || t.vendas.isZero() ? QStringLiteral("0") : fCurrStr(2, RoundTo(2, media(t.quant)));
    x.vlMedio = t.valor.isZero() || t.vendas.isZero() ? CurrToStr2(0, Currency(0)) : CurrToStr2(0, media(t.valor));
    return x;
}

qint64 ClienteAvista()
{
    const QString c = LeConfig(QStringLiteral("RespAvista")).trimmed();
    // An empty setting falls back to 999999; a text that is not a number converts to 0.
    return c.isEmpty() ? 999999 : c.toLongLong();
}

ClausulaSql ResultadoDesempenho(const ParametrosDesempenho &par, const QString &tabela, bool porQuantidade, bool custoVisivel, const QString &ordem)
{
    const Grupo g = GrupoDe(par.agrupamento);
    // The net number of sales, the same divisor TextosTotais uses, so that the averages per group
    // and in the totals follow one rule.
    const QString n = QStringLiteral("(COUNT(DISTINCT a.PROCESSO_VE) - COUNT(DISTINCT a.PROCESSO_DV))");
    const QString tt = QStringLiteral("SUM(a.TOTAL)"), k = QStringLiteral("SUM(a.CUSTO)"), q = QStringLiteral("SUM(a.QUANT)");
    // A quotient that comes back null is shown as 0.
    auto div0 = [](const QString &a, const QString &b) { return Zero(Dialeto::divide(a, b)); };
    ClausulaSql c;
    QStringList s;
    s << g.codigo + QStringLiteral(" AS CODIGO") << g.nome + QStringLiteral(" AS NOME")
      << QStringLiteral("COUNT(DISTINCT a.PROCESSO_VE) AS VENDAS");
    if (!par.ignorarDevolucoes) s << QStringLiteral("COUNT(DISTINCT a.PROCESSO_DV) AS DEVOLUCOES");
    s << QStringLiteral("COUNT(DISTINCT a.RESP) AS Clientes") << QStringLiteral("COUNT(DISTINCT a.CODPROD_VE) AS MixItens")
      << q + QStringLiteral(" AS QUANT") << QStringLiteral("SUM(a.QUANT * e.pesob) AS pesob")
      << QStringLiteral("SUM(a.QUANT * e.pesol) AS pesol");
    if (par.agrupamento == A::Vendedores) {
        // Counts the salesperson's sales to the customer set in RespAvista. It can match on
        // FUNARIO because that column holds the salesperson in this grouping. With 3 such sales
        // among 12 the column gives 3 * 100 / 12 = 25, and with none it stays null. The parameter
        // is bound only here, where the text uses it.
        const QString avista = QStringLiteral("(SELECT COUNT(DISTINCT a2.PROCESSO_VE) FROM %1 a2 WHERE a2.RESP = :avista "
                                              "AND a2.FUNARIO = a.FUNARIO)")
                                   .arg(tabela);
        s << QStringLiteral("CASE WHEN %1 = 0 THEN NULL ELSE %2 END AS venda_vista")
                 .arg(avista, Dialeto::divide(avista + QStringLiteral(" * 100"), QStringLiteral("COUNT(DISTINCT a.PROCESSO_VE)")));
        c.params.append({QStringLiteral("avista"), ClienteAvista()});
    }
    // TotaisDoResultadoDesempenho looks this column up by name to find out whether the cost may be
    // summed.
    if (custoVisivel) s << k + QStringLiteral(" AS Custo");
    // Profit and margin on the sale are selected even when the cost columns are hidden. With 200
    // sold at a cost of 150 they give 50 and 25.
    s << Cent(tt) + QStringLiteral(" AS Valor") << Cent(tt + QStringLiteral(" - ") + k) + QStringLiteral(" AS Lucro")
      << Cent(div0(QStringLiteral("(%1 - %2) * 100").arg(tt, k), tt)) + QStringLiteral(" AS MKP_VENDA");
    if (custoVisivel) s << Cent(div0(QStringLiteral("(%1 - %2) * 100").arg(tt, k), k)) + QStringLiteral(" AS MKP_CUSTO");
    s << div0(q, n) + QStringLiteral(" AS MITENS")
      << QStringLiteral("CASE WHEN %1 = 0 THEN 0 ELSE %2 END AS VLMEDIO").arg(Zero(tt), div0(tt, n));
    // the share of the period's whole; 0 when that whole is 0
    const QString campo = porQuantidade ? QStringLiteral("QUANT") : QStringLiteral("TOTAL");
    s << div0(QStringLiteral("SUM(a.%1) * 100").arg(campo), QStringLiteral("(SELECT SUM(%1) FROM %2)").arg(campo, tabela)) +
             QStringLiteral(" AS FATOR")
      << QStringLiteral("MAX(a.FANTASIA) AS Fantasia");
    // The product is joined by LEFT JOIN because weights, item kind and some group codes come from
    // it. Code and name are both grouped, as both are selected without an aggregate.
    c.texto = QStringLiteral("SELECT %1 FROM %2 a LEFT JOIN %3 e ON e.codigo = a.CODPROD%4 WHERE %5 GROUP BY %6, %7 %8")
                  .arg(s.join(QStringLiteral(", ")), tabela, SQL_TabelaEstoque(),
                       g.joins, CondicaoGrupo(par), g.codigo, g.nome,
                       Ordem(ordem, QStringLiteral("ORDER BY NOME")));
    return c;
}

ClausulaSql SubgruposDesempenho(const ParametrosDesempenho &par, qint64 grupo, bool porQuantidade)
{
    // The returned statement reads this temporary table, so it must run on the same connection,
    // after the two inserts below.
    const QString t = SQL_NomeTabelaTemp() + QStringLiteral("sub_DesempVnd");
    SQL_Executa(Dialeto::criaTemporaria(t, QStringLiteral("CODIGO NUMERIC(6), QUANT NUMERIC(10,3), VALOR NUMERIC(12,2)")), true, 60);
    const ParametrosSql g = {{QStringLiteral("grupo"), grupo}};
    static const QStringList filtros = {QStringLiteral("Cliente"),    QStringLiteral("Grupo"),      QStringLiteral("Subgrupo"),
                                        QStringLiteral("Vendedor"),   QStringLiteral("Fornecedor"), QStringLiteral("Fabricante"),
                                        QStringLiteral("Artigo"),     QStringLiteral("Linha"),      QStringLiteral("Coleção")};
    // The inner join to subgrupo limits both inserts to the chosen group and also supplies the
    // alias sg for the Grupo filter, which is why ProdutoJoin is not used here.
    const QString produto = QStringLiteral(" JOIN %1 e ON e.codigo = r.codigo JOIN subgrupo sg ON sg.codigo = e.subgrupo "
                                           "AND sg.grupo = :grupo")
                                .arg(SQL_TabelaEstoque());
    {
        QString joins = produto + QStringLiteral(" LEFT JOIN at_pedido p ON p.codigo = v.codigo");
        ClausulaSql w = CondicoesVendas(par, joins, filtros);
        if (FiltraFilialAtual()) Junta(w, QStringLiteral("r.codfil = :codfil"), {{QStringLiteral("codfil"), SessaoAtual().codFilial}});
        // Each row is rounded before summing, as in the main work table, so that the breakdown
        // uses the same cents: two rows of 10.004 give 20.00, while rounding their sum would give
        // 20.01.
        SQL_Executa(QStringLiteral("INSERT INTO %1 (CODIGO, QUANT, VALOR) SELECT e.subgrupo, -SUM(r.quant), SUM(%2) FROM %3%4 "
                                   "WHERE %5 GROUP BY e.subgrupo")
                        .arg(t, Cent(ValorVendaAnalise()), OrigemVendasAnalise(), joins, w.texto),
                    g + w.params, true, 60);
    }
    {
        // No join to at_pedido is added here, since the conditions for returns take p from
        // OrigemDevolucoesAnalise.
        QString joins = produto;
        ClausulaSql w = CondicoesDevolucoes(par, joins, filtros);
        if (FiltraFilialAtual()) Junta(w, QStringLiteral("r.codfil = :codfil"), {{QStringLiteral("codfil"), SessaoAtual().codFilial}});
        SQL_Executa(QStringLiteral("INSERT INTO %1 (CODIGO, QUANT, VALOR) SELECT e.subgrupo, -SUM(r.quant), SUM(%2) FROM %3%4 "
                                   "WHERE %5 GROUP BY e.subgrupo")
                        .arg(t, Cent(ValorDevolucaoAnalise()), OrigemDevolucoesAnalise(), joins, w.texto),
                    g + w.params, true, 60);
    }
    ClausulaSql c;
    // A subgroup can have one row from sales and one from returns, so they are added up again: 5
    // sold and -2 returned give 3. The order goes by column position: 3 is QUANT, 4 is VALOR, and
    // 2, the name, settles ties.
    c.texto = QStringLiteral("SELECT s.CODIGO AS codigo, MAX(sg.nome) AS Nome, SUM(s.QUANT) AS QUANT, SUM(s.VALOR) AS VALOR "
                             "FROM %1 s LEFT JOIN subgrupo sg ON sg.codigo = s.CODIGO GROUP BY s.CODIGO "
                             "ORDER BY %2 DESC, 2")
                  .arg(t, porQuantidade ? QStringLiteral("3") : QStringLiteral("4"));
    return c;
}

// --- the yearly follow-up -------------------------------------------------------------

ParametrosDesempenho ParametrosAnoDesempenho(int ano)
{
    ParametrosDesempenho p;
    p.inicio = QDateTime(QDate(ano, 1, 1), QTime(0, 0));
    // Periodo completes the end to 23:59:59, so the last minute of the year is included.
    p.fim = QDateTime(QDate(ano, 12, 31), QTime(23, 59));
    // Takes effect only together with ignorarVndCredito, since MontaAnDesemp reads it inside that
    // branch.
    p.creditoDoPeriodo = true;
    return p;
}

AcompanhamentoAnual MontaAcompanhamentoAnual(const ParametrosDesempenho &par, const QString &ordem)
{
    AcompanhamentoAnual res;
    const Dialeto &d = Dados().dialeto();
    // Has to come first: the month table below is filled from this work table, with the codes
    // stored for the same grouping.
    res.tabelaMovimento = MontaAnDesemp(par);
    const QString nome = SQL_NomeTabelaTemp();
    res.tabelaMeses = nome + QStringLiteral("_tmpRelat");
    res.tabela = nome + QStringLiteral("AcompAnual");

    // 5. by group and month
    const Grupo g = GrupoDe(par.agrupamento);
    SQL_Executa(Dialeto::criaTemporaria(res.tabelaMeses,
                                        QStringLiteral("CODIGO BIGINT, NOME VARCHAR(60), mes INT, Valor NUMERIC(16,2)")),
                true, 60);
    // Only the month number is kept, not the year, so a period across two years would add both
    // Januaries together; ParametrosAnoDesempenho stays within one year.
    SQL_Executa(QStringLiteral("INSERT INTO %1 (CODIGO, NOME, mes, Valor) SELECT %2, %3, %4, %5 FROM %6 a "
                               "LEFT JOIN %7 e ON e.codigo = a.CODPROD%8 WHERE %9 GROUP BY %2, %4, %3")
                    .arg(res.tabelaMeses, g.codigo, g.nome, d.mes(QStringLiteral("a.DATA")), Cent(QStringLiteral("SUM(a.TOTAL)")),
                         res.tabelaMovimento, SQL_TabelaEstoque(), g.joins, CondicaoGrupo(par)),
                true, 60);

    // 6. one row per group with a code (groups without one drop out)
    QStringList cols{QStringLiteral("COD BIGINT"), QStringLiteral("NOME VARCHAR(60)")};
    for (int m = 1; m <= 12; ++m) cols << QStringLiteral("TOT%1 NUMERIC(16,2)").arg(m) << QStringLiteral("PER%1 NUMERIC(16,2)").arg(m);
    cols << QStringLiteral("SUBTOTAL NUMERIC(16,2)");
    SQL_Executa(Dialeto::criaTemporaria(res.tabela, cols.join(QStringLiteral(", "))), true, 60);
    // 7. set-based: each group's months in one pass, then their changes and the subtotal
    QStringList colunas{QStringLiteral("COD"), QStringLiteral("NOME")}, meses{QStringLiteral("CODIGO"), QStringLiteral("MAX(NOME)")};
    QStringList per, soma;
    // A month without movement is null in the table and must count as 0 in differences and in the
    // subtotal, as one null term would make the whole sum null.
    auto totM = [](int m) { return QStringLiteral("COALESCE(TOT%1, 0)").arg(m); };
    for (int m = 1; m <= 12; ++m) {
        colunas << QStringLiteral("TOT%1").arg(m);
        // No ELSE, so a month in which the group has no rows stays null instead of becoming 0.
        meses << QStringLiteral("SUM(CASE WHEN mes = %1 THEN Valor END)").arg(m);
        soma << totM(m);
        // January has no earlier month in the table, so PER1 is never set. The change is measured
        // against the current month: from 200 in January to 300 in February it is (300 - 200) *
        // 100 / 300 = 33.3. A current month of 0 or less leaves it null.
        if (m > 1)
            per << QStringLiteral("PER%1 = CASE WHEN %2 > 0 THEN ROUND((%2 - %3) * 100.0 / %2, 1) END")
                       .arg(m)
                       .arg(totM(m), totM(m - 1));
    }
    // Grouping by code alone, with MAX(NOME), keeps one row per code even if its name varies. The
    // test CODIGO >= 1 drops null codes as well as 0.
    const int linhas = SQL_Executa(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE CODIGO >= 1 GROUP BY CODIGO")
                                       .arg(res.tabela, colunas.join(QStringLiteral(", ")), meses.join(QStringLiteral(", ")),
                                            res.tabelaMeses),
                                   true, 60);
    // Leaves before the statements are built, so the caller must check vazio before using
    // principal or total.
    if (linhas <= 0) return res;
    res.vazio = false;
    SQL_Executa(QStringLiteral("UPDATE %1 SET %2, SUBTOTAL = %3")
                    .arg(res.tabela, per.join(QStringLiteral(", ")), soma.join(QStringLiteral(" + "))),
                true, 60);

    // 8. and 9.
    QStringList principal{QStringLiteral("COD AS cod"), QStringLiteral("NOME AS nome")}, total{QStringLiteral("COUNT(COD) AS nome")};
    for (int m = 1; m <= 12; ++m) {
        principal << QStringLiteral("TOT%1 AS tot%1").arg(m) << QStringLiteral("PER%1 AS per%1").arg(m);
        total << QStringLiteral("SUM(TOT%1) AS tot%1").arg(m);
        // The total's change is rounded as a fraction and then multiplied, so it comes in whole
        // percents: 200 to 300 gives 0.33 * 100 = 33, where a group row shows 33.3.
        const QString sm = QStringLiteral("COALESCE(SUM(TOT%1), 0)").arg(m);
        // a month whose column sums to 0 shows 0
        total << (m == 1 ? QStringLiteral("0 AS per1")
                         : QStringLiteral("CASE WHEN %1 = 0 THEN 0 ELSE ROUND((%1 - COALESCE(SUM(TOT%2), 0)) * 1.0 / %1, 2) * 100 END "
                                          "AS per%3")
                               .arg(sm)
                               .arg(m - 1)
                               .arg(m));
    }
    principal << QStringLiteral("SUBTOTAL AS subtotal");
    total << QStringLiteral("SUM(SUBTOTAL) AS Subtotal");
    // The default order needs no NULLS rule, because SUBTOTAL is a sum of coalesced months and
    // cannot be null.
    res.principal = QStringLiteral("SELECT %1 FROM %2 %3")
                        .arg(principal.join(QStringLiteral(", ")), res.tabela,
                             Ordem(ordem, QStringLiteral("ORDER BY subtotal DESC")));
    res.total = QStringLiteral("SELECT %1 FROM %2").arg(total.join(QStringLiteral(", ")), res.tabela);
    return res;
}

QString TituloMesAnual(int mes, int ano) { return RetornarMes(mes).left(3) + QStringLiteral("/") + QString::number(ano); }

QString TituloPercentualAnual(int mes)
{
    // The first month has nothing before it to compare with, which matches the unset PER1.
    if (mes <= 1) return QStringLiteral("(%)");
    return QStringLiteral("(%)") + RetornarMes(mes - 1).left(3) + QStringLiteral(" -> ") + RetornarMes(mes).left(3);
}

QString OrdemPorColuna(const QString &atual, const QString &campo)
{
    // Choosing the same column again reverses it: " ORDER BY NOME" becomes " ORDER BY NOME DESC ",
    // and the next choice no longer equals the ascending text and returns to it. Trimming and
    // ignoring case keep spacing from hiding a match.
    const QString asc = QStringLiteral(" ORDER BY ") + campo.toUpper();
    return atual.trimmed().compare(asc.trimmed(), Qt::CaseInsensitive) == 0 ? asc + QStringLiteral(" DESC ") : asc;
}

// The space before DESC matters: a column whose name merely ends in those letters is not taken for
// a descending order.
bool OrdemDescendente(const QString &ordem) { return ordem.trimmed().toUpper().endsWith(QLatin1String(" DESC")); }

QString NomeExportacaoAnalise(const QString &arquivo)
{
    // Only the part after the last slash is searched for a dot, so "rel.v1/vendas" becomes
    // "rel.v1/vendas.xls" while "vendas.csv" stays as it is.
    const QString base = arquivo.section(QLatin1Char('/'), -1);
    return base.contains(QLatin1Char('.')) ? arquivo : arquivo + QStringLiteral(".xls");
}

/*
 * Ranks products, customers or suppliers by net movement over a period and classes them by
 * cumulative share. est_CurvaABC gathers ledger rows into one temporary table, nets them per code
 * into a second, and works out shares, ranking and class there. The ResultadoCurva it returns
 * names that second table, which the grid and print statements and est_GravaClassesCurvaABC read,
 * so it has to run first and on the same connection. Limits are read from curvaabc during the
 * calculation, so saving new ones does not change an existing result.
 */
#include "stock/posting/CurvaABC.h"

#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

namespace {

// Indexed by FiltroCurva::tipo, so the order is fixed and slot 0 stands for no kind. The aliases
// g, e, cli and p must exist in the statement that receives the filter.
const char *const kColunas[] = {nullptr, "g.codigo", "e.subgrupo", "e.nome", "cli.municipio", "p.funario",
                                "e.fabric", "p.reptante", "e.fornec", "cli.codigo"};

// " AND (...)" for the filters of one kind, values bound in `p`.
QString filtro(const ParametrosCurva &c, int tipo, ParametrosSql &p, int &n, const char *colunaReal = nullptr)
{
    // The caller passes the same n to successive calls, so each value gets its own name (fc1, fc2
    // and so on) when several kinds end up in one statement.
    QStringList partes;
    for (const FiltroCurva &f : c.filtros) {
        if (f.tipo != tipo) continue;
        const QString par = QStringLiteral("fc%1").arg(++n);
        if (tipo == 3) {
            partes << QStringLiteral("e.nome LIKE :") + par;
            p << ParametroSql{par, QLatin1Char('%') + f.valor.trimmed() + QLatin1Char('%')};
        } else {
            partes << QLatin1Char(':') + par;
            // Only the text before the first dot is the code: "12.Bebidas" binds 12, and kind 2
            // then yields AND e.subgrupo IN (:fc1). Text that is not a number binds 0.
            p << ParametroSql{par, f.valor.section(QLatin1Char('.'), 0, 0).trimmed().toLongLong()};
        }
    }
    if (partes.isEmpty()) return QString();
    const QString coluna = QLatin1String(colunaReal ? colunaReal : kColunas[tipo]);
    if (tipo == 3) return QStringLiteral(" AND (") + partes.join(QStringLiteral(" OR ")) + u')';
    return QStringLiteral(" AND %1 IN (%2)").arg(coluna, partes.join(QStringLiteral(", ")));
}

QString coluna(BaseCurva b)
{
    switch (b) {
    case BaseCurva::Valor: return QStringLiteral("totalitem");
    case BaseCurva::Quantidade: return QStringLiteral("quant");
    case BaseCurva::Lucro: return QStringLiteral("totallucro");
    }
    return QStringLiteral("totalitem");
}

// The document's own discount or surcharge spread over its rows.
QString razao(const QString &valor, const QString &desconto)
{
    // Multiplying a line by valor / (valor - desconto) gives it its part of the document's
    // adjustment: valor 90 with desconto -10 gives 90 / 100 = 0.9, so a line of 50 counts as 45. A
    // NULL quotient falls back to 1, which leaves the line unchanged.
    return QStringLiteral("COALESCE(%1, 1)").arg(Dialeto::divide(valor, QStringLiteral("(%1 - %2)").arg(valor, desconto)));
}

} // namespace

QChar est_LetraCurva(TipoCurva tipo)
{
    return tipo == TipoCurva::Produtos ? u'E' : tipo == TipoCurva::Clientes ? u'C' : u'F';
}

LimitesCurva est_LimitesCurvaABC(QChar letra)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT valora, valorb, valorc FROM curvaabc WHERE flagtipo = :t"), {{QStringLiteral("t"), QString(letra)}}, &q);
    if (q.IsEmpty()) return {};
    return {q.Fields(0).AsInteger(), q.Fields(1).AsInteger(), q.Fields(2).AsInteger()};
}

void est_GravaLimitesCurvaABC(QChar letra, const LimitesCurva &l)
{
    // The checks come before the transaction, so refused limits touch no row. 70, 90, 100 pass;
    // 70, 70, 100 do not, as equal limits would leave B with no range.
    if (l.a <= 0 || l.b <= 0 || l.c <= 0) MsgAlertaAborta(QStringLiteral("Insira valores acima de 0 em todos os campos!"));
    if (l.c > 100) MsgAlertaAborta(QStringLiteral("O valor C não deve ultrapassar de 100%"));
    if (l.a >= l.b || l.a >= l.c || l.b >= l.c) MsgAlertaAborta(QStringLiteral("Os valores devem ser crescentes, do A ao C!"));
    TransacaoSql t;
    const ParametrosSql p{{QStringLiteral("t"), QString(letra)}, {QStringLiteral("a"), l.a}, {QStringLiteral("b"), l.b}, {QStringLiteral("c"), l.c}};
    // The insert runs only when the update found no row for the kind, so saving again does not add
    // a second one.
    if (SQL_Executa(QStringLiteral("UPDATE curvaabc SET valora = :a, valorb = :b, valorc = :c WHERE flagtipo = :t"), p) == 0)
        SQL_Executa(QStringLiteral("INSERT INTO curvaabc (flagtipo, valora, valorb, valorc) VALUES (:t, :a, :b, :c)"), p);
    t.Confirma();
}

QString est_ClasseCurva(Currency acumulado, const LimitesCurva &l)
{
    // Limits are inclusive and tested in rising order: with 70, 90 and 100, a share of 70 is A,
    // 70.01 is B and 100.01 has no class. With limits of 0, a positive share gets none.
    if (acumulado <= Currency(l.a)) return QStringLiteral("A");
    if (acumulado <= Currency(l.b)) return QStringLiteral("B");
    if (acumulado <= Currency(l.c)) return QStringLiteral("C");
    return QString();
}

ResultadoCurva est_CurvaABC(const ParametrosCurva &c)
{
    if (c.inicio > c.fim) MsgAlertaAborta(QStringLiteral("Data/Hora inicial não pode ser maior que final."));
    MsgStatusEscopo fecha;
    const bool fornec = c.tipo == TipoCurva::Fornecedores;
    const bool produtos = c.tipo == TipoCurva::Produtos;
    const QString base = SQL_NomeTabelaTemp();
    const QString bruto = base + QStringLiteral("_CurvaABC2");
    const QString res = base + QStringLiteral("_CurvaABC");
    // shares up to any size: a profit base with losses can pass 999.99 %
    const QString def = QStringLiteral("codigo INT, nome VARCHAR(100), quant NUMERIC(18,4), totalitem NUMERIC(18,4), totallucro NUMERIC(18,4), "
                                       "custo NUMERIC(18,4), porcentagem NUMERIC(18,4), porcentagemacumulado NUMERIC(18,4), abc VARCHAR(1), "
                                       "ranking INT");
    SQL_Executa(Dialeto::criaTemporaria(bruto, def));
    SQL_Executa(Dialeto::criaTemporaria(res, def));
    const QString ins = QStringLiteral("INSERT INTO %1 (codigo, nome, quant, totalitem, totallucro, custo) ").arg(bruto);
    // The end's own seconds are replaced by 59, so an end of 18:30 takes in sales up to 18:30:59.
    const QDateTime fim(c.fim.date(), QTime(c.fim.time().hour(), c.fim.time().minute(), 59));
    ParametrosSql p{{QStringLiteral("i"), c.inicio}, {QStringLiteral("t"), fim}};
    QString filial;
    if (FiltraFilialAtual()) {
        filial = QStringLiteral(" AND r.codfil = :f");
        p << ParametroSql{QStringLiteral("f"), SessaoAtual().codFilial};
    }
    // a document's ledger lines found through the ledger's process index
    auto doDocumento = [](const char *doc) {
        return QStringLiteral("r.processo = ") + Dados().dialeto().comoTextoDeColuna(QLatin1String(doc) + QStringLiteral(".codigo"));
    };
    int n = 0;
    // These product filters fall inside the ON clause of an inner join, which drops the ledger
    // lines that fail them. The group filter cannot go here, because g is joined only afterwards;
    // it waits in f149 for the WHERE.
    const QString produto = QStringLiteral(" INNER JOIN %1 e ON e.codigo = r.codigo").arg(SQL_TabelaEstoque().trimmed()) + filtro(c, 3, p, n) +
                            filtro(c, 2, p, n) + filtro(c, 6, p, n) + filtro(c, 8, p, n) +
                            QStringLiteral(" LEFT JOIN subgrupo sub ON sub.codigo = e.subgrupo LEFT JOIN grupo g ON g.codigo = sub.grupo");
    const QString f149 = filtro(c, 1, p, n) + filtro(c, 4, p, n) + filtro(c, 9, p, n);
    if (!fornec) {
        auto codigo = [produtos](const char *doc) { return produtos ? QStringLiteral("r.codigo") : QLatin1String(doc) + QStringLiteral(".resp"); };
        const QString nome = produtos ? QStringLiteral("MAX(e.nome)") : QStringLiteral("MAX(cli.nome)");
        // A product's sale counts even when its customer has no record, hence the left join; the
        // customers curve needs the record and drops such documents. The marker inside takes the
        // document's alias later.
        const QString cli = produtos ? QStringLiteral(" LEFT JOIN cliente cli ON cli.codigo = %1.resp") : QStringLiteral(" INNER JOIN cliente cli ON cli.codigo = %1.resp");
        auto soma = [](const QString &doc) {
            // The quantity's sign is turned round, so before adjustments a ledger line of -3 at
            // 10.00 adds 30.00 and one of +1 takes off 10.00. Sales and returns can then share one
            // expression and offset each other when summed.
            const QString valor = QStringLiteral("((-r.quant * r.unitario) + r.descacres) * %1").arg(razao(doc + QStringLiteral(".valor"), doc + QStringLiteral(".descacres")));
            return QStringLiteral("ROUND(SUM(r.quant * -1), 2), SUM(%1), SUM(%1 - r.custo * (-r.quant)), SUM(r.custo * (-r.quant))").arg(valor);
        };
        MsgStatus(QStringLiteral("Verificando ocorrência em vendas..."));
        int nv = n;
        const QString f5v = filtro(c, 5, p, nv), f7 = filtro(c, 7, p, nv);
        n = nv;
        // The COALESCE keeps lines whose info is NULL, which a plain <> 'RET' would drop.
        SQL_Executa(ins + QStringLiteral("SELECT %1, %2, %3 FROM razaloja r%4 "
                                         "INNER JOIN venda v ON %10 AND v.cancelado IS NULL "
                                         "AND v.data BETWEEN :i AND :t LEFT JOIN at_pedido p ON p.codigo = v.codigo%5 "
                                         "WHERE r.movto LIKE 'VE%' AND COALESCE(r.info, '') <> 'RET'%6%7%8%9 GROUP BY %1")
                              .arg(codigo("v"), nome, soma(QStringLiteral("v")), produto, cli.arg(QStringLiteral("v")), f5v, f7,
                                   f149, filial, doDocumento("v")),
                    p);
        MsgStatus(QStringLiteral("Verificando ocorrência em devoluções..."));
        // the return's salesperson is its own column
        const QString f5d = filtro(c, 5, p, n, "d.funario");
        // The period here is tested on the ledger date, not on the sale's, so a return counts when
        // it is entered even if its sale lies outside the period.
        SQL_Executa(ins + QStringLiteral("SELECT %1, %2, %3 FROM razaloja r%4 "
                                         "INNER JOIN devoluc d ON %9 AND d.posicao = 'F'%5%6 "
                                         "WHERE r.movto = 'DV' AND r.data BETWEEN :i AND :t%7%8 GROUP BY %1")
                              .arg(codigo("d"), nome, soma(QStringLiteral("d")), produto, f5d, cli.arg(QStringLiteral("d")),
                                   filial, f149, doDocumento("d")),
                    p);
    } else {
        MsgStatus(QStringLiteral("Verificando ocorrência em compras..."));
        // The purchase code sits as text in the ledger's info and is turned into a number for the
        // join. cli is the supplier here, so the city and customer filters act on suppliers.
        // totallucro is not filled and becomes 0 further down, so a supplier curve based on profit
        // ends with a zero total.
        SQL_Executa(QStringLiteral("INSERT INTO %1 (codigo, nome, quant, totalitem, custo) "
                                   "SELECT v.fornec, MAX(cli.nome), ROUND(SUM(r.quant), 2), SUM(((r.quant * r.unitario) + r.descacres) * %2), "
                                   "SUM(r.custo * r.quant) FROM razaloja r%3 "
                                   "INNER JOIN compra v ON v.codigo = %6 AND v.posicao = 'F' AND v.emissao BETWEEN :i AND :t "
                                   "INNER JOIN cliente cli ON cli.codigo = v.fornec WHERE r.movto LIKE 'CO%'%4%5 GROUP BY v.fornec")
                        .arg(bruto, razao(QStringLiteral("v.valortot"), QStringLiteral("v.desconto")), produto, f149, filial,
                             Dados().dialeto().inteiroDoTexto(QStringLiteral("r.info"))),
                    p);
        // Returns to suppliers are taken by whole days and need their own bounds: a period from
        // 10:00 to 12:00 still covers that day's returns.
        ParametrosSql pd = p;
        pd << ParametroSql{QStringLiteral("di"), QDateTime(c.inicio.date(), QTime(0, 0))}
           << ParametroSql{QStringLiteral("dt"), QDateTime(c.fim.date(), QTime(23, 59, 59))};
        SQL_Executa(QStringLiteral("INSERT INTO %1 (codigo, nome, quant, totalitem, custo) "
                                   "SELECT cp.fornec, MAX(cli.nome), ROUND(SUM(r.quant), 2), SUM((r.quant * r.unitario) + r.descacres), "
                                   "SUM(r.custo * r.quant) FROM razaloja r%2 "
                                   "INNER JOIN compradv d ON %5 AND d.posicao = 'F' AND d.data BETWEEN :di AND :dt "
                                   "INNER JOIN compra cp ON cp.codigo = d.codcompra INNER JOIN cliente cli ON cli.codigo = cp.fornec "
                                   "WHERE r.movto LIKE 'DF%'%3%4 GROUP BY cp.fornec")
                        .arg(bruto, produto, filial, f149, doDocumento("d")),
                    pd);
    }
    // A code can appear in the raw table once per kind of movement. Summing leaves one row per
    // code, which the updates by codigo and the subquery in est_GravaClassesCurvaABC depend on.
    SQL_Executa(QStringLiteral("INSERT INTO %1 (codigo, nome, quant, totalitem, totallucro, custo) "
                               "SELECT codigo, MAX(nome), SUM(quant), SUM(totalitem), SUM(totallucro), SUM(custo) FROM %2 GROUP BY codigo")
                    .arg(res, bruto));
    // the classification writes each row by its code
    SQL_Executa(QStringLiteral("CREATE INDEX %1_cod ON %1 (codigo)").arg(res));
    // net nothing, or net returns: out
    SQL_Executa(QStringLiteral("DELETE FROM %1 WHERE quant <= 0.00").arg(res));
    SQL_Executa(QStringLiteral("UPDATE %1 SET porcentagemacumulado = 0, totallucro = COALESCE(totallucro, 0), totalitem = COALESCE(totalitem, 0)")
                    .arg(res));
    const QString x = coluna(c.base);
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT ROUND(SUM(%1), 2) FROM %2").arg(x, res), &q);
    const Currency total = q.IsEmpty() ? Currency(0) : q.Fields(0).AsCurrency();
    // Aviso does not return, so the division by this total below never meets a zero.
    if (total.isZero()) Aviso(QStringLiteral("Registro não encontrado."));
    TransacaoSql transacao;
    // totals the program computed go in as numbers
    SQL_Executa(QStringLiteral("UPDATE %1 SET porcentagem = ROUND(%2, 2)").arg(res, Dialeto::divide(x + QStringLiteral(" * 100"), SQL_Valor(total))));
    // Shares are worked out twice, the second time without the rows that rounded below 0.01 %.
    // With a total of 100000, a row of 4 has 0.004, is stored as 0.00 and stays so, while the rest
    // are divided again by 99996.
    SQL_Consulta(QStringLiteral("SELECT ROUND(SUM(%1), 2) FROM %2 WHERE porcentagem >= 0.01").arg(x, res), &q);
    const Currency total2 = q.IsEmpty() ? Currency(0) : q.Fields(0).AsCurrency();
    if (!total2.isZero())
        SQL_Executa(QStringLiteral("UPDATE %1 SET porcentagem = ROUND(%2, 2) WHERE porcentagem >= 0.01")
                        .arg(res, Dialeto::divide(x + QStringLiteral(" * 100"), SQL_Valor(total2))));
    const LimitesCurva lim = est_LimitesCurvaABC(est_LetraCurva(c.tipo));
    SQL_Consulta(QStringLiteral("SELECT codigo, porcentagem FROM %1 ORDER BY %2 DESC, porcentagem DESC, codigo").arg(res, x), &q);
    struct Linha { int codigo; QString abc; Currency acumulado; int ranking; };
    QList<Linha> linhas;
    Currency acumulado;
    int ranking = 0;
    // Rows are read to the end before the first update, so the table does not change under the
    // open query. The running sum includes the row itself: with limits 70, 90 and 100, shares of
    // 60, 25 and 15 reach 60, 85 and 100 and get A, B and C, while a first row of 75 goes straight
    // to B.
    for (q.First(); !q.Eof(); q.Next()) {
        const Currency pct = q.Fields(1).AsCurrency();
        acumulado += pct;
        // A row with a zero or negative share gets no class but still takes a place in the
        // ranking.
        linhas << Linha{q.Fields(0).AsInteger(), pct <= Currency(0) ? QString() : est_ClasseCurva(acumulado, lim), acumulado.rounded(2), ++ranking};
    }
    for (const Linha &l : linhas)
        SQL_Executa(QStringLiteral("UPDATE %1 SET porcentagemacumulado = :a, abc = :c, ranking = :r WHERE codigo = :k").arg(res),
                    {{QStringLiteral("a"), QVariant::fromValue(l.acumulado)}, {QStringLiteral("c"), l.abc}, {QStringLiteral("r"), l.ranking},
                     {QStringLiteral("k"), l.codigo}});
    transacao.Confirma();
    ResultadoCurva r;
    r.tabela = res;
    r.tipo = c.tipo;
    r.base = c.base;
    r.inicio = c.inicio;
    r.fim = fim;
    return r;
}

namespace {

QString sqlCurva(const ResultadoCurva &r, bool grade, const QString &onde, ParametrosSql &p)
{
    const bool produtos = r.tipo == TipoCurva::Produtos;
    const bool fornec = r.tipo == TipoCurva::Fornecedores;
    QStringList col{QStringLiteral("x.codigo AS codigo"), QStringLiteral("x.nome AS nome"), QStringLiteral("x.quant AS quant"),
                    QStringLiteral("x.totalitem AS totalitem")};
    if (!fornec) col << QStringLiteral("x.totallucro AS totallucro");
    col << QStringLiteral("x.custo AS custo");
    QString juncao;
    p.clear();
    if (produtos) {
        QString filial;
        if (FiltraFilialAtual()) {
            filial = QStringLiteral(" AND sqt.codfil = :f");
            p << ParametroSql{QStringLiteral("f"), SessaoAtual().codFilial};
        }
        // Without the branch filter, MAX gives the largest balance held in one branch, not the
        // sum: 3 and 10 give 10. The stock values at cost and at sale price use the same figure.
        col << QStringLiteral("est.venda AS venda") << QStringLiteral("est.custo AS est_custo")
            << QStringLiteral("(SELECT MAX(sqt.qtl + sqt.qtd) FROM estqt sqt WHERE sqt.codprod = x.codigo%1) AS quantidade").arg(filial)
            << QStringLiteral("est.custo * (SELECT MAX(sqt.qtl + sqt.qtd) FROM estqt sqt WHERE sqt.codprod = x.codigo%1) AS custototal").arg(filial)
            << QStringLiteral("est.venda * (SELECT MAX(sqt.qtl + sqt.qtd) FROM estqt sqt WHERE sqt.codprod = x.codigo%1) AS vendatotal").arg(filial);
        // Group names and purchase figures are for the grid only. :i and :t are bound in this same
        // branch because the print's text does not name them.
        if (grade) {
            col << QStringLiteral("s.nome AS subgrupo") << QStringLiteral("g.nome AS grupo")
                << QStringLiteral("(SELECT MAX(rz.quant) FROM razaloja rz WHERE rz.codigo = x.codigo AND rz.movto = 'CO' AND rz.data BETWEEN :i AND :t) "
                                  "AS quantcomprada")
                << QStringLiteral("(SELECT MAX(rz.quant * rz.unitario) FROM razaloja rz WHERE rz.codigo = x.codigo AND rz.movto = 'CO' "
                                  "AND rz.data BETWEEN :i AND :t) AS valorcomprado");
            p << ParametroSql{QStringLiteral("i"), QDateTime(r.inicio.date(), QTime(0, 0))}
              << ParametroSql{QStringLiteral("t"), QDateTime(r.fim.date(), QTime(23, 59, 59))};
        }
        // The register is joined for products alone: in the other kinds x.codigo is a customer or
        // supplier code and would match unrelated products.
        juncao = QStringLiteral(" INNER JOIN %1 est ON est.codigo = x.codigo").arg(SQL_TabelaEstoque().trimmed());
        if (grade) juncao += QStringLiteral(" LEFT JOIN subgrupo s ON s.codigo = est.subgrupo LEFT JOIN grupo g ON g.codigo = s.grupo");
    }
    col << QStringLiteral("x.porcentagem AS porcentagem") << QStringLiteral("x.porcentagemacumulado AS porcentagemacumulado")
        << QStringLiteral("x.abc AS abc") << QStringLiteral("x.ranking AS ranking");
    return QStringLiteral("SELECT %1 FROM %2 x%3%4 ORDER BY x.%5 DESC, x.porcentagemacumulado, x.ranking, x.codigo")
        .arg(col.join(QStringLiteral(", ")), r.tabela, juncao, onde, coluna(r.base));
}

} // namespace

QString est_SqlGradeCurva(const ResultadoCurva &r, ParametrosSql &p) { return sqlCurva(r, true, QString(), p); }

QString est_SqlImpressaoCurva(const ResultadoCurva &r, int opcao, ParametrosSql &p)
{
    const char *onde[] = {"", " WHERE COALESCE(x.abc, '') <> ''", " WHERE x.abc = 'A'", " WHERE x.abc = 'B'", " WHERE x.abc = 'C'"};
    // Bounding opcao keeps the index inside the array: -1 prints all rows and 9 prints class C.
    return sqlCurva(r, false, QLatin1String(onde[qBound(0, opcao, 4)]), p);
}

int est_GravaClassesCurvaABC(const ResultadoCurva &r)
{
    if (r.vazio() || r.tipo != TipoCurva::Produtos) return 0;
    TransacaoSql t;
    // The IN condition leaves products outside the curve as they are; without it the subquery
    // would set their class to NULL. Products in the curve but beyond the last limit do have their
    // class emptied.
    const int n = SQL_Executa(QStringLiteral("UPDATE estoque SET curva_abc = (SELECT x.abc FROM %1 x WHERE x.codigo = estoque.codigo) "
                                             "WHERE codigo IN (SELECT codigo FROM %1)")
                                  .arg(r.tabela));
    t.Confirma();
    return n;
}

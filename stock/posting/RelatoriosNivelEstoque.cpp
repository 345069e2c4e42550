/*
 * Builds the SQL of four stock reports and deactivates a list of products. The builders return the
 * text and fill the caller's p with the matching bindings, so both have to be used together. Three
 * of them share filtroGrupo, which needs the aliases g and s in the statement and must run after p
 * is assigned, because the assignment discards what p held. Minimum stock, zeroed items and
 * internal movements are limited to the session's current branch.
 */
#include "stock/posting/RelatoriosNivelEstoque.h"

#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Transacao.h"
#include "frame/session/Sessao.h"

#include <QDateTime>

namespace {

// The arguments are SQL expressions, not values. For code 42 the padded text is '00000042'; six
// characters from position 3 give '000042'. The fixed width makes the labels sort in code order.
QString codigoNome(const QString &codigo, const QString &nome)
{
    // code with six digits, "." and the name
    return Dialeto::concatena({QStringLiteral("SUBSTR('000000' || CAST(%1 AS VARCHAR(6)), LENGTH(CAST(%1 AS VARCHAR(6))) + 1, 6)").arg(codigo),
                               QStringLiteral("'.'"), nome});
}

// The level reports' filter: option 1 the group g, 2 the subgroup s, each
// equal to :x; any option but 0 binds the code as :x.
QString filtroGrupo(int opcao, int codigo, ParametrosSql &p)
{
    if (opcao > 0) p << ParametroSql{QStringLiteral("x"), codigo};
    if (opcao == 1) return QStringLiteral(" AND g.codigo = :x");
    if (opcao == 2) return QStringLiteral(" AND s.codigo = :x");
    return QString();
}

} // namespace

// A product that has never moved also qualifies, with movto and data NULL from the LEFT JOIN.
// Otherwise the movement shown is the one with the highest chavepri, not the latest date. For 10
// May, a movement at 08:00 that day removes the product, one on 9 May does not.
QString est_SqlItensSemMovimento(const QDate &referencia, int filtro, int codigo, ParametrosSql &p)
{
    // the reference day counts: any movement after its midnight is a movement
    p = {{QStringLiteral("d"), QDateTime(referencia, QTime(0, 0))}};
    const QString w = filtroGrupo(filtro, codigo, p);
    return QStringLiteral("SELECT e.codigo AS codigo, e.nome AS nome, e.un AS un, r.movto AS movto, r.data AS data FROM estoque e "
                          "LEFT JOIN subgrupo s ON s.codigo = e.subgrupo LEFT JOIN grupo g ON g.codigo = s.grupo "
                          "LEFT JOIN razaloja r ON r.codigo = e.codigo AND r.chavepri = (SELECT MAX(z.chavepri) FROM razaloja z WHERE z.codigo = e.codigo) "
                          "WHERE e.situacao = 'A' AND NOT EXISTS (SELECT 1 FROM razaloja m WHERE m.codigo = e.codigo AND m.data > :d)%1 "
                          "ORDER BY e.nome, e.codigo")
        .arg(w);
}

int est_InativaItens(const QList<int> &codigos)
{
    // Taken once before the loop, so the whole batch carries the same alterado value.
    const QDateTime agora = QDateTime::currentDateTime();
    const QDateTime minuto(agora.date(), QTime(agora.time().hour(), agora.time().minute()));
    TransacaoSql t;
    int n = 0;
    // n adds up the affected rows: an empty list returns 0 and an unknown code adds nothing.
    for (int c : codigos)
        n += SQL_Executa(QStringLiteral("UPDATE estoque SET situacao = 'I', alterado = :a, useratu = :u WHERE codigo = :c"),
                         {{QStringLiteral("a"), minuto}, {QStringLiteral("u"), SessaoAtual().codUsuario}, {QStringLiteral("c"), c}});
    t.Confirma();
    return n;
}

QString est_SqlEstoqueMinimo(int opcao, int codigo, ParametrosSql &p)
{
    p = {{QStringLiteral("f"), SessaoAtual().codFilial}};
    QString w = filtroGrupo(opcao, codigo, p);
    // the party found as supplier or maker; balances counted once per product
    if (opcao == 3) {
        // filtroGrupo has already bound the code as :x but returned no condition for option 3, so
        // the text is written here and only :y is added.
        w = QStringLiteral(" AND (e.fornec = :x OR e.fabric = :y)");
        p << ParametroSql{QStringLiteral("y"), codigo};
    }
    // The total falls back to 0 without a balance row, so such a product is still listed. With a
    // minimum of 10, balances of 4 and 6 make 10 and are listed; a total of 11 is not. The
    // separate quantl and quantd columns have no fallback and can be NULL.
    const QString total = QStringLiteral("COALESCE((SELECT SUM(COALESCE(q.qtl, 0) + COALESCE(q.qtd, 0)) FROM estqt q WHERE q.codprod = e.codigo AND q.codfil = :f), 0)");
    // The inner joins leave out products without a subgroup or group. The name in fornecedor is
    // the supplier's when there is one, else the maker's, even if the filter matched the maker.
    return QStringLiteral("SELECT e.codigo AS codigo, e.nome AS nome, e.un AS un, "
                          "(SELECT SUM(q.qtl) FROM estqt q WHERE q.codprod = e.codigo AND q.codfil = :f) AS quantl, "
                          "(SELECT SUM(q.qtd) FROM estqt q WHERE q.codprod = e.codigo AND q.codfil = :f) AS quantd, "
                          "e.quantm AS quantm, %1 AS quanttot, %2 AS grupo, %3 AS subgrupo, "
                          "CASE WHEN fo.codigo IS NOT NULL THEN %4 WHEN fa.codigo IS NOT NULL THEN %5 ELSE '' END AS fornecedor "
                          "FROM %6 e INNER JOIN subgrupo s ON s.codigo = e.subgrupo INNER JOIN grupo g ON g.codigo = s.grupo "
                          "LEFT JOIN cliente fo ON fo.codigo = e.fornec LEFT JOIN cliente fa ON fa.codigo = e.fabric "
                          "WHERE e.situacao = 'A' AND e.quantm > 0 AND %1 <= e.quantm%7 "
                          "ORDER BY grupo, subgrupo, e.nome, fornecedor")
        .arg(total, codigoNome(QStringLiteral("g.codigo"), QStringLiteral("g.nome")), codigoNome(QStringLiteral("s.codigo"), QStringLiteral("s.nome")),
             codigoNome(QStringLiteral("fo.codigo"), QStringLiteral("fo.nome")), codigoNome(QStringLiteral("fa.codigo"), QStringLiteral("fa.nome")),
             SQL_TabelaEstoque().trimmed(), w);
}

// A product qualifies when a ledger row in the period has saldo 0 and the branch's present balance
// is still zero, negative or missing; one restocked since then drops out. DISTINCT merges repeated
// hits of one product, and ORDER BY 5, 6, 2 means group, subgroup, name, so moving a column
// changes the order.
QString est_SqlItensZerados(const QDate &d1, const QDate &d2, int opcao, int codigo, ParametrosSql &p)
{
    p = {{QStringLiteral("f"), SessaoAtual().codFilial}, {QStringLiteral("d1"), QDateTime(d1, QTime(0, 0))},
         {QStringLiteral("d2"), QDateTime(d2, QTime(23, 59, 59))}};
    const QString w = filtroGrupo(opcao, codigo, p);
    // the balances of the current branch; a factor 0 counts as 1
    const QString um = QStringLiteral("SELECT r.codigo AS codigo, e.nome AS nome, q.qtl AS quantl, q.qtd AS quantd, g.nome AS grupo, s.nome AS subgrupo "
                                      "FROM %1 r INNER JOIN estoque e ON e.codigo = r.codigo LEFT JOIN subgrupo s ON s.codigo = e.subgrupo "
                                      "LEFT JOIN grupo g ON g.codigo = s.grupo LEFT JOIN estqt q ON q.codprod = e.codigo AND q.codfil = :f "
                                      "WHERE e.situacao = 'A' AND r.codfil = :f AND r.saldo = 0 AND r.data BETWEEN :d1 AND :d2 "
                                      "AND COALESCE(q.qtl, 0) + COALESCE(q.qtd, 0) <= 0 AND r.movto <> 'BL'%2");
    // deposit movements are ledger rows of kind "D" here: the old deposit
    // ledger (razadepo) keeps neither branch nor balance to read
    return QStringLiteral("SELECT DISTINCT * FROM (") + um.arg(QStringLiteral("razaloja"), w) + QStringLiteral(") z ORDER BY 5, 6, 2");
}

QString est_SqlListagemMovInterna(const FiltroMovInterna &f, ParametrosSql &p)
{
    p = {{QStringLiteral("m"), f.movimento}, {QStringLiteral("f"), SessaoAtual().codFilial},
         {QStringLiteral("d1"), QDateTime(f.d1, QTime(0, 0))}, {QStringLiteral("d2"), QDateTime(f.d2, QTime(23, 59, 59))}};
    QString cab, w;
    // The person and salesperson conditions go into the movintc join, group and subgroup into
    // WHERE; whichever applies uses the single :x bound below.
    if (f.filtro == 4) cab = QStringLiteral(" AND c.vendor = :x");
    if (f.filtro == 1) cab = QStringLiteral(" AND c.resp = :x");
    if (f.filtro == 3) w = QStringLiteral(" AND e.subgrupo = :x");
    if (f.filtro == 2) w = QStringLiteral(" AND s.grupo = :x");
    if (f.filtro > 0) p << ParametroSql{QStringLiteral("x"), f.codigo};
    // a cost changed twice counts the quantities once
    if (f.custoAlterado)
        w += QStringLiteral(" AND EXISTS (SELECT 1 FROM logcad l WHERE l.tabela = 'ESTOQUE' AND l.campo = 'CUSTO' "
                            "AND CAST(l.pk AS VARCHAR(20)) = CAST(r.codigo AS VARCHAR(20)) AND l.dtstatus BETWEEN :d1 AND :d2)");
    // ABS comes after the sum, so opposite movements net first: -5 and +2 show as 3. The unit
    // price is a grouping key, so a product moved at two prices gives two lines, each with its own
    // total.
    QStringList col{QStringLiteral("r.codigo AS codigo"), QStringLiteral("MAX(e.nome) AS nome"), QStringLiteral("MAX(e.fatorc) AS fatorc"),
                    QStringLiteral("ABS(SUM(r.quant)) AS quant"), QStringLiteral("r.unitario AS unitario"),
                    QStringLiteral("MAX(%1) AS grupo").arg(codigoNome(QStringLiteral("g.codigo"), QStringLiteral("g.nome"))),
                    QStringLiteral("MAX(%1) AS subgrupo").arg(codigoNome(QStringLiteral("s.codigo"), QStringLiteral("s.nome"))),
                    QStringLiteral("MAX(%1) AS pessoa").arg(codigoNome(QStringLiteral("cc.codigo"), QStringLiteral("cc.nome")))};
    // quantity in purchase units: a factor of 0 counts as 1
    col << QStringLiteral("%1 AS quantfator")
               .arg(Dialeto::divide(QStringLiteral("ABS(SUM(r.quant))"),
                                    QStringLiteral("CASE WHEN MAX(COALESCE(e.fatorc, 0)) = 0 THEN 1 ELSE MAX(e.fatorc) END")))
        << QStringLiteral("ABS(SUM(r.quant)) * r.unitario AS total");
    if (f.custo) col << QStringLiteral("MAX(e.custo) AS custo");
    if (f.venda) col << QStringLiteral("MAX(e.venda) AS venda");
    QString grupo = QStringLiteral("r.codigo, r.unitario");
    // This splits by movement, not just by person: one person with two movements gets two lines
    // for the same product and price. Without it, pessoa is only the highest label among the
    // merged movements.
    if (f.porPessoa) {
        col << QStringLiteral("c.codigo AS movimentacao");
        grupo += QStringLiteral(", c.codigo");
    }
    // The movement code is converted to text to compare with processo. COALESCE keeps rows whose
    // info is NULL, which a bare <> would drop.
    return QStringLiteral("SELECT %1 FROM razaloja r INNER JOIN movintc c ON r.processo = %7 AND c.movint = :m "
                          "AND c.posicao = 'F' AND c.codfil = :f%2 LEFT JOIN %3 e ON e.codigo = r.codigo "
                          "LEFT JOIN subgrupo s ON s.codigo = e.subgrupo LEFT JOIN grupo g ON g.codigo = s.grupo "
                          "LEFT JOIN cliente cc ON cc.codigo = c.resp "
                          "WHERE r.movto = 'MI' AND r.data BETWEEN :d1 AND :d2 AND COALESCE(r.info, '') <> 'TRANSF'%4 "
                          "GROUP BY %5 ORDER BY %6, nome")
        .arg(col.join(QStringLiteral(", ")), cab, SQL_TabelaEstoque().trimmed(), w, grupo,
             f.porPessoa ? QStringLiteral("pessoa") : QStringLiteral("grupo, subgrupo"),
             Dados().dialeto().comoTextoDeColuna(QStringLiteral("c.codigo")));
}

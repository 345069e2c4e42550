/*
 * Each function runs one stock query into the caller's TQuery, with the SQL written here for the
 * two product lists and taken from an est_Sql builder for the stock count reports.
 */
#include "stock/posting/ConsultasEstoque.h"

#include "frame/db/Sql.h"

void est_AbreInventarioItem(int codigo, TQuery &q)
{
    // A branch missing from filiais still shows, as its code and a dot, and a NULL balance counts
    // as 0 in the total: NULL and 5 give 5.
    SQL_Consulta(QStringLiteral("SELECT CAST(q.codfil AS VARCHAR(6)) || '.' || COALESCE(f.nome, '') AS Filial, q.qtl, q.qtd, "
                                "COALESCE(q.qtl, 0) + COALESCE(q.qtd, 0) AS TOTAL FROM estqt q LEFT JOIN filiais f ON "
                                "f.codigo = q.codfil WHERE q.codprod = :c ORDER BY q.codfil"),
                 {{QStringLiteral("c"), codigo}}, &q, 60);
}

void est_AbreItensSemEAN(TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT e.codigo, e.nome, e.cadastro, e.alterado FROM estoque e WHERE NOT e.codigo IN "
                                "(SELECT DISTINCT codigo FROM estcod) ORDER BY e.nome"),
                 &q, 60);
}

void est_AbreBalancoGeral(const QString &documento, int filial, TQuery &q)
{
    SQL_Consulta(est_SqlBalancoGeral(), {{QStringLiteral("p"), documento}, {QStringLiteral("f"), filial}}, &q);
}

void est_AbreRelatorioBalanco(const QString &documento, const FiltroRelatBalanco &f, bool diferenca, TQuery &q)
{
    // One list goes to both builder and query, so the names in the text and the bound values stay
    // together.
    ParametrosSql p;
    SQL_Consulta(diferenca ? est_SqlBalancoDiferenca(documento, f, p) : est_SqlBalancoNaoLancados(documento, f, p), p, &q);
}

void est_AbreListagemParaBalanco(const FiltroParaBalanco &f, TQuery &q)
{
    ParametrosSql p;
    SQL_Consulta(est_SqlListagemParaBalanco(f, p), p, &q);
}

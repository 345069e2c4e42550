#include "sales/documento/PercentualContribuicao.h"

#include "frame/db/DataSet.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

QString ValidaPercentualContribuicao(const QDate &inicio, const QDate &fim)
{
    if (!inicio.isValid()) return QStringLiteral("Favor informar o campo \"Data Inicial\".");
    if (!fim.isValid()) return QStringLiteral("Favor informar o campo \"Data Final\".");
    if (inicio > fim) return QStringLiteral("Data inicial não pode ser maior que final.");
    return {};
}

PercentualContribuicao MontaPercentualContribuicao(const QDate &inicio, const QDate &fim)
{
    PercentualContribuicao res;
    res.tabela = SQL_NomeTabelaTemp() + QStringLiteral("pContrib");
    SQL_Executa(Dialeto::criaTemporaria(res.tabela, QStringLiteral("CODPROD NUMERIC(6), TOTAL NUMERIC(12,2), GRUPO NUMERIC(6), "
                                                                    "SUBGRUPO NUMERIC(6), PGRUPO NUMERIC(11,4), PSUBGRUPO NUMERIC(11,4), "
                                                                    "TVENDA NUMERIC(12,2), TGRUPO NUMERIC(12,2), TSUBGRUPO NUMERIC(12,2)")));
    ParametrosSql par = {{QStringLiteral("ini"), QDateTime(inicio, QTime(0, 0))}, {QStringLiteral("fim"), QDateTime(fim, QTime(23, 59, 59))}};
    QString filial;
    if (FiltraFilialAtual()) {
        filial = QStringLiteral(" AND r.codfil = :codfil");
        par.append({QStringLiteral("codfil"), SessaoAtual().codFilial});
    }
    // the product's subgroup and its group, taken as the rows are written
    const QString grupos = QStringLiteral(" LEFT JOIN estoque e ON e.codigo = r.codigo LEFT JOIN subgrupo sg ON sg.codigo = e.subgrupo ");
    const QString insere = QStringLiteral("INSERT INTO %1 (CODPROD, TOTAL, GRUPO, SUBGRUPO, PGRUPO, PSUBGRUPO, TGRUPO, TSUBGRUPO) "
                                          "SELECT r.codigo, SUM(%2), MAX(sg.grupo), MAX(e.subgrupo), 0, 0, 0, 0 FROM %3%4 WHERE %5 "
                                          "GROUP BY r.codigo");
    SQL_Executa(insere.arg(res.tabela, ValorVendaAnalise(), OrigemVendasAnalise(), grupos,
                           CondicaoVendasAnalise() + QStringLiteral(" AND v.data BETWEEN :ini AND :fim") + filial),
                par);
    // returns by their issue date, the final day to its last second
    SQL_Executa(insere.arg(res.tabela, ValorDevolucaoAnalise(), OrigemDevolucoesAnalise(), grupos,
                           CondicaoDevolucoesAnalise() + QStringLiteral(" AND p.emissao BETWEEN :ini AND :fim") + filial),
                par);
    SQL_Executa(QStringLiteral("DELETE FROM %1 WHERE COALESCE(TOTAL, 0) = 0").arg(res.tabela));

    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT SUM(TOTAL) FROM %1").arg(res.tabela), &q);
    res.total = Currency::fromVariant(q.Fields(0).Value());
    const ParametrosSql total = {{QStringLiteral("t"), res.total.toDouble()}};
    SQL_Executa(QStringLiteral("UPDATE %1 SET TVENDA = :t").arg(res.tabela), total);
    for (const char *nivel : {"GRUPO", "SUBGRUPO"}) {
        const QString n = QString::fromLatin1(nivel);
        const QString soma = QStringLiteral("(SELECT SUM(x.TOTAL) FROM %1 x WHERE x.%2 = %1.%2)").arg(res.tabela, n);
        const QString parte = res.total.isZero() ? QStringLiteral("0")
                                                 : Dialeto::divide(soma + QStringLiteral(" * 100"), QStringLiteral(":t"));
        SQL_Executa(QStringLiteral("UPDATE %1 SET T%2 = %3, P%2 = %4 WHERE %2 IS NOT NULL").arg(res.tabela, n, soma, parte),
                    res.total.isZero() ? ParametrosSql{} : total);
    }
    return res;
}

QString SqlContribuicaoSintetica(const PercentualContribuicao &p)
{
    return QStringLiteral("SELECT g.codigo AS grupo, MAX(g.nome) AS GrupoNome, MAX(t.TGRUPO) AS vGrupo, MAX(t.PGRUPO) AS pGrupo, "
                          "sg.codigo AS subgrupo, MAX(sg.nome) AS SubgrupoNome, MAX(t.TSUBGRUPO) AS vSubgrupo, MAX(t.PSUBGRUPO) AS pSubgrupo "
                          "FROM %1 t JOIN grupo g ON g.codigo = t.GRUPO JOIN subgrupo sg ON sg.codigo = t.SUBGRUPO "
                          "GROUP BY g.codigo, sg.codigo ORDER BY MAX(g.nome), MAX(sg.nome), g.codigo, sg.codigo")
        .arg(p.tabela);
}

ClausulaSql SqlContribuicaoAnalitica(const PercentualContribuicao &p)
{
    const QString item = p.total.isZero() ? QStringLiteral("0") : Dialeto::divide(QStringLiteral("t.TOTAL * 100"), QStringLiteral(":t"));
    ClausulaSql c;
    c.texto = QStringLiteral("SELECT t.CODPROD AS codprod, e.nome, g.codigo AS grupo, g.nome AS gruponome, sg.codigo AS subgrupo, "
                             "sg.nome AS subgruponome, t.TOTAL AS total, t.PGRUPO AS pgrupo, t.PSUBGRUPO AS psubgrupo, %1 AS pItem "
                             "FROM %2 t JOIN %3 e ON e.codigo = t.CODPROD JOIN subgrupo sg ON sg.codigo = t.SUBGRUPO "
                             "JOIN grupo g ON g.codigo = t.GRUPO ORDER BY g.nome, g.codigo, sg.nome, sg.codigo, e.nome, t.CODPROD, t.TOTAL DESC")
                  .arg(item, p.tabela, SQL_TabelaEstoque());
    if (!p.total.isZero()) c.params = {{QStringLiteral("t"), p.total.toDouble()}};
    return c;
}

/*
 * Reads, replaces and deletes the one rate row that a branch has in fc_paramsimples.
 */
#include "fiscal/escrituracao/ParametrosSimples.h"

#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"

std::optional<Currency> CarregaAliqCredSimples(int filial)
{
    TQuery q;
    // No row gives no value, which callers can tell apart from a stored rate of 0.
    if (SQL_Consulta(QStringLiteral("SELECT aliqcredicms FROM fc_paramsimples WHERE codfil = :f"), {{QStringLiteral("f"), filial}}, &q) == 0)
        return std::nullopt;
    return q.Fields(0).AsCurrency();
}

void GravaAliqCredSimples(int filial, Currency aliquota)
{
    // Deleting first keeps one row per branch, and the shared transaction keeps the old rate if
    // the insert fails.
    TransacaoSql t;
    SQL_Executa(QStringLiteral("DELETE FROM fc_paramsimples WHERE codfil = :f"), {{QStringLiteral("f"), filial}});
    SQL_Executa(QStringLiteral("INSERT INTO fc_paramsimples (codfil, aliqcredicms) VALUES (:f, :a)"),
                {{QStringLiteral("f"), filial}, {QStringLiteral("a"), QVariant::fromValue(aliquota)}});
    t.Confirma();
}

void ExcluiAliqCredSimples(int filial)
{
    SQL_Executa(QStringLiteral("DELETE FROM fc_paramsimples WHERE codfil = :f"), {{QStringLiteral("f"), filial}});
}

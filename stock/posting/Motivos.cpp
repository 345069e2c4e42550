/*
 * Rewrites a document's reason as a delete followed by an insert, so saving again never duplicates
 * it.
 */
#include "stock/posting/Motivos.h"

#include "frame/db/Sql.h"

void est_GravaMotivo(int codigo, const QString &tabela, const QString &motivo)
{
    // Normalised once, so the delete and the insert use the same key.
    const QString t = tabela.trimmed().toUpper();
    SQL_Executa(QStringLiteral("DELETE FROM motivos WHERE codvinculo = :c AND tabela = :t"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("t"), t}}, true, 60);
    if (motivo.trimmed().isEmpty()) return;
    SQL_Executa(QStringLiteral("INSERT INTO motivos (codvinculo, tabela, motivo) VALUES (:c, :t, :m)"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("t"), t}, {QStringLiteral("m"), motivo}}, true, 60);
}

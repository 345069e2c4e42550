#include "sales/documento/NomesCadastro.h"

#include "frame/db/Sql.h"

std::optional<QString> ve_CampoDoCadastro(const QString &tabela, int codigo, const QString &coluna, const QString &restricao)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT %1 FROM %2 WHERE codigo = :c%3").arg(coluna, tabela, restricao),
                 {{QStringLiteral("c"), codigo}}, &q, 60);
    if (q.IsEmpty()) return std::nullopt;
    return q.Fields(0).AsString().trimmed();
}

QString ve_NomeNoCadastro(const QString &tabela, int codigo, const QString &coluna)
{
    if (codigo <= 0) return QString();
    return ve_CampoDoCadastro(tabela, codigo, coluna).value_or(QString());
}

#include "sales/documento/DadosVisitas.h"

#include "frame/db/Sql.h"

void at_AbreVisita(int codigo, TQuery &h)
{
    SQL_Consulta(QStringLiteral("SELECT * FROM at_visita WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &h);
}

void at_ClientesDaVisita(int codigo, TQuery &i)
{
    SQL_Consulta(QStringLiteral("SELECT i.resp, c.nome, i.dtprogramado, i.dtvisitado, i.status, i.obs, i.codpedido "
                                "FROM at_visitai i LEFT JOIN cliente c ON c.codigo = i.resp WHERE i.codvisita = :c ORDER BY c.nome"),
                 {{QStringLiteral("c"), codigo}}, &i);
}

void at_ExcluiClientesDaVisita(int codigo)
{
    SQL_Executa(QStringLiteral("DELETE FROM at_visitai WHERE codvisita = :c"), {{QStringLiteral("c"), codigo}});
}

void at_ExcluiCabecalhoVisita(int codigo)
{
    SQL_Executa(QStringLiteral("DELETE FROM at_visita WHERE codigo = :c"), {{QStringLiteral("c"), codigo}});
}

void at_NomeDoCadastroVisita(const QString &tabela, int codigo, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT nome FROM %1 WHERE codigo = :c").arg(tabela),
                 {{QStringLiteral("c"), codigo}}, &q);
}

void at_CancelaVisita(int codigo)
{
    SQL_Executa(QStringLiteral("UPDATE at_visita SET posicao = 'C' WHERE codigo = :c"), {{QStringLiteral("c"), codigo}});
}

int at_RetiraClienteDaVisita(int visita, int cliente)
{
    return SQL_Executa(QStringLiteral("DELETE FROM at_visitai WHERE codvisita = :v AND resp = :c"),
                             {{QStringLiteral("v"), visita},
                              {QStringLiteral("c"), cliente}});
}

void at_StatusDaVisita(int codigo, TQuery &c)
{
    SQL_Consulta(QStringLiteral("SELECT status, COUNT(*) AS n FROM at_visitai WHERE codvisita = :c GROUP BY status"),
                 {{QStringLiteral("c"), codigo}}, &c);
}

void at_DetalheDaVisita(int codigo, TQuery &q)
{
    SQL_Consulta(QStringLiteral(
                     "SELECT v.nome AS descricao, v.dtinicio, v.dtfim, CAST(r.codigo AS VARCHAR(10)) || '.' || COALESCE(r.nome, '') AS rota, "
                     "CAST(f.codigo AS VARCHAR(10)) || '.' || COALESCE(f.nome, '') AS vendedor, "
                     "CAST(c.codigo AS VARCHAR(10)) || '.' || COALESCE(c.nome, '') AS cliente, c.bairro, "
                     "COALESCE(d.nome, '') || '/' || COALESCE(d.uf, '') AS cidade, "
                     "CASE i.status WHEN 'A' THEN 'Aberto' WHEN 'V' THEN 'Visitado' WHEN 'E' THEN 'Efetivado' ELSE '' END AS status, "
                     "i.dtprogramado, i.dtvisitado, i.obs FROM at_visitai i JOIN at_visita v ON v.codigo = i.codvisita "
                     "LEFT JOIN at_rota r ON r.codigo = v.codrota LEFT JOIN at_funario f ON f.codigo = v.vendor "
                     "LEFT JOIN cliente c ON c.codigo = i.resp LEFT JOIN cidades d ON d.codigo = c.municipio "
                     "WHERE i.codvisita = :c ORDER BY i.status, c.nome"),
                 {{QStringLiteral("c"), codigo}}, &q);
}

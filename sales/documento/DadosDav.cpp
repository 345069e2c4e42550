/*
 * Reads and updates DAV rows in davpre, with lookups in motivos, cliente, estoque and entrega. The
 * reads open the caller's TQuery, and an unknown code leaves it empty except in the MAX query. The
 * two updates test the current position inside the UPDATE itself and report nothing back.
 */
#include "sales/documento/DadosDav.h"

#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"

void dav_MotivoCancelamento(int dav, TQuery &m)
{
    SQL_Consulta(QStringLiteral("SELECT motivo FROM motivos WHERE codvinculo = :c AND tabela = 'DAVPRE'"),
                 {{QStringLiteral("c"), dav}}, &m, 60);
}

void dav_CodigoAuxiliar(int produto, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT codaux1 FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), produto}}, &q, 60);
}

// The inner join means a DAV whose resp has no cliente row comes back empty, though
// dav_PosicaoDoDav still finds it.
void dav_ResumoDoDav(int codigo, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT d.codoff, d.emissao, c.nome, d.total, d.posicao FROM davpre d "
                                "INNER JOIN cliente c ON c.codigo = d.resp WHERE d.codigo = :c"),
                 {{QStringLiteral("c"), codigo}}, &q, 60);
}

void dav_PosicaoDoDav(int codigo, TQuery &q)
{
    SQL_Consulta(QStringLiteral("SELECT posicao FROM davpre WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q, 60);
}

void dav_MudaPosicao(int codigo, const QString &nova)
{
    // Once dav_MarcaEmitido has set 'E', this no longer matches the row.
    SQL_Executa(QStringLiteral("UPDATE davpre SET posicao = :p WHERE codigo = :c AND posicao IN ('A', 'D', 'P')"),
                {{QStringLiteral("p"), nova}, {QStringLiteral("c"), codigo}}, true, 60);
}

void dav_UltimaEntrega(int codigo, TQuery &q)
{
    // MAX gives one row even without deliveries; codigo is then NULL, so test the value, not
    // emptiness.
    SQL_Consulta(QStringLiteral("SELECT MAX(codigo) AS codigo FROM entrega WHERE davpre = :c"), {{QStringLiteral("c"), codigo}}, &q, 60);
}

void dav_MarcaEmitido(int codigo)
{
    SQL_Executa(QStringLiteral("UPDATE davpre SET posicao = 'E', coduser = :u WHERE codigo = :c AND posicao = 'A'"),
                {{QStringLiteral("u"), SessaoAtual().codUsuario}, {QStringLiteral("c"), codigo}}, true, 60);
}

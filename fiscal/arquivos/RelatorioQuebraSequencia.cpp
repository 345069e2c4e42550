/*
 * Validates the period, stores the numbering breaks in a table, prints that table and then drops
 * it. The drop comes last because the query behind the print reads the table.
 */
#include "fiscal/arquivos/RelatorioQuebraSequencia.h"

#include "fiscal/sped/QuebraSequencia.h"

#include "frame/datareports/Totaliza.h"
#include "frame/db/Sql.h"

void RelatorioQuebraSequencia(const QDate &inicio, const QDate &fim)
{
    ValidaPeriodoQuebraSequencia(inicio, fim);
    const QString tabela = GravaQuebrasSequencia(QuebrasSequenciaNotas(inicio, fim));
    TQuery q;
    SQL_Consulta(SqlRelatorioQuebraSequencia(tabela), &q, 60);
    SQL_Totaliza(QStringLiteral("Relatório de Análise de Sequência de Notas"), q);
    SQL_Executa(QStringLiteral("DROP TABLE ") + tabela, false);
}

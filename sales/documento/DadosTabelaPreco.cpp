/*
 * Loads the sale plans flagged tabpreco '1' into the caller's query.
 */
#include "sales/documento/DadosTabelaPreco.h"

#include "frame/db/Sql.h"

void at_TabelasDePreco(TQuery &t)
{
    SQL_Consulta(QStringLiteral("SELECT codigo, nome, descacresi FROM at_planove WHERE tabpreco = '1' ORDER BY codigo"), &t, 60);
}

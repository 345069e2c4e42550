/*
 * Forwards the dataset closing, so AbrirForm.h needs no Sql.h.
 */
#include "frame/forms/AbrirForm.h"

#include "frame/db/Sql.h"

void FechaDataSetsDoModulo()
{
    SQL_FechaDataSets();
}

#include "frame/forms/AbrirForm.h"

#include "frame/db/Dados.h"

void FechaDataSetsDoModulo()
{
    if (TDados *d = DadosAtual())
        d->FechaDataSets();
}

/*
 * Registers the action nVndDav under nVnd; its callback opens the DAV consult through
 * AbrirForm<TFormDavCon>().
 */
#include "sales/dav/AcoesDav.h"

#include "sales/dav/UnitDavCon.h"

#include "frame/app/Acoes.h"
#include "frame/forms/AbrirForm.h"

void RegistraAcoesDav()
{
    RegistraAcao(QStringLiteral("nVndDav"), QStringLiteral("Processos Auxiliares (&DAV)"), QStringLiteral("nVnd"), 10,
                 [] { AbrirForm<TFormDavCon>(); });
}

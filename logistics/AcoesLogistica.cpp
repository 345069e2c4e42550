#include "logistics/AcoesLogistica.h"

#include "logistics/afv/UnitAt_AFV.h"

#include "frame/app/Acoes.h"
#include "frame/forms/AbrirForm.h"

void RegistraAcoesLogistica()
{
    RegistraAcao(QStringLiteral("nAtc"), QStringLiteral("&Atacado"), QStringLiteral("nVnd"), 20);
    RegistraAcao(QStringLiteral("nSyncAFV"), QStringLiteral("Comunica &AFV"), QStringLiteral("nAtc"), 80,
                 [] { AbrirForm<TFormAt_AFV>(0, true); });
}

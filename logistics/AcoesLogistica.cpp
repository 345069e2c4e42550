#include "logistics/AcoesLogistica.h"

#include "logistics/afv/UnitAt_AFV.h"
#include "logistics/exportacoes/UnitAt_IntegracaoAcceraGuabi.h"
#include "logistics/exportacoes/UnitEstBCE.h"
#include "logistics/exportacoes/UnitEstImpPrecoLazzuril.h"

#include "frame/app/Acoes.h"
#include "frame/forms/AbrirForm.h"

void RegistraAcoesLogistica()
{
    RegistraAcao(QStringLiteral("nAtc"), QStringLiteral("&Atacado"), QStringLiteral("nVnd"), 20);
    RegistraAcao(QStringLiteral("nSyncAFV"), QStringLiteral("Comunica &AFV"), QStringLiteral("nAtc"), 80,
                 [] { AbrirForm<TFormAt_AFV>(0, true); });
    RegistraAcao(QStringLiteral("nAcceraGuabi"), QStringLiteral("Integração Accera/&Guabi"), QStringLiteral("nAtc"), 90,
                 [] { AbrirForm<TFormAt_IntegracaoAcceraGuabi>(0, true); });
    RegistraAcao(QStringLiteral("nEstReaj"), QStringLiteral("&Reajuste de Preços/Margens"), QStringLiteral("nEst"), 55);
    RegistraAcao(QStringLiteral("nEstReajLazzuril"), QStringLiteral("Importar tabela de preço &Lazzuril"), QStringLiteral("nEstReaj"), 10,
                 [] { AbrirForm<TFormEstImpPrecoLazzuril>(0, true); });
    RegistraAcao(QStringLiteral("nEstBal"), QStringLiteral("&Balanço"), QStringLiteral("nEst"), 50);
    RegistraAcao(QStringLiteral("nEstBalBCE"), QStringLiteral("Exportação &BCE"), QStringLiteral("nEstBal"), 90,
                 [] { AbrirForm<TFormEstBCE>(0, true); });
}

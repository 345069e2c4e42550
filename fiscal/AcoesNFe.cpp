#include "fiscal/AcoesNFe.h"

#include "fiscal/nfe/EnvioNFe.h"
#include "fiscal/nfe/GanchosNf.h"
#include "fiscal/UnitFisco_NfCCeRelat.h"
#include "fiscal/UnitFisco_NfCon.h"

#include "frame/app/Acoes.h"
#include "frame/forms/AbrirForm.h"

void RegistraAcoesNFe()
{
    RegistraEnvioNFe();
    InstalaImpressaoCCe();
    GanchosNf().CaminhoDoMenu = [](const QString &acao) { return CaminhoDoMenu(acao); };
    RegistraAcao(QStringLiteral("nFisNF"), QStringLiteral("&Nota Fiscal"), QStringLiteral("nFis"), 10,
                 [] { AbrirForm<TFormFisco_NfCon>(0, true); });
}

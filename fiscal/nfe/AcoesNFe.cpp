#include "fiscal/nfe/AcoesNFe.h"

#include "fiscal/nfe/EnvioNFe.h"
#include "fiscal/nfe/UnitFisco_NfCon.h"

#include "frame/app/Acoes.h"
#include "frame/forms/AbrirForm.h"

void RegistraAcoesNFe()
{
    RegistraEnvioNFe();
    AcaoMenu a;
    a.nome = QStringLiteral("nFisNF");
    a.caption = QStringLiteral("&Nota Fiscal");
    a.pai = QStringLiteral("nFis");
    a.ordem = 10;
    a.executa = [] { AbrirForm<TFormFisco_NfCon>(0, true); };
    RegistroAcoes::instancia().registra(a);
}

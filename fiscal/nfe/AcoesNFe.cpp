#include "fiscal/nfe/AcoesNFe.h"

#include "fiscal/nfe/EnvioNFe.h"

void RegistraAcoesNFe()
{
    RegistraEnvioNFe();
}

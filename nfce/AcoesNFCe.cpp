#include "nfce/AcoesNFCe.h"

#include "fiscal/nfe/EnvioNFe.h"
#include "frame/app/FormPrin.h"
#include "nfce/documento/NFCe.h"
#include "nfce/documento/NotaSegura.h"

void RegistraAcoesNFCe()
{
    EnviaXmlNotaSeguraNFe() = [](const QString &arquivo) { return EnviarXmlNotaSegura(arquivo); };
    tNFCe::AvisoContingencia() = [](bool ligada) {
        if (TFormPrin *p = TFormPrin::Instancia()) p->SetContingenciaNFCe(ligada);
    };
}

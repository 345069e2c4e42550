/*
 * Ties the NFC-e code to the other modules by filling the callback slots they call, so that they
 * need not include its headers; the slots must be filled before their first use.
 */
#include "nfce/AcoesNFCe.h"

#include "fiscal/nfe/EnvioNFe.h"
#include "fiscal/nfe/GanchosNf.h"
#include "frame/app/FormPrin.h"
#include "nfce/documento/NFCe.h"
#include "nfce/documento/NFCeDao.h"
#include "nfce/documento/NotaSegura.h"
#include "nfce/documento/ServicoVendas.h"

void RegistraAcoesNFCe()
{
    // the sales consult's NFC-e actions
    InstalaServicoNFCeVendas();
    EnviaXmlNotaSeguraNFe() = [](const QString &arquivo) { return EnviarXmlNotaSegura(arquivo); };
    // the fiscal screen's voiding of a range of NFC-e numbers
    GanchosNf().InutilizarFaixaNFCe = [](const QString &ano, int serie, qint64 inicial, qint64 final, const QString &justificativa) {
        tNFCeDao nfce;
        nfce.InutilizarFaixa(ano, serie, int(inicial), int(final), justificativa);
    };
    // The main window is looked up at each notice, so one raised while no window exists is
    // dropped.
    tNFCe::AvisoContingencia() = [](bool ligada) {
        if (TFormPrin *p = TFormPrin::Instancia()) p->SetContingenciaNFCe(ligada);
    };
}

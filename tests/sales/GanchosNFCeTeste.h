// The hooks a sales test installs around the NFC-e of a sale, put back.
#pragma once

#include "frame/config/Config.h"
#include "frame/forms/Dialogos.h"
#include "sales/documento/NFCeVendas.h"
#include "sales/documento/Venda.h"

// No dialog script, NFC-e service factory, internet check, bookkeeping or
// supervisor release installed, and no series kept out of the NFC-e.
inline void RetiraGanchosNFCeVendas()
{
    Dialogos::SetRoteiro({});
    SetFabricaServicoNFCe({});
    SetVerificacaoInternetNFCe({});
    SetEscrituracaoNFCeVendas({});
    SetLiberacaoSupervisorVenda({});
    tConfig::SetSeriesForaNFCe(QString());
}

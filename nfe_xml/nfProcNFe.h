// Authorisation protocol of a processed NF-e, written as the protNFe of
// the nfeProc wrapper.
#pragma once

#include "nfe_xml/GeradorXml.h"
#include "nfe_xml/nfConversao.h"

namespace nfe {

class TProcNFe
{
public:
    TGeradorXml Gerador;
    TnfSchema Schema = TsPL005c;
    QString PathNFe;
    QString PathRetConsReciNFe;
    QString PathRetConsSitNFe;
    TnfTipoAmbiente tpAmb = taProducao;
    QString verAplic;
    QString chNFe;
    QDateTime dhRecbto;
    QString nProt;   // not empty: the document was authorised
    QString digVal;
    int cStat = 0;
    QString xMotivo;
};

} // namespace nfe

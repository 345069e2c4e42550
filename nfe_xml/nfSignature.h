// XML-DSig enveloped signature element of an NF-e, written from values
// given to it (this class signs nothing).
#pragma once

#include "nfe_xml/GeradorXml.h"

namespace nfe {

class TSignature
{
public:
    TGeradorXml Gerador;
    QString URI;            // the 44 digits of the access key
    QString DigestValue;
    QString SignatureValue;
    QString X509Certificate;

    // Rebuilds the element in Gerador.ArquivoFormatoXML; true when the
    // generator has no alerts.
    bool MontarAssinatura();
};

} // namespace nfe

/*
 * Writes the Signature element as text, from top to bottom, into the generator that the object
 * owns. The four values come from the object's members and must be filled before the call; no
 * digest or signature is computed here. A tag with a leading slash closes a group, one with a
 * trailing slash stands alone, so the order of the calls is the structure of the XML.
 */
#include "nfe_xml/nfSignature.h"

namespace nfe {

namespace {
// Algorithm identifiers, compared as text by whoever verifies the signature; they are not
// addresses to be fetched.
const QString kC14N = QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
const QString kDSig = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");
} // namespace

bool TSignature::MontarAssinatura()
{
    // Emptied first so that a second call replaces the element instead of appending to it.
    Gerador.ArquivoFormatoXML.clear();
    Gerador.Opcoes.TagVaziaNoFormatoResumido = false;
    // These entries are the beginnings of tags written below and must follow any change there. The
    // Transform entry fits only the canonicalisation one, whose address continues with TR.
    Gerador.GruposSemRecuo = QStringLiteral("|Reference URI|SignatureMethod|Transform Algorithm=\"http://www.w3.org/TR|"
                                            "/Transforms|/Reference|");
    auto grupo = [this](const QString &tag, const QString &id) { Gerador.GerarGrupo(tag, id, true); };

    grupo(QStringLiteral("Signature xmlns=\"") + kDSig + QLatin1Char('"'), QStringLiteral("XS01"));
    // SignatureValue was computed over this group, up to /SignedInfo, so a change to its content
    // invalidates the signature.
    grupo(QStringLiteral("SignedInfo"), QStringLiteral("XS02"));
    grupo(QStringLiteral("CanonicalizationMethod Algorithm=\"") + kC14N + QStringLiteral("\"/"), QStringLiteral("XS03"));
    grupo(QStringLiteral("SignatureMethod Algorithm=\"") + kDSig + QStringLiteral("rsa-sha1\"/"), QStringLiteral("XS05"));
    // The prefix is added here, so URI must hold the bare digits.
    grupo(QStringLiteral("Reference URI=\"#NFe") + URI + QLatin1Char('"'), QStringLiteral("XS07"));
    grupo(QStringLiteral("Transforms"), QStringLiteral("XS10"));
    // The order matters: the signature itself is taken out of the document first, then the rest is
    // canonicalised.
    grupo(QStringLiteral("Transform Algorithm=\"") + kDSig + QStringLiteral("enveloped-signature\"/"), QStringLiteral("SX12"));
    grupo(QStringLiteral("Transform Algorithm=\"") + kC14N + QStringLiteral("\"/"), QStringLiteral("SX12"));
    grupo(QStringLiteral("/Transforms"), QString());
    grupo(QStringLiteral("DigestMethod Algorithm=\"") + kDSig + QStringLiteral("sha1\"/"), QStringLiteral("XS15"));
    Gerador.GerarCampo(tdTexto, QStringLiteral("XS17"), QStringLiteral("DigestValue"), 0, 999, 1, DigestValue,
                       QStringLiteral("Digest Value"));
    grupo(QStringLiteral("/Reference"), QString());
    grupo(QStringLiteral("/SignedInfo"), QString());
    Gerador.GerarCampo(tdTexto, QStringLiteral("XS18"), QStringLiteral("SignatureValue"), 0, 999, 1, SignatureValue,
                       QStringLiteral("Signature Value"));
    grupo(QStringLiteral("KeyInfo"), QStringLiteral("XS19"));
    grupo(QStringLiteral("X509Data"), QStringLiteral("XS20"));
    Gerador.GerarCampo(tdTexto, QStringLiteral("XS21"), QStringLiteral("X509Certificate"), 0, 999, 1, X509Certificate,
                       QStringLiteral("X509 Certificate"));
    grupo(QStringLiteral("/X509Data"), QString());
    grupo(QStringLiteral("/KeyInfo"), QString());
    grupo(QStringLiteral("/Signature"), QString());
    // The text has been built in full even when this is false.
    return Gerador.ListaDeAlertas.isEmpty();
}

} // namespace nfe

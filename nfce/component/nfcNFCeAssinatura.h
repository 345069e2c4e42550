// The signing operations of the NFC-e component: notes of a lot signed and
// given their QR code supplement and key-consult address, events and voiding
// requests signed, the technical responsible's CSRT hash, and the DANFCE
// parameter list the QR link reads its addresses and tokens from.
#pragma once

#include "nfce/component/gov/nfcGovAssinatura.h"
#include "nfce/component/nfcNFCeType.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace nfc {

// hashCSRT of infRespTec: SHA-1 in Base64 of the CSRT followed by the access
// key. A CSRT other than 36 characters: EnfcNFCeCheckParamsException.
QString CalcularHashCSRT(const QString &chave, const QString &csrt);

// The contingency justification against the note's first tpEmis: none for
// a normal emission (1), present and of 15 characters or more in
// contingency (2 to 7 and 9); other types refused.
// EnfcNFCeRegraDeNegocioException with the authority's message.
void ConfereJustificativaContingencia(const QString &nota);

// What the component's configuration hands to the signing operations.
struct TnfcParametrosAssinatura
{
    TVersaoManual VersaoManual = vm60;
    QString UF; // the issuer's state, upper case
    TAmbienteKind Ambiente = akHomologacao;
    // The templates folder of the manual version; a template is sought in
    // its UF sub-folder, then in the folder itself.
    QString DiretorioTemplates;
    QString ArquivoServidoresHom;
    QString ArquivoServidoresProd;
    QString IdCSRT;
    QString CSRT;
    QString CaracteresRemoverAcentos =
        QStringLiteral("áéíóúàèìòùâêîôûäëïöüãõñçÁÉÍÓÚÀÈÌÒÙÂÊÎÔÛÄËÏÖÜÃÕÑÇºª");
    // ckSmartCard: a card or token through PKCS#11 (ModuloPKCS11 empty: the
    // system's module, NomeCertificado the label); any other kind: the
    // PKCS#12 file of ArquivoDoCertificadoA1.
    TCertificadoKind TipoCertificado = ckFile;
    QString CaminhoCertificado;
    QString PastaCertificados;
    QString SenhaCertificado;
    QString PinCode;
    QString NomeCertificado;
    // SHA-1 of the certificate to use among those of PastaCertificados
    // (hexadecimal; case, blanks and colons ignored).
    QString HashCertificado;
    QString ModuloPKCS11;
    TDanfceSettings DanfceSettings;
    QString SufixoCSCHomologacao;
    // qrcode.ini of the program folder (its "modeloqrcode" section).
    QString ArquivoQrCodeIni;
    QString DiretorioLogErro;
};

// The PKCS#12 file of the certificate: CaminhoCertificado when given;
// otherwise, of the files of PastaCertificados that open with the password,
// the one whose hash is HashCertificado, else the one whose holder contains
// NomeCertificado, else the only one when neither is given. Raises
// std::runtime_error with a Portuguese message when none fits.
QString ArquivoDoCertificadoA1(const TnfcParametrosAssinatura &p);

class TnfcAssinaturaNFCe
{
public:
    explicit TnfcAssinaturaNFCe(TnfcParametrosAssinatura parametros = {});

    TnfcParametrosAssinatura &Parametros() { return p_; }

    // Each note of the lot (at most 50) signed, with its supplement.
    QString AssinarNota(const QString &lote);
    QString GetLinkQRCode(const QString &nota);
    // Every infEvento of the lot signed, in document order.
    QString AssinarEventos(const QString &loteEventos);
    // The voiding request's infInut signed.
    QString AssinarInutilizacao(const QString &pedido);

    // The configured certificate (loaded on first use).
    QDateTime ValidadeCertificado() { return Certificado().Validade(); }
    QString TitularCertificado() { return Certificado().Titular(); }
    QString HashDoCertificado() { return Certificado().Hash(); }

    // Rebuilt on every call, as name=value rows.
    QStringList ParametrosDanfce();
    // The template file's text: the name as given when it exists, else in
    // the UF folder, else in the templates folder.
    QString LoadTemplate(const QString &nome) const;
    // Fills the template's "%s" placeholders in order.
    static QString PreencherModelo(const QString &modelo, const QStringList &valores);

private:
    const gov::CertificadoDigital &Certificado();
    QString ServidoresDoAmbiente() const;
    QString AssinarElemento(const QString &texto, const QString &elemento, const QString &modelo, bool removerAcentos);

    TnfcParametrosAssinatura p_;
    std::optional<gov::CertificadoDigital> certificado_;
    QString certificadoCarregado_;
    QStringList danfce_;
};

} // namespace nfc

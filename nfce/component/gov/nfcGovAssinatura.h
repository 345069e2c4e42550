// Enveloped XML signature of the NF-e layout (RSA-SHA1, SHA-1 digest,
// enveloped-signature and C14N transforms, reference by Id) and the
// certificate it signs with: an A1 (PKCS#12 file) or an A3 (a card or token,
// through OpenSSL's PKCS#11 engine).
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace nfc::gov {

// A certificate with its private key, read once and reused for every
// signature. Each failure raises std::runtime_error with a Portuguese
// message (the component turns it into its own exception).
class CertificadoDigital
{
public:
    static CertificadoDigital DoArquivo(const QString &arquivo, const QString &senha);
    static CertificadoDigital DaMemoria(const QByteArray &pfx, const QString &senha);
    // The certificate of a card or token: `modulo` the PKCS#11 library
    // (empty: the system's), `rotulo` the certificate's label (empty: the
    // first with a private key). No token present: kSemToken.
    static CertificadoDigital DoCartao(const QString &modulo, const QString &pin, const QString &rotulo);
    static const char *const kSemToken;
    ~CertificadoDigital();
    CertificadoDigital(CertificadoDigital &&) noexcept;
    CertificadoDigital &operator=(CertificadoDigital &&) noexcept;

    QString Titular() const;           // the subject's common name
    QDateTime Validade() const;        // end of validity (UTC)
    QString Hash() const;              // SHA-1 of the DER certificate, hexadecimal
    QString CertificadoBase64() const; // the DER certificate in Base64

    struct Dados;
    const Dados &dados() const { return *d_; }

private:
    explicit CertificadoDigital(std::unique_ptr<Dados> d);
    std::unique_ptr<Dados> d_;
};

// A PKCS#12 file (.pfx, .p12) of a certificate folder.
struct InfoCertificado
{
    QString arquivo;
    QString titular;
    QDateTime validade;
    QString hash;
};
// The files of `pasta` that open with `senha`, by file name.
QList<InfoCertificado> ListarCertificadosA1(const QString &pasta, const QString &senha);

// Signs the element named `elemento` (its first occurrence, any namespace)
// whose attribute `Id` is referenced: the Signature element becomes the last
// child of that element's parent. Returns the document without the XML
// declaration.
QString AssinarXml(const QString &xml, const QString &elemento, const CertificadoDigital &certificado);

// The check of an enveloped signature over the element `elemento` (its first
// occurrence): one reference, to that element's Id and inside the document,
// whose digest and signature value agree with the certificate the signature
// carries. The certificate's holder and chain of trust are the caller's to
// check (DocumentoDoTitular, ConfereCadeiaCertificado). `motivo` says in
// Portuguese why it failed.
struct VerificacaoAssinatura
{
    bool valida = false;
    QString digestValue;
    QString motivo;
    QByteArray certificado;                // the signer's certificate (DER)
    QList<QByteArray> outrosCertificados;  // the other certificates of KeyInfo (DER)
};
VerificacaoAssinatura VerificarAssinaturaXml(const QByteArray &xml, const QString &elemento);

// The CNPJ (14 digits) or CPF (11 digits) of a certificate's holder: the
// ICP-Brasil subject alternative name (otherName 2.16.76.1.3.3 holds a
// firm's CNPJ, 2.16.76.1.3.1 a person's CPF after the birth date), else the
// digits after the last ":" of the common name; empty when it holds neither.
QString DocumentoDoTitular(const QByteArray &der);

// Whether the certificate (DER) leads, through `intermediarios` (DER, not
// trusted) and the certificates of the folders `pastasRaizes` (PEM or DER
// files, several per PEM file; trusted), to a self-signed root of those
// folders, every link valid at `momento` (now when invalid). The reason in
// Portuguese, naming the certificate's issuer, empty when it does; a folder
// without any readable certificate is a reason too.
QString ConfereCadeiaCertificado(const QByteArray &der, const QList<QByteArray> &intermediarios,
                                 const QStringList &pastasRaizes, const QDateTime &momento);

} // namespace nfc::gov

// Certificates made with OpenSSL while the tests run: two self-signed roots
// (one the tests trust, one they do not) and, under either, a signing
// certificate of a given CNPJ, carried as a firm's certificate carries it
// (the subject alternative name otherName 2.16.76.1.3.3, an octet string).
// One key serves every signing certificate.
#pragma once

#include "nfce/component/gov/nfcGovAssinatura.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace certificados_teste {

inline EVP_PKEY *novaChave() { return EVP_RSA_gen(2048); }

inline void extensao(X509 *x, X509 *emissor, int nid, const char *valor)
{
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, emissor ? emissor : x, x, nullptr, nullptr, 0);
    if (X509_EXTENSION *e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor)) {
        X509_add_ext(x, e, -1);
        X509_EXTENSION_free(e);
    }
}

// A certificate of `cn` for `chave`, issued by `emissor` (self-signed when
// null) and valid from ten years ago to ten years ahead.
inline X509 *certificado(EVP_PKEY *chave, const QString &cn, const QString &cnpj, X509 *emissor, EVP_PKEY *chaveEmissor)
{
    static long serie = 1000;
    X509 *x = X509_new();
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), ++serie);
    X509_gmtime_adj(X509_getm_notBefore(x), -3650L * 86400);
    X509_gmtime_adj(X509_getm_notAfter(x), 3650L * 86400);
    X509_set_pubkey(x, chave);
    X509_NAME *nome = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(nome, "C", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("BR"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(nome, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("ICP Teste"), -1, -1, 0);
    const QByteArray cnUtf8 = cn.toUtf8();
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(cnUtf8.constData()), -1, -1,
                               0);
    X509_set_issuer_name(x, emissor ? X509_get_subject_name(emissor) : nome);
    if (!emissor) {
        extensao(x, nullptr, NID_basic_constraints, "critical,CA:TRUE");
        extensao(x, nullptr, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        extensao(x, emissor, NID_basic_constraints, "CA:FALSE");
        extensao(x, emissor, NID_key_usage, "critical,digitalSignature,nonRepudiation,keyEncipherment");
    }
    if (!cnpj.isEmpty())
        extensao(x, emissor, NID_subject_alt_name, ("otherName:2.16.76.1.3.3;OCTETSTRING:" + cnpj.toLatin1()).constData());
    X509_sign(x, chaveEmissor ? chaveEmissor : chave, EVP_sha256());
    return x;
}

struct Raiz
{
    EVP_PKEY *chave = nullptr;
    X509 *cert = nullptr;
};

inline const Raiz &raiz(bool confiavel)
{
    static Raiz a, b;
    Raiz &r = confiavel ? a : b;
    if (!r.cert) {
        r.chave = novaChave();
        r.cert = certificado(r.chave, confiavel ? QStringLiteral("AC RAIZ DE TESTE") : QStringLiteral("AC DESCONHECIDA"),
                             QString(), nullptr, nullptr);
    }
    return r;
}

inline EVP_PKEY *chaveAssinatura()
{
    static EVP_PKEY *k = novaChave();
    return k;
}

// The signing certificate of `cnpj` under the trusted root (or the other),
// ready to sign; made once per CNPJ and root.
inline const nfc::gov::CertificadoDigital &DoCnpj(const QString &cnpj, bool raizConfiavel = true)
{
    static QMap<QString, std::shared_ptr<nfc::gov::CertificadoDigital>> feitos;
    const QString chave = cnpj + (raizConfiavel ? QStringLiteral("+") : QStringLiteral("-"));
    if (!feitos.contains(chave)) {
        const Raiz &r = raiz(raizConfiavel);
        // the CNPJ in the alternative name only (the project's test
        // certificate carries it at the end of its common name)
        X509 *x = certificado(chaveAssinatura(), QStringLiteral("FORNECEDOR TESTE LTDA"), cnpj, r.cert, r.chave);
        PKCS12 *p12 = PKCS12_create("teste", "teste", chaveAssinatura(), x, nullptr, 0, 0, 0, 0, 0);
        unsigned char *bytes = nullptr;
        const int n = i2d_PKCS12(p12, &bytes);
        const QByteArray pfx(reinterpret_cast<const char *>(bytes), n);
        OPENSSL_free(bytes);
        PKCS12_free(p12);
        X509_free(x);
        feitos.insert(chave, std::make_shared<nfc::gov::CertificadoDigital>(
                                 nfc::gov::CertificadoDigital::DaMemoria(pfx, QStringLiteral("teste"))));
    }
    return *feitos.value(chave);
}

// Writes the root's certificate in PEM into `pasta` under `nome`.
inline void GravaRaiz(const QString &pasta, const QString &nome, bool confiavel = true)
{
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, raiz(confiavel).cert);
    char *dados = nullptr;
    const long n = BIO_get_mem_data(bio, &dados);
    QFile f(QDir(pasta).filePath(nome));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(dados, n);
    BIO_free(bio);
}

}  // namespace certificados_teste

// Certificates made with OpenSSL while the tests run, laid out as ICP-Brasil
// lays out its own: a self-signed root the tests give to the import's trust
// set, with an intermediate authority under it that issues the signing
// certificates; another root nobody trusts; a signing certificate of a given
// CNPJ, carried as a firm's certificate carries it (the subject alternative
// name otherName 2.16.76.1.3.3, an octet string), under the trusted
// intermediate, under the unknown root, or self-signed. One key serves every
// signing certificate.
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
// null), an authority when `autoridade`, valid from `de` to `ate` (seconds
// since the epoch; 0: from ten years ago to ten years ahead).
inline X509 *certificado(EVP_PKEY *chave, const QString &cn, const QString &cnpj, X509 *emissor, EVP_PKEY *chaveEmissor,
                         bool autoridade, qint64 de = 0, qint64 ate = 0)
{
    static long serie = 1000;
    X509 *x = X509_new();
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), ++serie);
    if (de == 0) {
        X509_gmtime_adj(X509_getm_notBefore(x), -3650L * 86400);
        X509_gmtime_adj(X509_getm_notAfter(x), 3650L * 86400);
    } else {
        ASN1_TIME_set(X509_getm_notBefore(x), time_t(de));
        ASN1_TIME_set(X509_getm_notAfter(x), time_t(ate));
    }
    X509_set_pubkey(x, chave);
    X509_NAME *nome = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(nome, "C", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("BR"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(nome, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("ICP Teste"), -1, -1, 0);
    const QByteArray cnUtf8 = cn.toUtf8();
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(cnUtf8.constData()), -1, -1,
                               0);
    X509_set_issuer_name(x, emissor ? X509_get_subject_name(emissor) : nome);
    if (autoridade) {
        extensao(x, emissor, NID_basic_constraints, "critical,CA:TRUE");
        extensao(x, emissor, NID_key_usage, "critical,keyCertSign,cRLSign");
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
                             QString(), nullptr, nullptr, true);
    }
    return r;
}

// The authority under the trusted root that issues its signing certificates.
inline const Raiz &intermediaria()
{
    static Raiz r;
    if (!r.cert) {
        r.chave = novaChave();
        r.cert = certificado(r.chave, QStringLiteral("AC TESTE RFB"), QString(), raiz(true).cert, raiz(true).chave, true);
    }
    return r;
}

inline EVP_PKEY *chaveAssinatura()
{
    static EVP_PKEY *k = novaChave();
    return k;
}

inline std::shared_ptr<nfc::gov::CertificadoDigital> paraAssinar(X509 *x)
{
    PKCS12 *p12 = PKCS12_create("teste", "teste", chaveAssinatura(), x, nullptr, 0, 0, 0, 0, 0);
    unsigned char *bytes = nullptr;
    const int n = i2d_PKCS12(p12, &bytes);
    const QByteArray pfx(reinterpret_cast<const char *>(bytes), n);
    OPENSSL_free(bytes);
    PKCS12_free(p12);
    X509_free(x);
    return std::make_shared<nfc::gov::CertificadoDigital>(nfc::gov::CertificadoDigital::DaMemoria(pfx, QStringLiteral("teste")));
}

enum class Emissor { Confiavel, Desconhecido, Proprio };

// The signing certificate of `cnpj`: issued by the trusted intermediate, by
// the unknown root or by itself; valid from `de` to `ate` (0: ten years
// either side of now); ready to sign, made once per kind.
inline const nfc::gov::CertificadoDigital &DoCnpj(const QString &cnpj, Emissor emissor, qint64 de = 0, qint64 ate = 0)
{
    static QMap<QString, std::shared_ptr<nfc::gov::CertificadoDigital>> feitos;
    const QString chave = QStringLiteral("%1/%2/%3/%4").arg(cnpj).arg(int(emissor)).arg(de).arg(ate);
    if (!feitos.contains(chave)) {
        // the CNPJ in the alternative name only (the project's test
        // certificate carries it at the end of its common name)
        const QString cn = QStringLiteral("FORNECEDOR TESTE LTDA");
        X509 *x = emissor == Emissor::Proprio
                      ? certificado(chaveAssinatura(), cn, cnpj, nullptr, nullptr, false, de, ate)
                  : emissor == Emissor::Confiavel
                      ? certificado(chaveAssinatura(), cn, cnpj, intermediaria().cert, intermediaria().chave, false, de, ate)
                      : certificado(chaveAssinatura(), cn, cnpj, raiz(false).cert, raiz(false).chave, false, de, ate);
        feitos.insert(chave, paraAssinar(x));
    }
    return *feitos.value(chave);
}
inline const nfc::gov::CertificadoDigital &DoCnpj(const QString &cnpj, bool raizConfiavel = true)
{
    return DoCnpj(cnpj, raizConfiavel ? Emissor::Confiavel : Emissor::Desconhecido);
}

// Writes into `pasta` under `nome`, in PEM, the trusted root with its
// intermediate authority (the unknown root alone when not `confiavel`).
inline void GravaRaiz(const QString &pasta, const QString &nome, bool confiavel = true)
{
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, raiz(confiavel).cert);
    if (confiavel) PEM_write_bio_X509(bio, intermediaria().cert);
    char *dados = nullptr;
    const long n = BIO_get_mem_data(bio, &dados);
    QFile f(QDir(pasta).filePath(nome));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(dados, n);
    BIO_free(bio);
}

}  // namespace certificados_teste

// The card path uses OpenSSL's ENGINE interface, the one the Debian PKCS#11
// engine offers.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "nfce/component/gov/nfcGovAssinatura.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/engine.h>
#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/ui.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <xmlsec/base64.h>
#include <xmlsec/crypto.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <stdexcept>
#include <vector>

namespace nfc::gov {

namespace {

// ListarCertificadosA1 catches exactly this exception type to pass over files that do not open;
// with an unrelated type, one such file would end the whole listing.
[[noreturn]] void Falha(const QString &mensagem)
{
    throw std::runtime_error(mensagem.toStdString());
}

// The libraries are set up once per process and kept.
void IniciaXmlsec()
{
    // The lock makes concurrent first callers wait until the libraries are ready. The flag is set
    // as the last step, so a start that failed and threw is tried again by the next call.
    static QMutex trava;
    static bool iniciado = false;
    QMutexLocker l(&trava);
    if (iniciado)
        return;
    xmlInitParser();
    // xmlSecCheckVersion answers 1 for a matching library and 0 for a mismatch, hence a test that
    // differs from the "< 0" of its neighbours.
    if (xmlSecInit() < 0 || xmlSecCheckVersion() != 1 || xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0)
        Falha(QStringLiteral("Não foi possível iniciar a biblioteca de assinatura digital."));
    // Base64 values on one line: the authorities refuse line breaks
    // between and inside the elements.
    xmlSecBase64SetDefaultLineSize(1 << 20);
    iniciado = true;
}

const xmlChar *X(const char *s) { return reinterpret_cast<const xmlChar *>(s); }

// Depth-first search in document order over `no`, its following siblings and their descendants; an
// element is tested before its children. Only the local name is compared, so a prefix or namespace
// makes no difference. Signing and verification both use it and therefore agree on which element
// is the first occurrence. A null `no` gives null.
xmlNodePtr AchaElemento(xmlNodePtr no, const QByteArray &nome)
{
    for (xmlNodePtr n = no; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrcmp(n->name, X(nome.constData())) == 0)
            return n;
        if (xmlNodePtr f = AchaElemento(n->children, nome))
            return f;
    }
    return nullptr;
}

} // namespace

// Owns the raw key and engine handles, so a copy would release them twice; CertificadoDigital
// keeps it behind a unique_ptr and moves only the pointer. Each handle may still be null when a
// loading step throws, and the destructor allows for that.
struct CertificadoDigital::Dados
{
    xmlSecKeyPtr chave = nullptr;
    ENGINE *motor = nullptr; // the card's engine, alive while its key is
    QByteArray der;
    QString titular;
    QDateTime validade;
    ~Dados()
    {
        // The key goes first because a card's key works through the engine. ENGINE_finish then
        // returns the reference taken by ENGINE_init, and ENGINE_free the one taken by
        // ENGINE_by_id.
        if (chave)
            xmlSecKeyDestroy(chave);
        if (motor) {
            ENGINE_finish(motor);
            ENGINE_free(motor);
        }
    }
    // Holder, expiry and DER form of the certificate.
    void LerCertificado(X509 *cert)
    {
        // Given a null pointer, i2d_X509 allocates the buffer itself, so it is copied into `der`
        // and released here. If the encoding fails, `der` stays empty.
        unsigned char *bytes = nullptr;
        const int n = i2d_X509(cert, &bytes);
        if (n > 0)
            der = QByteArray(reinterpret_cast<const char *>(bytes), n);
        OPENSSL_free(bytes);
        // The zero fill leaves the holder empty when the subject has no common name; a name longer
        // than the buffer is cut.
        char cn[256] = {};
        X509_NAME_get_text_by_NID(X509_get_subject_name(cert), NID_commonName, cn, sizeof cn - 1);
        titular = QString::fromUtf8(cn);
        struct tm fim = {};
        // struct tm counts years from 1900 and months from 0: a year of 125 and a month of 2
        // become March 2025. An unreadable date leaves `validade` an invalid QDateTime.
        if (ASN1_TIME_to_tm(X509_get0_notAfter(cert), &fim) == 1)
            validade = QDateTime(QDate(fim.tm_year + 1900, fim.tm_mon + 1, fim.tm_mday),
                                 QTime(fim.tm_hour, fim.tm_min, fim.tm_sec), Qt::UTC);
    }
};

// DoCartao raises this text in two cases: the engine does not start, or it finds no certificate.
// It is UTF-8, so it must be converted with fromUtf8.
const char *const CertificadoDigital::kSemToken =
    "Nenhum cartão ou token com certificado digital foi encontrado neste computador.";

CertificadoDigital::CertificadoDigital(std::unique_ptr<Dados> d) : d_(std::move(d)) {}
// Defaulted here and not in the header, because destroying the unique_ptr needs the complete
// definition of Dados.
CertificadoDigital::~CertificadoDigital() = default;
// A moved-from object holds a null `d_`; its accessors dereference that pointer, so it may only be
// destroyed or assigned to.
CertificadoDigital::CertificadoDigital(CertificadoDigital &&) noexcept = default;
CertificadoDigital &CertificadoDigital::operator=(CertificadoDigital &&) noexcept = default;

CertificadoDigital CertificadoDigital::DoArquivo(const QString &arquivo, const QString &senha)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        Falha(QStringLiteral("Não foi possível ler o certificado digital: %1").arg(arquivo));
    return DaMemoria(f.readAll(), senha);
}

// The same bytes are opened twice: OpenSSL supplies the certificate for holder, expiry and DER,
// then xmlsec builds the key used for signing. The private key of the first pass is a by-product
// and is released at once.
CertificadoDigital CertificadoDigital::DaMemoria(const QByteArray &pfx, const QString &senha)
{
    IniciaXmlsec();
    auto d = std::make_unique<Dados>();
    const QByteArray senhaUtf8 = senha.toUtf8();

    // The certificate's own data, through OpenSSL.
    const unsigned char *p = reinterpret_cast<const unsigned char *>(pfx.constData());
    // d2i_PKCS12 advances the pointer it receives, so it gets the separate `p`; `pfx` itself is
    // needed again for the second load.
    PKCS12 *p12 = d2i_PKCS12(nullptr, &p, long(pfx.size()));
    EVP_PKEY *pkey = nullptr;
    X509 *cert = nullptr;
    // A PKCS#12 file can parse correctly and still hold no certificate, so `cert` is tested as
    // well as the return value.
    const bool lido = p12 && PKCS12_parse(p12, senhaUtf8.constData(), &pkey, &cert, nullptr) == 1 && cert;
    if (p12)
        PKCS12_free(p12);
    EVP_PKEY_free(pkey);
    if (!lido) {
        X509_free(cert);
        Falha(QStringLiteral("Certificado digital inválido ou senha incorreta."));
    }
    d->LerCertificado(cert);
    X509_free(cert);

    d->chave = xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte *>(pfx.constData()),
                                            static_cast<xmlSecSize>(pfx.size()), xmlSecKeyDataFormatPkcs12,
                                            senhaUtf8.constData(), nullptr, nullptr);
    if (!d->chave)
        Falha(QStringLiteral("Certificado digital inválido ou senha incorreta."));
    return CertificadoDigital(std::move(d));
}

CertificadoDigital CertificadoDigital::DoCartao(const QString &modulo, const QString &pin, const QString &rotulo)
{
    IniciaXmlsec();
    static QMutex trava;
    // Held until the function returns, so that engine lookup, settings, certificate search and key
    // loading of one call do not mix with those of another.
    QMutexLocker l(&trava);
    ENGINE_load_builtin_engines();
    ENGINE *motor = ENGINE_by_id("pkcs11");
    if (!motor)
        Falha(QStringLiteral("O suporte a cartões e tokens (PKCS#11) não está instalado neste computador."));
    auto d = std::make_unique<Dados>();
    // Module and PIN are handed over before ENGINE_init so that they are in place when the engine
    // starts. An empty value is not sent, which leaves the engine's own default.
    if (!modulo.isEmpty())
        ENGINE_ctrl_cmd_string(motor, "MODULE_PATH", modulo.toLocal8Bit().constData(), 0);
    if (!pin.isEmpty())
        ENGINE_ctrl_cmd_string(motor, "PIN", pin.toUtf8().constData(), 0);
    if (ENGINE_init(motor) != 1) {
        ENGINE_free(motor);
        Falha(QString::fromUtf8(kSemToken));
    }
    // From here on Dados releases the engine, whichever later step throws. Before ENGINE_init
    // succeeded only the lookup reference existed, hence the lone ENGINE_free in the branch above.
    d->motor = motor;

    // The certificate first: without a token there is none.
    const QByteArray uri = rotulo.isEmpty() ? QByteArray("pkcs11:type=cert")
                                            : "pkcs11:type=cert;object=" + rotulo.toUtf8().toPercentEncoding();
    // The engine reads and fills this structure through an untyped pointer, so the order and types
    // of the two members are part of the command's interface: the URI goes in, the certificate
    // comes out.
    struct
    {
        const char *id;
        X509 *cert;
    } pedido = {uri.constData(), nullptr};
    // The mark lets the errors queued by an unsuccessful search be dropped without touching older
    // entries of OpenSSL's error queue.
    ERR_set_mark();
    const bool achou = ENGINE_ctrl_cmd(motor, "LOAD_CERT_CTRL", 0, &pedido, nullptr, 0) == 1 && pedido.cert;
    ERR_pop_to_mark();
    if (!achou)
        Falha(QString::fromUtf8(kSemToken));
    d->LerCertificado(pedido.cert);

    // Never a prompt: the PIN comes from the settings.
    QByteArray uriChave = uri;
    // The key is looked up by the same label as the certificate. The replacement cannot hit the
    // label itself, because any "=" in it was encoded as "%3D".
    uriChave.replace("type=cert", "type=private");
    EVP_PKEY *chave = ENGINE_load_private_key(motor, uriChave.constData(), const_cast<UI_METHOD *>(UI_null()), nullptr);
    if (!chave) {
        X509_free(pedido.cert);
        Falha(QStringLiteral("Não foi possível usar a chave privada do cartão ou token: confira o PIN."));
    }
    // Ownership moves step by step: the EVP key into `valor`, then `valor` and `x509` into
    // `d->chave`, which Dados destroys.
    xmlSecKeyDataPtr valor = xmlSecOpenSSLEvpKeyAdopt(chave);
    xmlSecKeyDataPtr x509 = xmlSecKeyDataCreate(xmlSecOpenSSLKeyDataX509Id);
    d->chave = xmlSecKeyCreate();
    // The null tests come first because the later calls use those pointers. Both adopt calls take
    // ownership of a certificate, so one receives a duplicate. The certificate has to travel with
    // the key, since signing fills the X509Certificate element from it.
    if (!valor || !x509 || !d->chave || xmlSecKeySetValue(d->chave, valor) < 0 ||
        xmlSecOpenSSLKeyDataX509AdoptKeyCert(x509, X509_dup(pedido.cert)) < 0 ||
        xmlSecOpenSSLKeyDataX509AdoptCert(x509, pedido.cert) < 0 || xmlSecKeyAdoptData(d->chave, x509) < 0)
        Falha(QStringLiteral("Não foi possível preparar o certificado do cartão ou token."));
    return CertificadoDigital(std::move(d));
}

QString CertificadoDigital::Titular() const { return d_->titular; }
QDateTime CertificadoDigital::Validade() const { return d_->validade; }
QString CertificadoDigital::Hash() const
{
    return QString::fromLatin1(QCryptographicHash::hash(d_->der, QCryptographicHash::Sha1).toHex());
}
QString CertificadoDigital::CertificadoBase64() const { return QString::fromLatin1(d_->der.toBase64()); }

// Opens each file completely, private key included, so a listed file is one that DoArquivo could
// load with this password. A folder that does not exist gives an empty list. The name filters
// ignore case, so "A.PFX" is found too.
QList<InfoCertificado> ListarCertificadosA1(const QString &pasta, const QString &senha)
{
    QList<InfoCertificado> r;
    const QDir dir(pasta);
    for (const QFileInfo &f : dir.entryInfoList({QStringLiteral("*.pfx"), QStringLiteral("*.p12")}, QDir::Files, QDir::Name)) {
        try {
            const CertificadoDigital c = CertificadoDigital::DoArquivo(f.absoluteFilePath(), senha);
            r += InfoCertificado{f.absoluteFilePath(), c.Titular(), c.Validade(), c.Hash()};
        } catch (const std::runtime_error &) {
            // another password or not a certificate: not this one
        }
    }
    return r;
}

// Works on a parsed tree: finds the element, makes its Id resolvable, attaches an empty Signature,
// lets xmlsec fill it, then writes the tree out. Each failure throws, and the smart pointers
// release the documents and the context.
QString AssinarXml(const QString &xml, const QString &elemento, const CertificadoDigital &certificado)
{
    IniciaXmlsec();
    const QByteArray texto = xml.toUtf8();
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(texto.constData(), int(texto.size()), nullptr, "UTF-8", XML_PARSE_NONET), &xmlFreeDoc);
    if (!doc)
        Falha(QStringLiteral("O XML a assinar não é um documento válido."));
    xmlNodePtr alvo = AchaElemento(xmlDocGetRootElement(doc.get()), elemento.toUtf8());
    if (!alvo)
        Falha(QStringLiteral("Elemento %1 não encontrado para a assinatura.").arg(elemento));
    xmlAttrPtr atributo = xmlHasProp(alvo, X("Id"));
    // The attribute node is needed for the ID registration below, while this is a separate copy of
    // its value that must be freed. xmlFree is itself a function pointer variable, hence decltype
    // without "&". An empty Id is refused because the reference would name nothing.
    std::unique_ptr<xmlChar, decltype(xmlFree)> id(xmlGetProp(alvo, X("Id")), xmlFree);
    if (!atributo || !id || !*id)
        Falha(QStringLiteral("Campo Id não encontrado para nota fiscal"));
    // Without a DTD the parser sees "Id" as an ordinary attribute, and the "#..." reference would
    // find no element. The value is registered only if it is not yet known, as a second
    // registration fails.
    if (!xmlGetID(doc.get(), id.get()))
        xmlAddID(nullptr, doc.get(), id.get(), atributo);

    // The template written whole, without the blank text between elements
    // that the library's template builders add.
    const QByteArray modelo =
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
        "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
        "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/><Reference URI=\"#" +
        QByteArray(reinterpret_cast<const char *>(id.get())).toPercentEncoding("") +
        "\"><Transforms><Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
        "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
        "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue/></Reference>"
        "</SignedInfo><SignatureValue/><KeyInfo><X509Data><X509Certificate/></X509Data></KeyInfo></Signature>";
    // The template is parsed as a document of its own and then copied with all its descendants
    // into the target document, so the two trees can be freed independently.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> docModelo(
        xmlReadMemory(modelo.constData(), int(modelo.size()), nullptr, "UTF-8", XML_PARSE_NONET), &xmlFreeDoc);
    xmlNodePtr assinatura = docModelo ? xmlDocCopyNode(xmlDocGetRootElement(docModelo.get()), doc.get(), 1) : nullptr;
    if (!assinatura)
        Falha(QStringLiteral("Não foi possível montar a assinatura."));
    // A signed child gets the Signature as a sibling: if A contains B and B is signed, A ends up
    // with B followed by Signature. A root element has the document as its parent, so there the
    // Signature goes inside the signed element, and the enveloped-signature transform keeps it out
    // of the digest.
    xmlNodePtr pai = alvo->parent && alvo->parent->type == XML_ELEMENT_NODE ? alvo->parent : alvo;
    // Must precede the signing, because the reference is resolved within the document that holds
    // the Signature. The tree owns the node from here on.
    xmlAddChild(pai, assinatura);

    std::unique_ptr<xmlSecDSigCtx, decltype(&xmlSecDSigCtxDestroy)> ctx(xmlSecDSigCtxCreate(nullptr),
                                                                       &xmlSecDSigCtxDestroy);
    if (!ctx)
        Falha(QStringLiteral("Não foi possível montar a assinatura."));
    // The context destroys its signKey, so it gets a duplicate and the certificate object stays
    // usable for further signatures.
    ctx->signKey = xmlSecKeyDuplicate(certificado.dados().chave);
    if (!ctx->signKey || xmlSecDSigCtxSign(ctx.get(), assinatura) < 0)
        Falha(QStringLiteral("Falha ao assinar o elemento %1.").arg(elemento));

    // Line breaks the library leaves around Base64 values outside SignedInfo
    // (not signed, ignored by a verifier).
    for (const char *nome : {"SignatureValue", "X509Certificate"}) {
        if (xmlNodePtr n = AchaElemento(assinatura->children, nome)) {
            std::unique_ptr<xmlChar, decltype(xmlFree)> valor(xmlNodeGetContent(n), xmlFree);
            QByteArray v(reinterpret_cast<const char *>(valor.get()));
            // simplified() turns each run of white space into one space, which is then removed:
            // "AB", a line break and "CD" become "ABCD". DigestValue is left out of this loop
            // because it lies inside SignedInfo, where a change after signing would break the
            // signature.
            v = v.simplified().replace(' ', "");
            xmlNodeSetContent(n, X(v.constData()));
        }
    }

    xmlBufferPtr buf = xmlBufferCreate();
    // The last argument turns indentation off; blank text added now would alter the signed content
    // and invalidate the digest.
    xmlNodeDump(buf, doc.get(), xmlDocGetRootElement(doc.get()), 0, 0);
    const QString saida = QString::fromUtf8(reinterpret_cast<const char *>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return saida;
}

VerificacaoAssinatura VerificarAssinaturaXml(const QByteArray &xml, const QString &elemento)
{
    IniciaXmlsec();
    VerificacaoAssinatura r;
    // Returns the result as filled so far with `valida` still false. A failed check can therefore
    // carry a digest and certificates, and callers must look at `valida` before using them.
    auto falha = [&r](const QString &motivo) {
        r.motivo = motivo;
        return r;
    };
    // No encoding is forced, unlike in AssinarXml: these bytes come with their own declaration,
    // which the parser follows.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET), &xmlFreeDoc);
    if (!doc)
        return falha(QStringLiteral("O arquivo não é um documento XML válido."));
    xmlNodePtr alvo = AchaElemento(xmlDocGetRootElement(doc.get()), elemento.toUtf8());
    if (!alvo)
        return falha(QStringLiteral("Elemento %1 não encontrado.").arg(elemento));
    xmlAttrPtr atributo = xmlHasProp(alvo, X("Id"));
    std::unique_ptr<xmlChar, decltype(xmlFree)> id(xmlGetProp(alvo, X("Id")), xmlFree);
    if (!atributo || !id || !*id)
        return falha(QStringLiteral("Elemento %1 sem o atributo Id.").arg(elemento));
    if (!xmlGetID(doc.get(), id.get()))
        xmlAddID(nullptr, doc.get(), id.get(), atributo);

    xmlNodePtr assinatura = xmlSecFindNode(xmlDocGetRootElement(doc.get()), xmlSecNodeSignature, xmlSecDSigNs);
    if (!assinatura)
        return falha(QStringLiteral("O documento não possui assinatura digital."));
    // A signature can be correct and yet cover some other part of the document, so its target is
    // compared with the element asked for. With the Id "A1" only "#A1" passes; "#B2", a missing
    // URI or a second Reference is refused. `referenciaCerta` keeps just the last comparison,
    // which suffices because the count must be 1.
    int referencias = 0;
    bool referenciaCerta = false;
    const QByteArray esperada = "#" + QByteArray(reinterpret_cast<const char *>(id.get()));
    if (xmlNodePtr info = xmlSecFindChild(assinatura, xmlSecNodeSignedInfo, xmlSecDSigNs))
        for (xmlNodePtr n = info->children; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE || xmlStrcmp(n->name, xmlSecNodeReference) != 0)
                continue;
            ++referencias;
            std::unique_ptr<xmlChar, decltype(xmlFree)> uri(xmlGetProp(n, X("URI")), xmlFree);
            referenciaCerta = uri && esperada == reinterpret_cast<const char *>(uri.get());
        }
    if (referencias != 1 || !referenciaCerta)
        return falha(QStringLiteral("A assinatura digital não se refere ao elemento %1 do documento.").arg(elemento));
    if (xmlNodePtr digest = xmlSecFindNode(assinatura, xmlSecNodeDigestValue, xmlSecDSigNs)) {
        std::unique_ptr<xmlChar, decltype(xmlFree)> v(xmlNodeGetContent(digest), xmlFree);
        r.digestValue = QString::fromUtf8(reinterpret_cast<const char *>(v.get())).simplified().remove(QLatin1Char(' '));
    }
    xmlNodePtr noCertificado = xmlSecFindNode(assinatura, xmlSecNodeX509Certificate, xmlSecDSigNs);
    if (!noCertificado)
        return falha(QStringLiteral("A assinatura digital não traz o certificado do emitente."));
    auto derDoNo = [](xmlNodePtr no) {
        std::unique_ptr<xmlChar, decltype(xmlFree)> b64(xmlNodeGetContent(no), xmlFree);
        return QByteArray::fromBase64(QByteArray(reinterpret_cast<const char *>(b64.get())).simplified().replace(' ', ""));
    };
    const QByteArray der = derDoNo(noCertificado);
    // the first certificate signs; the others of its X509Data may complete the chain
    for (xmlNodePtr n = noCertificado->next; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, xmlSecNodeX509Certificate) == 0)
            r.outrosCertificados << derDoNo(n);
    r.certificado = der;
    // An empty DER skips the loader and ends in the same message as an unreadable certificate.
    xmlSecKeyPtr chave = der.isEmpty() ? nullptr
                                       : xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte *>(der.constData()),
                                                                      static_cast<xmlSecSize>(der.size()),
                                                                      xmlSecKeyDataFormatCertDer, nullptr, nullptr, nullptr);
    if (!chave)
        return falha(QStringLiteral("O certificado da assinatura digital não pôde ser lido."));
    std::unique_ptr<xmlSecDSigCtx, decltype(&xmlSecDSigCtxDestroy)> ctx(xmlSecDSigCtxCreate(nullptr),
                                                                       &xmlSecDSigCtxDestroy);
    if (!ctx) {
        xmlSecKeyDestroy(chave);
        return falha(QStringLiteral("Não foi possível verificar a assinatura digital."));
    }
    // The context now owns the key; in the branch above it had to be destroyed by hand. With
    // signKey set, xmlsec uses this key and does not search for one through KeyInfo.
    ctx->signKey = chave;
    // only references inside this document: nothing is fetched from outside
    ctx->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
    // Two separate outcomes: a negative return means the processing failed, while a signature that
    // does not match returns normally and shows only in `status`. Both must be tested.
    if (xmlSecDSigCtxVerify(ctx.get(), assinatura) < 0 || ctx->status != xmlSecDSigStatusSucceeded)
        return falha(QStringLiteral("A assinatura digital não confere com o conteúdo da nota (documento alterado)."));
    r.valida = true;
    return r;
}

namespace {

// A deleter type instead of a function pointer lets X509Ptr be built from the bare pointer, as
// emplace_back does in CertificadosDoArquivo.
struct LiberaX509
{
    void operator()(X509 *x) const { X509_free(x); }
};
using X509Ptr = std::unique_ptr<X509, LiberaX509>;

// Gives null for empty or unreadable bytes, so callers test the pointer. A failed read leaves
// entries in OpenSSL's error queue.
X509Ptr LeDer(const QByteArray &der)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(der.constData());
    return X509Ptr(der.isEmpty() ? nullptr : d2i_X509(nullptr, &p, long(der.size())));
}

// The bytes of an otherName value written as a string type.
QByteArray TextoDoOutroNome(const ASN1_TYPE *v)
{
    if (!v)
        return {};
    // The value is a union, and asn1_string may be read this way only for the string types listed;
    // other types count as having no text.
    switch (v->type) {
    case V_ASN1_OCTET_STRING:
    case V_ASN1_PRINTABLESTRING:
    case V_ASN1_UTF8STRING:
    case V_ASN1_IA5STRING:
    case V_ASN1_VISIBLESTRING:
        return QByteArray(reinterpret_cast<const char *>(ASN1_STRING_get0_data(v->value.asn1_string)),
                          ASN1_STRING_length(v->value.asn1_string));
    default:
        return {};
    }
}

bool SoDigitos(const QByteArray &s)
{
    // Empty counts as no digits, so a missing value is not taken for a document number.
    if (s.isEmpty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The certificates of a file: every PEM block, or the file as one DER.
std::vector<X509Ptr> CertificadosDoArquivo(const QString &arquivo)
{
    std::vector<X509Ptr> r;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly) || f.size() > 4 * 1024 * 1024)
        return r;
    const QByteArray bytes = f.readAll();
    // The content decides the format, whatever the file extension. `bytes` must outlive the BIO,
    // which reads it in place without a copy.
    if (bytes.contains("-----BEGIN")) {
        BIO *bio = BIO_new_mem_buf(bytes.constData(), int(bytes.size()));
        // Blocks of other kinds, such as keys, are passed over. The loop ends when no further
        // certificate can be read, and that last attempt leaves an error in the queue, which is
        // cleared below.
        while (X509 *x = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr))
            r.emplace_back(x);
        BIO_free(bio);
        ERR_clear_error();
    } else if (X509Ptr x = LeDer(bytes)) {
        r.push_back(std::move(x));
    }
    return r;
}

} // namespace

QString DocumentoDoTitular(const QByteArray &der)
{
    const X509Ptr cert = LeDer(der);
    if (!cert)
        return {};
    // Both numbers are collected before choosing, so a certificate that carries both gives the
    // CNPJ whatever the order of its names.
    QString cnpj, cpf;
    if (auto *nomes = static_cast<GENERAL_NAMES *>(X509_get_ext_d2i(cert.get(), NID_subject_alt_name, nullptr, nullptr))) {
        for (int i = 0; i < sk_GENERAL_NAME_num(nomes); ++i) {
            const GENERAL_NAME *g = sk_GENERAL_NAME_value(nomes, i);
            if (g->type != GEN_OTHERNAME)
                continue;
            char oid[80] = {};
            // The final 1 asks for the dotted number, so the comparison does not depend on names
            // registered in OpenSSL.
            OBJ_obj2txt(oid, sizeof oid - 1, g->d.otherName->type_id, 1);
            const QByteArray v = TextoDoOutroNome(g->d.otherName->value);
            // The CNPJ is the first 14 characters; the length is tested apart because left(14)
            // also accepts shorter values. The CPF follows 8 digits of birth date: in
            // "0102199012345678901", mid(8, 11) gives "12345678901", which is why at least 19
            // characters are required.
            if (qstrcmp(oid, "2.16.76.1.3.3") == 0 && SoDigitos(v.left(14)) && v.size() >= 14)
                cnpj = QString::fromLatin1(v.left(14));
            else if (qstrcmp(oid, "2.16.76.1.3.1") == 0 && v.size() >= 19 && SoDigitos(v.mid(8, 11)))
                cpf = QString::fromLatin1(v.mid(8, 11));
        }
        GENERAL_NAMES_free(nomes);
    }
    if (!cnpj.isEmpty())
        return cnpj;
    if (!cpf.isEmpty())
        return cpf;
    char cn[256] = {};
    X509_NAME_get_text_by_NID(X509_get_subject_name(cert.get()), NID_commonName, cn, sizeof cn - 1);
    // Only a final group of exactly 14 or 11 digits after a colon counts: "LOJA:12345678000195"
    // gives the 14 digits, while a group of 12 does not match and captured(1) is empty.
    static const QRegularExpression final(QStringLiteral(":\\s*(\\d{14}|\\d{11})\\s*$"));
    return final.match(QString::fromUtf8(cn)).captured(1);
}

namespace {

// A certificate name as a person reads it: its common name, else the whole name.
QString NomeLegivel(const X509_NAME *nome)
{
    if (!nome)
        return {};
    // Starting at -1 searches from the first entry. The conversion to UTF-8 below copes with the
    // different string types a name may use; a blank common name falls through to the whole name.
    const int i = X509_NAME_get_index_by_NID(nome, NID_commonName, -1);
    if (i >= 0) {
        unsigned char *utf8 = nullptr;
        const int n = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nome, i)));
        if (n >= 0) {
            const QString cn = QString::fromUtf8(reinterpret_cast<const char *>(utf8), n).trimmed();
            OPENSSL_free(utf8);
            if (!cn.isEmpty())
                return cn;
        }
    }
    BIO *bio = BIO_new(BIO_s_mem());
    // Removing the ESC_MSB flag prints accented letters as they are instead of as backslash
    // escapes.
    X509_NAME_print_ex(bio, nome, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    char *dados = nullptr;
    const long n = BIO_get_mem_data(bio, &dados);
    // The text belongs to the BIO, so it is copied before BIO_free.
    const QString texto = QString::fromUtf8(dados, int(n));
    BIO_free(bio);
    return texto;
}

} // namespace

QString ConfereCadeiaCertificado(const QByteArray &der, const QList<QByteArray> &intermediarios,
                                 const QStringList &pastasRaizes, const QDateTime &momento)
{
    const X509Ptr cert = LeDer(der);
    if (!cert)
        return QStringLiteral("O certificado da assinatura digital não pôde ser lido.");
    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> raizes(X509_STORE_new(), &X509_STORE_free);
    for (const QString &pastaRaizes : pastasRaizes) {
        // Counts the certificates read, not those newly stored, so a folder that only repeats
        // another's certificates still passes. A missing folder lists no files and ends in the
        // same message as an empty one, even if other folders have roots. The store keeps its own
        // reference to each certificate.
        int lidos = 0;
        const QDir pasta(pastaRaizes);
        for (const QFileInfo &f : pasta.entryInfoList(QDir::Files | QDir::Readable, QDir::Name))
            for (const X509Ptr &x : CertificadosDoArquivo(f.absoluteFilePath())) {
                // a certificate present in two folders counts once in the store
                X509_STORE_add_cert(raizes.get(), x.get());
                ++lidos;
            }
        ERR_clear_error();
        if (lidos == 0)
            return QStringLiteral("A pasta de certificados raiz confiáveis (%1) não tem nenhum certificado legível.")
                .arg(QDir::toNativeSeparators(pastaRaizes));
    }

    // The deleter frees the certificates along with the stack, which is why release() hands each
    // one over. Unreadable intermediates are left out; if one was needed, the verification reports
    // the gap.
    std::unique_ptr<STACK_OF(X509), void (*)(STACK_OF(X509) *)> cadeia(sk_X509_new_null(),
                                                                      [](STACK_OF(X509) *s) { sk_X509_pop_free(s, X509_free); });
    for (const QByteArray &i : intermediarios)
        if (X509Ptr x = LeDer(i))
            sk_X509_push(cadeia.get(), x.release());
    // Declared after the store, the certificate and the stack, so it is destroyed before them; it
    // uses all three without owning them.
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> ctx(X509_STORE_CTX_new(), &X509_STORE_CTX_free);
    if (!ctx || X509_STORE_CTX_init(ctx.get(), raizes.get(), cert.get(), cadeia.get()) != 1)
        return QStringLiteral("Não foi possível conferir a cadeia do certificado da assinatura digital.");
    // Validity is judged at the given moment: a certificate that ended in June still passes in
    // August for a document issued in May.
    if (momento.isValid())
        X509_VERIFY_PARAM_set_time(X509_STORE_CTX_get0_param(ctx.get()), time_t(momento.toSecsSinceEpoch()));
    const int ok = X509_verify_cert(ctx.get());
    const int erro = X509_STORE_CTX_get_error(ctx.get());
    // The certificate at which the verification stopped, which may be an intermediate or null. It
    // is borrowed from the context, so its name is taken while the context lives.
    const X509 *falho = X509_STORE_CTX_get_current_cert(ctx.get());
    const QString nomeFalho = falho ? NomeLegivel(X509_get_subject_name(falho)) : QString();
    ERR_clear_error();
    // X509_verify_cert may also return a negative value, so only 1 counts as success.
    if (ok == 1)
        return {};
    const QString emissor = NomeLegivel(X509_get_issuer_name(cert.get()));
    switch (erro) {
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_CERT_NOT_YET_VALID:
        // Names the issuer of the certificate that is out of date, and falls back to the signer's
        // issuer when the context reports none.
        return QStringLiteral("Um certificado da cadeia da assinatura digital (\"%1\", emitido por \"%2\") estava fora da "
                              "validade na emissão da nota.")
            .arg(nomeFalho, falho ? NomeLegivel(X509_get_issuer_name(falho)) : emissor);
    case X509_V_ERR_CERT_SIGNATURE_FAILURE:
        return QStringLiteral("A assinatura de um certificado da cadeia da assinatura digital (\"%1\") não confere.")
            .arg(nomeFalho);
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
        return QStringLiteral("O certificado da assinatura digital é autoassinado (emitido por \"%1\", ele mesmo) e não "
                              "leva a nenhum certificado raiz confiável.")
            .arg(emissor);
    // Takes the remaining causes, such as an issuer found neither among the intermediates nor in
    // the folders, and adds OpenSSL's own description to tell them apart.
    default:
        return QStringLiteral("O certificado da assinatura digital, emitido por \"%1\", não leva a nenhum certificado raiz "
                              "confiável (%2).")
            .arg(emissor, QString::fromUtf8(X509_verify_cert_error_string(erro)));
    }
}

} // namespace nfc::gov

// Enveloped signatures checked by the xmlsec1 program with the test
// certificate (tests/nfce/dados/certificado_teste.*, password "teste1234").
#include "VerificaTeste.h"

#include "nfce/component/gov/nfcGovAssinatura.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace nfc::gov;
using nfcteste::Dados;
using nfcteste::VerificaAssinatura;

namespace {

// The static is filled on the first call, so the PFX is opened once and the tests share one object
// by reference. If DoArquivo throws there, nothing is stored and the next call tries again.
const CertificadoDigital &Certificado()
{
    static const CertificadoDigital c = CertificadoDigital::DoArquivo(Dados("certificado_teste.pfx"), QStringLiteral("teste1234"));
    return c;
}

// infNFe inherits its namespace from NFe and lists versao before Id, whereas its canonical form
// writes the xmlns out and puts Id first. A digest taken over the raw text of the element would
// therefore not verify.
const QString kNota = QStringLiteral(
    "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" "
    "Id=\"NFe35240612345678000195650010000001231000045679\"><ide><cUF>35</cUF></ide>"
    "<emit><xNome>Loja &amp; Filhos</xNome></emit></infNFe></NFe>");

} // namespace

TEST(Assinatura, NotaAssinadaVerificaENaoAceitaAlteracao)
{
    // Fatal on purpose: without xmlsec1 on the path the later checks would look like bad
    // signatures instead of a missing program.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xmlsec1")).isEmpty());
    const QString assinada = AssinarXml(kNota, QStringLiteral("infNFe"), Certificado());
    EXPECT_EQ(VerificaAssinatura(assinada, QStringLiteral("infNFe")), QString());
    // The signature follows infNFe inside NFe, in the layout's algorithms.
    EXPECT_TRUE(assinada.contains(QStringLiteral("</infNFe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">")));
    EXPECT_TRUE(assinada.endsWith(QStringLiteral("</Signature></NFe>")));
    EXPECT_TRUE(assinada.contains(QStringLiteral("URI=\"#NFe35240612345678000195650010000001231000045679\"")));
    // "#sha1" is not a substring of "#rsa-sha1", so the digest and the signature algorithm each
    // need an occurrence of their own.
    for (const char *algoritmo : {"http://www.w3.org/TR/2001/REC-xml-c14n-20010315",
                                  "http://www.w3.org/2000/09/xmldsig#rsa-sha1",
                                  "http://www.w3.org/2000/09/xmldsig#enveloped-signature",
                                  "http://www.w3.org/2000/09/xmldsig#sha1"})
        EXPECT_TRUE(assinada.contains(QLatin1String(algoritmo))) << algoritmo;
    EXPECT_TRUE(assinada.contains(QStringLiteral("<X509Certificate>") + Certificado().CertificadoBase64()));
    // Holds for the whole document, so the base64 of the signature and the certificate must not be
    // wrapped into lines.
    EXPECT_FALSE(assinada.contains(QLatin1Char('\n')));

    QString alterada = assinada;
    // The edit lies inside the signed infNFe, so its digest no longer matches. Had the text not
    // been found, the copy would still verify and the next check would fail.
    alterada.replace(QStringLiteral("<cUF>35</cUF>"), QStringLiteral("<cUF>33</cUF>"));
    EXPECT_NE(VerificaAssinatura(alterada, QStringLiteral("infNFe")), QString());
}

TEST(Assinatura, EventoEErros)
{
    const QString evento = QStringLiteral(
        "<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><infEvento "
        "Id=\"ID1101113524061234567800019565001000000123100004567901\"><cOrgao>35</cOrgao></infEvento></evento>");
    EXPECT_EQ(VerificaAssinatura(AssinarXml(evento, QStringLiteral("infEvento"), Certificado()), QStringLiteral("infEvento")),
              QString());

    // Three different causes end in the same exception type: the element has no Id to refer to,
    // the XML is not well formed, and the named element is absent.
    EXPECT_THROW(AssinarXml(QStringLiteral("<NFe><infNFe/></NFe>"), QStringLiteral("infNFe"), Certificado()),
                 std::runtime_error);
    EXPECT_THROW(AssinarXml(QStringLiteral("<NFe>"), QStringLiteral("infNFe"), Certificado()), std::runtime_error);
    EXPECT_THROW(AssinarXml(kNota, QStringLiteral("infInut"), Certificado()), std::runtime_error);
}

TEST(Assinatura, DadosDoCertificado)
{
    const CertificadoDigital &c = Certificado();
    EXPECT_EQ(c.Titular(), QStringLiteral("LOJA TESTE LTDA:12345678000195"));
    EXPECT_GT(c.Validade().date().year(), 2100);
    // The value is 20 bytes as 40 lower-case hex digits, without the colons and capitals openssl
    // prints.
    EXPECT_EQ(c.Hash(), QStringLiteral("17f97309149e84acd6f64667bf9f3c29c212e843"));   // openssl x509 -fingerprint
    try {
        CertificadoDigital::DoArquivo(Dados("certificado_teste.pfx"), QStringLiteral("errada"));
        // FAIL records the error and returns from the test, and an exception of another type is
        // not caught here, so only the expected refusal reaches the message check.
        FAIL() << "senha errada aceita";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "Certificado digital inválido ou senha incorreta.");
    }

    // the signature hands its certificate over: the holder's CNPJ from the
    // end of its common name, and its chain against a folder of roots
    const VerificacaoAssinatura v = VerificarAssinaturaXml(AssinarXml(kNota, QStringLiteral("infNFe"), c).toUtf8(),
                                                           QStringLiteral("infNFe"));
    ASSERT_TRUE(v.valida);
    EXPECT_EQ(DocumentoDoTitular(v.certificado), QStringLiteral("12345678000195"));
    // Bytes that cannot be parsed as a certificate give an empty document number, not an
    // exception.
    EXPECT_EQ(DocumentoDoTitular(QByteArray("não é um certificado")), QString());
    QTemporaryDir raizes;
    QFile::copy(Dados("certificado_outro.pfx"), raizes.filePath(QStringLiteral("outro.pfx")));
    // A folder holding only a .pfx still counts as having no root. The same call succeeds once the
    // .pem is added, and an empty text means the chain was accepted.
    EXPECT_TRUE(ConfereCadeiaCertificado(v.certificado, {}, {raizes.path()}, {}).contains(QStringLiteral("nenhum certificado")));
    QFile::copy(Dados("certificado_teste.pem"), raizes.filePath(QStringLiteral("teste.pem")));
    EXPECT_EQ(ConfereCadeiaCertificado(v.certificado, {}, {raizes.path()}, {}), QString()) << "a self-signed root of the folder";
}

// The ICP-Brasil authorities the program carries as its default trust set:
// every one of them is found inside the program, wherever it runs from, and
// each intermediate leads to one of the roots through the set alone.
#include "nfce/component/gov/nfcGovAssinatura.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

// the library's resources, registered by name (outside any namespace)
static void IniciaRecursos() { Q_INIT_RESOURCE(CertificadosIcpBrasil); }

namespace {
const QString kPasta = QStringLiteral(":/certificados/icp-brasil");
}  // namespace

TEST(CertificadosIcpBrasil, RaizesEIntermediariasLevamAsRaizes)
{
    IniciaRecursos();
    const QStringList arquivos = QDir(kPasta).entryList({QStringLiteral("*.pem")}, QDir::Files, QDir::Name);
    ASSERT_EQ(arquivos.size(), 153);
    // 2027-01-01 00:00 UTC, the day the set was checked
    const QDateTime momento(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC);
    QStringList raizes;
    for (const QString &nome : arquivos) {
        QFile f(QDir(kPasta).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        const QByteArray pem = f.readAll();
        BIO *bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
        X509 *x = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
        BIO_free(bio);
        ASSERT_NE(x, nullptr) << nome.toStdString();
        unsigned char *der = nullptr;
        const int n = i2d_X509(x, &der);
        const QByteArray bytes(reinterpret_cast<const char *>(der), n);
        if (X509_NAME_cmp(X509_get_subject_name(x), X509_get_issuer_name(x)) == 0) raizes << nome;
        OPENSSL_free(der);
        X509_free(x);
        EXPECT_EQ(nfc::gov::ConfereCadeiaCertificado(bytes, {}, {kPasta}, momento), QString()) << nome.toStdString();
    }
    EXPECT_EQ(raizes, (QStringList{QStringLiteral("AC-Raiz-Brasileira-v10.pem"), QStringLiteral("AC-Raiz-Brasileira-v11.pem"),
                                   QStringLiteral("AC-Raiz-Brasileira-v12.pem"), QStringLiteral("AC-Raiz-Brasileira-v5.pem")}));
}

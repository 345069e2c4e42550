// The secrets store: private file, refused when others may read it, and the
// move of a secret still kept (scrambled) in config.ini.
#include <gtest/gtest.h>

#include "frame/config/Config.h"
#include "frame/config/Log.h"
#include "frame/config/Pastas.h"
#include "frame/config/Segredos.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Both folders point to one temporary directory during a test, so the real settings are left
// alone.
class Segredos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        anterior_ = Pastas().programa;
        anteriorDados_ = Pastas().dados;
        Pastas().programa = dir_.path();
        Pastas().dados = dir_.path();
        tConfig::Limpa();
    }
    // Limpa runs after the folders are put back, so nothing cached from the temporary config.ini
    // reaches the next test.
    void TearDown() override
    {
        Pastas().programa = anterior_;
        Pastas().dados = anteriorDados_;
        tConfig::Limpa();
    }
    // A missing or unreadable file reads as empty bytes.
    static QByteArray le(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
    QString anterior_, anteriorDados_;
};

} // namespace

TEST_F(Segredos, GravaLeERemoveEmArquivoSoDoDono)
{
    EXPECT_TRUE(LeSegredo(QStringLiteral("figfiscaltoken")).isEmpty());
    ASSERT_TRUE(GravaSegredo(QStringLiteral("figfiscaltoken"), QStringLiteral("tk-123=abc")));
    // Names match without regard to case, and the '=' inside the value must come back intact.
    EXPECT_EQ(LeSegredo(QStringLiteral("FigFiscalToken")), QStringLiteral("tk-123=abc"));
    // The read and write bits of group and others are compared, and none of them may be set.
    EXPECT_EQ(QFile(ArquivoSegredos()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFileDevice::Permissions());
    EXPECT_FALSE(GravaSegredo(QStringLiteral("figfiscaltoken"), QStringLiteral("a\nb")));
    // Storing an empty value succeeds and leaves nothing to read.
    ASSERT_TRUE(GravaSegredo(QStringLiteral("figfiscaltoken"), QString()));
    EXPECT_TRUE(LeSegredo(QStringLiteral("figfiscaltoken")).isEmpty());
}

TEST_F(Segredos, ArquivoLegivelPorOutrosERecusado)
{
    ASSERT_TRUE(GravaSegredo(QStringLiteral("figfiscaltoken"), QStringLiteral("tk-123")));
    // Read access for others is enough to refuse the file both ways: the token is not returned and
    // no new one is written.
    QFile(ArquivoSegredos()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    EXPECT_TRUE(LeSegredo(QStringLiteral("figfiscaltoken")).isEmpty());
    EXPECT_FALSE(GravaSegredo(QStringLiteral("figfiscaltoken"), QStringLiteral("outro")));
    const QByteArray log = le(ArquivoLog());
    EXPECT_TRUE(log.contains("recusado"));
    EXPECT_FALSE(log.contains("tk-123"));
}

TEST_F(Segredos, SegredoDoConfigIniMudaParaOArquivo)
{
    ASSERT_TRUE(GravaConfig(QStringLiteral("figfiscaltoken"), QStringLiteral("tk-antigo")));
    ASSERT_TRUE(GravaConfig(QStringLiteral("figfiscalcodcliente"), QStringLiteral("42")));
    // The first read returns the old value and takes the key out of config.ini, leaving its
    // neighbour. With the key gone there, the second read must find the token in the secrets file.
    EXPECT_EQ(LeSegredo(QStringLiteral("figfiscaltoken")), QStringLiteral("tk-antigo"));
    EXPECT_TRUE(LeConfig(QStringLiteral("figfiscaltoken")).isEmpty());
    EXPECT_EQ(LeConfig(QStringLiteral("figfiscalcodcliente")), QStringLiteral("42"));
    EXPECT_EQ(LeSegredo(QStringLiteral("figfiscaltoken")), QStringLiteral("tk-antigo"));
    EXPECT_FALSE(le(ArquivoLog()).contains("tk-antigo"));
}

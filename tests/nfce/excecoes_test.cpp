// Exceptions leave one line in the log file of their branch.
#include "nfce/component/nfcNFCeException.h"
#include "nfce/component/nfcNFCeUtils.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace nfc;

namespace {

// Gives the non-empty lines, so the line break at the end of the log adds no entry. A log that is
// missing or cannot be opened gives an empty list, which the size checks then report.
QStringList Linhas(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// The line is written by the constructor, so an exception that is built and never thrown is logged
// as well.
TEST(Excecoes, CadaRamoEscreveNoSeuArquivo)
{
    QTemporaryDir pasta;
    const QString nfceLog = pasta.filePath(QStringLiteral("nfce_exception.log"));
    const QString dataSetsLog = pasta.filePath(QStringLiteral("nfceDataSets_exception.log"));

    EnfcNFCeCheckParamsException a(QStringLiteral("primeira"), pasta.path());
    try {
        throw EnfcNFCeCheckParamsException(QStringLiteral("segunda"), pasta.path());
    } catch (const EnfcNFCeException &e) {
        // Caught through its base, the exception still reports the class it was built as. The log
        // lines take their name from the same class.
        EXPECT_EQ(e.ClassName(), QStringLiteral("EnfcNFCeCheckParamsException"));
    }
    EnfcNFCeDataSetConfigException c(QStringLiteral("terceira"), pasta.path());
    // The two general classes have no log file of their own, so they write nothing even though
    // they are given a folder.
    EnfcDataSetException d(QStringLiteral("nada"), pasta.path());
    EnfcException e(QStringLiteral("nada"), pasta.path());

    const QStringList nfce = Linhas(nfceLog);
    // One line for the exception just built and one for the thrown one: throwing and catching add
    // no further line.
    ASSERT_EQ(nfce.size(), 2);
    const QRegularExpression forma(QStringLiteral(
        R"(^\[\d\d/\d\d/\d{4} \d\d:\d\d:\d\d:\d{3}\] \d+ - EnfcNFCeCheckParamsException : primeira$)"));
    EXPECT_TRUE(forma.match(nfce.at(0)).hasMatch()) << nfce.at(0).toStdString();
    EXPECT_TRUE(nfce.at(1).endsWith(QStringLiteral("EnfcNFCeCheckParamsException : segunda")));
    EXPECT_EQ(Linhas(dataSetsLog).size(), 1);
    EXPECT_TRUE(Linhas(dataSetsLog).value(0).endsWith(QStringLiteral("EnfcNFCeDataSetConfigException : terceira")));
    // Two files in total confirms that the general exceptions created none, under any name.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(c.NomeArquivoLog(), QStringLiteral("nfceDataSets_exception.log"));
    EXPECT_EQ(d.NomeArquivoLog(), QString());
}

TEST(Excecoes, SemPastaUsaAPastaDoPrograma)
{
    // Other tests running at the same time write to the same log: look for this
    // run's own line, by a key no other run writes.
    const QString log = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("nfce_exception.log"));
    // The process number and the time in milliseconds make the key unique to this run. It is
    // padded with 7 or cut to exactly 43 characters, one short of the required 44, so
    // DecodificarChave must refuse it.
    const QString chave = (QString::number(QCoreApplication::applicationPid()) +
                           QString::number(QDateTime::currentMSecsSinceEpoch()))
                              .leftJustified(43, QLatin1Char('7'), true);
    const QString texto = QStringLiteral("A Chave da NFCe ") + chave + QStringLiteral(" deve possuir exatamente 44 dígitos.");
    EXPECT_THROW(DecodificarChave(chave), EnfcNFCeCheckParamsException);
    const QStringList depois = Linhas(log);
    // Counts this run's line instead of the file's lines, which grow from run to run.
    EXPECT_EQ(std::count_if(depois.begin(), depois.end(), [&](const QString &l) { return l.endsWith(texto); }), 1);
}

TEST(Excecoes, PastaSemBarraFinalELogImpossivel)
{
    QTemporaryDir pasta;
    // The folder and the file name are joined as a path.
    EnfcNFCeConfigException a(QStringLiteral("x"), pasta.path());
    // If the folder and the name were simply glued together, the log would land beside the
    // temporary folder and this list would be empty.
    EXPECT_EQ(Linhas(pasta.filePath(QStringLiteral("nfce_exception.log"))).size(), 1);

    // A log that cannot be written leaves the exception itself intact.
    try {
        // The folder does not exist, so opening the log fails inside the constructor. That failure
        // must not replace the exception being thrown.
        throw EnfcNFCeCheckParamsException(QStringLiteral("a mensagem"), pasta.filePath(QStringLiteral("nao/existe")));
    } catch (const EnfcNFCeCheckParamsException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("a mensagem"));
    }
}

TEST(Excecoes, FormatoDoComponente)
{
    QTemporaryDir pasta;
    // The formatted form also goes through the logging constructor, and the single line counted at
    // the end covers it.
    const auto e = EnfcNFCeCheckParamsException::CreateFmt(
        QStringLiteral("A Chave da NFCe %s deve possuir exatamente 44 dígitos."), {QStringLiteral("123")}, pasta.path());
    EXPECT_EQ(e.Message(), QStringLiteral("A Chave da NFCe 123 deve possuir exatamente 44 dígitos."));
    // The values are used in order: x, then 7 filled to two digits as 07, then 3, then 123. The
    // last stays whole because the width is a minimum, and the doubled percent sign gives one and
    // takes no value.
    EXPECT_EQ(FormatarMensagem(QStringLiteral("ID%s%2.2d|%d|%2.2d|100%%"), {"x", "7", "3", "123"}),
              QStringLiteral("IDx07|3|123|100%"));
    EXPECT_EQ(Linhas(pasta.filePath(QStringLiteral("nfce_exception.log"))).size(), 1);
}

// The program started where there is no graphical session.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

// Runs the real program as a child process with no display to connect to, and checks that it ends
// by itself with its own message.
TEST(SemTela, SaysInPortugueseThatAGraphicalSessionIsNeededAndExitsOne)
{
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Home and data point to a temporary folder, removed when dir goes out of scope.
    env.insert(QStringLiteral("ORVAN_HOME"), dir.path());
    env.insert(QStringLiteral("ORVAN_DATA"), dir.path());
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORVAN_PROGRAMA), {});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString erro = QString::fromLocal8Bit(p.readAllStandardError());
    // A Qt abort over the platform plugin would count as a crash, not a normal exit.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << erro.toStdString();
    EXPECT_EQ(p.exitCode(), 1) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("precisa de uma sessão gráfica"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("a variável DISPLAY não está definida"))) << erro.toStdString();
    // This word belongs to Qt's own plugin failure message, which must not appear.
    EXPECT_FALSE(erro.contains(QStringLiteral("Reinstalling"))) << erro.toStdString();
}

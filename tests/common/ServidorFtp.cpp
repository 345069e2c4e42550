/*
 * Runs a local pyftpdlib server for tests of FTP transfers. inicia picks a port, starts Python and
 * polls until the server answers; iniciaConfigurado also writes the settings that point the
 * program at it, and para ends it.
 */
#include "ServidorFtp.h"

#include "frame/config/Config.h"

#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

QString PythonTeste()
{
    return QStringLiteral("/usr/bin/python3");
}

bool TemPyftpdlib()
{
    // Asked once per process, as starting Python is slow; a Python that cannot start counts as not
    // having the module.
    static const bool tem = [] {
        QProcess p;
        p.start(PythonTeste(), {QStringLiteral("-c"), QStringLiteral("import pyftpdlib")});
        return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }();
    return tem;
}

int PortaLivre()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which makes the system choose a free one; getsockname reads back which.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a);
    ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &n);
    ::close(s);
    return ntohs(a.sin_port);
}

// A bare connect to the loopback, closed at once without any FTP exchange.
bool AceitaConexao(int porta)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(porta));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

bool ServidorFtp::inicia(const QString &pasta, const QString &usuario, const QString &senha)
{
    porta = PortaLivre();
    processo.setStandardOutputFile(QProcess::nullDevice());
    processo.setStandardErrorFile(QProcess::nullDevice());
    processo.start(PythonTeste(), {"-m", "pyftpdlib", "-p", QString::number(porta), "-u", usuario, "-P", senha,
                                   "-d", pasta, "-w", "-i", "127.0.0.1"});
    if (!processo.waitForStarted(-1)) return false;
    // Ready when it takes a connection; a loaded machine may take long to
    // start Python, so only the server's end stops the wait.
    while (processo.state() == QProcess::Running) {
        if (AceitaConexao(porta)) return true;
        // Serves as a 30 ms pause between attempts that is cut short if the server exits.
        processo.waitForFinished(30);
    }
    // The server ended before it took a connection.
    return false;
}

void ServidorFtp::para()
{
    if (processo.state() == QProcess::NotRunning) return;
    processo.kill();
    // Waits up to five seconds for the killed process to be gone.
    processo.waitForFinished(5000);
}

bool ServidorFtp::iniciaConfigurado(const QString &pasta, const QString &usuario, const QString &senha)
{
    // The chain stops at the first failure, so no setting is written unless the server is up;
    // false may also mean a setting failed with the server already running.
    return inicia(pasta, usuario, senha) && GravaConfig(QStringLiteral("FTPHOST"), QStringLiteral("127.0.0.1")) &&
           GravaConfig(QStringLiteral("FTPPORTA"), QString::number(porta)) && GravaConfig(QStringLiteral("FTPUSUARIO"), usuario) &&
           GravaConfig(QStringLiteral("FTPSENHA"), senha);
}

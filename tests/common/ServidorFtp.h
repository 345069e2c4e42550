// A pyftpdlib FTP server on loopback for the FTP tests, and the socket
// helpers they share.
#pragma once

#include <QProcess>
#include <QString>

// python3 used to run the test servers.
QString PythonTeste();

// Whether python3 can import pyftpdlib (checked once).
bool TemPyftpdlib();

// A loopback port nobody listens on right now.
int PortaLivre();

// Whether something accepts a TCP connection on loopback at `porta`.
bool AceitaConexao(int porta);

// One pyftpdlib server with one user, writable, rooted at a folder.
class ServidorFtp
{
public:
    ~ServidorFtp() { para(); }
    // Starts on a free port and waits up to 5 s for it to accept connections.
    bool inicia(const QString &pasta, const QString &usuario, const QString &senha);
    // inicia(), then the FTP settings of config.ini (FTPHOST, FTPPORTA,
    // FTPUSUARIO, FTPSENHA) name this server and its user.
    bool iniciaConfigurado(const QString &pasta, const QString &usuario, const QString &senha);
    void para();
    int porta = 0;
    QProcess processo;
};

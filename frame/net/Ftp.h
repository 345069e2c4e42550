// The support FTP server (libcurl, passive mode) and the Internet check.
// Every remote path lies below the root folder of the settings; a name that
// would climb out of it ("..") or carry a line break is refused. Downloads
// land in the temporary folder only.
//
// Settings (config.ini section CONFIG, scrambled like every other key):
//   FTPHOST     server name or address (no default: FTP off until set)
//   FTPPORTA    port, default 21
//   FTPPASTA    root folder, default "//k7/"
//   FTPUSUARIO  user
//   FTPSENHA    password
//   FTPTLS      "TRUE": only over TLS. Otherwise TLS (explicit, AUTH TLS) is
//               used whenever the server offers it, plain FTP only when not.
#pragma once

#include "frame/messages/Mensagens.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

// Raised by the transfer routines after they showed their failure message:
// callers that go on after a failure catch it; elsewhere it ends the action
// silently, as any EAbort.
class EFtpFalha : public EAbort
{
public:
    const char *what() const noexcept override { return "EFtpFalha"; }
};

struct ParametrosFtp
{
    QString host;
    int porta = 21;
    QString pasta;     // root folder as set ("//k7/")
    QString usuario;
    QString senha;
    bool exigeTls = false;
};

// The FTP settings as they are now in config.ini.
ParametrosFtp LeParametrosFtp();

// True when the configured FTP host answers a TCP connection within a short
// time-out (about 3 s); false at once when no host is set. Never hangs.
bool InternetDisponivel();

// Connects (logs in) when not connected yet; true when the connection is up.
// False, silently, without Internet or when the login fails.
bool FtpConectado();
// Closes the connection when open.
void FtpDesconecta();

// "clientes/" followed by the digits of the CNPJ.
QString PastaFtpCliente(const QString &cnpj);

// The entries (files and folders) of `pasta` below the root, sorted without
// regard to case, without "." and "..". Not connected: "Sem conexão com FTP."
// and false. A folder the server does not show: false with the list empty.
bool FtpListaArquivos(QStringList &lista, const QString &pasta = QString());

// Downloads each file of the (lower-cased) folder below the root into the
// temporary folder, first deleting the local copy; a file the server lacks
// is skipped. True when at least one file arrived. Not connected: "Sem
// conexão com FTP." and abort. A transfer error shows "Falha no recebimento
// dos arquivos do FTP.\n" with the file name and raises EFtpFalha; the
// partial file is removed.
bool FtpRecebe(const QStringList &arquivos, const QString &pasta = QString());

// Uploads each local file under its file name into the (lower-cased) folder
// below the root, creating the folder level by level. Not connected: "Sem
// conexão com FTP." and abort; an error (also a missing local file) shows
// "Falha no envio de dados para o FTP." and raises EFtpFalha. True otherwise.
bool FtpEnvia(const QStringList &arquivos, const QString &pasta = QString());

// Deletes the files of the (lower-cased) folder below the root. Not
// connected: "Sem conexão com FTP." and abort; an error (the server refusing,
// also for a file it lacks) shows "Falha ao remover dados no FTP." and
// raises EFtpFalha.
bool FtpApaga(const QStringList &arquivos, const QString &pasta = QString());

// Renames an entry; both paths below the root. Not connected: "Sem conexão
// com FTP." and abort; an error shows "Falha ao renomear dados no FTP." and
// raises EFtpFalha. True otherwise.
bool FtpRenomeia(const QString &caminhoAntigo, const QString &caminhoNovo);

// Walks into the path below the root level by level, creating each missing
// folder. True on success; false (no message) otherwise or when not
// connected.
bool FtpCriaPasta(const QString &caminho);

// Size in bytes and modification time of a remote file below the root; -1
// and an invalid date when it is not there or not connected.
qint64 FtpTamanhoArquivo(const QString &arquivo, const QString &pasta = QString());
QDateTime FtpDataArquivo(const QString &arquivo, const QString &pasta = QString());

// The web count files of a firm: lists `pasta` + "/bce" and, for each file
// in list order, downloads it into the temporary folder and shows its name;
// a file whose name contains "balanco" is copied into the "bce" sub-folder
// of the on-line folder (created when missing) and the copy handed to `le`.
// A name with a path separator or ".." is skipped. Without a connection it
// returns at once, quietly. Files stay on the server; disconnects at the end.
// The number of count files handed to `le`.
int FtpRecebeBalancos(const QString &pasta, const std::function<void(const QString &copia)> &le);

// Downloads the support settings file "Registro.ini" from the folder "util"
// below the root into the temporary folder (read by LeRegistroIni). True when
// it arrived; false, after any failure message of the transfer, otherwise
// (also without a connection).
bool BaixaRegistroIni();

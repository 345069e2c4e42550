/*
 * Works out which folders the program uses and creates some of them on demand. The object behind
 * Pastas() is the shared state: a path set there wins, otherwise a getter may fall back, as from
 * the data folder to the program folder and then to the executable's own. DefinePastasDoAmbiente
 * reads config.ini to fill the online path, so programa must be set before it runs.
 */
#include "frame/config/Pastas.h"

#include "frame/config/Config.h"
#include "frame/config/Log.h"
#include "frame/core/Arquivos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString existente(const QString &path)
{
    QString p = QDir::cleanPath(path);
    QDir().mkpath(p);
    return p;
}

// The settings and the data hold the firm's data and passwords: a folder
// made for them only its owner may enter.
QString existentePrivada(const QString &path)
{
    const QString p = QDir::cleanPath(path);
    CriaPastaPrivada(p);
    return p;
}

} // namespace

PastasDoSistema &Pastas()
{
    static PastasDoSistema p;
    return p;
}

QString DiretorioAplicacao()
{
    if (!Pastas().programa.isEmpty()) return existentePrivada(Pastas().programa);
    // applicationDirPath needs a QCoreApplication object; before one exists the current folder
    // stands in.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString DiretorioDados()
{
    if (!Pastas().dados.isEmpty()) return existentePrivada(Pastas().dados);
    return DiretorioAplicacao();
}

// An existing folder is accepted with the permissions it has. Missing parents get default
// permissions; only the last folder is made owner-only.
bool CriaPastaPrivada(const QString &pasta)
{
    const QString p = QDir::cleanPath(pasta);
    if (QFileInfo(p).isDir()) return true;
    const QString pai = QFileInfo(p).absolutePath();
    if (!QDir().mkpath(pai)) return false;
    // The mode goes in with mkdir, so a new folder is not open to others even for a moment; the
    // second isDir accepts one that another process made meanwhile.
    return ::mkdir(QFile::encodeName(p).constData(), S_IRWXU) == 0 || QFileInfo(p).isDir();
}

QString PastaConfiguracaoPadrao()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The XDG rules say that a relative path in this variable is to be ignored.
    if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(base + QStringLiteral("/Orvan"));
}

// Settings already in the new folder win: with a config.ini there, nothing is moved, not even
// segredos.ini. True means at least one file moved.
bool MoveConfiguracoesAntigas(const QString &antiga, const QString &nova)
{
    if (antiga.isEmpty() || QDir::cleanPath(QFileInfo(antiga).absoluteFilePath()) == QDir::cleanPath(QFileInfo(nova).absoluteFilePath()))
        return false;
    const QString configAntiga = antiga + QStringLiteral("/config.ini");
    if (!QFileInfo::exists(configAntiga) || QFileInfo::exists(nova + QStringLiteral("/config.ini"))) return false;
    if (!CriaPastaPrivada(nova)) return false;
    bool moveu = false;
    for (const QString &nome : {QStringLiteral("config.ini"), QStringLiteral("segredos.ini")}) {
        const QString de = antiga + u'/' + nome, para = nova + u'/' + nome;
        if (!QFileInfo::exists(de) || QFileInfo::exists(para)) continue;
        // A rename across file systems fails: copy, keep it private, then remove.
        bool ok = QFile::rename(de, para);
        if (!ok && QFile::copy(de, para)) {
            QFile::setPermissions(para, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            ok = QFile::remove(de);
            // Only one copy may remain: when the old file cannot be removed, the new copy is
            // deleted and the old one stays.
            if (!ok) QFile::remove(para);
        }
        if (ok) {
            moveu = true;
            RegistraLog(QStringLiteral("Configurações: %1 movido de %2 para %3.").arg(nome, antiga, nova));
        } else {
            RegistraLog(QStringLiteral("Configurações: não foi possível mover %1 para %2; o arquivo continua em %3.")
                            .arg(nome, nova, antiga));
        }
    }
    return moveu;
}

QString PastaTempPadrao()
{
    // The system's temporary folder is shared by every user: ours is a
    // folder of our own inside it that nobody else may enter.
    static const QString pasta = [] {
        const QString base = QDir::tempPath() + QStringLiteral("/orvan-") + QString::number(::geteuid());
        if (GarantePastaPrivada(base)) return base;
        // Taken by someone else: a fresh folder of a random name instead.
        QByteArray modelo = QFile::encodeName(base + QStringLiteral("-XXXXXX"));
        // mkdtemp replaces the XXXXXX inside modelo with the name it made, owner-only; the static
        // keeps that name for the whole run.
        if (::mkdtemp(modelo.data())) return QFile::decodeName(modelo);
        return base;
    }();
    return pasta;
}

QString DiretorioTemp()
{
    if (!Pastas().temp.isEmpty()) return existente(Pastas().temp);
    return existente(PastaTempPadrao());
}

QString DiretorioTempSub()
{
    if (!Pastas().tempSub.isEmpty()) return existente(Pastas().tempSub);
    return existente(DiretorioTemp() + QStringLiteral("/tmp"));
}

QString DiretorioOnLine()
{
    // Empty while not set; unlike the temporary folders, this one is not created here.
    return Pastas().online.isEmpty() ? QString() : QDir::cleanPath(Pastas().online);
}

QString DiretorioServidor()
{
    return Pastas().servidor.isEmpty() ? QString() : QDir::cleanPath(Pastas().servidor);
}

// Turns a Windows path into a local one: "C:\Dados\img\" becomes "C:/Dados/img/", loses the drive
// to give "/Dados/img/" and ends as "/Dados/img". A UNC path such as "\\srv\dados" ends as
// "/srv/dados".
QString NormalizaCaminho(const QString &caminho)
{
    QString p = caminho.trimmed();
    if (p.isEmpty()) return p;
    p.replace(u'\\', u'/');
    if (p.size() >= 2 && p[0].isLetter() && p[1] == u':') {
        p.remove(0, 2);
        if (!p.startsWith(u'/')) p.prepend(u'/');
    }
    // QDir::cleanPath keeps a leading "//" (UNC); a Linux mount point has one.
    while (p.startsWith(QLatin1String("//"))) p.remove(0, 1);
    p = QDir::cleanPath(p);
    while (p.size() > 1 && p.endsWith(u'/')) p.chop(1);
    return p;
}

// An empty path stays empty rather than turning into the root; "/a//" gives "/a/", and "/" stays
// as it is.
QString ComBarra(const QString &pasta)
{
    if (pasta.isEmpty()) return pasta;
    QString p = pasta;
    while (p.endsWith(u'/') && p.size() > 1) p.chop(1);
    return p == QLatin1String("/") ? p : p + u'/';
}

QString LePathOnLine()
{
    QString p = LeConfigSecao(QStringLiteral("OUTROS"), QStringLiteral("PathOnLine")).trimmed();
    // The environment variable counts only while the setting is blank.
    if (p.isEmpty()) p = qEnvironmentVariable("PATHONLINE").trimmed();
    return NormalizaCaminho(p);
}

void DefinePastasDoAmbiente()
{
    Pastas().online = LePathOnLine();
    Pastas().servidor = NormalizaCaminho(qEnvironmentVariable("PATHSERVIDOR"));
}

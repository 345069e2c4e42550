#include "frame/config/Pastas.h"

#include "frame/config/Config.h"
#include "frame/core/Arquivos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdlib>
#include <unistd.h>

namespace {

QString existente(const QString &path)
{
    QString p = QDir::cleanPath(path);
    QDir().mkpath(p);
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
    if (!Pastas().programa.isEmpty()) return existente(Pastas().programa);
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString DiretorioDados()
{
    if (!Pastas().dados.isEmpty()) return existente(Pastas().dados);
    return DiretorioAplicacao();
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
    return Pastas().online.isEmpty() ? QString() : QDir::cleanPath(Pastas().online);
}

QString DiretorioServidor()
{
    return Pastas().servidor.isEmpty() ? QString() : QDir::cleanPath(Pastas().servidor);
}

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
    if (p.isEmpty()) p = qEnvironmentVariable("PATHONLINE").trimmed();
    return NormalizaCaminho(p);
}

void DefinePastasDoAmbiente()
{
    Pastas().online = LePathOnLine();
    Pastas().servidor = NormalizaCaminho(qEnvironmentVariable("PATHSERVIDOR"));
}

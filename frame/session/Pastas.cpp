/*
 * Works out each folder at call time: a filled member of the shared PastasDoSistema wins, else
 * data falls back to the program folder and the sub-folder to the temporary one. Nothing is
 * cached, so a changed member counts from the next call.
 */
#include "frame/session/Pastas.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

QString existente(const QString &path)
{
    // cleanPath drops a trailing separator, so callers can append "/name" themselves.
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
    // applicationDirPath needs a QCoreApplication object; before one exists the working folder is
    // used.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString DiretorioDados()
{
    if (!Pastas().dados.isEmpty()) return existente(Pastas().dados);
    return DiretorioAplicacao();
}

QString DiretorioTemp()
{
    if (!Pastas().temp.isEmpty()) return existente(Pastas().temp);
    return existente(QDir::tempPath() + QStringLiteral("/orvan"));
}

QString DiretorioTempSub()
{
    if (!Pastas().tempSub.isEmpty()) return existente(Pastas().tempSub);
    return existente(DiretorioTemp() + QStringLiteral("/tmp"));
}

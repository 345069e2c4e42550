/*
 * Appends masked, dated lines to the log file, one thread at a time. RegistraLog takes the mutex,
 * turns a full file over, then opens, masks and writes. The mutex is not recursive, so nothing
 * RegistraLog calls while holding it may log in turn.
 */
#include "frame/config/Log.h"

#include "frame/config/Pastas.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>

namespace {

qint64 g_tamanhoMaximo = 1024 * 1024;
QMutex g_mutex;

} // namespace

QString ArquivoLog()
{
    return DiretorioDados() + QStringLiteral("/orvan.log");
}

void SetTamanhoMaximoLog(qint64 bytes)
{
    g_tamanhoMaximo = bytes;
}

QString MascaraSegredos(const QString &texto)
{
    // Quoted values are tried before bare ones so that spaces inside the quotes are covered:
    // senha="a b" becomes senha=***.
    static const QRegularExpression re(
        QStringLiteral("(\\b\\w*(?:senha|password|passwd|pwd|secret|segredo|token|pin)\\w*\\b\\s*[=:]\\s*)(\"[^\"]*\"|'[^']*'|\\S+)"),
        QRegularExpression::CaseInsensitiveOption);
    QString t = texto;
    t.replace(re, QStringLiteral("\\1***"));
    return t;
}

void RegistraLog(const QString &texto)
{
    const QMutexLocker trava(&g_mutex);
    const QString caminho = ArquivoLog();
    if (DiretorioDados().isEmpty()) return;
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    if (QFileInfo(caminho).size() >= g_tamanhoMaximo) {
        // QFile::rename does not overwrite, so the previous copy has to go first.
        QFile::remove(caminho + QStringLiteral(".1"));
        QFile::rename(caminho, caminho + QStringLiteral(".1"));
    }
    QFile f(caminho);
    // Asked before open, because opening creates the file.
    const bool novo = !f.exists();
    if (!f.open(QIODevice::Append | QIODevice::Text)) return;
    if (novo) f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString linha = MascaraSegredos(texto.trimmed());
    linha.replace(u'\n', QStringLiteral(" | "));
    f.write((QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + u' ' + linha + u'\n').toUtf8());
}

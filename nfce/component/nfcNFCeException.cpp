/*
 * Builds the texts of the component's errors and writes their trace. The EnfcException constructor
 * stores the message twice, as QString and as UTF-8 bytes, and then passes it to EscreveLinhaLog,
 * which appends to a file in the given folder or in the one PastaLogPadrao finds. FormatarMensagem
 * runs earlier, when a CreateFmt call prepares the message.
 */
#include "nfce/component/nfcNFCeException.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <unistd.h>

namespace nfc {

QString FormatarMensagem(const QString &formato, const QStringList &argumentos)
{
    QString saida;
    qsizetype proximo = 0;
    // Running out of arguments yields empty text instead of an error; surplus ones are dropped.
    const auto argumento = [&]() { return proximo < argumentos.size() ? argumentos.at(proximo++) : QString(); };
    for (qsizetype i = 0; i < formato.size(); ++i) {
        const QChar c = formato.at(i);
        if (c != QLatin1Char('%') || i + 1 >= formato.size()) {
            saida.append(c);
            continue;
        }
        const QStringView resto = QStringView(formato).mid(i + 1);
        if (resto.startsWith(QLatin1Char('%'))) {
            saida.append(QLatin1Char('%'));
            i += 1;
        } else if (resto.startsWith(QLatin1Char('s')) || resto.startsWith(QLatin1Char('d'))) {
            saida.append(argumento());
            i += 1;
        } else if (resto.startsWith(QLatin1String("2.2d"))) {
            // Pads the digits, not the sign: -5 becomes 05 and then -05, while 123 stays as it is.
            QString v = argumento();
            const bool negativo = v.startsWith(QLatin1Char('-'));
            if (negativo)
                v.remove(0, 1);
            if (v.size() < 2)
                v.prepend(QString(2 - v.size(), QLatin1Char('0')));
            saida.append(negativo ? QLatin1Char('-') + v : v);
            i += 4;
        } else {
            // An unknown marker keeps its percent sign and the following characters are copied as
            // plain text.
            saida.append(c);
        }
    }
    return saida;
}

QString PastaLogPadrao()
{
    // applicationDirPath needs an application object, so an error raised before one exists uses
    // the working directory.
    const QString pasta = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir::cleanPath(pasta);
}

namespace {

void EscreveLinhaLog(const QString &pastaLog, const QString &arquivo, const QString &classe, const QString &mensagem)
{
    const QString pasta = pastaLog.isEmpty() ? PastaLogPadrao() : pastaLog;
    QFile f(QDir(pasta).filePath(arquivo));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    // The message goes in with the last arg call, so a %1 inside it is not replaced.
    const QString linha = QStringLiteral("[%1] %2 - %3 : %4\n")
                              .arg(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss:zzz")))
                              .arg(qint64(gettid()))
                              .arg(classe, mensagem);
    f.write(linha.toUtf8());
}

} // namespace

EnfcException::EnfcException(const QString &mensagem, const QString &pastaLog, const char *classe,
                             const char *arquivoLog)
    : mensagem_(mensagem), utf8_(mensagem.toUtf8()), classe_(classe), arquivoLog_(arquivoLog)
{
    if (arquivoLog_ && *arquivoLog_) {
        try {
            EscreveLinhaLog(pastaLog, QString::fromLatin1(arquivoLog_), QString::fromLatin1(classe_), mensagem_);
        } catch (...) {
            // The log is a trace only; the failure it records comes first.
        }
    }
}

} // namespace nfc

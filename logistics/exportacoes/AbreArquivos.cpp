#include "logistics/exportacoes/AbreArquivos.h"

#include "stock/posting/Coletor.h"

#include "frame/config/Config.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QUrl>

void AbreArquivoTroca(const QString &arquivo) { est_AbreArquivoTexto(arquivo); }

void AbrePastaTroca(const QString &pasta)
{
    // the configured file manager (program and arguments, no shell; the
    // folder is added), else the desktop's
    QStringList partes = QProcess::splitCommand(LeConfig(QStringLiteral("GERENCIADORARQUIVOS")).trimmed());
    if (!partes.isEmpty()) {
        const QString programa = partes.takeFirst();
        if (QProcess::startDetached(programa, partes << pasta)) return;
    }
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(pasta));
}

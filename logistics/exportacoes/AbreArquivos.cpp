#include "logistics/exportacoes/AbreArquivos.h"

#include "stock/posting/Coletor.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

void AbreArquivoTroca(const QString &arquivo) { est_AbreArquivoTexto(arquivo); }

void AbrePastaTroca(const QString &pasta)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(pasta));
}

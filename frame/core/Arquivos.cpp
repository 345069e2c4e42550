#include "frame/core/Arquivos.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>

qint64 TamanhoArquivo(const QString &caminho)
{
    const QFileInfo fi(caminho);
    return fi.exists() && fi.isFile() ? fi.size() : -1;
}

bool deleteFile2(const QString &caminho, int tentativas)
{
    for (int i = 0; i < std::max(1, tentativas); ++i) {
        if (!QFileInfo::exists(caminho)) return true;
        QFile::remove(caminho);
        if (!QFileInfo::exists(caminho)) return true;
        QThread::msleep(150);
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
    }
    return !QFileInfo::exists(caminho);
}

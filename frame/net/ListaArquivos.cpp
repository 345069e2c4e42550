#include "frame/net/ListaArquivos.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

void percorre(const QString &pasta, bool recursivo, const QString &mascara,
              const std::function<void(const QFileInfo &)> &faz)
{
    QString raiz = pasta.trimmed();
    raiz.replace(u'\\', u'/');
    if (raiz.isEmpty() || !QFileInfo(raiz).isDir()) return;
    QString filtro = mascara.trimmed();
    if (filtro.isEmpty() || filtro == QLatin1String("*.*")) filtro = QStringLiteral("*");
    // No QDir::CaseSensitive: masks match as on the system they were written for.
    QDirIterator it(raiz, QStringList{filtro}, QDir::Files | QDir::Hidden,
                    recursivo ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        it.next();
        faz(it.fileInfo());
    }
}

} // namespace

void ListaArquivos(const QString &pasta, bool recursivo, const QString &mascara, QStringList &lista)
{
    lista.clear();
    percorre(pasta, recursivo, mascara, [&](const QFileInfo &f) { lista << QDir::cleanPath(f.filePath()); });
}

void ListaNomesArquivos(const QString &pasta, bool recursivo, const QString &mascara, QStringList &lista)
{
    lista.clear();
    percorre(pasta, recursivo, mascara, [&](const QFileInfo &f) { lista << f.fileName(); });
}

void ApagaArquivos(const QString &pasta, bool recursivo, const QString &mascara)
{
    QStringList alvos;
    ListaArquivos(pasta, recursivo, mascara, alvos);
    for (const QString &f : alvos) QFile::remove(f);
}

/*
 * Helpers over local files, in two groups: size, patient deletion and text decoding go through Qt,
 * while the private files and folders use POSIX calls to control links, owner and mode bits.
 */
#include "frame/core/Arquivos.h"

#include <QStringDecoder>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

qint64 TamanhoArquivo(const QString &caminho)
{
    const QFileInfo fi(caminho);
    return fi.exists() && fi.isFile() ? fi.size() : -1;
}

bool deleteFile2(const QString &caminho, int tentativas)
{
    // At least one try is made; the default 20 tries wait about 3 s in all. Events are processed
    // between tries, so other handlers may run before this returns.
    for (int i = 0; i < std::max(1, tentativas); ++i) {
        if (!QFileInfo::exists(caminho)) return true;
        QFile::remove(caminho);
        if (!QFileInfo::exists(caminho)) return true;
        QThread::msleep(150);
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
    }
    return !QFileInfo::exists(caminho);
}

namespace {

// A descriptor of a regular file of ours, reached without following a link.
int abrePrivado(const QString &caminho, int flags)
{
    const QByteArray nome = QFile::encodeName(caminho);
    const int fd = ::open(nome.constData(), flags | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return -1;
    struct stat st;
    // The checks use the open descriptor, so they concern the very file that will be written. A
    // mode of 0644 leaves 044 under the mask and is cut to 0600.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()
        || ((st.st_mode & 077) != 0 && ::fchmod(fd, S_IRUSR | S_IWUSR) != 0)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

bool GravaArquivoPrivado(const QString &caminho, const QByteArray &dados)
{
    // O_TRUNC is left out on purpose of order: the file is emptied only after abrePrivado has
    // accepted it.
    const int fd = abrePrivado(caminho, O_WRONLY | O_CREAT);
    if (fd < 0) return false;
    bool ok = ::ftruncate(fd, 0) == 0;
    const char *p = dados.constData();
    qint64 falta = dados.size();
    while (ok && falta > 0) {
        const ssize_t n = ::write(fd, p, size_t(falta));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) { ok = false; break; }
        p += n;
        falta -= n;
    }
    // close comes first in the test so that it runs even after a failed write.
    return ::close(fd) == 0 && ok;
}

bool CriaArquivoPrivado(const QString &caminho)
{
    const QByteArray nome = QFile::encodeName(caminho);
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0) return ::close(fd) == 0;
    return errno == EEXIST;
}

bool GarantePastaPrivada(const QString &pasta)
{
    const QByteArray nome = QFile::encodeName(pasta);
    // Only the last level is created; a missing parent folder gives false.
    if (::mkdir(nome.constData(), S_IRWXU) != 0 && errno != EEXIST) return false;
    struct stat st;
    if (::lstat(nome.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
    return (st.st_mode & 077) == 0 || ::chmod(nome.constData(), S_IRWXU) == 0;
}

QString TextoUtf8OuLatin1(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Qt decodes when the result is turned into a QString, so hasError() has its answer only after
    // this line. Stateless makes a sequence cut off at the end count as an error.
    QString texto = utf8.decode(bytes);
    if (!utf8.hasError()) return texto;
    return QString::fromLatin1(bytes);
}

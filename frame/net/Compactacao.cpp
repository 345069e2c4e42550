#include "frame/net/Compactacao.h"

#include "frame/config/Pastas.h"
#include "frame/net/CaminhosSeguros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <zip.h>

namespace {

struct Entrada
{
    zip_uint64_t indice;
    QString relativo;
    bool pasta;
};

// The entries of the archive as paths below the target; false as soon as
// one would leave it.
bool entradasSeguras(zip_t *z, QList<Entrada> &entradas)
{
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char *bruto = zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!bruto) return false;
        const QString nome = QString::fromUtf8(bruto);
        if (nome.startsWith(u'/') || nome.startsWith(u'\\')) return false;
        QStringList segs;
        if (!SegmentosRelativos(nome, segs)) return false;
        zip_uint8_t sistema = 0;
        zip_uint32_t atributos = 0;
        if (zip_file_get_external_attributes(z, zip_uint64_t(i), 0, &sistema, &atributos) == 0
            && sistema == ZIP_OPSYS_UNIX && ((atributos >> 16) & S_IFMT) == S_IFLNK)
            return false;
        if (segs.isEmpty()) continue;
        entradas.append({zip_uint64_t(i), segs.join(u'/'), nome.endsWith(u'/') || nome.endsWith(u'\\')});
    }
    return true;
}

// Creates the folder and checks that, links resolved, it is still below
// the target.
bool pastaDentro(const QString &destinoCanonico, const QString &pasta)
{
    if (!QDir().mkpath(pasta)) return false;
    return DentroDe(destinoCanonico, QFileInfo(pasta).canonicalFilePath());
}

// Before anything is written: each folder the entry goes through that
// already exists must, links resolved, still lie below the target. A link
// where the file itself goes is replaced, not followed.
bool caminhoLivre(const Entrada &e, const QString &destino, const QString &destinoCanonico)
{
    const QStringList segs = e.relativo.split(u'/');
    QString p = destino;
    for (int i = 0; i < segs.size() - (e.pasta ? 0 : 1); ++i) {
        p += u'/' + segs[i];
        const QFileInfo info(p);
        if (!info.exists() && !info.isSymLink()) break;
        const QString real = info.canonicalFilePath();
        if (real.isEmpty() || !DentroDe(destinoCanonico, real)) return false;
    }
    return true;
}

bool extrai(zip_t *z, const Entrada &e, const QString &destino, const QString &destinoCanonico)
{
    const QString caminho = destino + u'/' + e.relativo;
    if (e.pasta) return pastaDentro(destinoCanonico, caminho);
    if (!pastaDentro(destinoCanonico, QFileInfo(caminho).absolutePath())) return false;
    // Never write through a link left in the target.
    if (QFileInfo(caminho).isSymLink() && !QFile::remove(caminho)) return false;
    if (QFileInfo(caminho).isDir()) return false;
    zip_file_t *zf = zip_fopen_index(z, e.indice, 0);
    if (!zf) return false;
    QFile saida(caminho);
    bool ok = saida.open(QIODevice::WriteOnly | QIODevice::Truncate);
    char buffer[64 * 1024];
    while (ok) {
        const zip_int64_t lidos = zip_fread(zf, buffer, sizeof buffer);
        if (lidos < 0) ok = false;
        if (lidos <= 0) break;
        ok = saida.write(buffer, lidos) == lidos;
    }
    zip_fclose(zf);
    saida.close();
    if (!ok) QFile::remove(caminho);
    return ok;
}

// The target folder: below the temporary folder, never outside it.
bool pastaDestino(const QString &subPasta, QString &destino)
{
    const QString temp = DiretorioTemp();
    QString sub = subPasta.trimmed();
    sub.replace(u'\\', u'/');
    if (sub.startsWith(u'/')) {
        destino = QDir::cleanPath(sub);
        return DentroDe(temp, destino);
    }
    QStringList segs;
    if (!SegmentosRelativos(sub, segs)) return false;
    destino = segs.isEmpty() ? temp : temp + u'/' + segs.join(u'/');
    return true;
}

} // namespace

QStringList &ListaCompactacao()
{
    static QStringList lista;
    return lista;
}

bool CompactaArquivos(const QStringList &arquivos, const QString &arquivoZip)
{
    QStringList &lista = ListaCompactacao();
    for (const QString &f : arquivos)
        if (QFileInfo(f).isFile()) lista << f;
    const QStringList pacote = lista;
    lista.clear();

    QFile::remove(arquivoZip);
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(arquivoZip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!z) return false;
    bool ok = true;
    for (const QString &f : pacote) {
        const QFileInfo info(f);
        if (!info.isFile()) continue;
        zip_source_t *fonte = zip_source_file(z, QFile::encodeName(info.absoluteFilePath()).constData(), 0, -1);
        if (!fonte) { ok = false; break; }
        if (zip_file_add(z, info.fileName().toUtf8().constData(), fonte, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(fonte);
            ok = false;
            break;
        }
    }
    if (!ok || zip_close(z) != 0) {
        zip_discard(z);
        QFile::remove(arquivoZip);
        return false;
    }
    return QFileInfo::exists(arquivoZip);
}

bool DescompactaArquivo(const QString &subPasta, const QString &arquivoZip)
{
    QString pasta = subPasta, arquivo = arquivoZip;
    if (QFileInfo(subPasta).isFile() && !QFileInfo(arquivoZip).isFile()) std::swap(pasta, arquivo);

    QString destino;
    if (!pastaDestino(pasta, destino)) return false;
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
    if (!z) return false;
    QList<Entrada> entradas;
    bool ok = entradasSeguras(z, entradas) && QDir().mkpath(destino);
    const QString destinoCanonico = QFileInfo(destino).canonicalFilePath();
    ok = ok && DentroDe(QFileInfo(DiretorioTemp()).canonicalFilePath(), destinoCanonico);
    for (const Entrada &e : entradas)
        ok = ok && caminhoLivre(e, destino, destinoCanonico);
    for (const Entrada &e : entradas) {
        if (!ok) break;
        ok = extrai(z, e, destino, destinoCanonico);
    }
    zip_discard(z);
    return ok;
}

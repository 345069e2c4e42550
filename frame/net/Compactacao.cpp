#include "frame/net/Compactacao.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/net/CaminhosSeguros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

#include <sys/stat.h>
#include <zip.h>

namespace {

struct Entrada
{
    zip_uint64_t indice;
    QString relativo;
    bool pasta;
    zip_uint64_t tamanho;   // as the archive declares it
};

// A file unpacked under a temporary name, moved into place only when the
// whole archive has been unpacked.
struct Escrito
{
    QString temporario;
    QString final;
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
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return false;
        entradas.append({zip_uint64_t(i), segs.join(u'/'), nome.endsWith(u'/') || nome.endsWith(u'\\'), st.size});
    }
    return true;
}

// Creates the folder and checks that, links resolved, it is still below
// the target.
bool pastaDentro(const QString &destinoCanonico, const QString &pasta, QStringList &criadas)
{
    QStringList novas;
    for (QString p = QDir::cleanPath(pasta); !QFileInfo::exists(p) && !QFileInfo(p).isSymLink(); p = QFileInfo(p).absolutePath())
        novas.prepend(p);
    if (!QDir().mkpath(pasta)) return false;
    criadas += novas;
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

// Unpacks one entry beside its place under a temporary name. Refused when
// it writes more than the archive declares for it, or more than is left of
// the whole archive's allowance.
bool extrai(zip_t *z, const Entrada &e, const QString &destino, const QString &destinoCanonico, qint64 &resta,
            QList<Escrito> &escritos, QStringList &criadas)
{
    const QString caminho = destino + u'/' + e.relativo;
    if (e.pasta) return pastaDentro(destinoCanonico, caminho, criadas);
    if (!pastaDentro(destinoCanonico, QFileInfo(caminho).absolutePath(), criadas)) return false;
    if (QFileInfo(caminho).isDir() && !QFileInfo(caminho).isSymLink()) return false;
    QTemporaryFile saida(QFileInfo(caminho).absolutePath() + QStringLiteral("/.orvan-XXXXXX"));
    saida.setAutoRemove(false);
    if (!saida.open()) return false;
    escritos.append({saida.fileName(), caminho});
    zip_file_t *zf = zip_fopen_index(z, e.indice, 0);
    if (!zf) return false;
    bool ok = true;
    zip_uint64_t total = 0;
    char buffer[64 * 1024];
    while (ok) {
        const zip_int64_t lidos = zip_fread(zf, buffer, sizeof buffer);
        if (lidos < 0) ok = false;
        if (lidos <= 0) break;
        total += zip_uint64_t(lidos);
        resta -= lidos;
        if (total > e.tamanho || resta < 0) { ok = false; break; }
        ok = saida.write(buffer, lidos) == lidos;
    }
    zip_fclose(zf);
    saida.close();
    return ok;
}

// Leaves the target as it was: the files unpacked so far and the folders
// made for them go.
void desfaz(const QList<Escrito> &escritos, const QStringList &criadas)
{
    for (const Escrito &e : escritos) QFile::remove(e.temporario);
    for (auto it = criadas.crbegin(); it != criadas.crend(); ++it) QDir().rmdir(*it);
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

qint64 LimiteDescompactacao()
{
    const int mb = tConfig::Inteiro(QStringLiteral("ZipLimiteMB"));
    return qint64(mb > 0 ? mb : 512) * 1024 * 1024;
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
    bool ok = entradasSeguras(z, entradas);
    // What the entries declare, all together, within the allowance: entries
    // that share their compressed data each count in full.
    qint64 resta = LimiteDescompactacao();
    for (const Entrada &e : entradas) {
        if (!ok) break;
        ok = e.tamanho <= zip_uint64_t(resta);
        if (ok) resta -= qint64(e.tamanho);
    }
    resta = LimiteDescompactacao();
    QStringList criadas;
    ok = ok && pastaDentro(QFileInfo(DiretorioTemp()).canonicalFilePath(), destino, criadas);
    const QString destinoCanonico = QFileInfo(destino).canonicalFilePath();
    ok = ok && DentroDe(QFileInfo(DiretorioTemp()).canonicalFilePath(), destinoCanonico);
    for (const Entrada &e : entradas)
        ok = ok && caminhoLivre(e, destino, destinoCanonico);
    QList<Escrito> escritos;
    for (const Entrada &e : entradas) {
        if (!ok) break;
        ok = extrai(z, e, destino, destinoCanonico, resta, escritos, criadas);
    }
    zip_discard(z);
    if (!ok) {
        desfaz(escritos, criadas);
        return false;
    }
    // Into place, replacing what was there (a link left in the target is
    // replaced, never written through). A later entry of the same name wins.
    for (const Escrito &e : escritos) {
        if (::rename(QFile::encodeName(e.temporario).constData(), QFile::encodeName(e.final).constData()) != 0) {
            ok = false;
            QFile::remove(e.temporario);
        }
    }
    return ok;
}

/*
 * Converts between the forms in which texts and documents are stored or sent: accent-free or
 * zero-filled text, Base64, SHA-1 digests and gzip streams. The functions share no state and can
 * be called in any order. Failures come back as empty results instead of exceptions, so a caller
 * that must tell empty data from a damaged stream passes the flag of Descomprimir.
 */
#include "nfce/component/gov/nfcGov.h"

#include <QCryptographicHash>

#include <zlib.h>

namespace nfc::gov {

QString RemoverAcentos(const QString &texto)
{
    // Form D splits "ã" into "a" plus U+0303, and the loop drops the mark. Form C then rejoins
    // what was split without such marks, for instance Hangul syllables.
    const QString decomposto = texto.normalized(QString::NormalizationForm_D);
    QString saida;
    saida.reserve(decomposto.size());
    for (const QChar c : decomposto) {
        if (c.category() != QChar::Mark_NonSpacing)
            saida.append(c);
    }
    return saida.normalized(QString::NormalizationForm_C);
}

QString ZerosEsquerda(const QString &texto, int tamanho)
{
    if (texto.size() >= tamanho)
        return texto;
    return QString(tamanho - texto.size(), QLatin1Char('0')) + texto;
}

QString Base64(const QByteArray &dados)
{
    return QString::fromLatin1(dados.toBase64());
}

QByteArray DeBase64(const QString &texto)
{
    // Only white space at the ends is tolerated; a line break inside the value aborts the
    // decoding.
    const auto r = QByteArray::fromBase64Encoding(texto.toLatin1().trimmed(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    return r ? *r : QByteArray();
}

QString Sha1Hex(const QString &texto)
{
    return QString::fromLatin1(QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString Sha1Base64(const QByteArray &dados)
{
    return Base64(QCryptographicHash::hash(dados, QCryptographicHash::Sha1));
}

QString Sha1Base64(const QString &texto)
{
    return Sha1Base64(texto.toUtf8());
}

QByteArray Comprimir(const QByteArray &dados)
{
    z_stream z{};
    // 15 window bits + 16: a gzip header and trailer instead of zlib's.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflate is called once with Z_FINISH, so this buffer must hold the whole stream; it is cut
    // to the written size afterwards.
    QByteArray saida(int(deflateBound(&z, uLong(dados.size()))) + 32, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef *>(saida.data());
    z.avail_out = uInt(saida.size());
    const int r = deflate(&z, Z_FINISH);
    const auto escritos = qsizetype(z.total_out);
    deflateEnd(&z);
    if (r != Z_STREAM_END)
        return {};
    saida.resize(escritos);
    return saida;
}

QByteArray Descomprimir(const QByteArray &dados, bool *ok)
{
    if (ok)
        *ok = false;
    z_stream z{};
    // 15 + 32: detect gzip or zlib from the header.
    if (inflateInit2(&z, 15 + 32) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    z.avail_in = uInt(dados.size());
    QByteArray saida;
    char bloco[16384];
    int r = Z_OK;
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef *>(bloco);
        z.avail_out = sizeof bloco;
        r = inflate(&z, Z_NO_FLUSH);
        if (r == Z_OK || r == Z_STREAM_END)
            saida.append(bloco, qsizetype(sizeof bloco - z.avail_out));
        if (r == Z_OK && z.avail_in == 0 && z.avail_out != 0)
            break;   // input ended before the stream did
    }
    inflateEnd(&z);
    // A truncated input leaves the loop with r still Z_OK, so it is refused here too and the
    // partial output is dropped.
    if (r != Z_STREAM_END)
        return {};
    if (ok)
        *ok = true;
    return saida;
}

} // namespace nfc::gov

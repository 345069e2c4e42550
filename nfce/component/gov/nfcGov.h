// The text, digest and compression operations the NFC-e component builds on.
// Texts travel as QString; digests and compression work on the UTF-8 bytes.
#pragma once

#include <QByteArray>
#include <QString>

namespace nfc::gov {

// Letters with diacritics replaced by their base letter ("Ação" -> "Acao");
// other characters unchanged.
QString RemoverAcentos(const QString &texto);
// Left zero fill up to `tamanho` characters; a longer text is kept whole.
QString ZerosEsquerda(const QString &texto, int tamanho);

QString Base64(const QByteArray &dados);
// Invalid Base64 gives an empty result.
QByteArray DeBase64(const QString &texto);

// SHA-1 of the UTF-8 bytes of `texto`: 40 lower-case hexadecimal digits, or
// the 20 raw bytes in Base64.
QString Sha1Hex(const QString &texto);
QString Sha1Base64(const QString &texto);
QString Sha1Base64(const QByteArray &dados);

// gzip (RFC 1952) of `dados`; Descomprimir accepts gzip or zlib streams and
// gives an empty result for a damaged one.
QByteArray Comprimir(const QByteArray &dados);
QByteArray Descomprimir(const QByteArray &dados, bool *ok = nullptr);

} // namespace nfc::gov

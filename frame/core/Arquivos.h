// Small local-file helpers.
#pragma once

#include <QByteArray>
#include <QString>

// Size of a local file in bytes; -1 when it does not exist.
qint64 TamanhoArquivo(const QString &caminho);

// Deletes a file, trying again (150 ms apart, letting the windows repaint)
// while it still exists, for files another program holds for a moment.
// Nothing when it does not exist. Gives up after `tentativas` tries and
// returns false, so a file that can never go does not hang the program.
bool deleteFile2(const QString &caminho, int tentativas = 20);

// Files only their owner may read: secrets and logs that may carry them.
// Writes `dados` to `caminho` (replacing what it held), created 0600; an
// existing file is cut to 0600 as well. A link or anything but a regular
// file of this user in that place is refused (false), never followed.
bool GravaArquivoPrivado(const QString &caminho, const QByteArray &dados);
// Creates `caminho` empty and 0600 when it does not exist; an existing one
// is left as it is. False when it cannot be created.
bool CriaArquivoPrivado(const QString &caminho);
// Makes `pasta` a folder of this user that only it may enter (0700): created
// when missing; false when the name is a link, not a folder, or another
// user's folder.
bool GarantePastaPrivada(const QString &pasta);

// The text of a file's bytes: UTF-8, or Latin-1 when they are not valid
// UTF-8 (files written by older installations and by outside services).
QString TextoUtf8OuLatin1(const QByteArray &bytes);

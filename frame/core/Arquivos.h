// Small local-file helpers.
#pragma once

#include <QString>

// Size of a local file in bytes; -1 when it does not exist.
qint64 TamanhoArquivo(const QString &caminho);

// Deletes a file, trying again (150 ms apart, letting the windows repaint)
// while it still exists, for files another program holds for a moment.
// Nothing when it does not exist. Gives up after `tentativas` tries and
// returns false, so a file that can never go does not hang the program.
bool deleteFile2(const QString &caminho, int tentativas = 20);

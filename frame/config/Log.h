// The program's log: one file, "orvan.log" in the data folder, kept to a
// bounded size by turning the full file into "orvan.log.1". It holds the
// start-up steps, the connection and the database's own error texts; a text
// that names a secret ("senha=...", "password=...") has the value masked.
#pragma once

#include <QString>

// Appends one dated line; never fails loudly (a log that cannot be written
// must not stop the program).
void RegistraLog(const QString &texto);
// The log file's path.
QString ArquivoLog();
// Size at which the file is turned over (bytes); tests make it small.
void SetTamanhoMaximoLog(qint64 bytes);
// The text with secret values masked.
QString MascaraSegredos(const QString &texto);

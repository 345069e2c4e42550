// The register package as a whole: its settings file "conf.ini" (section
// CONFIG: the application indicator under "MD5" and, while the secret
// SincChave is set, the signature under "ASSINATURA"), the upload that never
// leaves half a package under the final name, and the checks a destination
// makes before it writes a row.
#pragma once

#include <QString>
#include <QStringList>

// addConf: with a value, writes it under section CONFIG, key `chave`, of the
// package settings file `arquivo`; without, reads it (empty when absent).
QString addConf(const QString &arquivo, const QString &chave, const QString &valor = QString());

// The secret that signs the packages (segredos.ini), trimmed; empty: unsigned.
QString ChaveSincronizacao();

// Writes conf.ini: the indicator and, with the key set, the signature over
// the indicator and the table files.
void GravaConfPacote(const QString &conf, const QString &indicador, const QStringList &tabelas);

// Whether the unpacked package carries a good signature for these files. With
// no key set every package passes.
bool AssinaturaConfere(const QString &conf, const QStringList &tabelas);

// Uploads the archive into the FTP folder under a temporary name, then puts
// it under `nomeFinal` (an older package of that name removed first), so a
// branch never fetches a half-written package. Raises EFtpFalha after the
// transfer's message when a step fails.
void EnviaPacoteFtp(const QString &zip, const QString &pasta, const QString &nomeFinal);

// The register package as a whole: its settings file "conf.ini" (section
// CONFIG: the application indicator under "MD5", the origin, sequence and
// date under "ORIGEM", "SEQUENCIA" and "DATA", and the signature of all of
// them and the table files under "ASSINATURA", made with the secret
// SincChave, without which nothing is exported or imported), the upload
// that never leaves half a package under the final name, and the checks a
// destination makes before it writes a row: a package is applied once, and
// never after a later one of the same origin.
#pragma once

#include "maintenance/replication/FormatoReplicacao.h"

#include <QString>
#include <QStringList>

// addConf: with a value, writes it under section CONFIG, key `chave`, of the
// package settings file `arquivo`; without, reads it (empty when absent).
QString addConf(const QString &arquivo, const QString &chave, const QString &valor = QString());

// The secret that signs the packages (segredos.ini), trimmed.
QString ChaveSincronizacao();
// The refusal while the key is blank, naming the setting to fill.
QString MensagemSemChaveSincronizacao();
// Ends the operation with that message (Aviso) while the key is blank.
void ExigeChaveSincronizacao();

// Writes conf.ini for the table files: the indicator, the origin (the
// digits of the session's firm CNPJ), the next number of this database's
// counter "SINCPAC", the date and time, and the signature over them and the
// files. Returns the header written.
replicacao::CabecalhoPacote GravaConfPacote(const QString &conf, const QString &indicador, const QStringList &tabelas);

// The header an unpacked conf.ini holds.
replicacao::CabecalhoPacote LeCabecalhoPacote(const QString &conf);

// Whether the unpacked package carries a good signature, under the key, for
// its header and these files. False while the key is blank.
bool AssinaturaConfere(const QString &conf, const QStringList &tabelas);

// "origem 11.222.333/0001-81, número 7, de 01/01/2027 10:00", for messages.
QString DescricaoPacote(const replicacao::CabecalhoPacote &c);

// Why a package whose signature passed may not be applied here, in
// Portuguese: no origin or sequence, already applied, or older than the
// last one applied from its origin; empty when it may. A read without a
// lock: the import asks again under ReservaOrigemDoPacote.
QString ConfereSequenciaPacote(const replicacao::CabecalhoPacote &c);
// Inside the import's open transaction: takes the row of the origin's flag
// (made when the origin has none yet) for the rest of the transaction, so
// that another workstation importing from the same origin waits there until
// this import commits or rolls back (SELECT ... FOR UPDATE on PostgreSQL; on
// SQLite the transaction already holds the write lock from its start), and
// answers ConfereSequenciaPacote's question on the flag read under the lock.
QString ReservaOrigemDoPacote(const replicacao::CabecalhoPacote &c);
// Records the package as the last applied from its origin (a database flag
// per origin, so on either engine), never moving the mark back; inside the
// transaction that reserved the origin, on the row it holds.
void RegistraPacoteAplicado(const replicacao::CabecalhoPacote &c);

// Uploads the archive into the FTP folder under a temporary name, then puts
// it under `nomeFinal` (an older package of that name removed first), so a
// branch never fetches a half-written package. Raises EFtpFalha after the
// transfer's message when a step fails.
void EnviaPacoteFtp(const QString &zip, const QString &pasta, const QString &nomeFinal);

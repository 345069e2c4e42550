// The installation's secrets (service tokens and keys): kept apart from
// config.ini, whose scrambling any reader of the program can undo, in
// "segredos.ini" beside it, a file only this user may read or write (0600),
// the way libpq keeps ~/.pgpass. A file that others may read is refused and
// the refusal logged (never the value). Values are never shown or logged.
#pragma once

#include <QString>

// Full path of the store.
QString ArquivoSegredos();
// Why the store cannot be used, in Portuguese and naming the file: it is
// there but others may read or write it, or it is not this user's own file.
// Empty when it is private or not there at all.
QString ProblemaSegredos();

// The secret `nome` (case ignored); empty when absent or when the store is
// not private. A secret still written in config.ini (section CONFIG, from
// before the store) is moved here on the first read: written to the store,
// then taken out of config.ini.
QString LeSegredo(const QString &nome);
// Writes (or, with an empty value, removes) one secret; false when the store
// cannot be written privately or the name or value holds a line break.
bool GravaSegredo(const QString &nome, const QString &valor);

// A branch's own secrets (the NFC-e CSC token, the A3 certificate's PIN),
// once columns of `filiais` in the clear: one key per branch, `nome` +
// "_FILIAL" + the branch's code ("TOKEN_NFCE_FILIAL2").
QString ChaveSegredoFilial(const QString &nome, int filial);
QString LeSegredoFilial(const QString &nome, int filial);
bool GravaSegredoFilial(const QString &nome, int filial, const QString &valor);

// The text with every secret the program knows (each setting registered as a
// secret, and `outros`) replaced by "********", also in its URL-encoded form:
// for the messages and logs of routines that handle secrets, so that a
// password in a file name or a server's answer is never shown.
QString OcultaSegredos(const QString &texto, const QStringList &outros = {});

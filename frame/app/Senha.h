// Login passwords. The "SENHA=" entry of a user's rights string holds a
// salted PBKDF2-SHA256 hash, never the password itself:
//   "PBKDF2-SHA256$<iterations>$<salt hex>$<hash hex>" (upper case, so it
// survives the readers' upper-casing of the rights string)
// A rights string written before hashing (a plain password after "SENHA="),
// or hashed with fewer iterations, is still accepted and is rewritten with a
// new hash at that login.
#pragma once

#include <QString>

// The default password given to new users and refused as a new password.
// A setting (SenhaPadrao, kept scrambled like the others) shipping with the
// value the system always had.
QString SenhaPadrao();

// A fresh salted hash of the password.
QString SenhaGeraHash(const QString &senha);
// The hash a new account starts with: for the built-in default password,
// the one computed once of it (same scheme and iterations as any other);
// any other password gets a fresh one.
QString SenhaHashInicial(const QString &senha);
// True when `senha` matches the stored entry value (hash, or a legacy plain
// password). An empty stored value (no entry) matches nothing.
bool SenhaConfere(const QString &senha, const QString &armazenado);
// True when the stored value is in the hashed form.
bool SenhaEhHash(const QString &armazenado);
// True when the stored value should be hashed again once the password is
// known: a legacy plain one, or a hash of fewer iterations than new ones get.
bool SenhaPedeNovoHash(const QString &armazenado);

// The rights string with its "SENHA=" entry replaced by the hash of `senha`
// (added after the leading element when missing).
QString DireitosComSenha(const QString &direitos, const QString &senha);
// The stored value of the "SENHA=" entry (up to the next ";"), empty when
// the string has none.
QString SenhaDosDireitos(const QString &direitos);

// The plain rights text of a new administrator (user 1): the leading element,
// the default password hashed, "VENDOR=0;ORVAN=S;".
QString DireitosIniciaisAdministrador();

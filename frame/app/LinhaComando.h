// The command line options that write settings into config.ini (in its
// scrambled form) or a secret into its store, or list them, and end the run:
//   orvan --database URL          "sqlite:FILE" or "postgresql://user@host:port/db"
//   orvan --database-password     the password (secret DATABASE_SENHA of the
//                                 store), read from the terminal (without
//                                 echo) or from standard input
//   orvan --segredo NAME          a service secret (e.g. figfiscaltoken), read
//                                 the same way, into the secrets store
//                                 (frame/config/Segredos.h), not config.ini
//   orvan --setting NAME=VALUE    any registered setting (repeatable; checked
//                                 by its kind, written in one go; a secret
//                                 is refused: it goes through --segredo)
//   orvan --settings              the registered settings page by page with
//                                 their values, secrets masked
// The password is never taken from the command line itself: other users of
// the machine can read a process's arguments.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>

// -1 when `argumentos` holds none of the options (the program goes on);
// otherwise the run's exit code, after writing the settings or saying why not
// on `saida`. `leSenha` gives the password line (nullopt: nothing to read).
int TrataOpcoesBanco(const QStringList &argumentos, QTextStream &saida,
                     const std::function<std::optional<QString>()> &leSenha);

// From main, before the application object (no display is needed): the
// program's folders, the terminal and standard input.
int OpcoesDeLinhaDeComando(int argc, char **argv);

// The program's own reversible character substitution. Settings keys and
// values, user rights texts, support and label files are kept in its stored
// form. It hides text from a casual reader only: it is not encryption.
#pragma once

#include <QString>

// `guardar` true gives the stored (scrambled) form, false restores the plain
// text. The result has the same length; characters outside the tables
// (blanks, accented letters, "=", ";", "[", "]", quotes, "\\", "#") pass
// unchanged, so the stored form stays safe inside ini lines and SQL string
// literals. Both directions must use the same `inicio`: it chooses where the
// position-dependent shift table starts (user rights texts use 0).
QString Embaralha(const QString &texto, bool guardar, int inicio = 0);

// Local folder walks by file mask ("*.txt", "expcad*.zip"; matched without
// regard to case, "*.*" taking every file, as the Windows masks the callers
// were written for). Folders may be given with "\" separators.
#pragma once

#include <QString>
#include <QStringList>

// Clears the list and fills it with the full paths of the matching files,
// in the order the file system gives them; with `recursivo` also those of
// the sub-folders (a linked folder is not entered).
void ListaArquivos(const QString &pasta, bool recursivo, const QString &mascara, QStringList &lista);

// The same walk giving the bare file names.
void ListaNomesArquivos(const QString &pasta, bool recursivo, const QString &mascara, QStringList &lista);

// Deletes every matching file of the folder (and of its sub-folders when
// recursive). Folders stay.
void ApagaArquivos(const QString &pasta, bool recursivo, const QString &mascara);

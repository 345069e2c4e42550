// Zip archives of the exchange packages (libzip). Entries carry bare file
// names. Unpacking stays inside the temporary folder: an archive with an
// entry that would land outside its target (absolute, "..", drive letter or
// a symbolic link) is refused whole, before anything is written.
#pragma once

#include <QString>
#include <QStringList>

// The files waiting for the next CompactaArquivos (the data module's zip
// list): callers may put files here first. Emptied by every build, so one
// package never carries the files of the one before.
QStringList &ListaCompactacao();

// Deletes `arquivoZip`, then packs the files of ListaCompactacao() and the
// `arquivos` that exist into it (a later file of the same name replaces an
// earlier one). True when the archive exists afterwards: with no file to
// pack there is none.
bool CompactaArquivos(const QStringList &arquivos, const QString &arquivoZip);

// The most an archive may unpack, all entries together: the setting
// ZipLimiteMB in MiB, 512 when not set.
qint64 LimiteDescompactacao();

// Unpacks an archive into a sub-folder of the temporary folder (created when
// missing; empty: the temporary folder itself; "SyncAFV\" style accepted;
// an absolute folder must lie inside the temporary folder). Existing files
// are overwritten, others stay. True on success. An archive whose entries
// declare more than LimiteDescompactacao() together, or one of whose entries
// unpacks to more than it declares, is refused, and so is one that cannot be
// unpacked whole: then the target is left as it was.
// Callers name the two arguments in either order, (sub-folder, archive) or
// (archive, sub-folder): the one that is an existing file is the archive.
bool DescompactaArquivo(const QString &subPasta, const QString &arquivoZip);

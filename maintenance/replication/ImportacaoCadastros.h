// The import of registers at a destination branch: fetch the package (FTP
// folder of the origin's CNPJ, or a file), refuse it when damaged, of another
// application indicator, not signed with SincChave (nothing is imported
// while it is blank), already applied or older than the last applied from
// its origin, or when a table file names a table or column outside the
// export sets; the supervisor 0001 is never replaced;
// then apply each table file row by row (update by key, else insert), every
// value bound, the whole package in one transaction that holds its origin's
// flag row from its start, so that two workstations never apply one package
// twice nor an older over a newer. Rows are never deleted.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Runs the whole import (ImportTables). `arquivo`: the package file named on
// the form (storage "Disco"); empty: the FTP package of SincCgcOrigem. Every
// refusal ends it with its message (the silent abort); "Concluído." at the
// end. The package file is deleted once the package is committed.
void ImportTables(const QString &arquivo);

// Applies one table file; false, after its message, when it does not exist.
// The file's table and columns must be allowed (ConfereArquivoImportacao).
// Each row takes a transaction of its own, or joins the one open.
bool ImportarTabela(const QString &caminho);

// Why a table file may not be applied here, in Portuguese; empty when its
// table is one of the export sets' and every column of its column line is
// one that set sends and this database has.
QString ConfereArquivoImportacao(const QString &caminho);

// The tables a package may write, upper-case.
QStringList TabelasImportaveis();

// Called for each row inside its transaction, before the commit, with the
// table and the row's number in the file (from 1); a throw ends the import
// there, the package rolled back. For the tests that break an import.
void SetAntesDeConfirmarLinha(std::function<void(const QString &tabela, int linha)> f);

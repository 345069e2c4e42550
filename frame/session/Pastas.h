// The folders of the run, set once at start-up (and by tests): program,
// data, temporary (with the run's own sub-folder), on-line and server.
// Everything that writes a file asks here; nothing hard-codes a path.
#pragma once

#include <QString>

struct PastasDoSistema
{
    QString programa;   // where the executable and config.ini live
    QString dados;      // the data folder (default SQLite database)
    QString temp;       // temporary folder (sql.err and work files)
    QString tempSub;    // the run's own sub-folder of `temp`
    QString online;     // shared on-line folder (OUTROS/PathOnLine or PATHONLINE)
    QString servidor;   // server folder (PATHSERVIDOR)
};

// The run's folders. Empty members fall back to sensible defaults in the
// accessors below.
PastasDoSistema &Pastas();

// Each ends without a separator and exists (created on first use).
QString DiretorioAplicacao();
QString DiretorioDados();
QString DiretorioTemp();
QString DiretorioTempSub();

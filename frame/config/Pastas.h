// The folders of the run, set once at start-up (and by tests): program,
// data, temporary (with the run's own sub-folder), on-line and server.
// Everything that writes a file asks here; nothing hard-codes a path.
#pragma once

#include <QString>

struct PastasDoSistema
{
    QString programa;   // the installation's own files: config.ini, segredos.ini,
                        // prints.ini (ORVAN_HOME, else the user's configuration folder)
    QString dados;      // the data folder (default SQLite database)
    QString temp;       // temporary folder (sql.err and work files)
    QString tempSub;    // the run's own sub-folder of `temp`
    QString online;     // shared on-line folder (OUTROS/PathOnLine or PATHONLINE)
    QString servidor;   // server folder (PATHSERVIDOR)
};

// The run's folders. Empty members fall back to sensible defaults in the
// accessors below.
PastasDoSistema &Pastas();

// The user's configuration folder: $XDG_CONFIG_HOME/Orvan, else
// ~/.config/Orvan (not created here).
QString PastaConfiguracaoPadrao();
// Moves the settings pair (config.ini, segredos.ini) left by an older
// installation in `antiga` (the executable's folder) into `nova`, once: only
// when `nova` holds no config.ini yet. Each move is logged. True when
// something was moved.
bool MoveConfiguracoesAntigas(const QString &antiga, const QString &nova);
// Creates the folder (and its parents) when missing, the folder itself 0700;
// an existing one is left as it is. False when it cannot be created.
bool CriaPastaPrivada(const QString &pasta);

// The default temporary folder: this user's own folder (0700) inside the
// system's temporary folder.
QString PastaTempPadrao();

// Each ends without a separator and exists (created on first use).
QString DiretorioAplicacao();
QString DiretorioDados();
QString DiretorioTemp();
QString DiretorioTempSub();
// The shared on-line and server folders as set (not created: they belong to
// another machine); empty when not configured.
QString DiretorioOnLine();
QString DiretorioServidor();

// A folder setting written for Windows read as a Linux path: each backslash
// becomes "/", a drive letter ("C:") is dropped, a UNC name (two backslashes,
// server, share) becomes "/server/share", doubled separators collapse; no
// trailing separator. Blanks around are trimmed; empty stays empty.
QString NormalizaCaminho(const QString &caminho);
// The folder with exactly one trailing "/" (empty stays empty).
QString ComBarra(const QString &pasta);

// The on-line folder: config.ini section OUTROS key PathOnLine, else the
// environment variable PATHONLINE, normalised; empty when neither is set.
QString LePathOnLine();
// The start-up step: fills Pastas().online (LePathOnLine) and
// Pastas().servidor (environment variable PATHSERVIDOR), normalised.
void DefinePastasDoAmbiente();

// Text in the Windows ANSI code page (Windows-1252), for files read by
// outside programs that expect it.
#pragma once

#include <QByteArray>
#include <QString>

// Characters outside Windows-1252 become "?".
QByteArray TextoParaWindows1252(const QString &texto);

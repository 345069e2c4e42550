// Label exchange files (".etq"): one line per column, name and value each
// through the program's scrambler with a plain " = " between them; the
// layout row first, then each component, every block ended by a "--" line.
#pragma once

#include <QString>

// Writes the layout and its components to `arquivo` (replaced).
void Etiq_ExportaLayout(int layout, const QString &arquivo);
// Creates a new layout from the file, with new codes for it and its
// components, in one transaction; returns the new layout code. Only the
// layout tables' own columns are accepted, and every value is bound.
int Etiq_ImportaLayout(const QString &arquivo);

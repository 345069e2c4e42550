// The printer chosen per report, kept in prints.ini (program folder, section
// IMPRESSORA, one key per report). The report engine takes the name.
#pragma once

#include <QString>

// The printer saved for the report key; empty when none was saved (the
// report engine then uses the default printer).
QString SelecionaImpressoraRelat(const QString &chaveRelatorio);
// Saves the printer chosen for the report key; false when it cannot be written.
bool GravaImpressoraRelat(const QString &chaveRelatorio, const QString &impressora);

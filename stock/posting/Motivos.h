// The reason a document was cancelled (motivos): one per document and
// table, written inside the cancellation's transaction.
#pragma once

#include <QString>

// Replaces the document's reason; an empty one only removes it.
void est_GravaMotivo(int codigo, const QString &tabela, const QString &motivo);

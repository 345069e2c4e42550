// The movement history of a product (razaloja) as its consult needs it.
#pragma once

#include "frame/db/Sql.h"

#include <QDateTime>
#include <QString>

// The branch's name, trimmed (empty when unknown).
QString est_NomeDaFilial(int filial);

// Over all branches each line's stored balance is its own branch's: the
// lines of `sql` (bound by `p`) go into a work table (`tabela`, dropped
// first when given, replaced by the new one) and their running balance is
// rebuilt from the closing balance of each branch and lot the condition
// `filtro` selects (its size/colour parameters ":g", ":cr" left out).
// Returns the statement over the work table, in `ordem`; it has no parameters.
QString est_HistoricoTodasFiliais(QString &tabela, const QString &sql, const ParametrosSql &p, const QString &filtro,
                                  const QString &ordem);

// The closed goods receipt a "CO" line comes from (its reference and date);
// false when none.
bool est_CompraDoLancamento(const QString &refcia, const QDateTime &data, int *compra);

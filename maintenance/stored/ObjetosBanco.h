// Texts of the triggers and the per-branch product view for each engine.
#pragma once

#include "maintenance/schema/Banco.h"

#include <QStringList>

namespace esquema {

// CREATE statements of one trigger (SQLite: one trigger per event, the
// update half named with the suffix "_upd"; PostgreSQL: function and trigger).
QStringList textosGatilho(Motor m, const QString &nome);
// CREATE text of function_estoque_auxiliar: a set-returning SQL function on
// PostgreSQL; on SQLite a view with one row per product and branch.
QStringList textosFuncaoEstoque(Banco &b);
// How a query names the products of one branch: "function_estoque_auxiliar(3)"
// on PostgreSQL, the filtered view on SQLite.
QString tabelaProdutosFilial(Motor m, int codfil);

}  // namespace esquema

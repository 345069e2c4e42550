#pragma once
// Small builders the repair scripts use to bind their values by name.

#include "frame/core/Currency.h"
#include "frame/db/Sql.h"

#include <QVariant>

namespace scripts_param {

using P = ParametroSql;

inline ParametroSql par(const char *nome, const QVariant &valor) { return {QString::fromLatin1(nome), valor}; }
inline QVariant moeda(Currency c) { return QVariant::fromValue(c); }

} // namespace scripts_param

// The name (or another column) of a record of a register, as the screens
// show it beside a code. The register, the column and the restriction are
// the program's own texts, never what the operator typed; the code is a
// bound value.
#pragma once

#include <QString>

#include <optional>

// The column `coluna` of the record `codigo` of `tabela`, trimmed; none when
// there is no such record (or `restricao`, " AND ..." on the same row, leaves
// it out).
std::optional<QString> ve_CampoDoCadastro(const QString &tabela, int codigo, const QString &coluna = QStringLiteral("nome"),
                                          const QString &restricao = QString());
// The same, empty when there is none or the code is not positive.
QString ve_NomeNoCadastro(const QString &tabela, int codigo, const QString &coluna = QStringLiteral("nome"));

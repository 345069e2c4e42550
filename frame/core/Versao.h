// The program's own version, compared with the database flag VERSAO.
#pragma once
#include <QString>

inline const QString VersaoPrograma = QStringLiteral("9.5");
inline const QString MD5Programa = QStringLiteral("2");

// The NF-e exchange folders (instal, envio, retorno, backup) made under a
// test's folder and named in the settings.
#pragma once

#include "frame/config/Config.h"

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

inline void PastasNFe(const QString &pasta)
{
    for (const char *p : {"instal", "envio", "retorno", "backup"}) QDir(pasta).mkpath(QString::fromLatin1(p));
    ASSERT_TRUE(GravaConfig(QStringLiteral("NfeInstal"), pasta + QStringLiteral("/instal")));
    ASSERT_TRUE(GravaConfig(QStringLiteral("NfeEnvio"), pasta + QStringLiteral("/envio")));
    ASSERT_TRUE(GravaConfig(QStringLiteral("NfeRetorno"), pasta + QStringLiteral("/retorno")));
    ASSERT_TRUE(GravaConfig(QStringLiteral("NfeBackup"), pasta + QStringLiteral("/backup")));
}

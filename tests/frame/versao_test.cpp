/*
 * Pins VersaoPrograma to 9.5, so both must change together.
 */
#include <gtest/gtest.h>
#include "frame/core/Versao.h"

TEST(Versao, ProgramVersion) { EXPECT_EQ(VersaoPrograma, QStringLiteral("9.5")); }

/*
 * Checks that RelFormataMoeda writes money the Brazilian way, as in 1.234,56.
 */
#include <gtest/gtest.h>
#include "frame/report/Relatorio.h"

TEST(RelFormato, Placeholder) { EXPECT_EQ(RelFormataMoeda(1234.56), QStringLiteral("1.234,56")); }

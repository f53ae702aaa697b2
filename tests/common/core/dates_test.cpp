/*
 * Checks how dates are written for the screen and read back from it; an invalid date is written as
 * an empty text.
 */
#include "common/core/dates.h"

#include <gtest/gtest.h>

TEST(Dates, ScreenFormatIsDayMonthFourDigitYear)
{
    EXPECT_EQ(core::toScreen(QDate(2024, 12, 31)), QStringLiteral("31.12.2024"));
    EXPECT_EQ(core::toScreen(QDate(2024, 1, 5)), QStringLiteral("05.01.2024"));
    EXPECT_EQ(core::toScreen(QDate()), QString());
    EXPECT_EQ(core::fromScreen(QStringLiteral("31.12.2024")), QDate(2024, 12, 31));
    // Reading is looser than writing: leading zeros may be missing, and 24 is taken as 2024.
    EXPECT_EQ(core::fromScreen(QStringLiteral("5.1.24")), QDate(2024, 1, 5));
    EXPECT_FALSE(core::fromScreen(QStringLiteral("31.02.2024")).isValid());
    EXPECT_FALSE(core::fromScreen(QStringLiteral("2024-12-31")).isValid());
}

/*
 * Checks the exact decimal number type: reading and printing text, rounding half away from zero,
 * arithmetic, and conversion from the values a database query returns.
 */
#include "common/core/decimal.h"

#include <gtest/gtest.h>

using core::Decimal;

namespace {

// Parses a number written in a test. Text that does not parse is reported as a failure, but the
// test goes on with the value returned.
Decimal d(const char *s)
{
    bool ok = false;
    Decimal v = Decimal::fromString(QString::fromLatin1(s), &ok);
    EXPECT_TRUE(ok) << s;
    return v;
}

}  // namespace

TEST(Decimal, ParsesAndPrints)
{
    struct Case { const char *in; int scale; const char *out; };
    const Case cases[] = {
        {"12.345", 2, "12.35"},   {"-12.345", 2, "-12.35"}, {"12.344", 2, "12.34"},
        {"0,5", 0, "1"},          {"-0.5", 0, "-1"},        {"  7 ", 3, "7.000"},
        {"", 2, "0.00"},          {"1234567890123.45", 2, "1234567890123.45"},
        {"0.0000000005", 9, "0.000000001"}, {"99.995", 2, "100.00"},
    };
    // A comma works as the decimal point, spaces around the number are dropped, and an empty text
    // is a valid zero.
    for (const Case &c : cases)
        EXPECT_EQ(d(c.in).toString(c.scale), QString::fromLatin1(c.out)) << c.in;
}

TEST(Decimal, RejectsBadText)
{
    for (const char *bad : {"12a", "1.2.3", "--1", "abc", "1 2"}) {
        // Starts as true, so the check passes only if fromString clears it.
        bool ok = true;
        Decimal::fromString(QString::fromLatin1(bad), &ok);
        EXPECT_FALSE(ok) << bad;
    }
}

TEST(Decimal, ArithmeticIsExact)
{
    // Binary floating point gives 0.30000000000000004 here.
    EXPECT_EQ(d("0.1") + d("0.2"), d("0.3"));
    EXPECT_EQ((d("19.99") * 3).toString(2), QStringLiteral("59.97"));
    EXPECT_EQ((d("100") / 3).toString(5), QStringLiteral("33.33333"));
    EXPECT_EQ((d("-2") / 3).toString(2), QStringLiteral("-0.67"));
    // Large amount times a price stays exact (no overflow of the intermediate).
    EXPECT_EQ((d("9999999999999.99") * d("1.2")).toString(3), QStringLiteral("11999999999999.988"));
    // 1.005 is held exactly, so its half rounds up to 1.01; as a double it lies just below and
    // would give 1.00.
    EXPECT_EQ(d("1.005").rounded(2), d("1.01"));
    EXPECT_EQ(d("-1.005").rounded(2), d("-1.01"));
    EXPECT_EQ(d("1.239").truncated(2), d("1.23"));
    EXPECT_THROW(d("1") / Decimal(), std::domain_error);
}

TEST(Decimal, FromDatabaseValues)
{
    EXPECT_EQ(Decimal::fromVariant(QVariant(QStringLiteral("15.500"))), d("15.5"));
    EXPECT_EQ(Decimal::fromVariant(QVariant(42)), Decimal(42));
    EXPECT_EQ(Decimal::fromVariant(QVariant(0.1)), d("0.1"));
    // NULL from the database counts as zero.
    EXPECT_TRUE(Decimal::fromVariant(QVariant()).isZero());
    // Without a scale the trailing zeros are dropped.
    EXPECT_EQ(d("2.50").toString(), QStringLiteral("2.5"));
}

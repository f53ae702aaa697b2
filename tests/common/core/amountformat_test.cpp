/*
 * Runs withThousands over a table of amounts and scales and compares the text: commas between
 * groups of three digits, and as many decimals as the scale says.
 */
#include "common/core/amountformat.h"

#include <gtest/gtest.h>

TEST(AmountFormat, GroupsThousandsAndRoundsToTheScale)
{
    struct {
        const char *value;
        // Decimals shown, also when the value has fewer: 5 at 2 gives 5.00. At 0 the point goes
        // too.
        int scale;
        const char *shown;
    } cases[] = {
        {"0", 2, "0.00"},
        {"5", 2, "5.00"},
        {"999.99", 2, "999.99"},
        {"1000", 2, "1,000.00"},
        {"1234567.891", 2, "1,234,567.89"},
        {"999999999.99", 2, "999,999,999.99"},
        {"123456789012.5", 2, "123,456,789,012.50"},
        {"0.005", 2, "0.01"},             // half away from zero
        {"999.995", 2, "1,000.00"},       // rounding carries into a new group
        {"-1234.5", 2, "-1,234.50"},
        {"-0.004", 2, "0.00"},            // no sign on a value that rounds to zero
        {"-1000", 0, "-1,000"},
        {"100000", 0, "100,000"},
        {"1234.5678", 4, "1,234.5678"},
        {"12.3456789", 3, "12.346"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.value) + " at " + std::to_string(c.scale));
        // The value is parsed from text and not from a double, so 0.005 is exactly a half when it
        // is rounded.
        EXPECT_EQ(core::withThousands(core::Decimal::fromString(QString::fromLatin1(c.value)), c.scale),
                  QString::fromLatin1(c.shown));
    }
}

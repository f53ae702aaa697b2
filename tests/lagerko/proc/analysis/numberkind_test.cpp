/*
 * Pins how a document number is read by the digits after its slash: two make a cash sale, four an
 * invoice, and other endings neither.
 */
#include "lagerko/proc/analysis/numberkind.h"

#include <gtest/gtest.h>

namespace {

using lagerko::NumberKind;

TEST(NumberKindTest, TheEndingTellsCashFromInvoice)
{
    // Trailing blanks do not hide the ending, yet one or three digits after the slash count as no
    // kind at all.
    const struct {
        const char *broj;
        NumberKind kind;
    } cases[] = {
        {"000123/20", NumberKind::CashSale}, {"000123/2020", NumberKind::Invoice}, {"12/07", NumberKind::CashSale},
        {"12/2007", NumberKind::Invoice},    {"12/2010", NumberKind::Invoice},     {"000123", NumberKind::None},
        {"1234", NumberKind::None},          {"12/7", NumberKind::None},           {"12/207", NumberKind::None},
        {"/2A", NumberKind::None},           {"12/20  ", NumberKind::CashSale},    {"", NumberKind::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lagerko::numberKind(QString::fromLatin1(c.broj)), c.kind) << c.broj;
}

TEST(NumberKindTest, AYearsOwnSuffixOnly)
{
    EXPECT_TRUE(lagerko::numberOfYear(QStringLiteral("5/20"), 2020));
    EXPECT_TRUE(lagerko::numberOfYear(QStringLiteral("5/2020"), 2020));
    EXPECT_FALSE(lagerko::numberOfYear(QStringLiteral("5/2021"), 2020));
    EXPECT_FALSE(lagerko::numberOfYear(QStringLiteral("5/2010"), 2020));  // "/20" inside is no suffix
    // Ends in 20 but has no slash, so the digits belong to the number and name no year.
    EXPECT_FALSE(lagerko::numberOfYear(QStringLiteral("000520"), 2020));
    EXPECT_TRUE(lagerko::numberOfYear(QStringLiteral("5/07"), 2007));
}

}  // namespace

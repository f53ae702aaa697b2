#include "zuzaro/proc/workorders/pagerules.h"

#include <gtest/gtest.h>

using core::Decimal;

namespace {

Decimal d(const char *s)
{
    return Decimal::fromString(QString::fromLatin1(s));
}

// The selling price a rebate gives; "Ispravka cene" applies it to the
// line's own price, so a second 10 % of 90.00 is 81.00.
TEST(PageRules, RebateAppliesToThePriceShown)
{
    struct Case {
        const char *price, *rebate;
        std::optional<const char *> selling;
    } cases[] = {
        {"100.00", "10", "90.00"},
        {"90.00", "10", "81.00"},
        {"100.00", "0", std::nullopt},  // keeps the typed price
        {"33.33", "12.5", "29.16"},     // 29.163750 at two decimals
        {"100.00", "-5", "105.00"},
    };
    for (const Case &c : cases) {
        const std::optional<Decimal> got = zuzaro::rebatedPrice(d(c.price), d(c.rebate));
        ASSERT_EQ(got.has_value(), c.selling.has_value()) << c.price << " " << c.rebate;
        if (got)
            EXPECT_EQ(*got, d(*c.selling)) << c.price << " " << c.rebate;
    }
}

// Hours between the start and the end; an end before the start is on the
// next day; a blank or impossible time counts nothing.
TEST(PageRules, WorkedHours)
{
    struct Case {
        const char *start, *end, *hours;
    } cases[] = {
        {"08:00:00", "10:30:00", "2.5"},
        {"22:00:00", "02:00:00", "4"},
        {"10:00:00", "10:00:00", "0"},
        {"08:00:00", "08:20:00", "0.3333"},
        {"  :  :  ", "10:00:00", "0"},
        {"25:00:00", "10:00:00", "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(zuzaro::workedHours(QString::fromLatin1(c.start), QString::fromLatin1(c.end)), d(c.hours))
            << c.start << "-" << c.end;
}

TEST(PageRules, TimeBoxesRefuseImpossibleTimes)
{
    for (const char *good : {"00:00:00", "23:59:59", "  :  :  ", ""})
        EXPECT_TRUE(zuzaro::acceptableTime(QString::fromLatin1(good))) << good;
    for (const char *bad : {"24:00:00", "10:60:00", "10:00:61", "1 :00:00", "ab:cd:ef"})
        EXPECT_FALSE(zuzaro::acceptableTime(QString::fromLatin1(bad))) << bad;
}

// Below level 11 an order's vehicle, once it has one, stays.
TEST(PageRules, VehicleRule)
{
    EXPECT_TRUE(zuzaro::vehicleFixed(10, QStringLiteral("000012")));
    EXPECT_FALSE(zuzaro::vehicleFixed(11, QStringLiteral("000012")));
    EXPECT_FALSE(zuzaro::vehicleFixed(10, QStringLiteral("      ")));
    EXPECT_FALSE(zuzaro::vehicleFixed(10, QStringLiteral("000000")));
}

// The finish tick: without a finish date refused and cleared; with one the
// print date follows it, ticked or not.
TEST(PageRules, FinishTick)
{
    const zuzaro::FinishTick none = zuzaro::finishTick(true, {});
    EXPECT_FALSE(none.ticked);
    EXPECT_EQ(none.refusal, QStringLiteral("MORATE uneti datum zavrsetka radnog naloga"));
    EXPECT_FALSE(none.printDate);
    EXPECT_TRUE(zuzaro::finishTick(false, {}).refusal.isEmpty());
    for (bool ticked : {true, false}) {
        const zuzaro::FinishTick dated = zuzaro::finishTick(ticked, QDate(2026, 3, 2));
        EXPECT_EQ(dated.ticked, ticked);
        EXPECT_EQ(dated.printDate, QDate(2026, 3, 2));
        EXPECT_TRUE(dated.refusal.isEmpty());
    }
}

TEST(PageRules, FlagsAndTexts)
{
    EXPECT_TRUE(zuzaro::problematic(QStringLiteral("d")));
    EXPECT_TRUE(zuzaro::problematic(QStringLiteral("D")));
    EXPECT_FALSE(zuzaro::problematic(QStringLiteral("N")));
    EXPECT_FALSE(zuzaro::problematic(QString()));
    EXPECT_TRUE(zuzaro::acceptableVatFlag(QStringLiteral("N")));
    EXPECT_FALSE(zuzaro::acceptableVatFlag(QStringLiteral("X")));
    EXPECT_FALSE(zuzaro::acceptableVatFlag(QString()));
    EXPECT_EQ(zuzaro::kontrolaText().size(), 80);
    EXPECT_TRUE(zuzaro::kontrolaText().endsWith(QStringLiteral("kilometra")));
    EXPECT_EQ(zuzaro::workerName(QStringLiteral(" Petar  "), QStringLiteral("Petrovic ")), QStringLiteral("Petar Petrovic"));
}

}  // namespace

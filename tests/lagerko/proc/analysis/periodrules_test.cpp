/*
 * Runs the date and percentage rules over small tables of cases, with no database behind them. The
 * window tests move a typed day and month into a given year, and the week tests count from 1
 * January. Figures are built from text, so the comparisons are between exact decimals and not
 * binary fractions.
 */
#include "lagerko/proc/analysis/numberkind.h"
#include "lagerko/proc/analysis/periodrules.h"

#include <gtest/gtest.h>

namespace {

using core::Decimal;
using lagerko::DateWindow;

QDate d(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), u"dd.MM.yyyy");
}

Decimal n(const char *text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

TEST(PeriodRulesTest, DayAndMonthWindowInAYear)
{
    // 29 February falls back to the 28th when the target year is no leap year, at either end of
    // the window. A range from December to January has its end before its start once both ends are
    // in one year, so it comes out empty instead of running over New Year.
    const struct {
        const char *od, *doDatuma;
        int year;
        const char *from, *to;  // empty: no day counts
    } cases[] = {
        {"01.03.2025", "31.05.2025", 2023, "01.03.2023", "31.05.2023"},
        {"01.03.2025", "31.05.2019", 2024, "01.03.2024", "31.05.2024"},  // the years typed play no part
        {"01.03.2025", "31.05.2025", 2025, "01.03.2025", "31.05.2025"},
        {"29.02.2024", "29.02.2024", 2023, "28.02.2023", "28.02.2023"},
        {"29.02.2024", "29.02.2024", 2024, "29.02.2024", "29.02.2024"},
        {"01.02.2024", "29.02.2024", 2023, "01.02.2023", "28.02.2023"},
        {"29.02.2024", "31.03.2024", 2023, "28.02.2023", "31.03.2023"},
        {"01.12.2024", "31.01.2025", 2024, "", ""},
    };
    for (const auto &c : cases) {
        const DateWindow p = lagerko::dayMonthWindow(d(c.od), d(c.doDatuma), c.year);
        if (*c.from == '\0') {
            EXPECT_TRUE(p.isEmpty()) << c.od << ' ' << c.year;
            EXPECT_FALSE(p.contains(d("01.12.2024")));
            EXPECT_FALSE(p.contains(d("15.01.2024")));
            continue;
        }
        EXPECT_EQ(p.od, d(c.from)) << c.od << ' ' << c.year;
        EXPECT_EQ(p.doDatuma, d(c.to)) << c.doDatuma << ' ' << c.year;
        // Both ends belong to the window, and the days next to them do not.
        EXPECT_TRUE(p.contains(p.od));
        EXPECT_TRUE(p.contains(p.doDatuma));
        EXPECT_FALSE(p.contains(p.od.addDays(-1)));
        EXPECT_FALSE(p.contains(p.doDatuma.addDays(1)));
    }
    EXPECT_TRUE(lagerko::dayMonthWindow(QDate(), d("31.05.2025"), 2025).isEmpty());
    EXPECT_EQ(lagerko::wholeYear(2024), (DateWindow{d("01.01.2024"), d("31.12.2024")}));
}

TEST(PeriodRulesTest, GrowthAndShare)
{
    // Growth is (b - a) / a in percent, so -10 to 5 gives 15 / -10 = -150. From 0 there is nothing
    // to divide by: 0 to 0 stays 0 and another value counts as 100, even the negative -5.
    const struct {
        const char *a, *b, *growth;
    } growths[] = {
        {"0", "0", "0"}, {"0", "250", "100"}, {"100", "0", "-100"}, {"50", "75", "50"},
        {"3", "1", "-66.666666667"}, {"0", "-5", "100"}, {"-10", "5", "-150"},
    };
    for (const auto &g : growths)
        EXPECT_EQ(lagerko::growth(n(g.a), n(g.b)), n(g.growth)) << g.a << " -> " << g.b;

    EXPECT_EQ(lagerko::share(n("5"), n("0")), Decimal());  // lines that cancel out: no 500 %
    EXPECT_EQ(lagerko::share(n("0"), n("0")), Decimal());
    EXPECT_EQ(lagerko::share(n("1"), n("3")).rounded(2), n("33.33"));
    EXPECT_EQ(lagerko::share(n("-2"), n("8")), n("-25"));
}

TEST(PeriodRulesTest, LineValueIsExact)
{
    EXPECT_EQ(lagerko::lineValue(n("3"), n("10.005"), n("0")), n("30.015"));
    EXPECT_EQ(lagerko::lineValue(n("2.5"), n("100"), n("12.5")), n("218.75"));
    EXPECT_EQ(lagerko::lineValue(n("-1"), n("4"), n("100")), Decimal());
    // 1.001 x 0.333333 x 0.9667 is 0.3225552441111, of which nine decimals are kept.
    EXPECT_EQ(lagerko::lineValue(n("1.001"), n("0.333333"), n("3.33")).toString(), u"0.322555244");
}

TEST(PeriodRulesTest, WeeksRunSundayToSaturday)
{
    // Week 1 starts on 1 January whatever the weekday, and each later Sunday opens the next one.
    // 2028 starts on a Saturday: one day for week 1, 52 full weeks after it, and 31 December left
    // over as week 54.
    const struct {
        const char *date;
        int week;
        bool counted;
    } cases[] = {
        {"01.01.2024", 1, true},  // a Monday
        {"06.01.2024", 1, true},  {"07.01.2024", 2, false},  // Sunday opens week 2
        {"08.01.2024", 2, true},  {"31.12.2024", 53, true},
        {"01.01.2022", 1, true},  // a Saturday: week 1 is that one day
        {"02.01.2022", 2, false}, {"31.12.2022", 53, true},
        {"31.12.2028", 54, false},  // a leap year begun on a Saturday ends on a Sunday
    };
    for (const auto &c : cases) {
        EXPECT_EQ(lagerko::weekOfYear(d(c.date)), c.week) << c.date;
        EXPECT_EQ(lagerko::countedWeekday(d(c.date)), c.counted) << c.date;
    }
}

TEST(PeriodRulesTest, TheYearsOwnSuffixOfAKind)
{
    using lagerko::NumberKind;
    // Both the year and the length of the suffix must fit: "000123/20" is a cash sale of 2020 and
    // no invoice of it.
    const struct {
        const char *broj;
        int year;
        bool cash, invoice;
    } cases[] = {
        {"000123/20", 2020, true, false},   {"000123/2020", 2020, false, true}, {"000123/2020", 2021, false, false},
        {"12/07", 2007, true, false},       {"12/2007", 2007, false, true},     {"12/2010", 2020, false, false},
        {"000123", 2020, false, false},     {"12/21", 2020, false, false},
    };
    for (const auto &c : cases) {
        const QString broj = QString::fromLatin1(c.broj);
        EXPECT_EQ(lagerko::numberOfYear(broj, c.year, NumberKind::CashSale), c.cash) << c.broj;
        EXPECT_EQ(lagerko::numberOfYear(broj, c.year, NumberKind::Invoice), c.invoice) << c.broj;
        EXPECT_FALSE(lagerko::numberOfYear(broj, c.year, NumberKind::None));
    }
}

}  // namespace

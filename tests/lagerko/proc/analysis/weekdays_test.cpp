/*
 * Sums document headers into rows of weeks by weekday and sets two years side by side. The fixture
 * stores headers dated in and around 1 to 14 January of two years; promdan picks those that fit
 * the year, the window and the document kind, and its result feeds compareYears or compareWeek.
 * Sundays are left out of the rows and totals alike.
 */
#include "analysisfixture.h"
#include "lagerko/proc/analysis/weekdays.h"

using lagerko::Decimal;
using lagerko::NumberKind;
using namespace Qt::StringLiterals;

namespace {

// Each row as week:pon,uto,sre,cet,pet,sub=neduk (dat1-dat2).
QString weeks(const lagerko::WeekdayTurnover &t)
{
    QStringList out;
    for (const QVariantMap &r : t.rows) {
        QStringList days;
        for (const QString &d : lagerko::weekdayFields())
            days << Decimal::fromVariant(r.value(d)).toString();
        out << u"%1:%2=%3 (%4-%5)"_s.arg(r.value(u"ned"_s).toString(), days.join(u','),
                                         Decimal::fromVariant(r.value(u"neduk"_s)).toString(),
                                         r.value(u"dat1"_s).toDate().toString(u"dd.MM"_s),
                                         r.value(u"dat2"_s).toDate().toString(u"dd.MM"_s));
    }
    return out.join(u' ');
}

// Six weekdays from Monday, then the total as the seventh figure.
QString figures(const std::array<Decimal, 7> &a)
{
    QStringList out;
    for (const Decimal &d : a)
        out << d.rounded(2).toString();
    return out.join(u' ');
}

class WeekdaysTest : public AnalysisFixture {
protected:
    void header(const char *brdok, const QDate &datum, const char *pvred, const char *magacin = "01")
    {
        insert("zagfak", {{"brdok", QString::fromLatin1(brdok)}, {"magacin", QString::fromLatin1(magacin)},
                          {"datum", datum}, {"pvred", QString::fromLatin1(pvred)}});
    }
    WeekdaysTest()
    {
        // 2024 begins on a Monday, 2025 on a Wednesday
        header("000001/24", QDate(2024, 1, 2), "100");
        header("000002/24", QDate(2024, 1, 2), "50", "02");  // another warehouse, the same Tuesday
        header("000003/24", QDate(2024, 1, 5), "30");
        header("000004/24", QDate(2024, 1, 7), "999");       // a Sunday
        header("0005/2024", QDate(2024, 1, 8), "200");
        header("0007/2020", QDate(2024, 1, 10), "40");
        header("000008/20", QDate(2024, 1, 11), "5");
        header("000006", QDate(2024, 1, 13), "10");           // no suffix
        header("000009/24", QDate(2024, 1, 15), "1000");      // after the window
        header("000010/25", QDate(2025, 1, 1), "300");
        header("000011/25", QDate(2025, 1, 7), "60");
        header("000012/25", QDate(2025, 1, 13), "70");
    }
    lagerko::WeekdayTurnover year(int y, NumberKind kind)
    {
        // The typed years 2026 and 2023 play no part: day and month alone are used, so the window
        // is 1 to 14 January of y.
        return lagerko::promdan(db(), y, QDate(2026, 1, 1), QDate(2023, 1, 14), kind);
    }
};

TEST_P(WeekdaysTest, WeeksOfAYearByDocumentKind)
{
    const lagerko::WeekdayTurnover cash = year(2024, NumberKind::CashSale);
    // Tuesday adds both warehouses, 100 + 50. The dates in brackets are the first and last day
    // with a counted document and not the bounds of the week.
    EXPECT_EQ(weeks(cash), u"1:0,150,0,0,30,0=180 (02.01-05.01)");
    EXPECT_EQ(cash.ukupno, Decimal(180));
    EXPECT_EQ(weeks(year(2024, NumberKind::Invoice)), u"2:200,0,0,0,0,0=200 (08.01-08.01)");

    // Kind None sets no condition on the number, so other years' suffixes and bare numbers count
    // too: 200 + 40 + 5 + 10 = 255 in week 2.
    const lagerko::WeekdayTurnover all = year(2024, NumberKind::None);
    EXPECT_EQ(weeks(all), u"1:0,150,0,0,30,0=180 (02.01-05.01) 2:200,0,40,5,0,10=255 (08.01-13.01)");
    EXPECT_EQ(all.ukupno, Decimal(435));
    EXPECT_EQ(Decimal::fromVariant(all.rows.at(0).value(u"nedproc"_s)).rounded(2), n("41.38"));
    // Monday's 200 out of the year's 435; nedproc above is the week's 180 out of the same total.
    EXPECT_EQ(all.dayShare(0).rounded(2), n("45.98"));
    EXPECT_EQ(all.days, (std::array<Decimal, 6>{200, 150, 40, 5, 30, 10}));

    // "Od:" after "do:": nothing
    EXPECT_TRUE(lagerko::promdan(db(), 2024, QDate(2024, 12, 1), QDate(2024, 1, 31), NumberKind::None).rows.isEmpty());
}

// A number counts as the year's cash sale or invoice by its own suffix only:
// "/2021" is no cash sale of 2020.
TEST_P(WeekdaysTest, TheYearsOwnSuffix)
{
    // The amounts are powers of two, so a sum shows which numbers were counted: 15 means the four
    // of them.
    header("1/20", QDate(2020, 3, 2), "1");
    header("2/2020", QDate(2020, 3, 2), "2");
    header("3/2021", QDate(2020, 3, 2), "4");
    header("4", QDate(2020, 3, 2), "8");
    const auto on = [&](NumberKind k) { return lagerko::promdan(db(), 2020, QDate(2020, 3, 2), QDate(2020, 3, 2), k).ukupno; };
    EXPECT_EQ(on(NumberKind::CashSale), Decimal(1));
    EXPECT_EQ(on(NumberKind::Invoice), Decimal(2));
    EXPECT_EQ(on(NumberKind::None), Decimal(15));
}

TEST_P(WeekdaysTest, TheTwoYearsComparedWholeAndByWeek)
{
    const lagerko::WeekdayTurnover first = year(2024, NumberKind::CashSale), second = year(2025, NumberKind::CashSale);
    EXPECT_EQ(weeks(second), u"1:0,0,300,0,0,0=300 (01.01-01.01) 2:0,60,0,0,0,0=60 (07.01-07.01) 3:70,0,0,0,0,0=70 (13.01-13.01)");
    const lagerko::Comparison whole = lagerko::compareYears(first, second);
    // Each figure is second minus first. The total is 430 - 180 = 250, and its growth 250 / 180 =
    // 138.89 %.
    EXPECT_EQ(figures(whole.razlika), u"70 -90 300 0 -30 0 250");
    EXPECT_EQ(figures(whole.rast), u"100 -60 100 0 -100 0 138.89");
    // The week number of the given row picks the first year's row to compare with, so weeks match
    // by number and not by date.
    const lagerko::Comparison week1 = lagerko::compareWeek(first, second.rows.at(0));
    EXPECT_EQ(figures(week1.razlika), u"0 -150 300 0 -30 0 120");
    EXPECT_EQ(figures(week1.rast), u"0 -100 100 0 -100 0 66.67");
    // a week the first year lacks: the second year's figures
    EXPECT_EQ(figures(lagerko::compareWeek(first, second.rows.at(2)).razlika), u"70 0 0 0 0 0 70");
}

INSTANTIATE_TEST_SUITE_P(Engines, WeekdaysTest, testing::ValuesIn(testsupport::kDrivers), engineName);

}  // namespace

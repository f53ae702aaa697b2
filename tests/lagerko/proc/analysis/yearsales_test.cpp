#include "analysisfixture.h"
#include "lagerko/proc/analysis/yearsales.h"

using lagerko::Decimal;

namespace {

class YearSalesTest : public AnalysisFixture {};

// Four years oldest first: the window of each year and the whole year, of
// every warehouse and mark, negative lines lowering them; the captions follow
// the year of "Od:" alone.
TEST_P(YearSalesTest, FourYearsOfOneArticle)
{
    line({"A", QDate(2022, 3, 1), "2"});                                // first day of Y4's window
    line({"A", QDate(2022, 12, 31), "1"});                              // Y4, outside the window
    line({"A", QDate(2023, 5, 31), "4.5", "1", "0", "K2", "N", "02"});  // last day of Y3's, any mark and warehouse
    line({"A", QDate(2024, 4, 10), "10"});
    line({"A", QDate(2024, 4, 11), "-3"});
    line({"A", QDate(2025, 1, 5), "7"});  // Y1, outside the window
    line({"A", QDate(2021, 4, 1), "100"});  // before the four years
    line({"B", QDate(2025, 4, 1), "50"});   // another article

    const lagerko::YearSales y = lagerko::promkupgod(db(), QStringLiteral("A"), QDate(2025, 3, 1), QDate(2019, 5, 31));
    EXPECT_EQ(y.years, (std::array<int, 4>{2022, 2023, 2024, 2025}));
    EXPECT_EQ(y.window, (std::array<Decimal, 4>{2, n("4.5"), 7, 0}));
    EXPECT_EQ(y.whole, (std::array<Decimal, 4>{3, n("4.5"), 7, 7}));
    EXPECT_EQ(y.differenceCaption(0), QStringLiteral("2023-2022"));

    // "Od:" after "do:": the windows are empty, the whole years stand
    const lagerko::YearSales none = lagerko::promkupgod(db(), QStringLiteral("A"), QDate(2025, 12, 1), QDate(2025, 1, 31));
    EXPECT_EQ(none.window, (std::array<Decimal, 4>{}));
    EXPECT_EQ(none.whole, y.whole);
}

INSTANTIATE_TEST_SUITE_P(Engines, YearSalesTest, testing::ValuesIn(testsupport::kDrivers), engineName);

}  // namespace

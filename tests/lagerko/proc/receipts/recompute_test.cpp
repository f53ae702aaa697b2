#include "lagerko/proc/azuriraj.h"
#include "receiptsfixture.h"

using namespace lagerko;

namespace {

using RecomputeTest = ReceiptsFixture;

// Quantities of every stock row, and the values of the rows that only costings moved.
std::map<QString, QString> figures(std::map<QString, QString> rows)
{
    for (auto &[key, row] : rows) {
        const QStringList f = row.split(u' ');
        row = key.endsWith(u"/C") ? QStringList{f[0], f[1], f[2], f[3]}.join(u' ') : f[0] + u' ' + f[2];
    }
    return rows;
}

}  // namespace

// After a mix of costings, transfers and deletes, the stock recompute to
// today finds the stock where the saves left it.
TEST_P(RecomputeTest, AgreesWithTheSaves)
{
    Costing first = newCosting(CostingKind::Domestic, "01",
                               {costingLine("A", "10", "5", "7", "10"), costingLine("B", "5", "3", "4"),
                                costingLine("C", "8", "2.33333", "3", "25", "3.6")});
    ASSERT_EQ(saveCosting(s, first), WriteResult::Written);
    first.lines[0].kolicina = 12;
    ASSERT_EQ(saveCosting(s, first), WriteResult::Written);
    Costing imported = newCosting(CostingKind::Import, "01", {costingLine("A", "4", "6", "8"), costingLine("C", "3", "1.11111", "2")});
    ASSERT_EQ(saveCosting(s, imported), WriteResult::Written);
    ASSERT_EQ(saveCosting(s, newCosting(CostingKind::Domestic, "02", {costingLine("B", "7", "2", "3")})), WriteResult::Written);
    Costing dropped = newCosting(CostingKind::Older, "01", {costingLine("B", "2", "3", "4"), costingLine("C", "1", "9", "9")});
    ASSERT_EQ(saveCosting(s, dropped), WriteResult::Written);
    ASSERT_EQ(deleteCosting(s, QStringLiteral("01"), dropped.header.brdok), WriteResult::Written);

    Transfer out = newTransfer("01", "02", {transferLine("A", "3", "5", "7"), transferLine("B", "1", "3", "4")});
    ASSERT_EQ(saveTransfer(s, out), WriteResult::Written);
    out.lines[0] = transferLine("A", "5", "5", "7.5");
    ASSERT_EQ(saveTransfer(s, out), WriteResult::Written);
    ASSERT_EQ(saveTransfer(s, newTransfer("01", "01", {transferLine("A", "2", "5", "7")})), WriteResult::Written);
    Transfer back = newTransfer("02", "03", {transferLine("B", "4", "2", "3")});
    ASSERT_EQ(saveTransfer(s, back), WriteResult::Written);
    ASSERT_EQ(deleteTransfer(s, QStringLiteral("02"), back.header.brdok), WriteResult::Written);
    Transfer moved = newTransfer("01", "03", {transferLine("A", "1", "5", "7")});
    ASSERT_EQ(saveTransfer(s, moved), WriteResult::Written);
    moved.header.magacinz = QStringLiteral("02");
    ASSERT_EQ(saveTransfer(s, moved), WriteResult::Written);

    const std::map<QString, QString> saved = figures(allStock());
    EXPECT_EQ(saved.at(QStringLiteral("01/A")), QStringLiteral("18.000 8.000"));
    EXPECT_EQ(saved.at(QStringLiteral("02/A")), QStringLiteral("6.000 0.000"));
    for (const char *m : {"01", "02", "03"})
        ASSERT_TRUE(azuriraj(s, QString::fromLatin1(m), QDate::currentDate()));
    EXPECT_EQ(figures(allStock()), saved);
}

INSTANTIATE_TEST_SUITE_P(Engines, RecomputeTest, testing::ValuesIn(testsupport::kDrivers), engineName);

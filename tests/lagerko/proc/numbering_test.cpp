/*
 * Checks the drawing of document numbers from the brojac table, repeated for the drivers in
 * kDrivers. A number is drawn with nextNumber inside a unit of work and counts as used only once
 * upisi has written that unit. Some counters are kept per warehouse, others are program-wide and
 * live on the first stored row; a missing row is made on the first draw. The last test draws from
 * several connections at once to prove that numbers neither repeat nor leave gaps.
 */
#include "korvanfixture.h"
#include "common/trade/numbering.h"
#include "lagerko/proc/unitofwork.h"

#include <QSqlQuery>

#include <atomic>
#include <mutex>
#include <set>

using lagerko::Counter;
using lagerko::nextNumber;
using data::pripremi;
using lagerko::pripremi;
using lagerko::UnitOfWork;
using data::upisi;

namespace {

class NumberingTest : public KorvanFixture {
protected:
    // Draws one number and writes its unit at once. The warehouse code is padded with blanks to
    // five characters, so the rows stored as "01" or "02" must be found by a padded code too.
    std::optional<QString> draw(Counter c, const char *magacin = "")
    {
        UnitOfWork uow = pripremi(s);
        std::optional<QString> n = nextNumber(uow, c, QString::fromLatin1(magacin).leftJustified(5, u' '));
        EXPECT_TRUE(upisi(uow));
        return n;
    }
    // "magacin:kalkulacij:interna:faktura" of every counter row, in stored order.
    QStringList rows()
    {
        QStringList out;
        QSqlQuery q = db().exec(QStringLiteral("SELECT magacin, kalkulacij, interna, faktura FROM brojac ORDER BY id"));
        while (q.next())
            out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}
                       .join(u':');
        return out;
    }
};

}  // namespace

TEST_P(NumberingTest, CountersGrowOnTheirRows)
{
    // Stored first but not lowest in code order: the program-wide counters stay on it.
    db().exec(QStringLiteral("INSERT INTO brojac (magacin, kalkulacij) VALUES ('02', '000041')"));
    db().exec(QStringLiteral("INSERT INTO brojac (magacin) VALUES ('01')"));
    db().exec(QStringLiteral("INSERT INTO brojac (magacin, interna) VALUES ('00', '000900')"));

    // The kalkulacij counter goes by warehouse: 01 starts at 1 while 02 goes on from 41 to 42. The
    // interna counter ignores the warehouse passed: both draws land on the first stored row, that
    // of 02, and the 000900 on row 00 plays no part.
    struct {
        Counter counter;
        const char *magacin;
        const char *number;
    } cases[] = {
        {Counter::kalkulacij, "01", "000001"}, {Counter::kalkulacij, "01", "000002"},
        {Counter::kalkulacij, "02", "000042"}, {Counter::interna, "", "000001"},
        {Counter::interna, "01", "000002"},    {Counter::faktura, "03", "000001"},  // no row for 03 yet
        {Counter::faktura, "03", "000002"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.magacin) + " " + c.number);
        EXPECT_EQ(draw(c.counter, c.magacin), QString::fromLatin1(c.number));
    }
    // The row of 03, made by its first draw, comes last.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("02:000042:000002:"), QStringLiteral("01:000002::"),
                                   QStringLiteral("00::000900:"), QStringLiteral("03:::000002")}));
}

TEST_P(NumberingTest, ProgramWideCounterWithoutRowsMakesOne)
{
    // The two counters share one row but count apart: drawing vrd does not move lom.
    EXPECT_EQ(draw(Counter::lom), QStringLiteral("000001"));
    EXPECT_EQ(draw(Counter::vrd), QStringLiteral("000001"));
    EXPECT_EQ(draw(Counter::lom), QStringLiteral("000002"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM brojac")), QStringLiteral("1"));
}

TEST_P(NumberingTest, NumberOfAnUnwrittenUnitIsNotUsed)
{
    db().exec(QStringLiteral("INSERT INTO brojac (magacin, faktura) VALUES ('01', '000999')"));
    {
        // The unit leaves its scope without upisi, so the raised counter is undone and the next
        // draw gets 001000 again.
        UnitOfWork uow = pripremi(s);
        EXPECT_EQ(nextNumber(uow, Counter::faktura, QStringLiteral("01")), QStringLiteral("001000"));
    }
    EXPECT_EQ(draw(Counter::faktura, "01"), QStringLiteral("001000"));
}

// Eight workstations draw invoice numbers of one warehouse at once, starting
// without its counter row: no number is given twice and none is skipped.
TEST_P(NumberingTest, ConcurrentDrawsNeverRepeat)
{
    constexpr int kWorkstations = 8;
    constexpr int kDraws = 50;
    std::mutex mutex;
    std::vector<QString> numbers;
    std::atomic<int> failures{0};
    atOnce(kWorkstations, [&](data::Database &conn, RecordingPrompts &prompts) {
        for (int i = 0; i < kDraws; ++i) {
            // A new unit for each draw means the counter is released after every number, which
            // lets the workstations interleave.
            UnitOfWork uow = pripremi(conn, prompts);
            const std::optional<QString> n = nextNumber(uow, Counter::faktura, QStringLiteral("01   "));
            if (!n || !upisi(uow)) {
                ++failures;
                continue;
            }
            // The vector is shared by the threads. A number is recorded only after its unit was
            // written, so undone draws do not appear.
            const std::lock_guard lock(mutex);
            numbers.push_back(*n);
        }
    });
    EXPECT_EQ(failures, 0);
    const std::set<QString> distinct(numbers.begin(), numbers.end());
    EXPECT_EQ(distinct.size(), numbers.size());
    // 8 x 50 = 400 numbers, all distinct. With 000001 as the lowest and 000400 as the highest,
    // there is no room for a gap.
    ASSERT_EQ(numbers.size(), size_t(kWorkstations * kDraws));
    EXPECT_EQ(*distinct.begin(), QStringLiteral("000001"));
    EXPECT_EQ(*distinct.rbegin(), QStringLiteral("000400"));
    // Several workstations may find the counter row missing at the same moment, yet only one row
    // may come of it.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM brojac")), QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Engines, NumberingTest, testing::ValuesIn(testsupport::kDrivers), engineName);

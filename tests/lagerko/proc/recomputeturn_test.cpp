// The stock recompute beside workstations that hold and commit stock rows.
#include "documentfixture.h"
#include "common/trade/recompute.h"
#include "lagerko/proc/unitofwork.h"

#include <QSqlQuery>
#include <QThread>

#include <atomic>
#include <thread>

namespace {

class RecomputeTurnTest : public DocumentFixture {};

}  // namespace

// Another workstation holds a stock row longer than the lock wait when the
// recompute starts: the recompute queues for it instead of asking, runs at the
// first try, and the row is the sum of the lines afterwards.
TEST_P(RecomputeTurnTest, ARecomputeWaitsForAHeldRowAndRunsAtOnce)
{
    insert("magacin", {{"magacin", txt("01")}});
    insert("roba", {{"sifrob", txt("A")}});
    insert("zalihe", {{"magacin", txt("01")}, {"sifra", txt("A")}, {"ukol", 99}});
    insert("kalkstav", {{"magacin", txt("01")}, {"sifrob", txt("A")}, {"datum", QDate(2024, 3, 1)}, {"kolicina", 10}, {"ncena", 5}});
    std::atomic<bool> held{false};
    std::thread holder([&] {
        auto conn = tdb.connect(QStringLiteral("korvan"));
        if (conn->driver() == data::Driver::Sqlite)
            conn->exec(QStringLiteral("PRAGMA busy_timeout = 3000"));
        RecordingPrompts prompts;
        EXPECT_TRUE(data::runUnit(*conn, prompts, [&](data::UnitOfWork &) {
            conn->exec(QStringLiteral("UPDATE zalihe SET ukol = ukol + 1 WHERE magacin = '01' AND sifra = 'A'"));
            held = true;
            QThread::msleep(500);
            return true;
        }));
        EXPECT_TRUE(prompts.lockTexts.empty());
    });
    while (!held)
        QThread::msleep(5);
    EXPECT_TRUE(trade::azuriraj(s, QStringLiteral("01"), QDate(2024, 6, 30)));
    holder.join();
    EXPECT_TRUE(ui.lockTexts.empty());
    // What it left is what it makes of the stored documents alone: the held
    // row's write came before it and was not lost in its sums.
    QSqlQuery q = db().exec(QStringLiteral("SELECT ukol, uvrednost, ikol, ivrednost FROM zalihe WHERE sifra = 'A'"));
    ASSERT_TRUE(q.next());
    const QStringList after{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    EXPECT_EQ(core::Decimal::fromVariant(q.value(0)).toString(0), QStringLiteral("10"));  // the line's, not 99 + 1
    ASSERT_TRUE(trade::azuriraj(s, QStringLiteral("01"), QDate(2024, 6, 30)));
    q = db().exec(QStringLiteral("SELECT ukol, uvrednost, ikol, ivrednost FROM zalihe WHERE sifra = 'A'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(after, (QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}));
}

INSTANTIATE_TEST_SUITE_P(Engines, RecomputeTurnTest, testing::ValuesIn(testsupport::kDrivers), engineName);

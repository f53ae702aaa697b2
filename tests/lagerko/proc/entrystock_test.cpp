#include "korvanfixture.h"
#include "lagerko/proc/documents/entrystock.h"
#include "workstation.h"

#include <atomic>
#include <mutex>
#include <thread>

using core::Decimal;
using lagerko::EntryStock;

namespace {

class EntryStockTest : public KorvanFixture {
protected:
    EntryStockTest()
    {
        s.settings.glavni = QStringLiteral("/robno/radna1");
        db().exec(QStringLiteral("INSERT INTO zalihe (magacin, sifra, ukol) VALUES ('01', 'A', 10), ('01', 'B', 10)"));
    }
    QString issued(const char *sifra)
    {
        QSqlQuery q = db().exec(QStringLiteral("SELECT ikol, ivrednost FROM zalihe WHERE magacin = '01' AND sifra = ?"),
                                {QString::fromLatin1(sifra)});
        q.next();
        return Decimal::fromVariant(q.value(0)).toString(3) + u'/' + Decimal::fromVariant(q.value(1)).toString(2);
    }
    // A move whose line has one price, whichever price its table values at.
    static EntryStock::Move move(const char *sifra, int kolicina, const char *price)
    {
        const Decimal p = Decimal::fromString(QString::fromLatin1(price));
        return {.magacin = QStringLiteral("01"), .sifra = QString::fromLatin1(sifra), .kolicina = kolicina, .ncena = p, .pcena = p};
    }
};

}  // namespace

TEST_P(EntryStockTest, LeavingUnsavedTakesBackExactlyWhatMoved)
{
    EntryStock e(s, QStringLiteral("fakstav"), QStringLiteral("000001"));
    ASSERT_TRUE(e.post({move("A", 2, "100.333")}));
    ASSERT_TRUE(e.post({move("A", -2, "100.333"), move("A", 3, "99.995")}));  // a line changed
    ASSERT_TRUE(e.post({move("B", 1, "10")}));
    EXPECT_EQ(issued("A"), QStringLiteral("3.000/299.99"));
    EXPECT_TRUE(e.pending());

    ASSERT_TRUE(e.undo());
    EXPECT_EQ(issued("A"), QStringLiteral("0.000/0.00"));
    EXPECT_EQ(issued("B"), QStringLiteral("0.000/0.00"));
    EXPECT_FALSE(e.pending());
}

TEST_P(EntryStockTest, ARefusedCheckMovesNothing)
{
    EntryStock e(s, QStringLiteral("ifakstav"), QStringLiteral("000001"));
    EXPECT_FALSE(e.post({move("A", 2, "100")}, [](lagerko::UnitOfWork &) { return false; }));
    EXPECT_EQ(issued("A"), QStringLiteral("0.000/0.00"));
    EXPECT_FALSE(e.pending());
}

TEST_P(EntryStockTest, KeptMovesStayAndAKilledEntrysMovesComeBackAtTheNextStart)
{
    EntryStock saved(s, QStringLiteral("fakstav"), QStringLiteral("000001"));
    ASSERT_TRUE(saved.post({move("A", 2, "100")}));
    {
        lagerko::UnitOfWork uow = lagerko::pripremi(s);
        saved.keep(uow);
        ASSERT_TRUE(data::upisi(uow));
    }
    Workstation second(tdb, QStringLiteral("/robno/radna2"));
    EntryStock elsewhere(second.s, QStringLiteral("fakstav"), QStringLiteral("000002"));
    ASSERT_TRUE(elsewhere.post({move("B", 4, "10")}));
    {
        EntryStock killed(s, QStringLiteral("fakstav"), QStringLiteral("000003"));
        ASSERT_TRUE(killed.post({move("A", 5, "100"), move("B", 1, "10")}));
    }  // dropped without undo: the copy was killed
    EXPECT_EQ(issued("A"), QStringLiteral("7.000/700.00"));

    Workstation restarted(tdb, QStringLiteral("/robno/radna1"));
    ASSERT_TRUE(lagerko::recoverPendingIssues(restarted.s));
    EXPECT_EQ(issued("A"), QStringLiteral("2.000/200.00"));  // the saved line's issue stays
    EXPECT_EQ(issued("B"), QStringLiteral("4.000/40.00"));   // the open entry elsewhere keeps its issue
    EXPECT_TRUE(elsewhere.pending());
}

// Workstations at once, each in a thread with its own connection; `work`
// gets its session and the number of the workstation.
static void onWorkstations(const testsupport::TestDatabase &tdb, int n,
                           const std::function<void(lagerko::Session &, int)> &work, std::vector<QString> &boxes)
{
    std::mutex m;
    std::vector<std::thread> threads;
    for (int i = 0; i < n; ++i)
        threads.emplace_back([&, i] {
            try {
                Workstation w(tdb, QStringLiteral("/robno/radna%1").arg(i + 10));
                if (w.s.db().driver() == data::Driver::Sqlite)
                    w.s.db().exec(QStringLiteral("PRAGMA busy_timeout = 3000"));  // the engine's own wait, as in use
                work(w.s, i);
                const std::lock_guard guard(m);
                boxes.insert(boxes.end(), w.ui.lockTexts.begin(), w.ui.lockTexts.end());
            } catch (const std::exception &e) {
                ADD_FAILURE() << e.what();
            }
        });
    for (std::thread &t : threads)
        t.join();
}

// Two entries change a line crosswise again and again at the same moments
// (one from A to B, the other from B to A): every change goes through, no
// box is shown, and the stock is exact.
TEST_P(EntryStockTest, CrosswiseLineChangesAllGoThrough)
{
    constexpr int kRounds = 25;
    std::vector<QString> boxes;
    std::atomic<int> posted{0};
    onWorkstations(tdb, 2, [&](lagerko::Session &ws, int i) {
        EntryStock e(ws, QStringLiteral("fakstav"), QStringLiteral("00000%1").arg(i));
        const char *from = i == 0 ? "A" : "B";
        const char *to = i == 0 ? "B" : "A";
        for (int r = 0; r < kRounds; ++r)
            if (e.post({move(from, -1, "10"), move(to, 1, "10")}, [&](lagerko::UnitOfWork &uow) {
                    return rolock(uow, QStringLiteral("zalihe"), QStringLiteral("magacin = '01' AND sifra = ?"),
                                  {QString::fromLatin1(to)});
                }))
                ++posted;
    }, boxes);
    EXPECT_TRUE(boxes.empty()) << boxes.size();
    EXPECT_EQ(posted.load(), 2 * kRounds);
    EXPECT_EQ(issued("A"), QStringLiteral("0.000/0.00"));
    EXPECT_EQ(issued("B"), QStringLiteral("0.000/0.00"));
}

// Eight workstations issue the same article, each under the stock check that
// locks its row: with the test's short lock wait nobody sees a box, and every
// issue counts.
TEST_P(EntryStockTest, EightWorkstationsIssuingOneArticle)
{
    constexpr int kWorkstations = 8, kRounds = 12;
    db().exec(QStringLiteral("UPDATE zalihe SET ukol = 1000"));
    std::vector<QString> boxes;
    std::atomic<int> posted{0};
    onWorkstations(tdb, kWorkstations, [&](lagerko::Session &ws, int i) {
        EntryStock e(ws, QStringLiteral("fakstav"), QStringLiteral("00001%1").arg(i));
        for (int r = 0; r < kRounds; ++r)
            if (e.post({move("A", 1, "2.5")}, [&](lagerko::UnitOfWork &uow) {
                    return rolock(uow, QStringLiteral("zalihe"), QStringLiteral("magacin = '01' AND sifra = 'A'"));
                }))
                ++posted;
    }, boxes);
    EXPECT_TRUE(boxes.empty()) << boxes.size();
    EXPECT_EQ(posted.load(), kWorkstations * kRounds);
    EXPECT_EQ(issued("A"), QStringLiteral("96.000/240.00"));
}

INSTANTIATE_TEST_SUITE_P(Engines, EntryStockTest, testing::ValuesIn(testsupport::kDrivers), engineName);

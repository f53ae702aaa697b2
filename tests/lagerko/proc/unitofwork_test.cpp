/*
 * Exercises the life of a UnitOfWork: pripremi() opens it, rolock() takes rows for it, and upisi()
 * writes it or reports why it could not. Two connections compete for one stock row, and the
 * recorded retry prompt decides whether the second gives up or tries again. Further tests cover a
 * step that fails inside a unit and a commit that is refused. The results are read from the single
 * row that the fixture inserts with ikol 1.
 */
#include "korvanfixture.h"
#include "lagerko/proc/unitofwork.h"

#include <functional>

using lagerko::pripremi;
using lagerko::rolock;
using lagerko::UnitOfWork;
using lagerko::upisi;

namespace {

const QString kRow = QStringLiteral("magacin = ? AND sifra = ?");
const QVariantList kKey{QStringLiteral("01"), QStringLiteral("A")};

class UnitOfWorkTest : public KorvanFixture {
protected:
    UnitOfWorkTest()
    {
        db().exec(QStringLiteral("INSERT INTO zalihe (magacin, sifra, ikol) VALUES ('01', 'A', 1)"));
    }
    // Reads without a condition, so it depends on zalihe holding just the one row. The cast gives
    // the same text whatever decimals an engine would print.
    QString ikol() { return text(QStringLiteral("SELECT CAST(ikol AS INTEGER) FROM zalihe")); }
};

}  // namespace

// A second workstation wants the row the first one holds (on SQLite: the
// container, which the first one's unit holds for writing).
TEST_P(UnitOfWorkTest, RefusedLockCanBeGivenUp)
{
    UnitOfWork first = pripremi(s);
    ASSERT_TRUE(rolock(first, QStringLiteral("zalihe"), kRow, kKey));
    // Runs on the first unit's connection, so the change belongs to that unit and waits for its
    // upisi().
    db().exec(QStringLiteral("UPDATE zalihe SET ikol = 2"));

    auto otherDb = other();
    RecordingPrompts otherUi;
    otherUi.onRetryLock = [] { return false; };
    UnitOfWork second = pripremi(*otherDb, otherUi);
    // The second unit may already fail to open, as on SQLite; the && then skips rolock(). Either
    // way the prompt must appear exactly once.
    EXPECT_FALSE(second && rolock(second, QStringLiteral("zalihe"), kRow, kKey));
    EXPECT_EQ(otherUi.lockTexts, std::vector<QString>{QStringLiteral("Neko je zakljucao slog")});

    // The refusal of the second must not harm the first unit, which still writes its 2.
    EXPECT_TRUE(upisi(first));
    EXPECT_EQ(ikol(), QStringLiteral("2"));
}

TEST_P(UnitOfWorkTest, RefusedLockIsTakenOnceReleased)
{
    UnitOfWork first = pripremi(s);
    ASSERT_TRUE(rolock(first, QStringLiteral("zalihe"), kRow, kKey));
    db().exec(QStringLiteral("UPDATE zalihe SET ikol = ikol + 1"));

    auto otherDb = other();
    RecordingPrompts otherUi;
    // The test runs in one thread, so the prompt is the only moment at which the first unit can
    // let go. Its true result asks for another try, which then succeeds.
    otherUi.onRetryLock = [&] { return upisi(first); };
    UnitOfWork second = pripremi(*otherDb, otherUi);
    ASSERT_TRUE(second && rolock(second, QStringLiteral("zalihe"), kRow, kKey));
    EXPECT_EQ(otherUi.lockTexts.size(), 1u);
    // The second read follows the first one's write.
    otherDb->exec(QStringLiteral("UPDATE zalihe SET ikol = ikol + 10"));
    ASSERT_TRUE(upisi(second));
    // 1 + 1 from the first unit and + 10 from the second; a lost first write would give 11.
    EXPECT_EQ(ikol(), QStringLiteral("12"));
}

TEST_P(UnitOfWorkTest, RowAlreadyHeldIsTakenAtOnce)
{
    UnitOfWork uow = pripremi(s);
    ASSERT_TRUE(rolock(uow, QStringLiteral("zalihe"), kRow, kKey));
    EXPECT_TRUE(rolock(uow, QStringLiteral("zalihe"), kRow, kKey));
    EXPECT_TRUE(ui.lockTexts.empty());
}

// A failing step is undone alone: the unit keeps what it did before and can still be written.
TEST_P(UnitOfWorkTest, FailedStepLeavesTheUnitUsable)
{
    UnitOfWork uow = pripremi(s);
    db().exec(QStringLiteral("UPDATE zalihe SET ikol = 5"));
    // retrying() passes the error on after undoing its own step: the 6 goes, and the 5 set before
    // it stays in the unit.
    EXPECT_THROW(uow.retrying([&] {
        db().exec(QStringLiteral("UPDATE zalihe SET ikol = 6"));
        db().exec(QStringLiteral("SELECT nothing FROM nowhere"));
    }),
                 data::DbError);
    ASSERT_TRUE(upisi(uow));
    EXPECT_EQ(ikol(), QStringLiteral("5"));
}

// What the engine refuses at the commit is told, returned as failure, and not written.
TEST_P(UnitOfWorkTest, RefusedCommitIsReportedAndWritesNothing)
{
    db().exec(QStringLiteral("CREATE TABLE glava (id INTEGER PRIMARY KEY)"));
    db().exec(QStringLiteral("CREATE TABLE stavka (glava INTEGER REFERENCES glava (id) DEFERRABLE INITIALLY DEFERRED)"));
    if (GetParam() == data::Driver::Sqlite)
        db().exec(QStringLiteral("PRAGMA foreign_keys = ON"));

    // Each spoil runs between the unit's own update and its upisi(), and must make the commit fail
    // without throwing itself.
    struct Case {
        const char *what;
        std::function<void(UnitOfWork &)> spoil;
    } cases[] = {
        {"constraint checked at the commit",
         [&](UnitOfWork &) { db().exec(QStringLiteral("INSERT INTO stavka (glava) VALUES (7)")); }},
        {"inner unit left unwritten",
         [&](UnitOfWork &) {
             // Closes unwritten at the end of the lambda while the outer unit is still open; the
             // outer one can then no longer be written.
             UnitOfWork inner = pripremi(s);
             db().exec(QStringLiteral("UPDATE zalihe SET ikol = 8"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder is shared by the cases, so it is emptied to let each expect exactly one
        // message.
        ui.messages.clear();
        UnitOfWork uow = pripremi(s);
        db().exec(QStringLiteral("UPDATE zalihe SET ikol = 3"));
        c.spoil(uow);
        EXPECT_FALSE(upisi(uow));
        EXPECT_FALSE(uow.isOpen());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].first, QStringLiteral("Upozorenje"));
        EXPECT_TRUE(ui.messages[0].second.startsWith(QStringLiteral("Upis nije uspeo")));
        // Neither the 3 of the outer unit nor the 8 of the inner one may remain.
        EXPECT_EQ(ikol(), QStringLiteral("1"));
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM stavka")), QStringLiteral("0"));
        // A refused commit must also end the transaction; otherwise the next case would open
        // inside it.
        EXPECT_EQ(db().transactionDepth(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, UnitOfWorkTest, testing::ValuesIn(testsupport::kDrivers), engineName);

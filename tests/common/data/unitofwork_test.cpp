#include "common/data/unitofwork.h"
#include "testdb.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <barrier>
#include <functional>
#include <thread>
#include <vector>

using data::DbError;
using data::pripremi;
using data::rolock;
using data::Transaction;
using data::UnitOfWork;
using data::upisi;

namespace {

const char *kSchema = R"(
table stanje
  magacin C 5
  sifra   C 13
  ikol    N 15,3
  tag zalihe magacin, sifra unique
table jedan
  vrednost C 10
)";

const QString kRow = QStringLiteral("magacin = ? AND sifra = ?");
const QVariantList kKey{QStringLiteral("01"), QStringLiteral("A")};

// Answers the unit's questions the way a test says and keeps what it showed.
class Answers : public data::Prompts {
public:
    std::vector<QString> messages, lockTexts;
    std::function<bool()> onRetryLock = [] { return true; };

    void message(const QString &, const QString &text) override { messages.push_back(text); }
    bool retryLock(const QString &text) override
    {
        lockTexts.push_back(text);
        return onRetryLock();
    }
};

class UnitOfWorkTest : public testing::TestWithParam<data::Driver> {
protected:
    testsupport::TestDatabase tdb{GetParam()};
    std::unique_ptr<data::Database> db = open();
    Answers ui;

    UnitOfWorkTest() { db->exec(QStringLiteral("INSERT INTO stanje (magacin, sifra, ikol) VALUES ('01', 'A', 1)")); }

    // A workstation on the same database; SQLite waits only briefly for a busy one.
    std::unique_ptr<data::Database> open() const
    {
        auto d = tdb.connect();
        d->install(data::Schema::parse(QString::fromLatin1(kSchema), QStringLiteral("test")));
        if (d->driver() == data::Driver::Sqlite)
            d->exec(QStringLiteral("PRAGMA busy_timeout = 50"));
        return d;
    }
    QString text(const char *sql) const { return db->scalar(QString::fromLatin1(sql)).toString(); }
    QString ikol(const char *sifra = "A") const
    {
        return db->scalar(QStringLiteral("SELECT CAST(ikol AS INTEGER) FROM stanje WHERE sifra = ?"),
                          {QString::fromLatin1(sifra)})
            .toString();
    }
};

std::string engineName(const testing::TestParamInfo<data::Driver> &info)
{
    return testsupport::driverName(info.param);
}

}  // namespace

// A second workstation wants the row the first one holds (on SQLite: the
// database, which the first one's unit holds for writing): it gives up, or it
// tries again once the first one has written.
TEST_P(UnitOfWorkTest, RefusedLockIsGivenUpOrTakenOnceReleased)
{
    for (const bool retry : {false, true}) {
        SCOPED_TRACE(retry ? "tried again" : "given up");
        db->exec(QStringLiteral("UPDATE stanje SET ikol = 1"));
        UnitOfWork first = pripremi(*db, ui);
        ASSERT_TRUE(rolock(first, QStringLiteral("stanje"), kRow, kKey));
        db->exec(QStringLiteral("UPDATE stanje SET ikol = ikol + 1"));

        auto otherDb = open();
        Answers otherUi;
        otherUi.onRetryLock = [&] { return retry && upisi(first); };
        UnitOfWork second = pripremi(*otherDb, otherUi);
        EXPECT_EQ(second && rolock(second, QStringLiteral("stanje"), kRow, kKey), retry);
        EXPECT_EQ(otherUi.lockTexts, std::vector<QString>{QStringLiteral("Neko je zakljucao slog")});
        if (retry) {  // the second read follows the first one's write
            otherDb->exec(QStringLiteral("UPDATE stanje SET ikol = ikol + 10"));
            ASSERT_TRUE(upisi(second));
        } else {
            EXPECT_TRUE(upisi(first));
        }
        EXPECT_EQ(ikol(), retry ? QStringLiteral("12") : QStringLiteral("2"));
    }
}

TEST_P(UnitOfWorkTest, RowAlreadyHeldIsTakenAtOnce)
{
    UnitOfWork uow = pripremi(*db, ui);
    ASSERT_TRUE(rolock(uow, QStringLiteral("stanje"), kRow, kKey));
    EXPECT_TRUE(rolock(uow, QStringLiteral("stanje"), kRow, kKey));
    EXPECT_TRUE(ui.lockTexts.empty());
}

// A unit that takes a whole table waits for one that holds a row of it, in
// any warehouse; while it holds the table, no other unit takes a row.
TEST_P(UnitOfWorkTest, WholeTableWaitsForARowHolderAndKeepsOthersOut)
{
    db->exec(QStringLiteral("INSERT INTO stanje (magacin, sifra, ikol) VALUES ('02', 'B', 5)"));
    UnitOfWork rowHolder = pripremi(*db, ui);
    ASSERT_TRUE(rolock(rowHolder, QStringLiteral("stanje"), kRow, {QStringLiteral("02"), QStringLiteral("B")}));

    auto wholeDb = open();
    Answers wholeUi;
    wholeUi.onRetryLock = [&] { return upisi(rowHolder); };
    UnitOfWork whole = pripremi(*wholeDb, wholeUi);
    ASSERT_TRUE(whole && rolock(whole, QStringLiteral("stanje")));
    EXPECT_EQ(wholeUi.lockTexts.size(), 1u);

    auto otherDb = open();
    if (otherDb->driver() == data::Driver::Postgres)
        otherDb->exec(QStringLiteral("SET lock_timeout = '100ms'"));
    Answers otherUi;
    otherUi.onRetryLock = [] { return false; };
    UnitOfWork other = pripremi(*otherDb, otherUi);
    EXPECT_FALSE(other && rolock(other, QStringLiteral("stanje"), kRow, kKey));
    EXPECT_EQ(otherUi.lockTexts.size(), 1u);
    EXPECT_TRUE(upisi(whole));
}

// A write that meets another workstation's lock inside a unit opened within
// the save, and goes through after "Pokusaj ponovo", is written with the save.
TEST_P(UnitOfWorkTest, RefusedThenRetriedNestedWriteIsWritten)
{
    struct Case {
        const char *what;
        bool otherHoldsTheRow;  // else the nested unit meets a refusal of its own making
    } cases[] = {{"another workstation holds the row", true}, {"the nested unit is refused once", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db->exec(QStringLiteral("UPDATE stanje SET ikol = 1"));
        db->exec(QStringLiteral("DELETE FROM stanje WHERE sifra <> 'A'"));
        auto otherDb = open();
        std::unique_ptr<Transaction> held;
        if (c.otherHoldsTheRow) {
            held = std::make_unique<Transaction>(*otherDb);
            held->lockRows(QStringLiteral("stanje"), kRow, kKey);
        }
        ui.lockTexts.clear();
        ui.onRetryLock = [&] {
            if (held)
                held->commit();
            held.reset();
            return true;
        };
        int attempts = 0;
        UnitOfWork save = pripremi(*db, ui);
        ASSERT_TRUE(save);
        db->exec(QStringLiteral("INSERT INTO stanje (magacin, sifra, ikol) VALUES ('01', 'B', 5)"));
        ASSERT_TRUE(save.retrying([&] {
            ++attempts;
            UnitOfWork inner = pripremi(*db, ui);
            Transaction part(*db);
            part.lockRows(QStringLiteral("stanje"), kRow, kKey);
            db->exec(QStringLiteral("UPDATE stanje SET ikol = ikol + 1 WHERE ") + kRow, kKey);
            if (!c.otherHoldsTheRow && attempts == 1)
                throw DbError(QStringLiteral("locked"), {}, true, 5);
            part.commit();
            ASSERT_TRUE(upisi(inner));
        }));
        EXPECT_TRUE(upisi(save));
        EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().toStdString();
        EXPECT_EQ(ui.lockTexts.size(), 1u);
        EXPECT_EQ(ikol(), QStringLiteral("2"));
        EXPECT_EQ(ikol("B"), QStringLiteral("5"));
        EXPECT_EQ(db->transactionDepth(), 0);
    }
}

// A failing step is undone alone: the unit keeps what it did before and can still be written.
TEST_P(UnitOfWorkTest, FailedStepLeavesTheUnitUsable)
{
    UnitOfWork uow = pripremi(*db, ui);
    db->exec(QStringLiteral("UPDATE stanje SET ikol = 5"));
    EXPECT_THROW(uow.retrying([&] {
        db->exec(QStringLiteral("UPDATE stanje SET ikol = 6"));
        db->exec(QStringLiteral("SELECT nothing FROM nowhere"));
    }),
                 DbError);
    ASSERT_TRUE(upisi(uow));
    EXPECT_EQ(ikol(), QStringLiteral("5"));
}

// An inner unit left unwritten, or whose write was refused, takes back only its own changes.
TEST_P(UnitOfWorkTest, InnerUnitLeftUnwrittenIsUndoneAlone)
{
    UnitOfWork uow = pripremi(*db, ui);
    db->exec(QStringLiteral("UPDATE stanje SET ikol = 3"));
    {
        UnitOfWork inner = pripremi(*db, ui);
        db->exec(QStringLiteral("UPDATE stanje SET ikol = 8"));
        db->exec(QStringLiteral("INSERT INTO stanje (magacin, sifra) VALUES ('01', 'B')"));
    }
    {
        UnitOfWork inner = pripremi(*db, ui);
        db->exec(QStringLiteral("UPDATE stanje SET ikol = 9"));
        EXPECT_THROW(db->exec(QStringLiteral("SELECT nothing FROM nowhere")), DbError);
        EXPECT_FALSE(upisi(inner));
        EXPECT_EQ(ui.messages.size(), 1u);
    }
    {
        UnitOfWork inner = pripremi(*db, ui);
        db->exec(QStringLiteral("INSERT INTO stanje (magacin, sifra, ikol) VALUES ('01', 'C', 4)"));
        ASSERT_TRUE(upisi(inner));
    }
    ASSERT_TRUE(upisi(uow));
    EXPECT_EQ(ikol(), QStringLiteral("3"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM stanje WHERE sifra = 'B'"), QStringLiteral("0"));
    EXPECT_EQ(ikol("C"), QStringLiteral("4"));
}

// What the engine refuses, at the commit or in a statement the caller went
// past, is told, returned as failure, and not written, alike on both engines.
TEST_P(UnitOfWorkTest, RefusedCommitIsReportedAndWritesNothing)
{
    db->exec(QStringLiteral("CREATE TABLE glava (id INTEGER PRIMARY KEY)"));
    db->exec(QStringLiteral("CREATE TABLE stavka (glava INTEGER REFERENCES glava (id) DEFERRABLE INITIALLY DEFERRED)"));
    if (GetParam() == data::Driver::Sqlite)
        db->exec(QStringLiteral("PRAGMA foreign_keys = ON"));

    struct Case {
        const char *what;
        std::function<void()> spoil;
    } cases[] = {
        {"constraint checked at the commit", [&] { db->exec(QStringLiteral("INSERT INTO stavka (glava) VALUES (7)")); }},
        {"failed statement passed over",
         [&] {
             try {
                 db->exec(QStringLiteral("INSERT INTO stanje (magacin, sifra) VALUES ('01', 'A')"));  // key taken
             } catch (const DbError &) {
             }
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        UnitOfWork uow = pripremi(*db, ui);
        db->exec(QStringLiteral("UPDATE stanje SET ikol = 3"));
        c.spoil();
        EXPECT_FALSE(upisi(uow));
        EXPECT_FALSE(uow.isOpen());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("Upis nije uspeo")));
        EXPECT_EQ(ikol(), QStringLiteral("1"));
        EXPECT_EQ(text("SELECT COUNT(*) FROM stavka"), QStringLiteral("0"));
        EXPECT_EQ(db->transactionDepth(), 0);
    }
}

// A missing row is made with its key and written; one that is there is only written.
TEST_P(UnitOfWorkTest, FindOrCreateMakesAMissingRowOnce)
{
    const auto add = [&](const char *sifra, int kolicina) {
        UnitOfWork uow = pripremi(*db, ui);
        ASSERT_TRUE(uow.retrying([&] {
            data::findOrCreate(uow, QStringLiteral("stanje"),
                               {{QStringLiteral("magacin"), QStringLiteral("01   ")},
                                {QStringLiteral("sifra"), QString::fromLatin1(sifra)}},
                               [&] {
                                   return db->exec(QStringLiteral("UPDATE stanje SET ikol = ikol + ? WHERE magacin = ? AND sifra = ?"),
                                                   {kolicina, QStringLiteral("01"), QString::fromLatin1(sifra)})
                                              .numRowsAffected()
                                          > 0;
                               });
        }));
        ASSERT_TRUE(upisi(uow));
    };
    add("A", 2);
    add("N", 3);
    add("N", 4);
    EXPECT_EQ(ikol(), QStringLiteral("3"));
    EXPECT_EQ(ikol("N"), QStringLiteral("7"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM stanje"), QStringLiteral("2"));

    // a table of one row, without a key
    for (const char *value : {"PRVI", "DRUGI"}) {
        UnitOfWork uow = pripremi(*db, ui);
        data::findOrCreate(uow, QStringLiteral("jedan"), {}, [&] {
            return db->exec(QStringLiteral("UPDATE jedan SET vrednost = ?"), {QString::fromLatin1(value)}).numRowsAffected() > 0;
        });
        ASSERT_TRUE(upisi(uow));
    }
    EXPECT_EQ(text("SELECT COUNT(*) || vrednost FROM jedan GROUP BY vrednost"), QStringLiteral("1DRUGI"));

    // a key that is not a unique key of the table
    UnitOfWork uow = pripremi(*db, ui);
    EXPECT_THROW(data::findOrCreate(uow, QStringLiteral("stanje"), {{QStringLiteral("sifra"), QStringLiteral("X")}},
                                    [] { return false; }),
                 core::AppError);
}

// Two units take the same two rows crosswise at one moment: the engine
// refuses one of them (a deadlock), which runs again from its start unseen,
// and both are written.
TEST_P(UnitOfWorkTest, CrosswiseUnitsBothGoThroughWithoutABox)
{
    if (GetParam() == data::Driver::Sqlite)
        GTEST_SKIP() << "one writer at a time: nothing to meet crosswise";
    db->exec(QStringLiteral("INSERT INTO stanje (magacin, sifra, ikol) VALUES ('01', 'B', 1)"));
    std::barrier meet(2);
    std::atomic<int> runs{0};
    std::vector<QString> boxes[2];
    const auto work = [&](int i, const QString &first, const QString &second) {
        auto conn = open();
        Answers answers;
        bool met = false;
        const bool written = data::runUnit(*conn, answers, [&](UnitOfWork &uow) {
            ++runs;
            uow.transaction().lockRows(QStringLiteral("stanje"), QStringLiteral("sifra = ?"), {first});
            if (!std::exchange(met, true))
                meet.arrive_and_wait();
            for (const QString &sifra : {second, first})
                conn->exec(QStringLiteral("UPDATE stanje SET ikol = ikol + 1 WHERE sifra = ?"), {sifra});
            return true;
        });
        EXPECT_TRUE(written);
        boxes[i] = answers.lockTexts;
    };
    std::thread a(work, 0, QStringLiteral("A"), QStringLiteral("B"));
    std::thread b(work, 1, QStringLiteral("B"), QStringLiteral("A"));
    a.join();
    b.join();
    EXPECT_TRUE(boxes[0].empty() && boxes[1].empty());
    EXPECT_EQ(runs.load(), 3);
    EXPECT_EQ(ikol("A"), QStringLiteral("3"));
    EXPECT_EQ(ikol("B"), QStringLiteral("3"));
}

// A lock held longer than the wait: the unit is undone before the box, so it
// holds nothing while the user reads it, and "Pokusaj ponovo" runs it again.
TEST_P(UnitOfWorkTest, LongHeldLockAsksWithTheUnitUndone)
{
    db->exec(QStringLiteral("INSERT INTO stanje (magacin, sifra, ikol) VALUES ('01', 'B', 1)"));
    auto holderDb = open();
    auto holder = std::make_unique<Transaction>(*holderDb);
    holder->lockRows(QStringLiteral("stanje"), kRow, kKey);
    if (GetParam() == data::Driver::Sqlite)  // the holder's write takes the file
        holderDb->exec(QStringLiteral("UPDATE stanje SET ikol = ikol WHERE sifra = 'A'"));

    auto otherDb = open();
    Answers otherUi;
    bool freeMeanwhile = false;
    otherUi.onRetryLock = [&] {
        holder->commit();
        holder.reset();
        auto third = open();
        Transaction probe(*third);
        freeMeanwhile = probe.lockRows(QStringLiteral("stanje"), QStringLiteral("sifra = 'B'")) == 1;
        return true;
    };
    int runs = 0;
    EXPECT_TRUE(data::runUnit(*otherDb, otherUi, [&](UnitOfWork &uow) {
        ++runs;
        uow.transaction().lockRows(QStringLiteral("stanje"), QStringLiteral("sifra = 'B'"));
        otherDb->exec(QStringLiteral("UPDATE stanje SET ikol = ikol + 1 WHERE sifra = 'B'"));
        otherDb->exec(QStringLiteral("UPDATE stanje SET ikol = ikol + 1 WHERE sifra = 'A'"));
        return true;
    }));
    EXPECT_EQ(otherUi.lockTexts, std::vector<QString>{QStringLiteral("Neko je zakljucao slog")});
    EXPECT_TRUE(freeMeanwhile);
    EXPECT_EQ(runs, GetParam() == data::Driver::Sqlite ? 1 : 2);  // SQLite refuses at the unit's start
    EXPECT_EQ(ikol("A"), QStringLiteral("2"));
    EXPECT_EQ(ikol("B"), QStringLiteral("2"));
}

// A unit that takes the whole table queues behind one holding a row, and a
// unit that comes while it holds the table waits for it past its own lock
// wait, without a box; nothing either wrote is lost.
TEST_P(UnitOfWorkTest, WholeTableUnitGetsItsTurnAndOthersWaitBehindIt)
{
    if (GetParam() == data::Driver::Sqlite)
        GTEST_SKIP() << "the whole file is one lock there";
    std::atomic<bool> rowHeld{false}, tableHeld{false};
    std::vector<QString> boxes[3];
    std::thread rowHolder([&] {
        auto conn = open();
        Answers answers;
        EXPECT_TRUE(data::runUnit(*conn, answers, [&](UnitOfWork &) {
            conn->exec(QStringLiteral("UPDATE stanje SET ikol = ikol + 1 WHERE sifra = 'A'"));
            rowHeld = true;
            QThread::msleep(400);  // longer than the lock wait of the test's connections
            return true;
        }));
        boxes[0] = answers.lockTexts;
    });
    while (!rowHeld)
        QThread::msleep(5);
    std::thread whole([&] {
        auto conn = open();
        Answers answers;
        EXPECT_TRUE(data::runUnit(*conn, answers, [&](UnitOfWork &uow) {
            uow.transaction().lockTable(QStringLiteral("stanje"));
            tableHeld = true;
            QThread::msleep(600);
            conn->exec(QStringLiteral("UPDATE stanje SET ikol = ikol * 10"));
            return true;
        }));
        boxes[1] = answers.lockTexts;
    });
    while (!tableHeld)
        QThread::msleep(5);
    QElapsedTimer waited;
    waited.start();
    EXPECT_TRUE(data::runUnit(*db, ui, [&](UnitOfWork &) {
        db->exec(QStringLiteral("UPDATE stanje SET ikol = ikol + 3 WHERE sifra = 'A'"));
        return true;
    }));
    boxes[2] = ui.lockTexts;
    rowHolder.join();
    whole.join();
    EXPECT_GT(waited.elapsed(), 300);
    for (const auto &b : boxes)
        EXPECT_TRUE(b.empty());
    EXPECT_EQ(ikol(), QStringLiteral("23"));
}

INSTANTIATE_TEST_SUITE_P(Engines, UnitOfWorkTest, testing::ValuesIn(testsupport::kDrivers), engineName);

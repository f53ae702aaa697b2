/*
 * Checks, on each engine, that reads handed to SideReads run beside the caller, agree with its
 * data and report through wait(). The fixture fills a table with three rows, so a count of 3 or 4
 * tells which state of the data a read saw. start() takes the read and, if wanted, a second
 * function to run after it. The reads write into the test's local variables, so these are declared
 * before the SideReads and looked at only after wait().
 */
#include "common/data/sidereads.h"
#include "testdb.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <thread>

using data::Database;
using data::DbError;
using data::SideReads;
using data::Transaction;
using testsupport::TestDatabase;

namespace {

class SideReadsTest : public testing::TestWithParam<data::Driver> {
protected:
    // Declared before db, which is made from it; members are destroyed in reverse, so the
    // connection goes first.
    TestDatabase tdb{GetParam()};
    std::unique_ptr<Database> db = tdb.connect();

    void SetUp() override
    {
        db->exec(QStringLiteral("CREATE TABLE red (broj INTEGER)"));
        for (int i = 1; i <= 3; ++i)
            db->exec(QStringLiteral("INSERT INTO red (broj) VALUES (?)"), {i});
    }
    static long long count(const Database &on) { return on.scalar(QStringLiteral("SELECT COUNT(*) FROM red")).toLongLong(); }
    // the connection's own mark: PostgreSQL's server process, SQLite's file handle
    static QString connectionOf(const Database &on)
    {
        // The value is only compared for equality: two connections open at once never share a
        // server process.
        return on.driver() == data::Driver::Postgres ? on.scalar(QStringLiteral("SELECT pg_backend_pid()")).toString()
                                                     : on.handle().connectionName();
    }
};

}  // namespace

TEST_P(SideReadsTest, ReadsRunOnConnectionsOfTheirOwnAndSeeWhatTheCallerSees)
{
    // Each read writes only the slot of its own index, so the two need no lock between them.
    long long seen[2] = {}, followed[2] = {};
    QString where[2];
    {
        SideReads reads(*db);
        for (int i = 0; i < 2; ++i)
            reads.start(
                [&, i](Database &side) {
                    seen[i] = count(side);
                    where[i] = connectionOf(side);
                },
                [&, i, caller = std::this_thread::get_id()] {  // after its read, on the caller's thread
                    EXPECT_EQ(std::this_thread::get_id(), caller);
                    followed[i] = seen[i];
                });
        // The caller's own connection can be used between start() and wait().
        EXPECT_EQ(count(*db), 3);
        reads.wait();
    }
    EXPECT_EQ(followed[0], 3);
    EXPECT_EQ(followed[1], 3);
    EXPECT_EQ(seen[0], 3);
    EXPECT_EQ(seen[1], 3);
    EXPECT_NE(where[0], connectionOf(*db));
    EXPECT_NE(where[1], connectionOf(*db));
    // Two reads taking turns on one side connection would fail here.
    EXPECT_NE(where[0], where[1]);
    // the caller's connection is left as it was: no unit open, writing goes on
    EXPECT_EQ(db->transactionDepth(), 0);
    db->exec(QStringLiteral("INSERT INTO red (broj) VALUES (4)"));
    EXPECT_EQ(count(*db), 4);
}

TEST_P(SideReadsTest, OnPostgresTheReadsSeeTheDataAsItWasWhenTheyWereSetUp)
{
    if (GetParam() != data::Driver::Postgres)
        GTEST_SKIP() << "SQLite's reads each see the data as it was when they began";
    auto other = tdb.connect();
    long long seen = 0;
    // The order matters: set up before the other connection's insert, started after it. A count of
    // 3 therefore comes from the set-up and not from the start.
    SideReads reads(*db);
    other->exec(QStringLiteral("INSERT INTO red (broj) VALUES (4)"));  // committed after the set-up
    reads.start([&](Database &side) { seen = count(side); });
    // The caller is held to the same state while the reads last: the fourth row is committed, yet
    // it still counts 3.
    EXPECT_EQ(count(*db), 3);
    reads.wait();
    EXPECT_EQ(seen, 3);
}

TEST_P(SideReadsTest, ACallerInAUnitReadsOnItsOwnConnectionWithItsChanges)
{
    // The fourth row is not committed, so no other connection can see it. Only a read on the
    // caller's own connection gets 3 + 1 = 4.
    Transaction unit(*db);
    db->exec(QStringLiteral("INSERT INTO red (broj) VALUES (4)"));
    long long seen = 0;
    QString where;
    SideReads reads(*db);
    reads.start([&](Database &side) {
        seen = count(side);
        where = connectionOf(side);
    });
    reads.wait();
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(where, connectionOf(*db));
}

TEST_P(SideReadsTest, AFailedReadIsThrownByTheWait)
{
    SideReads reads(*db);
    bool other = false;
    bool followed = false;
    // The table has no column nema, so the statement throws inside the read, and the function
    // meant to follow it must not run.
    reads.start([](Database &side) { side.exec(QStringLiteral("SELECT nema FROM red")); }, [&] { followed = true; });
    reads.start([&](Database &) { other = true; });
    EXPECT_THROW(reads.wait(), DbError);
    // One read's failure does not keep the other from running before wait() throws.
    EXPECT_TRUE(other);
    EXPECT_FALSE(followed);
    // nothing is left behind on the caller's connection
    EXPECT_EQ(count(*db), 3);
}

TEST_P(SideReadsTest, ASideConnectionThatCannotOpenLeavesTheReadToTheCaller)
{
    if (GetParam() == data::Driver::Sqlite)
        GTEST_SKIP() << "an SQLite file the caller holds open opens again";
    // a login the server lets in only once
    const QString role = QStringLiteral("jedan_") + QString::number(QDateTime::currentMSecsSinceEpoch());
    // The connection opened as this role below uses up the limit, so the server refuses a second
    // one for the side read.
    db->exec(QStringLiteral("CREATE ROLE %1 LOGIN CONNECTION LIMIT 1").arg(role));
    // A new role has no rights on the table; without this the count would fail for a reason the
    // test is not about.
    db->exec(QStringLiteral("GRANT SELECT ON red TO %1").arg(role));
    data::ConnectionParams p = db->params();
    p.user = role;
    long long seen = 0;
    {
        Database once(p);
        SideReads reads(once);
        reads.start([&](Database &side) { seen = count(side); });
        reads.wait();
    }
    EXPECT_EQ(seen, 3);
    // PostgreSQL refuses to drop a role that still holds rights on a table, so they are taken back
    // first.
    db->exec(QStringLiteral("REVOKE ALL ON red FROM %1").arg(role));
    db->exec(QStringLiteral("DROP ROLE %1").arg(role));
}

INSTANTIATE_TEST_SUITE_P(Engines, SideReadsTest, testing::ValuesIn(testsupport::kDrivers),
                         [](const testing::TestParamInfo<data::Driver> &i) { return testsupport::driverName(i.param); });

/*
 * Writes one error with appendErrorLog and reads the greska row back column by column, then checks
 * the two situations in which the call answers false instead of throwing. The case runs once for
 * each engine in kDrivers, with a test database of its own.
 */
#include "common/appcore/errorlog.h"
#include "testdb.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using testsupport::TestDatabase;

class ErrorLogTest : public testing::TestWithParam<data::Driver> {};

TEST_P(ErrorLogTest, OneRowPerErrorOutsideAnyUnitOfWork)
{
    TestDatabase tdb(GetParam());
    auto db = tdb.connect(QStringLiteral("korvan"));
    const core::AppError e(QStringLiteral("Tabela nije otvorena"), 13, QStringLiteral("SELECT * FROM x"));
    EXPECT_TRUE(app::appendErrorLog(db.get(), e, QDateTime(QDate(2024, 12, 31), QTime(23, 5, 9))));
    QSqlQuery q = db->exec(QStringLiteral("SELECT datum, vreme, greska, por, por1, lini FROM greska"));
    ASSERT_TRUE(q.next());
    // Date and time are two columns, and the time reads back as text with leading zeros: QTime(23,
    // 5, 9) gives 23:05:09.
    EXPECT_EQ(q.value(0).toDate(), QDate(2024, 12, 31));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("23:05:09"));
    EXPECT_EQ(q.value(2).toInt(), 13);
    EXPECT_EQ(q.value(3).toString(), e.message());
    EXPECT_EQ(q.value(4).toString(), e.lineText());
    EXPECT_EQ(q.value(5).toInt(), e.line());
    EXPECT_FALSE(q.next());

    // no log, or a unit of work that would take the row down with it: reported, not thrown
    EXPECT_FALSE(app::appendErrorLog(nullptr, e));
    // From here db has an open unit of work, which lasts to the end of the test.
    data::Transaction tx(*db);
    EXPECT_FALSE(app::appendErrorLog(db.get(), e));
}

INSTANTIATE_TEST_SUITE_P(Engines, ErrorLogTest, testing::ValuesIn(testsupport::kDrivers),
                         [](const auto &info) { return std::string(testsupport::driverName(info.param)); });

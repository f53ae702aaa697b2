#include "common/core/decimal.h"
#include "common/data/database.h"
#include "testdb.h"

#include <gtest/gtest.h>

using core::Decimal;
using data::Database;
using data::DbError;
using data::Schema;
using data::Transaction;
using testsupport::TestDatabase;

namespace {

const char *kSchema = R"(
table stanje
  magacin C 5
  sifra   C 13
  ukol    N 15,3
  vred    N 15,2
  datum   D
  tag zalihe magacin, sifra
  tag vred desc
)";

class DatabaseTest : public testing::TestWithParam<data::Driver> {
protected:
    TestDatabase tdb{GetParam()};
    std::unique_ptr<Database> open(const char *schema = kSchema)
    {
        auto db = tdb.connect();
        db->install(Schema::parse(QString::fromLatin1(schema), QStringLiteral("test")));
        return db;
    }
};

QStringList column(Database &db, const QString &sql)
{
    QStringList out;
    QSqlQuery q = db.exec(sql);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

}  // namespace

TEST_P(DatabaseTest, ValuesRoundTripExactly)
{
    auto db = open();
    db->exec(QStringLiteral("INSERT INTO stanje (magacin, sifra, ukol, vred, datum) VALUES (?, ?, ?, ?, ?)"),
             {QStringLiteral("01"), QStringLiteral("A1"), Decimal::fromString(u"0.1").toVariant(3),
              Decimal::fromString(u"1234567890123.45").toVariant(2), QDate(2024, 12, 31)});
    db->exec(QStringLiteral("UPDATE stanje SET ukol = ukol + ? WHERE sifra = ?"),
             {Decimal::fromString(u"0.2").toVariant(3), QStringLiteral("A1")});
    QSqlQuery q = db->exec(QStringLiteral("SELECT ukol, vred, datum, magacin FROM stanje"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(Decimal::fromVariant(q.value(0)).toString(3), QStringLiteral("0.300"));
    EXPECT_EQ(Decimal::fromVariant(q.value(1)).toString(2), QStringLiteral("1234567890123.45"));
    EXPECT_EQ(q.value(2).toDate(), QDate(2024, 12, 31));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("01"));
}

TEST_P(DatabaseTest, TagOrderKeepsStoredOrderForEqualKeys)
{
    auto db = open();
    const char *rows[][3] = {{"02", "B", "5"}, {"01", "B", "5"}, {"01", "A", "7"}, {"01", "B", "9"}, {"011", "A", "1"}};
    for (auto &r : rows)
        db->exec(QStringLiteral("INSERT INTO stanje (magacin, sifra, vred) VALUES (?, ?, ?)"),
                 {QString::fromLatin1(r[0]), QString::fromLatin1(r[1]), QString::fromLatin1(r[2])});
    EXPECT_EQ(column(*db, QStringLiteral("SELECT magacin || '/' || sifra || '/' || CAST(vred AS INTEGER) FROM stanje ORDER BY ")
                              + db->orderBy(u"stanje", u"zalihe")),
              (QStringList{QStringLiteral("01/A/7"), QStringLiteral("01/B/5"), QStringLiteral("01/B/9"),
                           QStringLiteral("011/A/1"), QStringLiteral("02/B/5")}));
    EXPECT_EQ(column(*db, QStringLiteral("SELECT magacin || sifra FROM stanje ORDER BY ") + db->orderBy(u"stanje", u"vred")),
              (QStringList{QStringLiteral("01B"), QStringLiteral("01A"), QStringLiteral("02B"), QStringLiteral("01B"),
                           QStringLiteral("011A")}));
}

TEST_P(DatabaseTest, InstallGrowsTablesAndKeepsRows)
{
    {
        auto db = open();
        db->exec(QStringLiteral("INSERT INTO stanje (magacin, sifra) VALUES ('01', 'A')"));
    }
    const char *grown = R"(
table stanje
  magacin C 5
  sifra   C 13
  ukol    N 15,3
  vred    N 15,2
  datum   D
  napomena M
  tag zalihe magacin, sifra
  tag vred desc
  tag napomena
table nova
  naziv C 30
)";
    auto db = open(grown);
    auto again = open(grown);  // a second opening changes nothing
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM stanje WHERE napomena = ''")).toInt(), 1);
    EXPECT_TRUE(db->hasTable(QStringLiteral("nova")));
}

TEST_P(DatabaseTest, UnitOfWorkRollsBackUnlessCommitted)
{
    auto db = open();
    try {
        Transaction tx(*db);
        db->exec(QStringLiteral("INSERT INTO stanje (magacin, sifra) VALUES ('01', 'A')"));
        db->exec(QStringLiteral("INSERT INTO nema (x) VALUES (1)"));  // fails
        tx.commit();
    } catch (const DbError &e) {
        EXPECT_FALSE(e.lockRefused());
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM stanje")).toInt(), 0);

    // An inner unit left uncommitted makes the outer commit fail: nothing half written.
    {
        Transaction outer(*db);
        db->exec(QStringLiteral("INSERT INTO stanje (magacin, sifra) VALUES ('01', 'B')"));
        { Transaction inner(*db); }
        EXPECT_THROW(outer.commit(), DbError);
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM stanje")).toInt(), 0);
    EXPECT_EQ(db->transactionDepth(), 0);
}

TEST_P(DatabaseTest, SecondWriterOfALockedRowIsRefusedNotLost)
{
    auto a = open();
    auto b = tdb.connect();
    a->exec(QStringLiteral("INSERT INTO stanje (magacin, sifra, ukol) VALUES ('01', 'A', 10)"));
    const QString where = QStringLiteral("magacin = ? AND sifra = ?");
    const QVariantList key{QStringLiteral("01"), QStringLiteral("A")};
    {
        Transaction ta(*a);
        EXPECT_EQ(ta.lockRows(QStringLiteral("stanje"), where, key), 1);
        a->exec(QStringLiteral("UPDATE stanje SET ukol = ukol - 3 WHERE ") + where, key);
        bool refused = false;
        try {
            Transaction tb(*b);
            tb.lockRows(QStringLiteral("stanje"), where, key);
            b->exec(QStringLiteral("UPDATE stanje SET ukol = ukol - 4 WHERE ") + where, key);
            tb.commit();
        } catch (const DbError &e) {
            refused = e.lockRefused();
        }
        EXPECT_TRUE(refused);
        ta.commit();
    }
    {   // once the first unit is done the second goes through and both count
        Transaction tb(*b);
        tb.lockRows(QStringLiteral("stanje"), where, key);
        b->exec(QStringLiteral("UPDATE stanje SET ukol = ukol - 4 WHERE ") + where, key);
        tb.commit();
    }
    EXPECT_EQ(Decimal::fromVariant(a->scalar(QStringLiteral("SELECT ukol FROM stanje"))), Decimal(3));
}

INSTANTIATE_TEST_SUITE_P(Engines, DatabaseTest, testing::ValuesIn(testsupport::kDrivers),
                         [](const auto &info) { return std::string(testsupport::driverName(info.param)); });

TEST(Schema, ReportsTheLineOfABadDefinition)
{
    const char *bad[] = {"table t\n  a X 3\n", "a C 3\n", "table t\n  a C 3\n  tag b\n",
                         "table t\n  id C 3\n", "table t\n  a C 3\n  a C 4\n", "table t\ntable t\n"};
    for (const char *text : bad)
        EXPECT_THROW(Schema::parse(QString::fromLatin1(text), QStringLiteral("x")), core::AppError) << text;
    const Schema s = Schema::parse(QStringLiteral("table t\n a C 3 # c\n b N 15,2\n tag k a, b desc\n"), QStringLiteral("x"));
    EXPECT_EQ(data::Dialect(data::Driver::Sqlite).tagKey(s.at(u"t"), s.tag(u"t", u"k")),
              QStringLiteral("\"a\", \"b\" DESC, id"));
    EXPECT_EQ(s.at(u"t").field(u"b")->scale, 2);
    const Schema n = Schema::parse(QStringLiteral("table t\n a C 3\n d D\n tag novi a, d desc, id desc\n"), QStringLiteral("x"));
    EXPECT_EQ(data::Dialect(data::Driver::Postgres).tagKey(n.at(u"t"), n.tag(u"t", u"novi")),
              QStringLiteral("\"a\", \"d\" DESC NULLS LAST, id DESC"));
}

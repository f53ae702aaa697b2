/*
 * Posts issues to the stock table and reads the rows back, to pin down how quantity and value
 * move. zizlaz() adds a quantity and its value to the issued side of a row, zizlazb() takes them
 * back, and robica() reads received less issued together with the prices. The calls are made
 * either on the session or on a UnitOfWork, whose changes stay only after upisi(). The last test
 * does this from several connections at once, where a lost update or a second new row would show
 * in the sums.
 */
#include "korvanfixture.h"
#include "lagerko/proc/stock.h"

#include <QSqlQuery>

#include <atomic>

using core::Decimal;
using data::pripremi;
using lagerko::pripremi;
using lagerko::UnitOfWork;
using data::upisi;

namespace {

Decimal dec(const char *text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

class StockTest : public KorvanFixture {
protected:
    // The four prices are fixed and all different, so a price read from the wrong column is
    // noticed.
    void addRow(const char *magacin, const char *sifra, const char *ukol, const char *ikol, const char *ivrednost = "0")
    {
        db().exec(QStringLiteral("INSERT INTO zalihe (magacin, sifra, ukol, ikol, ivrednost, nabcen, procen, mpcenadin, "
                                 "mpcenaeur) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {QString::fromLatin1(magacin), QString::fromLatin1(sifra), QString::fromLatin1(ukol),
                   QString::fromLatin1(ikol), QString::fromLatin1(ivrednost), QStringLiteral("80.12345"),
                   QStringLiteral("100.5"), QStringLiteral("120.6"), QStringLiteral("1.02345")});
    }
    // "ikol/ivrednost" of the rows of a key, in stored order.
    QStringList issued(const char *magacin, const char *sifra)
    {
        // Returns one entry per row, so a duplicate row for a key shows up as a longer list and
        // not as a hidden part of a sum.
        QStringList out;
        QSqlQuery q = db().exec(QStringLiteral("SELECT ikol, ivrednost FROM zalihe WHERE magacin = ? AND sifra = ? ORDER BY id"),
                                {QString::fromLatin1(magacin), QString::fromLatin1(sifra)});
        while (q.next())
            out << Decimal::fromVariant(q.value(0)).toString(3) + u'/' + Decimal::fromVariant(q.value(1)).toString(2);
        return out;
    }
    // Codes padded with blanks to 13 and 5 characters must find rows that addRow() stored
    // unpadded.
    static QString article(const char *code) { return QString::fromLatin1(code).leftJustified(13, u' '); }
    static QString warehouse(const char *code) { return QString::fromLatin1(code).leftJustified(5, u' '); }
};

}  // namespace

TEST_P(StockTest, RobicaReadsTheRowOfTheCurrentWarehouse)
{
    // 10 received and 12 issued give -2: stock may go below zero and is reported so.
    addRow("01", "A", "10", "12");
    addRow("02", "A", "7", "0");
    addRow("01", "B", "3", "1");
    struct {
        const char *magacin, *sifra, *kolicina;
        bool prices;
    } cases[] = {{"01", "A", "-2", true}, {"02", "A", "7", true}, {"03", "A", "0", false}, {"01", "C", "0", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.magacin) + c.sifra);
        s.m.magacin = warehouse(c.magacin);
        // Starts from a value that no case expects, so prices left over from an earlier article
        // would be caught. With no row found they must become zero.
        s.m.ncena = s.m.pcena = s.m.mpcenadin = s.m.mpcenaeur = 9;
        EXPECT_EQ(lagerko::robica(s, article(c.sifra)), dec(c.kolicina));
        EXPECT_EQ(s.m.kolicina, dec(c.kolicina));
        EXPECT_EQ(s.m.ncena, c.prices ? dec("80.12345") : Decimal());
        EXPECT_EQ(s.m.pcena, c.prices ? dec("100.5") : Decimal());
        EXPECT_EQ(s.m.mpcenadin, c.prices ? dec("120.6") : Decimal());
        EXPECT_EQ(s.m.mpcenaeur, c.prices ? dec("1.02345") : Decimal());
    }
}

TEST_P(StockTest, IssueMovesOnlyTheRowOfItsWarehouse)
{
    addRow("01", "A", "10", "0");
    addRow("02", "A", "10", "1", "100");
    // Issued goes from 1 to 1 + 5 = 6 and the value from 100 to 100 + 5 x 100 = 600.
    ASSERT_TRUE(lagerko::zizlaz(s, u"ifakstav", warehouse("02"), article("A"), 5, 0, dec("100")));
    EXPECT_EQ(issued("02", "A"), QStringList{QStringLiteral("6.000/600.00")});
    EXPECT_EQ(issued("01", "A"), QStringList{QStringLiteral("0.000/0.00")});
}

TEST_P(StockTest, ChangedLineTakesBackTheOldQuantityAndIssuesTheNew)
{
    addRow("01", "A", "10", "0");
    ASSERT_TRUE(lagerko::zizlaz(s, u"ifakstav", warehouse("01"), article("A"), 3, 0, dec("100")));
    // Taking back needs the old quantity and price, since the row holds only sums. The value runs
    // 300, 0, 500.
    ASSERT_TRUE(lagerko::zizlazb(s, u"ifakstav", warehouse("01"), article("A"), 3, 0, dec("100")));
    ASSERT_TRUE(lagerko::zizlaz(s, u"ifakstav", warehouse("01"), article("A"), 5, 0, dec("100")));
    EXPECT_EQ(issued("01", "A"), QStringList{QStringLiteral("5.000/500.00")});
}

// The reversal takes back exactly what the issue posted, even where the value is rounded.
TEST_P(StockTest, ReversalUndoesTheIssueExactly)
{
    addRow("01", "A", "10", "2.5", "17.33");
    // The products have more than two decimals or a negative quantity: 1.5 x 33.335 = 50.0025,
    // 0.333 x 0.015 = 0.004995. Each case starts from the row the previous one left, so a
    // remainder would also upset the cases after it.
    const char *cases[][2] = {{"1.5", "33.335"}, {"0.333", "0.015"}, {"-2", "19.995"}, {"7.125", "0.00001"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c[0]);
        ASSERT_TRUE(lagerko::zizlaz(s, u"ifakstav", warehouse("01"), article("A"), dec(c[0]), 0, dec(c[1])));
        ASSERT_TRUE(lagerko::zizlazb(s, u"ifakstav", warehouse("01"), article("A"), dec(c[0]), 0, dec(c[1])));
        EXPECT_EQ(issued("01", "A"), QStringList{QStringLiteral("2.500/17.33")});
    }
}

TEST_P(StockTest, IssueWithoutAStockRowMakesTheRow)
{
    // The same article in another warehouse must not be taken for the missing row.
    addRow("02", "N", "4", "0");
    UnitOfWork uow = pripremi(s);
    ASSERT_TRUE(lagerko::zizlaz(uow, u"ifakstav", warehouse("01"), article("N"), dec("2.5"), 0, dec("10.01")));
    // The second issue has to find the row made by the first while the unit is still unwritten;
    // otherwise two rows would be listed. The values 25.025 and 10.01 come to 35.04 in two
    // decimals.
    ASSERT_TRUE(lagerko::zizlaz(uow, u"ifakstav", warehouse("01"), article("N"), 1, 0, dec("10.01")));
    ASSERT_TRUE(upisi(uow));
    EXPECT_EQ(issued("01", "N"), QStringList{QStringLiteral("3.500/35.04")});
    s.m.magacin = warehouse("01");
    // The new row has nothing received, so the stock is 0 - 3.5.
    EXPECT_EQ(lagerko::robica(s, article("N")), dec("-3.5"));
}

// Issues that are never written leave no trace, the row they made included.
TEST_P(StockTest, UnwrittenIssueLeavesStockAsItWas)
{
    addRow("01", "A", "10", "1");
    {
        // The unit leaves its scope without upisi(), which undoes its changes. The checks must
        // stay outside the braces, because inside them the connection would still see its own
        // changes.
        UnitOfWork uow = pripremi(s);
        ASSERT_TRUE(lagerko::zizlaz(uow, u"ifakstav", warehouse("01"), article("A"), 4, 0, 1));
        ASSERT_TRUE(lagerko::zizlaz(uow, u"ifakstav", warehouse("01"), article("Z"), 4, 0, 1));
    }
    EXPECT_EQ(issued("01", "A"), QStringList{QStringLiteral("1.000/0.00")});
    EXPECT_TRUE(issued("01", "Z").isEmpty());
}

// Eight workstations issue the same article at once, from a row that exists
// and, now and then, from one that none of them finds at the start: every
// issue counts, once, and the missing row is made once.
TEST_P(StockTest, ConcurrentIssuesAddUp)
{
    addRow("01", "A", "0", "0");
    constexpr int kWorkstations = 8;
    constexpr int kIssues = 200;
    // Atomic because the workstations count their failures at the same time.
    std::atomic<int> failures{0};
    const auto issue = [&](data::Database &conn, RecordingPrompts &prompts, const char *sifra) {
        // Each issue is a unit of its own on the workstation's own connection, so locks are
        // released between issues.
        UnitOfWork uow = pripremi(conn, prompts);
        // If the issue fails, upisi() is skipped and the unit is dropped unwritten, so a failure
        // also leaves the sums short.
        if (!lagerko::zizlaz(uow, u"ifakstav", QStringLiteral("01"), QString::fromLatin1(sifra), dec("1.5"), 0, dec("2.1"))
            || !upisi(uow))
            ++failures;
    };
    atOnce(kWorkstations, [&](data::Database &conn, RecordingPrompts &prompts) {
        for (int i = 0; i < kIssues; ++i) {
            issue(conn, prompts, "A");
            // True for i = 0 as well, so each workstation asks for the missing row right at the
            // start; it comes to 10 issues per workstation.
            if (i % 20 == 0)
                issue(conn, prompts, "NOVI");
        }
    });
    EXPECT_EQ(failures, 0);
    // 8 x 200 issues of 1.5 are 2400, worth 3.15 each, 5040 together. For NOVI, 80 issues give 120
    // and 252.
    EXPECT_EQ(issued("01", "A"), QStringList{QStringLiteral("2400.000/5040.00")});
    EXPECT_EQ(issued("01", "NOVI"), QStringList{QStringLiteral("120.000/252.00")});
}

INSTANTIATE_TEST_SUITE_P(Engines, StockTest, testing::ValuesIn(testsupport::kDrivers), engineName);

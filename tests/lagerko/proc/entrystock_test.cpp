#include "korvanfixture.h"
#include "lagerko/proc/entrystock.h"
#include "workstation.h"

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
    static EntryStock::Move move(const char *sifra, int kolicina, const char *pcena)
    {
        return {QStringLiteral("01"), QString::fromLatin1(sifra), kolicina, Decimal::fromString(QString::fromLatin1(pcena))};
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

INSTANTIATE_TEST_SUITE_P(Engines, EntryStockTest, testing::ValuesIn(testsupport::kDrivers), engineName);

/*
 * Recomputes the running stock and average receipt price of one article in one warehouse up to a
 * given date. Receipts are stored in kalkstav and issues in fakstav of the main database, while
 * prosnab writes one row per movement to the table prosecna in a scratch database and returns the
 * last average. The tests check both the returned price and those rows, which give stock before,
 * the movement, stock after and the average.
 */
#include "korvanfixture.h"
#include "lagerko/proc/averageprice.h"

#include <QSqlQuery>

using core::Decimal;

namespace {

class Prosnab : public KorvanFixture {
protected:
    // The scratch side is SQLite whichever engine the run is for, and as a member it stays in
    // place for the whole test.
    testsupport::TestDatabase scratchDb{data::Driver::Sqlite};

    Prosnab() { s.scratch = scratchDb.connect(QStringLiteral("scratch")); }

    void receipt(const char *magacin, const char *sifrob, QDate datum, const char *kolicina, const char *ncena)
    {
        db().exec(QStringLiteral("INSERT INTO kalkstav (magacin, sifrob, datum, kolicina, ncena) VALUES (?, ?, ?, ?, ?)"),
                  {QString::fromLatin1(magacin), QString::fromLatin1(sifrob), datum, QString::fromLatin1(kolicina),
                   QString::fromLatin1(ncena)});
    }
    void issue(const char *magacin, const char *sifrob, QDate datum, const char *kolicina, const char *pcena)
    {
        db().exec(QStringLiteral("INSERT INTO fakstav (magacin, sifrob, datum, kolicina, pcena) VALUES (?, ?, ?, ?, ?)"),
                  {QString::fromLatin1(magacin), QString::fromLatin1(sifrob), datum, QString::fromLatin1(kolicina),
                   QString::fromLatin1(pcena)});
    }
    // "date pstanje ukol ucen ikol icen stanjep prosecna" of each row, in the order of tag datum.
    QStringList rows()
    {
        QStringList out;
        // Two movements can share a date, and the tag's order then settles which row is read
        // first.
        QSqlQuery q = s.scratch->exec(QStringLiteral("SELECT datum, pstanje, ukol, ucen, ikol, icen, stanjep, prosecna "
                                                     "FROM prosecna ORDER BY ")
                                      + s.scratch->orderBy(u"prosecna", u"datum"));
        while (q.next()) {
            QStringList r{q.value(0).toDate().toString(QStringLiteral("dd.MM."))};
            // Quantities at three decimals and prices at two, in the order of the seven selected
            // columns after the date.
            const int scales[] = {3, 3, 2, 3, 2, 3, 2};
            for (int i = 1; i <= 7; ++i)
                r << Decimal::fromVariant(q.value(i)).toString(scales[i - 1]);
            out << r.join(u' ');
        }
        return out;
    }
};

QDate march(int day)
{
    return QDate(2024, 3, day);
}

}  // namespace

TEST_P(Prosnab, RunsStockAndAveragePriceInDateOrder)
{
    receipt("01", "A1", march(1), "10", "100");
    receipt("01", "A1", march(20), "5", "999");        // after the date
    receipt("01", "A1", march(5), "10", "130.55");     // stored after a later line, still counts
    receipt("02", "A1", march(2), "50", "1");          // other warehouse
    receipt("01", "A10", march(2), "50", "1");         // other article
    receipt("01", "A1", march(8), "6", "120.125");     // onto a deficit: starts at its own price
    issue("01", "A1", march(2), "4", "150");
    issue("01", "A1", march(5), "16", "160");          // same date as a receipt: after it
    issue("01", "A1", march(6), "2", "170");
    issue("01", "A1", march(10), "1", "200");          // on the date
    issue("01", "A1", march(11), "1", "200");
    issue("02", "A1", march(3), "7", "9");

    // The blanks after the warehouse code must not keep it from matching.
    EXPECT_EQ(lagerko::prosnab(s, QStringLiteral("A1"), QStringLiteral("02   "), march(10)).toString(2),
              QStringLiteral("1.00"));
    // The receipt and the issue of warehouse 02. The next call expects 7 rows and not 9, so each
    // call has to start from an empty table.
    EXPECT_EQ(rows().size(), 2);

    EXPECT_EQ(lagerko::prosnab(s, QStringLiteral("A1           "), QStringLiteral("01   "), march(10)).toString(2),
              QStringLiteral("120.13"));
    // A receipt moves the average, weighted by the stock it meets: (6 x 100 + 10 x 130.55) / 16 =
    // 119.09. Issues carry it on unchanged, even below zero, and the receipt onto -2 takes its own
    // 120.125 in place of a mix.
    EXPECT_EQ(rows(), (QStringList{
                          QStringLiteral("01.03. 0.000 10.000 100.00 0.000 0.00 10.000 100.00"),
                          QStringLiteral("02.03. 10.000 0.000 0.00 4.000 150.00 6.000 100.00"),
                          QStringLiteral("05.03. 6.000 10.000 130.55 0.000 0.00 16.000 119.09"),
                          QStringLiteral("05.03. 16.000 0.000 0.00 16.000 160.00 0.000 119.09"),
                          QStringLiteral("06.03. 0.000 0.000 0.00 2.000 170.00 -2.000 119.09"),
                          QStringLiteral("08.03. -2.000 6.000 120.13 0.000 0.00 4.000 120.13"),
                          QStringLiteral("10.03. 4.000 0.000 0.00 1.000 200.00 3.000 120.13"),
                      }));

    // Nothing up to the date: the table is emptied and the price is 0.
    EXPECT_EQ(lagerko::prosnab(s, QStringLiteral("A1"), QStringLiteral("01"), QDate(2024, 2, 29)).toString(2),
              QStringLiteral("0.00"));
    EXPECT_TRUE(rows().isEmpty());
}

TEST_P(Prosnab, IssuesBeforeAnyReceiptAndReturnsKeepTheAverage)
{
    // With no receipt yet the average is 0.00, and the stock may go to -3.
    issue("01", "B", march(1), "3", "50");
    receipt("01", "B", march(2), "5", "40");       // onto -3: 40
    receipt("01", "B", march(3), "8", "70");       // (2 * 40 + 8 * 70) / 10 = 64
    // Weighting this return in would give (640 - 120) / -2 = -260, a price below zero, so the
    // average stays at 64.
    receipt("01", "B", march(4), "-12", "10");     // returns more than the stock: kept
    EXPECT_EQ(lagerko::prosnab(s, QStringLiteral("B"), QStringLiteral("01"), march(31)).toString(2),
              QStringLiteral("64.00"));
    EXPECT_EQ(rows(), (QStringList{
                          QStringLiteral("01.03. 0.000 0.000 0.00 3.000 50.00 -3.000 0.00"),
                          QStringLiteral("02.03. -3.000 5.000 40.00 0.000 0.00 2.000 40.00"),
                          QStringLiteral("03.03. 2.000 8.000 70.00 0.000 0.00 10.000 64.00"),
                          QStringLiteral("04.03. 10.000 -12.000 10.00 0.000 0.00 -2.000 64.00"),
                      }));
}

INSTANTIATE_TEST_SUITE_P(Engines, Prosnab, testing::ValuesIn(testsupport::kDrivers), engineName);

/*
 * Checks the list of what a customer bought of one article before, with its totals and average
 * price. Each test stores sale lines in fakstav, asks for the list and compares the rows as text.
 * The invoice being entered is left out by warehouse and number together, so its own lines do not
 * affect the average.
 */
#include "lagerko/proc/sales/earliersales.h"
#include "invoicefixture.h"

using namespace lagerko;

namespace {

class EarlierSalesTest : public InvoiceFixture {
protected:
    void sold(const char *magacin, const char *brdok, QDate datum, const char *kupdob, const char *sifrob, const char *kolicina,
              const char *pcena, const char *rabat)
    {
        insert("fakstav", {{"magacin", txt(magacin)}, {"brdok", txt(brdok)}, {"datum", datum}, {"kupdob", txt(kupdob)},
                           {"sifrob", txt(sifrob)}, {"kolicina", txt(kolicina)}, {"pcena", txt(pcena)}, {"rabat", txt(rabat)}});
    }
    // "date warehouse/number quantity price discount discounted" of each row.
    static QStringList shown(const EarlierSales &e)
    {
        // Decimals are printed with no fixed number of places, so 90 is expected as "90" and not
        // as "90.00".
        QStringList out;
        for (const EarlierSale &r : e.rows)
            out << QStringLiteral("%1 %2/%3 %4 %5 %6 %7")
                       .arg(r.datum.toString(Qt::ISODate), r.magacin, r.brdok, r.kolicina.toString(), r.pcena.toString(),
                            r.rabat.toString(), r.stvacen.toString());
        return out;
    }
};

}  // namespace

TEST_P(EarlierSalesTest, SalesOfTheArticleToTheCustomerInDateOrderWithoutTheInvoiceBeingEntered)
{
    // Stored later date first, so the expected order cannot come from the order of insertion.
    sold("01", "000007", QDate(2024, 3, 5), "K1", "A", "1", "90", "0");
    sold("01", "000003", QDate(2024, 3, 1), "K1", "A", "2", "100", "10");
    sold("01", "000050", QDate(2024, 3, 10), "K1", "A", "9", "10", "0");  // the invoice being entered
    sold("01", "000004", QDate(2024, 3, 2), "K2", "A", "5", "70", "0");   // another customer
    sold("01", "000005", QDate(2024, 3, 2), "K1", "B", "5", "70", "0");   // another article
    const auto entered = [&] {
        return earlierSales(db(), QStringLiteral("A"), QStringLiteral("K1"), QStringLiteral("01"), QStringLiteral("000050"));
    };

    const EarlierSales e = entered();
    EXPECT_EQ(shown(e), (QStringList{QStringLiteral("2024-03-01 01/000003 2 100 10 90"), QStringLiteral("2024-03-05 01/000007 1 90 0 90")}));
    // 2 pieces at 100 less 10 % and 1 piece at 90 make 180 + 90 = 270, and 270 / 3 = 90. The
    // average is thus weighted by quantity and taken after the discount.
    EXPECT_EQ(e.kolicina, dec("3"));
    EXPECT_EQ(e.vrednost, dec("270"));
    EXPECT_EQ(e.prosecna, dec("90"));

    // A workshop invoice of warehouse 02 that has the same number is another invoice.
    sold("02", "000050", QDate(2024, 3, 9), "K1", "A", "4", "50", "0");
    const EarlierSales withWorkshop = entered();
    EXPECT_EQ(shown(withWorkshop).last(), QStringLiteral("2024-03-09 02/000050 4 50 0 50"));
    // The 4 x 50 of the other warehouse raise 270 to 470 and 3 pieces to 7; 470 / 7 is rounded
    // only here, for the comparison.
    EXPECT_EQ(withWorkshop.vrednost, dec("470"));
    EXPECT_EQ(withWorkshop.prosecna.rounded(2), dec("67.14"));
}

TEST_P(EarlierSalesTest, NoEarlierSaleGivesNoAveragePrice)
{
    sold("01", "000003", QDate(2024, 3, 1), "K2", "A", "2", "100", "10");
    const EarlierSales e = earlierSales(db(), QStringLiteral("A"), QStringLiteral("K1"), QStringLiteral("01"), QStringLiteral("000050"));
    EXPECT_TRUE(e.rows.isEmpty());
    EXPECT_EQ(e.kolicina, dec("0"));
    // With no quantity to divide by, the average is zero.
    EXPECT_EQ(e.prosecna, dec("0"));
    // K2 does have a sale, so it is the empty article code that gives the empty list.
    EXPECT_TRUE(earlierSales(db(), QString(), QStringLiteral("K2"), QStringLiteral("01"), QStringLiteral("000050")).rows.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, EarlierSalesTest, testing::ValuesIn(testsupport::kDrivers), engineName);

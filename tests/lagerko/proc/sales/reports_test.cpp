#include "lagerko/proc/sales/customercard.h"
#include "lagerko/proc/sales/specifications.h"
#include "invoicefixture.h"

using namespace lagerko;

namespace {

class SalesReportsTest : public InvoiceFixture {
protected:
    void goods(const char *magacin, const char *brdok, QDate datum, const char *kupdob, const char *pvred = "0")
    {
        insert("zagfak", {{"magacin", txt(magacin)}, {"brdok", txt(brdok)}, {"datum", datum}, {"kupdob", txt(kupdob)},
                          {"pvred", txt(pvred)}});
    }
    void goodsLine(const char *magacin, const char *brdok, const char *kolicina, const char *pcena, const char *rabat,
                   const char *stopa)
    {
        insert("fakstav", {{"magacin", txt(magacin)}, {"brdok", txt(brdok)}, {"kolicina", txt(kolicina)}, {"pcena", txt(pcena)},
                           {"rabat", txt(rabat)}, {"stopa", txt(stopa)}});
    }
    // "datum brdok kupdob name ncena porez pvrednost" of each row.
    static QStringList shown(const Specification &spec, const char *nameField = "naziv")
    {
        QStringList out;
        for (const QVariantMap &r : spec.rows)
            out << QStringLiteral("%1 %2 %3 [%4] %5 %6 %7")
                       .arg(r.value(QStringLiteral("datum")).toDate().toString(Qt::ISODate), r.value(QStringLiteral("brdok")).toString(),
                            r.value(QStringLiteral("kupdob")).toString(), r.value(QString::fromLatin1(nameField)).toString(),
                            r.value(QStringLiteral("ncena")).value<core::Decimal>().toString(2),
                            r.value(QStringLiteral("porez")).value<core::Decimal>().toString(2),
                            r.value(QStringLiteral("pvrednost")).value<core::Decimal>().toString(2));
        return out;
    }
};

}  // namespace

TEST_P(SalesReportsTest, CustomerCardBalanceIsPaidLessInvoiced)
{
    partner("K1", "KUPAC");
    insert("uplate", {{"kupdob", txt("K1")}, {"datum", QDate(2024, 3, 5)}, {"zadok", txt("000001")}, {"iznos", txt("500")}});
    insert("uplate", {{"kupdob", txt("K2")}, {"datum", QDate(2024, 3, 5)}, {"iznos", txt("77")}});
    goods("01", "000001", QDate(2024, 3, 5), "K1", "300");
    goods("02", "000001", QDate(2024, 3, 1), "K1", "500");
    insert("zagofak", {{"magacin", txt("01")}, {"brdok", txt("000009")}, {"kupdob", txt("K1")}, {"pvred", txt("1000")}});
    insert("zagifak", {{"brdok", txt("000004")}, {"kupdob", txt("K1")}, {"pvred", txt("40")}, {"datum", QDate(2024, 1, 1)}});

    const CustomerCard card = customerCard(db(), QStringLiteral("K1"));
    EXPECT_EQ(card.fakturisano, dec("800"));  // goods invoices of every warehouse, no service invoice
    EXPECT_EQ(card.placeno, dec("500"));
    EXPECT_EQ(card.saldo, dec("-300"));
    ASSERT_EQ(card.rows.size(), 3);
    EXPECT_EQ(card.rows[0].duguje, dec("500"));     // 01.03
    EXPECT_EQ(card.rows[1].potrazuje, dec("500"));  // the payment before the invoice of its day
    EXPECT_EQ(card.rows[2].dokument, QStringLiteral("000001"));

    const CustomerCard notes = customerCard(db(), QStringLiteral("K1"), QStringLiteral("zagifak"));
    EXPECT_EQ(notes.saldo, dec("460"));
    EXPECT_TRUE(customerCard(db(), QStringLiteral("  ")).rows.isEmpty());
}

TEST_P(SalesReportsTest, SpecfakRoundsPerInvoice)
{
    partner("K1", "KUPAC JEDAN");
    goods("01", "000002", QDate(2024, 3, 2), "K1");
    goodsLine("01", "000002", "1", "0.335", "0", "20");
    goodsLine("01", "000002", "1", "0.335", "0", "20");
    goods("01", "000003", QDate(2024, 3, 3), "XX");  // a partner not in kupdob
    goodsLine("01", "000003", "2", "100", "10", "20");
    goods("01", "000004", QDate(2024, 3, 4), "");  // deleted: blanked header, no lines
    goods("01", "000005", QDate(), "");            // opened and never saved
    goods("02", "000006", QDate(2024, 3, 2), "K1");  // another warehouse
    goodsLine("02", "000006", "1", "100", "0", "20");
    goods("01", "000007", QDate(2024, 3, 10), "K1");  // after the period

    const Specification spec = specfak(db(), QStringLiteral("01"), QDate(2024, 3, 2), QDate(2024, 3, 4));
    EXPECT_EQ(shown(spec), (QStringList{QStringLiteral("2024-03-02 000002 K1 [KUPAC JEDAN] 0.67 0.13 0.80"),
                                        QStringLiteral("2024-03-03 000003 XX [] 180.00 36.00 216.00"),
                                        QStringLiteral("2024-03-04 000004  [] 0.00 0.00 0.00")}));
    EXPECT_EQ(spec.osnovica, dec("180.67"));
    EXPECT_EQ(spec.porez, dec("36.134"));
    EXPECT_EQ(spec.vrednost, dec("216.80"));
    EXPECT_TRUE(specfak(db(), QStringLiteral("01"), QDate(2024, 3, 4), QDate(2024, 3, 2)).rows.isEmpty());
}

TEST_P(SalesReportsTest, SpecfakoAddsUnroundedBases)
{
    partner("K1", "KUPAC");
    for (const char *brdok : {"000001", "000002"}) {
        insert("zagofak", {{"magacin", txt("01")}, {"brdok", txt(brdok)}, {"datum", QDate(2024, 5, 1)}, {"kupdob", txt("K1")}});
        insert("fakostav", {{"magacin", txt("01")}, {"brdok", txt(brdok)}, {"kolicina", txt("1")}, {"pcena", txt("10.004")},
                            {"stopa", txt("20")}});
    }
    insert("fakostav", {{"magacin", txt("02")}, {"brdok", txt("000001")}, {"kolicina", 1}, {"pcena", 50}});  // another warehouse's
    const Specification spec = specfako(db(), QStringLiteral("01"), QDate(2024, 5, 1), QDate(2024, 5, 1));
    EXPECT_EQ(shown(spec, "opis"), (QStringList{QStringLiteral("2024-05-01 000001 K1 [KUPAC] 10.00 2.00 12.00"),
                                                QStringLiteral("2024-05-01 000002 K1 [KUPAC] 10.00 2.00 12.00")}));
    EXPECT_EQ(spec.osnovica.toString(2), QStringLiteral("20.01"));
    EXPECT_EQ(spec.vrednost, dec("24.00"));
}

TEST_P(SalesReportsTest, SpecifakFiltersByTheTextsBeginningAndTakesTheNotesOwnLines)
{
    partner("K1", "KUPAC");
    const struct {
        const char *brdok, *magacin, *kupdob;
    } notes[] = {{"000001", "01", "K1"}, {"000002", "011", "K1"}, {"000003", "02", "K1"}, {"000004", "01", "K2"}};
    for (const auto &n : notes) {
        insert("zagifak", {{"brdok", txt(n.brdok)}, {"magacin", txt(n.magacin)}, {"datum", QDate(2024, 6, 1)}, {"kupdob", txt(n.kupdob)}});
        insert("ifakstav", {{"brdok", txt(n.brdok)}, {"magacin", txt(n.magacin)}, {"kolicina", txt("3")}, {"pcena", txt("0.335")},
                            {"rabat", txt("10")}});
    }
    insert("ifakstav", {{"brdok", txt("000001")}, {"magacin", txt("02")}, {"kolicina", 5}, {"pcena", 100}});  // not the note's

    const Specification spec = specifak(db(), QStringLiteral("01"), QString(), QDate(2024, 6, 1), QDate(2024, 6, 1));
    EXPECT_EQ(shown(spec), (QStringList{QStringLiteral("2024-06-01 000001 K1 [KUPAC] 1.01 0.10 0.91"),
                                        QStringLiteral("2024-06-01 000002 K1 [KUPAC] 1.01 0.10 0.91"),
                                        QStringLiteral("2024-06-01 000004 K2 [] 1.01 0.10 0.91")}));
    EXPECT_EQ(spec.osnovica, dec("3.015"));
    EXPECT_EQ(spec.porez, dec("0.3015"));
    EXPECT_EQ(spec.vrednost, dec("2.73"));
    EXPECT_EQ(specifak(db(), QString(), QStringLiteral("K1"), QDate(2024, 6, 1), QDate(2024, 6, 1)).rows.size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, SalesReportsTest, testing::ValuesIn(testsupport::kDrivers), engineName);

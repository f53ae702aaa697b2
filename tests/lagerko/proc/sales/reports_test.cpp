/*
 * Checks the customer card and the three sales specifications against rows the tests insert
 * themselves. Each test fills header and line tables through the fixture, calls the report for a
 * warehouse and period, and compares both the rows and the totals. The rows go through one text
 * form, so a case reads as a list of expected strings, while the totals are compared as exact
 * decimals. Much of the data is there to be left out: the same number in another warehouse, a date
 * outside the period, a line that belongs to no note. Amounts are chosen so that rounding at the
 * wrong moment changes a cent.
 */
#include "lagerko/proc/sales/customercard.h"
#include "lagerko/proc/sales/specifications.h"
#include "invoicefixture.h"

using namespace lagerko;

namespace {

class SalesReportsTest : public InvoiceFixture {
protected:
    // pvred is the header's own total and is what the customer card adds up. specfak works from
    // the lines when the header has no stored amounts, so its tests can leave pvred at 0 and still
    // expect 0.80 from the lines.
    void goods(const char *magacin, const char *brdok, QDate datum, const char *kupdob, const char *pvred = "0")
    {
        insert("zagfak", {{"magacin", txt(magacin)}, {"brdok", txt(brdok)}, {"datum", datum}, {"kupdob", txt(kupdob)},
                          {"pvred", txt(pvred)}});
    }
    // A line finds its header by magacin and brdok together, because the number alone repeats
    // between warehouses. The values are passed as text, so a price such as 0.335 doesn't go
    // through a double on its way to the database.
    void goodsLine(const char *magacin, const char *brdok, const char *kolicina, const char *pcena, const char *rabat,
                   const char *stopa)
    {
        insert("fakstav", {{"magacin", txt(magacin)}, {"brdok", txt(brdok)}, {"kolicina", txt(kolicina)}, {"pcena", txt(pcena)},
                           {"rabat", txt(rabat)}, {"stopa", txt(stopa)}});
    }
    // "datum brdok kupdob name ncena porez pvrednost" of each row.
    static QStringList shown(const Specification &spec, const char *nameField = "naziv")
    {
        // All texts go into one arg() call, which fills the places in a single pass, so a percent
        // sign in a name can't be taken for a placeholder. A partner without a name comes out as
        // "[]". The amounts are cut to two decimals here, so an unrounded row would look right in
        // this text; the totals are what give it away.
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
    // Only K1 is registered as a partner. The payment of 77 belongs to K2 and would move placeno
    // from 500 to 577 if the card didn't filter by partner.
    partner("K1", "KUPAC");
    insert("uplate", {{"kupdob", txt("K1")}, {"datum", QDate(2024, 3, 5)}, {"zadok", txt("000001")}, {"iznos", txt("500")}});
    insert("uplate", {{"kupdob", txt("K2")}, {"datum", QDate(2024, 3, 5)}, {"iznos", txt("77")}});
    goods("01", "000001", QDate(2024, 3, 5), "K1", "300");
    // This has the same number as the invoice above but another warehouse and an earlier date. The
    // card has to keep both, giving 300 + 500 = 800, and put this one first.
    goods("02", "000001", QDate(2024, 3, 1), "K1", "500");
    // A service invoice of 1000 and an internal note of 40 for the same partner. By default the
    // card counts neither; with either one fakturisano would not be 800.
    insert("zagofak", {{"magacin", txt("01")}, {"brdok", txt("000009")}, {"kupdob", txt("K1")}, {"pvred", txt("1000")}});
    insert("zagifak", {{"brdok", txt("000004")}, {"kupdob", txt("K1")}, {"pvred", txt("40")}, {"datum", QDate(2024, 1, 1)}});

    const CustomerCard card = customerCard(db(), QStringLiteral("K1"));
    EXPECT_EQ(card.fakturisano, dec("800"));  // goods invoices of every warehouse, no service invoice
    EXPECT_EQ(card.placeno, dec("500"));
    // The sign follows the customer's side: 500 paid less 800 invoiced is -300, so a negative
    // balance means the customer still owes.
    EXPECT_EQ(card.saldo, dec("-300"));
    ASSERT_EQ(card.rows.size(), 3);
    // Invoices fill duguje and payments fill potrazuje. The rows run by date, and on 5 March the
    // payment of 500 precedes the invoice of 300.
    EXPECT_EQ(card.rows[0].duguje, dec("500"));     // 01.03
    EXPECT_EQ(card.rows[1].potrazuje, dec("500"));  // the payment before the invoice of its day
    EXPECT_EQ(card.rows[2].dokument, QStringLiteral("000001"));

    // The third argument names the header table to take the invoices from. With zagifak the single
    // note of 40 replaces the goods invoices while the payments stay, so 500 - 40 = 460.
    const CustomerCard notes = customerCard(db(), QStringLiteral("K1"), QStringLiteral("zagifak"));
    EXPECT_EQ(notes.saldo, dec("460"));
    // A code of blanks gives an empty card, not the documents that have no partner.
    EXPECT_TRUE(customerCard(db(), QStringLiteral("  ")).rows.isEmpty());
}

TEST_P(SalesReportsTest, SpecfakRoundsPerInvoice)
{
    partner("K1", "KUPAC JEDAN");
    goods("01", "000002", QDate(2024, 3, 2), "K1");
    // Two lines of 0.335 tell the rounding moments apart. Summed first they make 0.67, with VAT
    // 0.134 shown as 0.13; rounded line by line they would make 0.34 + 0.34 = 0.68 and 0.07 + 0.07
    // = 0.14.
    goodsLine("01", "000002", "1", "0.335", "0", "20");
    goodsLine("01", "000002", "1", "0.335", "0", "20");
    goods("01", "000003", QDate(2024, 3, 3), "XX");  // a partner not in kupdob
    // The discount comes off before VAT: 2 x 100 less 10% is 180, and 20% of that is 36, together
    // 216.
    goodsLine("01", "000003", "2", "100", "10", "20");
    goods("01", "000004", QDate(2024, 3, 4), "");  // deleted: blanked header, no lines
    goods("01", "000005", QDate(), "");            // opened and never saved
    goods("02", "000006", QDate(2024, 3, 2), "K1");  // another warehouse
    goodsLine("02", "000006", "1", "100", "0", "20");
    goods("01", "000007", QDate(2024, 3, 10), "K1");  // after the period

    // Both ends of the period count: the invoices of 2 March and 4 March are listed, the one of 10
    // March and the one without a date are not.
    const Specification spec = specfak(db(), QStringLiteral("01"), QDate(2024, 3, 2), QDate(2024, 3, 4));
    // The list stands in its own parentheses because the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    EXPECT_EQ(shown(spec), (QStringList{QStringLiteral("2024-03-02 000002 K1 [KUPAC JEDAN] 0.67 0.13 0.80"),
                                        QStringLiteral("2024-03-03 000003 XX [] 180.00 36.00 216.00"),
                                        QStringLiteral("2024-03-04 000004  [] 0.00 0.00 0.00")}));
    // the totals add the rows as shown
    EXPECT_EQ(spec.osnovica, dec("180.67"));
    EXPECT_EQ(spec.porez, dec("36.13"));
    EXPECT_EQ(spec.vrednost, dec("216.80"));
    // A period whose start is after its end gives no rows; the dates are not swapped.
    EXPECT_TRUE(specfak(db(), QStringLiteral("01"), QDate(2024, 3, 4), QDate(2024, 3, 2)).rows.isEmpty());
}

TEST_P(SalesReportsTest, SpecfakoTotalsAreTheSumsOfItsRows)
{
    partner("K1", "KUPAC");
    // Each invoice is worth 10.004 net, which a row shows as 10.00. Two of them make the
    // difference visible in the total: 20.00 from the rounded rows, 20.01 if the raw sum were
    // rounded at the end.
    for (const char *brdok : {"000001", "000002"}) {
        insert("zagofak", {{"magacin", txt("01")}, {"brdok", txt(brdok)}, {"datum", QDate(2024, 5, 1)}, {"kupdob", txt("K1")}});
        insert("fakostav", {{"magacin", txt("01")}, {"brdok", txt(brdok)}, {"kolicina", txt("1")}, {"pcena", txt("10.004")},
                            {"stopa", txt("20")}});
    }
    // It shares number 000001 with an invoice of warehouse 01. If lines were matched by number
    // alone, that invoice would grow by 50.
    insert("fakostav", {{"magacin", txt("02")}, {"brdok", txt("000001")}, {"kolicina", 1}, {"pcena", 50}});  // another warehouse's
    // One day serves as both start and end, which still finds the documents of that day. In this
    // specification the partner's name is in the field opis, hence the second argument to shown()
    // below.
    const Specification spec = specfako(db(), QStringLiteral("01"), QDate(2024, 5, 1), QDate(2024, 5, 1));
    EXPECT_EQ(shown(spec, "opis"), (QStringList{QStringLiteral("2024-05-01 000001 K1 [KUPAC] 10.00 2.00 12.00"),
                                                QStringLiteral("2024-05-01 000002 K1 [KUPAC] 10.00 2.00 12.00")}));
    EXPECT_EQ(spec.osnovica, dec("20.00"));  // not the unrounded 20.008
    EXPECT_EQ(spec.vrednost, dec("24.00"));
}

TEST_P(SalesReportsTest, SpecifakFiltersByTheTextsBeginningAndTakesTheNotesOwnLines)
{
    partner("K1", "KUPAC");
    // The notes differ just in warehouse and partner, so which of them come back shows what each
    // filter does. "01" has to match both 01 and 011 but not 02.
    const struct {
        const char *brdok, *magacin, *kupdob;
    } notes[] = {{"000001", "01", "K1"}, {"000002", "011", "K1"}, {"000003", "02", "K1"}, {"000004", "01", "K2"}};
    for (const auto &n : notes) {
        insert("zagifak", {{"brdok", txt(n.brdok)}, {"magacin", txt(n.magacin)}, {"datum", QDate(2024, 6, 1)}, {"kupdob", txt(n.kupdob)}});
        // 3 x 0.335 = 1.005 rounds to 1.01 and the 10% discount of 0.1005 to 0.10. The value is
        // the difference of the rounded figures, 0.91; rounding 0.9045 directly would give 0.90.
        insert("ifakstav", {{"brdok", txt(n.brdok)}, {"magacin", txt(n.magacin)}, {"kolicina", txt("3")}, {"pcena", txt("0.335")},
                            {"rabat", txt("10")}});
    }
    insert("ifakstav", {{"brdok", txt("000001")}, {"magacin", txt("02")}, {"kolicina", 5}, {"pcena", 100}});  // not the note's

    const Specification spec = specifak(db(), QStringLiteral("01"), QString(), QDate(2024, 6, 1), QDate(2024, 6, 1));
    // For internal notes the porez field holds the discount, and pvrednost is osnovica less porez,
    // where the invoice specifications add the two.
    EXPECT_EQ(shown(spec), (QStringList{QStringLiteral("2024-06-01 000001 K1 [KUPAC] 1.01 0.10 0.91"),
                                        QStringLiteral("2024-06-01 000002 K1 [KUPAC] 1.01 0.10 0.91"),
                                        QStringLiteral("2024-06-01 000004 K2 [] 1.01 0.10 0.91")}));
    EXPECT_EQ(spec.osnovica, dec("3.03"));
    EXPECT_EQ(spec.porez, dec("0.30"));
    EXPECT_EQ(spec.vrednost, dec("2.73"));
    // An empty warehouse text filters nothing, so the partner filter alone decides: K1 has the
    // notes 000001, 000002 and 000003.
    EXPECT_EQ(specifak(db(), QString(), QStringLiteral("K1"), QDate(2024, 6, 1), QDate(2024, 6, 1)).rows.size(), 3);
}

// Two warehouses with the same numbers and a partner missing from kupdob:
// each specification takes only the documents and lines of its warehouse,
// and shows no name for the missing partner.
TEST_P(SalesReportsTest, SpecificationsOfTwoWarehousesAndAMissingPartner)
{
    partner("K1", "KUPAC JEDAN");
    const QDate day(2024, 7, 1);
    // The second document checks that VAT is added after rounding: 5.555 becomes 5.56 and its 10%
    // VAT 0.56, so the row shows 6.12, while 5.555 x 1.1 = 6.1105 would show 6.11.
    const struct {
        const char *magacin, *brdok, *kupdob, *kolicina, *pcena, *rabat, *stopa;
    } documents[] = {{"01", "000001", "K1", "2", "10", "10", "20"},
                     {"01", "000002", "K9", "1", "5.555", "0", "10"},
                     {"02", "000001", "K1", "3", "100", "0", "20"}};
    // The same documents are stored as goods invoices and as service invoices, but the service
    // lines get no rabat. That is why 2 x 10 appears as 18.00 in specfak and as 20.00 in specfako.
    for (const auto &d : documents) {
        goods(d.magacin, d.brdok, day, d.kupdob);
        goodsLine(d.magacin, d.brdok, d.kolicina, d.pcena, d.rabat, d.stopa);
        insert("zagofak", {{"magacin", txt(d.magacin)}, {"brdok", txt(d.brdok)}, {"datum", day}, {"kupdob", txt(d.kupdob)}});
        insert("fakostav", {{"magacin", txt(d.magacin)}, {"brdok", txt(d.brdok)}, {"kolicina", txt(d.kolicina)},
                            {"pcena", txt(d.pcena)}, {"stopa", txt(d.stopa)}});
    }
    // internal notes have one number sequence over all warehouses
    const struct {
        const char *magacin, *brdok, *kupdob, *kolicina, *pcena, *rabat;
    } notes[] = {{"01", "000011", "K1", "2", "10", "10"}, {"02", "000012", "K9", "1", "5.555", "0"}, {"011", "000013", "K1", "1", "1", "0"}};
    for (const auto &n : notes) {
        insert("zagifak", {{"magacin", txt(n.magacin)}, {"brdok", txt(n.brdok)}, {"datum", day}, {"kupdob", txt(n.kupdob)}});
        insert("ifakstav", {{"magacin", txt(n.magacin)}, {"brdok", txt(n.brdok)}, {"kolicina", txt(n.kolicina)},
                            {"pcena", txt(n.pcena)}, {"rabat", txt(n.rabat)}});
    }
    // If lines were taken by number alone, note 000011 would rise from 20 to 720.
    insert("ifakstav", {{"magacin", txt("02")}, {"brdok", txt("000011")}, {"kolicina", 7}, {"pcena", 100}});  // not the note's

    // Beginnings shared by the expected rows. Warehouses 01 and 02 both have a 000001 of K1 on
    // this day, so k1 fits both and just the amounts tell the warehouses apart.
    const QString k1 = QStringLiteral("2024-07-01 000001 K1 [KUPAC JEDAN] ");
    const QString k9 = QStringLiteral("2024-07-01 000002 K9 [] ");
    // The reports run while this array is being filled, so every insert has to come before it; a
    // row added further down would not be in any of the specifications.
    const struct {
        const char *what;
        Specification spec;
        const char *nameField;
        QStringList rows;
        const char *osnovica, *porez, *vrednost;
    } cases[] = {
        {"specfak 01", specfak(db(), QStringLiteral("01"), day, day), "naziv",
         {k1 + QStringLiteral("18.00 3.60 21.60"), k9 + QStringLiteral("5.56 0.56 6.12")}, "23.56", "4.16", "27.72"},
        {"specfak 02", specfak(db(), QStringLiteral("02"), day, day), "naziv", {k1 + QStringLiteral("300.00 60.00 360.00")},
         "300", "60", "360"},
        {"specfako 01", specfako(db(), QStringLiteral("01"), day, day), "opis",
         {k1 + QStringLiteral("20.00 4.00 24.00"), k9 + QStringLiteral("5.56 0.56 6.12")}, "25.56", "4.56", "30.12"},
        {"specfako 02", specfako(db(), QStringLiteral("02"), day, day), "opis", {k1 + QStringLiteral("300.00 60.00 360.00")},
         "300", "60", "360"},
        {"specifak 01", specifak(db(), QStringLiteral("01"), QString(), day, day), "naziv",
         {QStringLiteral("2024-07-01 000011 K1 [KUPAC JEDAN] 20.00 2.00 18.00"),
          QStringLiteral("2024-07-01 000013 K1 [KUPAC JEDAN] 1.00 0.00 1.00")},
         "21", "2", "19"},
        {"specifak 02 K9", specifak(db(), QStringLiteral("02"), QStringLiteral("K9"), day, day), "naziv",
         {QStringLiteral("2024-07-01 000012 K9 [] 5.56 0.00 5.56")}, "5.56", "0", "5.56"},
        {"specifak 0 K", specifak(db(), QStringLiteral("0"), QStringLiteral("K"), day, day), "naziv", {}, "26.56", "2", "24.56"},
    };
    // An empty rows list in a case means that the row texts are not compared, not that no rows are
    // expected. The "0" and "K" case uses it: both beginnings match all three notes, so the count
    // is 3 and osnovica is 20 + 5.56 + 1 = 26.56.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.rows.isEmpty())
            EXPECT_EQ(shown(c.spec, c.nameField), c.rows);
        else
            EXPECT_EQ(c.spec.rows.size(), 3);
        EXPECT_EQ(c.spec.osnovica, dec(c.osnovica));
        EXPECT_EQ(c.spec.porez, dec(c.porez));
        EXPECT_EQ(c.spec.vrednost, dec(c.vrednost));
    }
}

// A header whose save stored its amounts is shown with them; an older one
// is worked out from its lines.
TEST_P(SalesReportsTest, SpecfakTakesTheAmountsAHeaderStored)
{
    partner("K1", "KUPAC");
    // The stored 50, 10 and 60 disagree on purpose with the line below, which works out to 100, 20
    // and 120, so the row shows which source was used. iznosi set to 1 marks the amounts as
    // stored.
    insert("zagfak", {{"magacin", txt("01")}, {"brdok", txt("000001")}, {"datum", QDate(2024, 3, 2)}, {"kupdob", txt("K1")},
                      {"iznosi", 1}, {"osnovica", txt("50")}, {"porez", txt("10")}, {"pvred", txt("60")}});
    goodsLine("01", "000001", "1", "100", "0", "20");
    // goods() leaves iznosi unset, so this invoice, with the same line, is worked out as 120 in
    // spite of its pvred of 0.
    goods("01", "000002", QDate(2024, 3, 3), "K1");
    goodsLine("01", "000002", "1", "100", "0", "20");
    const Specification spec = specfak(db(), QStringLiteral("01"), QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(shown(spec), (QStringList{QStringLiteral("2024-03-02 000001 K1 [KUPAC] 50.00 10.00 60.00"),
                                        QStringLiteral("2024-03-03 000002 K1 [KUPAC] 100.00 20.00 120.00")}));
    // The total mixes both sources, 60 stored and 120 worked out.
    EXPECT_EQ(spec.vrednost, dec("180"));
}

// Repeats every test of the suite for each entry of kDrivers, with engineName naming the runs.
INSTANTIATE_TEST_SUITE_P(Engines, SalesReportsTest, testing::ValuesIn(testsupport::kDrivers), engineName);

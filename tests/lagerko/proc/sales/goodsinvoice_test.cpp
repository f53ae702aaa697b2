/*
 * Checks the life of a goods invoice from opening to deletion. An entry claims its invoice, and
 * each line added, changed or deleted moves stock at once, before anything is saved. Saving stores
 * the lines with their totals; closing without a save gives the stock back, and a restart does so
 * for an entry that was killed. Stock issued must therefore equal the stored lines whenever no
 * entry is open. Locked invoices, work orders' invoices and those open elsewhere are refused.
 */
#include "lagerko/proc/sales/goodsinvoice.h"
#include "lagerko/proc/stock.h"
#include "lagerko/proc/zakotk.h"
#include "invoicefixture.h"

using namespace lagerko;

namespace {

class GoodsInvoiceTest : public InvoiceFixture {
protected:
    GoodsInvoiceTest()
    {
        article("A", "FILTER ULJA");
        article("B", "SVECICA");
        stock("01", "A", "10");
        stock("01", "B", "10", "20", "50");
        partner("K1", "ZADRUGA SLOGA RUMA DOO SA DUGIM IMENOM");
    }
    // A stored invoice of warehouse 01 with one line of A at the purchase price 80, issued as its entry issued it.
    void storedInvoice(const char *brdok, const char *kolicina, const char *pcena, const char *rabat = "0")
    {
        // The totals are fixed figures, not worked out from the line; they only need to be
        // non-zero so that a deletion can be seen to clear them.
        insert("zagfak", {{"magacin", txt("01")}, {"brdok", txt(brdok)}, {"datum", QDate(2024, 3, 1)}, {"kupdob", txt("K1")},
                          {"nazkom", txt("ZADRUGA")}, {"pvred", txt("100")}, {"marza", txt("5")}, {"valuta", QDate(2024, 3, 31)}});
        insert("fakstav", {{"magacin", txt("01")}, {"brdok", txt(brdok)}, {"sifrob", txt("A")}, {"kolicina", txt(kolicina)},
                           {"ncena", txt("80")}, {"pcena", txt(pcena)}, {"rabat", txt(rabat)}, {"cenasapor", txt(pcena)},
                           {"datum", QDate(2024, 3, 1)}, {"kupdob", txt("K1")}});
        // Issues the stock as well, since a later change or deletion takes back what the stored
        // line issued.
        ASSERT_TRUE(zizlaz(s, u"fakstav", QStringLiteral("01"), QStringLiteral("A"), dec(kolicina), dec("80"), dec(pcena)));
    }
    QStringList storedLines(const char *brdok)
    {
        QStringList out;
        // Ordering by id gives the lines in the order they were stored.
        QSqlQuery q = db().exec(QStringLiteral("SELECT sifrob, kolicina, pcena, cenasapor, porez, kupdob, radnik, datum FROM fakstav "
                                               "WHERE magacin = '01' AND brdok = ? ORDER BY id"),
                                {txt(brdok)});
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                       .arg(q.value(0).toString(), core::Decimal::fromVariant(q.value(1)).toString(),
                            core::Decimal::fromVariant(q.value(2)).toString(), core::Decimal::fromVariant(q.value(3)).toString(),
                            core::Decimal::fromVariant(q.value(4)).toString(), q.value(5).toString(), q.value(6).toString(),
                            q.value(7).toDate().toString(Qt::ISODate));
        return out;
    }
    // The header's fields joined by "|": numbers as few decimals as they need, dates in ISO form.
    QString header(const char *brdok, const char *fields)
    {
        // The names must be separated by a comma and one blank, because the text is split at
        // exactly that.
        const QStringList names = QString::fromLatin1(fields).split(QStringLiteral(", "));
        QSqlQuery q = db().exec(QStringLiteral("SELECT %1 FROM zagfak WHERE magacin = '01' AND brdok = ?").arg(names.join(u',')),
                                {txt(brdok)});
        if (!q.next())
            return QStringLiteral("none");
        const data::Table &t = db().schema().at(u"zagfak");
        QStringList out;
        for (int i = 0; i < names.size(); ++i) {
            const QVariant v = q.value(i);
            // The schema's field type picks the format, not the type the driver returns, so the
            // engines give the same text. An empty date becomes an empty string.
            switch (t.field(names[i])->type) {
            case data::FieldType::Numeric: out << core::Decimal::fromVariant(v).toString(); break;
            case data::FieldType::Date: out << v.toDate().toString(Qt::ISODate); break;
            default: out << v.toString();
            }
        }
        return out.join(u'|');
    }
};

}  // namespace

// A number some header holds is passed over in one step, above the highest
// six-digit number the warehouse's headers hold.
TEST_P(GoodsInvoiceTest, ANewInvoiceTakesTheNextNumberNoHeaderHolds)
{
    // The counter stands at 40 and 41 is taken, so the number jumps past the highest counted
    // header, 44, to 45. The two rows stored with blanks count; the one of warehouse 01 and the
    // seven-digit number do not.
    insert("brojac", {{"magacin", txt("02")}, {"faktura", txt("000040")}});
    insert("zagfak", {{"magacin", txt("02")}, {"brdok", txt("000041")}, {"kupdob", txt("K1")}});  // a work order's
    insert("zagfak", {{"magacin", txt("01")}, {"brdok", txt("000042")}});                          // another warehouse's
    insert("zagfak", {{"magacin", txt("02   ")}, {"brdok", txt("000043")}});  // stored with blanks by an older program
    insert("zagfak", {{"magacin", txt("02")}, {"brdok", txt("000044 ")}});
    insert("zagfak", {{"magacin", txt("02")}, {"brdok", txt("0000999")}});  // longer: it does not count
    insert("banke", {{"banka", txt("0001")}, {"opis", txt("GLAVNA")}, {"tr", txt("160-1")}, {"glavni", 1}});
    s.m.sifban = QStringLiteral("0009");  // the bank another form chose last
    s.m.prometa = QStringLiteral("RUMA");

    auto first = GoodsInvoiceEntry::openNew(s, QStringLiteral("02"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->header().brdok, QStringLiteral("000045"));
    EXPECT_EQ(first->header().banka, QStringLiteral("0001"));  // the main account
    EXPECT_EQ(s.m.sifban, QStringLiteral("0001"));
    EXPECT_EQ(first->header().mprometa, QStringLiteral("RUMA"));
    EXPECT_TRUE(first->header().radnik.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT faktura FROM brojac WHERE magacin = '02'")), QStringLiteral("000045"));
    // The header is stored on opening, before any save, which keeps the number from being given
    // out again.
    EXPECT_EQ(rows("zagfak", QStringLiteral("magacin = '02' AND brdok = '000045'")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT kupdob FROM zagfak WHERE brdok = '000041'")), QStringLiteral("K1"));
    // The first entry is still open and unsaved, yet its number is used up.
    auto second = GoodsInvoiceEntry::openNew(s, QStringLiteral("02"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->header().brdok, QStringLiteral("000046"));
    // A warehouse without a counter row gets one.
    auto third = GoodsInvoiceEntry::openNew(s, QStringLiteral("03"));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->header().brdok, QStringLiteral("000001"));

    // The new invoice is open for change here.
    Workstation other(tdb, QStringLiteral("/robno/radna2"));
    // The claim of the open entry stops a second workstation; close() releases it.
    EXPECT_FALSE(GoodsInvoiceEntry::openStored(other.s, QStringLiteral("02"), QStringLiteral("000045")));
    first->close();
    EXPECT_TRUE(GoodsInvoiceEntry::openStored(other.s, QStringLiteral("02"), QStringLiteral("000045")));
}

// A work order's invoice (its header marked with the order) is shown and
// printed by the trade program, never changed or deleted there.
TEST_P(GoodsInvoiceTest, AWorkOrdersInvoiceIsNeitherChangedNorDeleted)
{
    storedInvoice("000007", "2", "100");
    // The order number in nalog is what makes this a work order's invoice.
    db().exec(QStringLiteral("UPDATE zagfak SET nalog = '000007' WHERE brdok = '000007'"));
    EXPECT_FALSE(GoodsInvoiceEntry::openStored(s, QStringLiteral("01"), QStringLiteral("000007")));
    EXPECT_FALSE(deleteGoodsInvoice(s, QStringLiteral("01"), QStringLiteral("000007")));
    ASSERT_EQ(ui.messages.size(), 2u);
    for (const auto &[title, text] : ui.messages) {
        EXPECT_EQ(title, QStringLiteral("Upozorenje!!!!"));
        EXPECT_EQ(text, workshopInvoiceText(QStringLiteral("000007")));
        EXPECT_TRUE(text.contains(u"000007"));
    }
    EXPECT_EQ(storedLines("000007").size(), 1);
    // A refused opening or deletion leaves no claim behind.
    EXPECT_EQ(rows("zauzet"), 0);
}

TEST_P(GoodsInvoiceTest, LinesMoveStockAtOnceAndTheSaveStoresThemWithTheirTotals)
{
    auto e = GoodsInvoiceEntry::openNew(s, QStringLiteral("01"));
    ASSERT_TRUE(e);
    const QString brdok = e->header().brdok;
    e->header().kupdob = QStringLiteral("K1");
    e->header().radnik = QStringLiteral("0007");
    e->header().datum = QDate(2024, 12, 20);
    e->header().rokpla = 15;

    ASSERT_TRUE(e->addLine(line("A", "2", "100", "10")));
    // Shown as quantity/value at the purchase price: 2 x 80 = 160. The line for B is also issued
    // at 80, though its stock row was set up with 20.
    EXPECT_EQ(issued("01", "A"), QStringLiteral("2.000/160.00"));
    ASSERT_TRUE(e->addLine(line("B", "1", "50")));
    EXPECT_EQ(issued("01", "B"), QStringLiteral("1.000/80.00"));
    LineInput typed = line("A", "3", "100", "10");
    // Sets the final price by hand. Left to the calculation it would be 100 less 10 % plus 20 %
    // VAT, which is 108.
    typed.cenasapor = dec("100");
    // The old 2 pieces are taken back and 3 issued, so stock shows 3 and not 5.
    ASSERT_TRUE(e->changeLine(0, typed));
    EXPECT_EQ(issued("01", "A"), QStringLiteral("3.000/240.00"));
    // Lines are addressed from 0 here, while the rb they carry starts at 1.
    ASSERT_TRUE(e->deleteLine(1));
    EXPECT_EQ(issued("01", "B"), QStringLiteral("0.000/0.00"));
    EXPECT_FALSE(e->addLine(line("B", "0", "50")));  // nothing written, nothing issued
    EXPECT_EQ(issued("01", "B"), QStringLiteral("0.000/0.00"));
    ASSERT_EQ(e->lines().size(), 1);
    EXPECT_EQ(e->lines()[0].rb, 1);

    // The total of 300 holds 300 x 20 / 120 = 50 of VAT. Purchase value is 3 x 80 = 240, the
    // discount 10 % of 300 = 30 and the margin 300 - 50 - 240 = 10. The due date is 15 days after
    // 20 December, and the customer's name is cut to 30 characters.
    ASSERT_TRUE(e->save());
    EXPECT_EQ(storedLines(brdok.toLatin1()), QStringList{QStringLiteral("A 3 100 100 50 K1 0007 2024-12-20")});
    // The total is the sum of the line values: 3 x 100 typed, not 3 x 108,
    // holding 50 of VAT.
    EXPECT_EQ(header(brdok.toLatin1(), "kupdob, nazkom, pvred, nvred, rabat, marza, valuta, radnik"),
              QStringLiteral("K1|ZADRUGA SLOGA RUMA DOO SA DUGI|300|240|30|10|2025-01-04|0007"));
    EXPECT_FALSE(e->unsaved());
    // After a save, closing gives nothing back: the issued stock now belongs to the stored lines.
    // The notes of unsaved work and the claim are gone.
    EXPECT_TRUE(e->close());
    EXPECT_EQ(issued("01", "A"), QStringLiteral("3.000/240.00"));
    EXPECT_EQ(rows("neupisano"), 0);
    EXPECT_EQ(rows("zauzet"), 0);
}

TEST_P(GoodsInvoiceTest, LeavingUnsavedGivesBackWhatTheUnsavedLinesIssued)
{
    storedInvoice("000007", "2", "100");
    // Fields the entry does not change, set here so that the save further down can be seen to keep
    // them.
    db().exec(QStringLiteral("UPDATE zagfak SET napomena = 'NAPOMENA', fiskal = '123', knjizen = 1"));
    {
        auto e = GoodsInvoiceEntry::openStored(s, QStringLiteral("01"), QStringLiteral("000007"));
        ASSERT_TRUE(e);
        ASSERT_EQ(e->lines().size(), 1);
        ASSERT_TRUE(e->changeLine(0, line("A", "5", "90")));
        ASSERT_TRUE(e->addLine(line("B", "4", "50")));
        // The changed line of A counts 5 x 80 = 400 although the stored line still says 2.
        EXPECT_EQ(issued("01", "A"), QStringLiteral("5.000/400.00"));
        // Returns A from 5 to its stored 2 and takes back all 4 of B, which was never stored.
        ASSERT_TRUE(e->close());
    }
    EXPECT_EQ(issued("01", "A"), QStringLiteral("2.000/160.00"));
    EXPECT_EQ(issued("01", "B"), QStringLiteral("0.000/0.00"));
    EXPECT_EQ(storedLines("000007").size(), 1);

    // Saved without a change: the same lines, the note and marks as they were.
    auto again = GoodsInvoiceEntry::openStored(s, QStringLiteral("01"), QStringLiteral("000007"));
    ASSERT_TRUE(again);
    const QStringList before = storedLines("000007");
    // A save without changes must neither issue the line a second time nor rewrite it differently.
    ASSERT_TRUE(again->save());
    EXPECT_EQ(storedLines("000007"), before);
    EXPECT_EQ(header("000007", "napomena, fiskal, knjizen"), QStringLiteral("NAPOMENA|123|1"));
    EXPECT_EQ(issued("01", "A"), QStringLiteral("2.000/160.00"));
}

TEST_P(GoodsInvoiceTest, AKilledEntryLeavesStockAsTheStoredLinesOnceItStartsAgain)
{
    storedInvoice("000007", "2", "100");
    auto edited = GoodsInvoiceEntry::openStored(s, QStringLiteral("01"), QStringLiteral("000007"));
    ASSERT_TRUE(edited);
    ASSERT_TRUE(edited->changeLine(0, line("A", "6", "100")));
    auto fresh = GoodsInvoiceEntry::openNew(s, QStringLiteral("01"));
    ASSERT_TRUE(fresh);
    ASSERT_TRUE(fresh->addLine(line("B", "3", "50")));
    EXPECT_EQ(issued("01", "A"), QStringLiteral("6.000/480.00"));
    EXPECT_EQ(issued("01", "B"), QStringLiteral("3.000/240.00"));
    // Dropping the entry without close() does not release its claim, as the refused opening below
    // shows.
    edited.reset();  // the workstation is killed with both entries open
    fresh.reset();

    Workstation other(tdb, QStringLiteral("/robno/radna2"));
    EXPECT_FALSE(GoodsInvoiceEntry::openStored(other.s, QStringLiteral("01"), QStringLiteral("000007")));
    // The start settles what was left: A goes from 6 back to the stored 2, and B, which has no
    // stored line, to 0.
    restart();
    EXPECT_EQ(issued("01", "A"), QStringLiteral("2.000/160.00"));
    EXPECT_EQ(issued("01", "B"), QStringLiteral("0.000/0.00"));
    EXPECT_TRUE(GoodsInvoiceEntry::openStored(other.s, QStringLiteral("01"), QStringLiteral("000007")));
}

TEST_P(GoodsInvoiceTest, AnEmptyDateIsRefused)
{
    auto e = GoodsInvoiceEntry::openNew(s, QStringLiteral("01"));
    ASSERT_TRUE(e);
    ASSERT_TRUE(e->addLine(line("A", "1", "100")));
    // The line is valid and its stock issued, so the missing date alone causes the refusal. The
    // entry stays unsaved and nothing reaches fakstav.
    e->header().datum = QDate();
    EXPECT_FALSE(e->save());
    EXPECT_EQ(ui.messages.back().second, QStringLiteral("Datum fakture nije unet!"));
    EXPECT_EQ(rows("fakstav"), 0);
    EXPECT_TRUE(e->unsaved());
}

TEST_P(GoodsInvoiceTest, DeleteTakesBackTheDiscountedLinesStockAndItsPosting)
{
    storedInvoice("000007", "2", "100", "10");
    storedInvoice("000008", "1", "100");
    db().exec(QStringLiteral("UPDATE zagfak SET knjizen = 1"));
    // One posting for each invoice, under FAR- and the invoice number. Deleting the first invoice
    // must not touch the second one's posting.
    for (const char *brdok : {"FAR-000007", "FAR-000008"})
        insert(*s.fin, "gknjiga", {{"nalog", txt(brdok)}, {"dokument", txt("MAG-01")}, {"konto", txt("2020")},
                                   {"duguje", txt("216")}, {"automatika", txt("BG")}});
    insert(*s.fin, "gknjiga", {{"nalog", txt("FAR-000007")}, {"dokument", txt("MAG-01")}, {"konto", txt("5500")},
                               {"duguje", txt("1")}, {"automatika", txt("RU")}});  // made by hand
    EXPECT_EQ(issued("01", "A"), QStringLiteral("3.000/240.00"));

    // Takes back 2 of the 3 issued pieces, leaving 1 x 80 of the other invoice. The discount of 10
    // % plays no part, as stock is kept at the purchase price.
    ASSERT_TRUE(deleteGoodsInvoice(s, QStringLiteral("01"), QStringLiteral("000007")));
    EXPECT_EQ(issued("01", "A"), QStringLiteral("1.000/80.00"));
    EXPECT_EQ(storedLines("000007"), QStringList());
    // The header row stays with its number and date, while customer, amounts and due date are
    // emptied.
    EXPECT_EQ(header("000007", "kupdob, nazkom, pvred, marza, valuta, datum"), QStringLiteral("||0|0||2024-03-01"));
    // The one row left is the posting made by hand.
    EXPECT_EQ(intValue(*s.fin, QStringLiteral("SELECT COUNT(*) FROM gknjiga WHERE nalog = 'FAR-000007'")), 1);
    EXPECT_EQ(intValue(*s.fin, QStringLiteral("SELECT COUNT(*) FROM gknjiga WHERE nalog = 'FAR-000008'")), 1);

    // Succeeds on the emptied invoice without returning the stock twice.
    ASSERT_TRUE(deleteGoodsInvoice(s, QStringLiteral("01"), QStringLiteral("000007")));  // again: nothing changes
    EXPECT_EQ(issued("01", "A"), QStringLiteral("1.000/80.00"));
    EXPECT_EQ(storedLines("000008").size(), 1);
}

TEST_P(GoodsInvoiceTest, LockedOrOpenInvoicesAreNotDeleted)
{
    storedInvoice("000007", "2", "100");
    storedInvoice("000008", "1", "100");
    db().exec(QStringLiteral("UPDATE zagfak SET zakljucan = 1 WHERE brdok = '000007'"));
    EXPECT_FALSE(deleteGoodsInvoice(s, QStringLiteral("01"), QStringLiteral("000007")));
    EXPECT_EQ(ui.messages.back().second, QStringLiteral("Faktura je zakljucana!"));
    EXPECT_FALSE(GoodsInvoiceEntry::openStored(s, QStringLiteral("01"), QStringLiteral("000007")));

    Workstation other(tdb, QStringLiteral("/robno/radna2"));
    auto open = GoodsInvoiceEntry::openStored(other.s, QStringLiteral("01"), QStringLiteral("000008"));
    ASSERT_TRUE(open);
    EXPECT_FALSE(deleteGoodsInvoice(s, QStringLiteral("01"), QStringLiteral("000008")));
    EXPECT_EQ(issued("01", "A"), QStringLiteral("3.000/240.00"));
    EXPECT_EQ(storedLines("000007").size() + storedLines("000008").size(), 2);
    // The refused deletion leaves no claim of its own.
    EXPECT_EQ(rows("zauzet"), 1);  // only the open entry's claim
}

// An invoice open for change elsewhere is not locked from the list, and who
// holds it is told; locked through another path meanwhile, its save is
// refused and the stored invoice stays as it was locked.
TEST_P(GoodsInvoiceTest, ALockedInvoiceStaysAsItWasLocked)
{
    storedInvoice("000008", "1", "100");
    Workstation other(tdb, QStringLiteral("/robno/radna2"));
    other.s.user.korisnik = QStringLiteral("PERA");
    auto open = GoodsInvoiceEntry::openStored(other.s, QStringLiteral("01"), QStringLiteral("000008"));
    ASSERT_TRUE(open);

    s.m.magacin = QStringLiteral("01");
    // The list works on a row of its own, so the lock has to be carried over to the zagfak header
    // named in it.
    const qint64 row = listRow({{"brdok", txt("000008")}, {"magacin", txt("01")}, {"zakljucan", 0}});
    zakotk(s, QStringLiteral("zagfak"), row);
    EXPECT_EQ(header("000008", "zakljucan"), QStringLiteral("0"));
    ASSERT_FALSE(ui.messages.empty());
    // Only the beginning is compared because the name of the workstation follows.
    EXPECT_TRUE(ui.messages.back().second.startsWith(QStringLiteral("Dokument je otvoren za izmenu (korisnik PERA, radno mesto ")))
        << ui.messages.back().second.toStdString();

    ASSERT_TRUE(open->addLine(line("B", "2", "50")));
    // Written directly, since locking from the list is refused while the entry is open.
    db().exec(QStringLiteral("UPDATE zagfak SET zakljucan = 1 WHERE brdok = '000008'"));
    // The lock is looked at again when saving, not only when opening. The message goes to the
    // workstation that saves, and the added line of B is not stored.
    EXPECT_FALSE(open->save());
    EXPECT_EQ(other.ui.messages.back().second, QStringLiteral("Faktura je zakljucana!"));
    EXPECT_EQ(storedLines("000008").size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, GoodsInvoiceTest, testing::ValuesIn(testsupport::kDrivers), engineName);

/*
 * Checks how a service invoice is numbered, edited, saved, read again and deleted. An entry is
 * opened new or from storage, changed in memory through its line methods and header, and written
 * by save(); the tests then read the tables directly to see what arrived. Deletion works on the
 * stored document and also reaches into the bookkeeping database behind s.fin, where the journal
 * entries of posted invoices are kept.
 */
#include "lagerko/proc/sales/serviceinvoice.h"
#include "invoicefixture.h"

using namespace lagerko;

namespace {

class ServiceInvoiceTest : public InvoiceFixture {
protected:
    // The two counters hold different numbers, so a number taken from the wrong one shows at once:
    // service invoices continue from fakturao, and faktura belongs to another sequence.
    ServiceInvoiceTest()
    {
        partner("K1", "AUTO SERVIS");
        insert("tarife", {{"sifra", txt("20")}, {"zbir", txt("20")}});
        insert("brojac", {{"magacin", txt("01")}, {"faktura", txt("000007")}, {"fakturao", txt("000041")}});
    }
    // cenasapor is left unset, so the final price is worked out from pcena and stopa unless a test
    // types one.
    ServiceLineInput line(const char *stavka, const char *kolicina, const char *pcena, const char *stopa = "20")
    {
        ServiceLineInput in;
        in.stavka = QString::fromUtf8(stavka);
        in.jm = QStringLiteral("kom");
        in.tarifa = QStringLiteral("20");
        in.kolicina = dec(kolicina);
        in.pcena = dec(pcena);
        in.stopa = dec(stopa);
        return in;
    }
    // The SQL text must be Latin-1; values that aren't go in through binds.
    QString field(const char *sql, const QVariantList &binds = {}) { return text(QString::fromLatin1(sql), binds); }
};

}  // namespace

TEST_P(ServiceInvoiceTest, SavesItsHeaderWithTheBankAndItsTextLines)
{
    s.m.sifban = QStringLiteral("0002");
    auto e = ServiceInvoiceEntry::openNew(s, QStringLiteral("01"));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->header().brdok, QStringLiteral("000042"));
    // The counter has moved although nothing is saved yet: the number is taken when the invoice is
    // opened.
    EXPECT_EQ(field("SELECT fakturao FROM brojac"), QStringLiteral("000042"));
    EXPECT_EQ(field("SELECT faktura FROM brojac"), QStringLiteral("000007"));

    ServiceLineInput first = e->newLine();
    EXPECT_EQ(first.tarifa, QStringLiteral("20"));
    EXPECT_EQ(first.stopa, dec("20"));
    e->addLine(line("Zamena ulja\nfilter i rad", "2", "100"));
    e->addLine(line("Pranje", "1", "50"));
    e->addLine(line("Dijagnostika", "1", "30"));
    // Positions count from 0, so this removes "Pranje" and "Dijagnostika" moves from 2 to 1, which
    // is where the change below finds it.
    ASSERT_TRUE(e->deleteLine(1));
    ServiceLineInput typed = line("Dijagnostika", "1", "30");
    typed.cenasapor = dec("35");
    ASSERT_TRUE(e->changeLine(1, typed));
    // The typed final price doesn't affect the net value: 2 x 100 + 1 x 30 = 230. It counts in
    // pvred, where the first line gives 200 + 20% = 240 and this one its 35.
    EXPECT_EQ(e->netValue(), dec("230"));
    e->header().kupdob = QStringLiteral("K1");
    e->header().datum = QDate(2024, 1, 31);
    e->header().rokpla = 30;
    ASSERT_TRUE(e->save());
    e->close();

    const QVariantList key{QStringLiteral("01"), QStringLiteral("000042")};
    QSqlQuery h = db().exec(QStringLiteral("SELECT banka, obrpor, pvred, valuta, nazkom, otprema FROM zagofak "
                                           "WHERE magacin = ? AND brdok = ?"), key);
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), QStringLiteral("0002"));
    EXPECT_EQ(h.value(1).toString(), QStringLiteral("D"));
    EXPECT_EQ(core::Decimal::fromVariant(h.value(2)), dec("275"));  // 240 + the typed 35
    // 30 days after 31 January 2024 is 1 March, since February has 29 days that year.
    EXPECT_EQ(h.value(3).toDate(), QDate(2024, 3, 1));
    // The test sets the partner's code and not the name; saving takes the name from the partner's
    // record.
    EXPECT_EQ(h.value(4).toString(), QStringLiteral("AUTO SERVIS"));
    EXPECT_EQ(h.value(5).toInt(), 3);

    const QList<ServiceLine> stored = serviceInvoiceLines(db(), QStringLiteral("01"), QStringLiteral("000042"));
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].stavka, QStringLiteral("Zamena ulja\nfilter i rad"));
    EXPECT_EQ(stored[0].jm, QStringLiteral("KOM"));
    // The line was added third and is stored as number 2, so no gap is left by the deleted one.
    EXPECT_EQ(stored[1].rb, 2);
    EXPECT_EQ(stored[1].cenasapor, dec("35"));
    // The partner was set after the lines had been added, so the lines receive the code from the
    // header when they are saved.
    EXPECT_EQ(stored[1].kupdob, QStringLiteral("K1"));

    // Opened again, the stored bank comes back, not the main account.
    s.m.sifban = QStringLiteral("0001");
    auto again = ServiceInvoiceEntry::openStored(s, QStringLiteral("01"), QStringLiteral("000042"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->header().banka, QStringLiteral("0002"));
    // The refusal must leave the stored row untouched, which is why the date is read back from the
    // table and not from the entry.
    again->header().datum = QDate();
    EXPECT_FALSE(again->save());  // an emptied date is refused
    EXPECT_EQ(ui.messages.back().second, QStringLiteral("Datum fakture nije unet!"));
    EXPECT_EQ(field("SELECT datum FROM zagofak WHERE brdok = '000042'"), QStringLiteral("2024-01-31"));
}

TEST_P(ServiceInvoiceTest, DeleteRefusesALockedInvoiceAndTakesAPostedOnesJournal)
{
    // Both invoices are posted and alike, down to their journal entry marked BG; the lock set
    // below on 000005 is what separates them.
    for (const char *brdok : {"000005", "000006"}) {
        insert("zagofak", {{"magacin", txt("01")}, {"brdok", txt(brdok)}, {"kupdob", txt("K1")}, {"pvred", txt("120")},
                           {"datum", QDate(2024, 2, 1)}, {"knjizen", 1}});
        insert("fakostav", {{"magacin", txt("01")}, {"brdok", txt(brdok)}, {"kolicina", 1}, {"pcena", 100}});
        insert(*s.fin, "gknjiga", {{"nalog", QStringLiteral("FAU-") + QString::fromLatin1(brdok)}, {"dokument", txt("MAG-01")},
                                   {"konto", txt("6122")}, {"automatika", txt("BG")}});
    }
    // An entry under the same nalog but without the BG mark. Deleting the invoice must leave it in
    // the journal.
    insert(*s.fin, "gknjiga", {{"nalog", txt("FAU-000006")}, {"dokument", txt("MAG-01")}, {"konto", txt("5500")}});
    db().exec(QStringLiteral("UPDATE zagofak SET zakljucan = 1 WHERE brdok = '000005'"));

    // The refusal comes before anything is removed: both the line and the journal entry are still
    // there.
    EXPECT_FALSE(deleteServiceInvoice(s, QStringLiteral("01"), QStringLiteral("000005")));
    EXPECT_EQ(ui.messages.back().second, QStringLiteral("Faktura je zakljucana!"));
    EXPECT_EQ(intValue(db(), QStringLiteral("SELECT COUNT(*) FROM fakostav WHERE brdok = '000005'")), 1);
    EXPECT_EQ(intValue(*s.fin, QStringLiteral("SELECT COUNT(*) FROM gknjiga WHERE nalog = 'FAU-000005'")), 1);

    ASSERT_TRUE(deleteServiceInvoice(s, QStringLiteral("01"), QStringLiteral("000006")));
    EXPECT_EQ(intValue(db(), QStringLiteral("SELECT COUNT(*) FROM fakostav WHERE brdok = '000006'")), 0);
    // The header row stays, so its number remains in use, with the partner emptied and the amount
    // set to 0. kupdob must be an empty text: with NULL the joined result would be NULL and not
    // "/0".
    EXPECT_EQ(field("SELECT kupdob || '/' || CAST(pvred AS INTEGER) FROM zagofak WHERE brdok = '000006'"), QStringLiteral("/0"));
    EXPECT_EQ(intValue(*s.fin, QStringLiteral("SELECT COUNT(*) FROM gknjiga WHERE nalog = 'FAU-000006'")), 1);  // made by hand
    // Together with the count of 1 above this shows that the surviving entry is the one on konto
    // 5500.
    EXPECT_EQ(intValue(*s.fin, QStringLiteral("SELECT COUNT(*) FROM gknjiga WHERE nalog = 'FAU-000006' AND automatika = 'BG'")), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, ServiceInvoiceTest, testing::ValuesIn(testsupport::kDrivers), engineName);

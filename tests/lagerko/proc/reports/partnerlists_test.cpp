/*
 * Checks four partner lists for one month (the invoice book, the customers by turnover, those
 * without an invoice and those with a VRK document) and then the spreadsheet export of the invoice
 * book. The fixture's constructor enters the same partners, invoices and VRK documents before each
 * test, so the expected strings of both tests rest on that one set. The export test takes its rows
 * from izfak, drops one as a user would, writes the file and reads it back.
 */
#include "../korvanfixture.h"
#include "../sheetreadback.h"
#include "lagerko/proc/izvoz.h"
#include "lagerko/proc/reports/partnerlists.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using lagerko::Decimal;

namespace {

const QDate kOd(2026, 2, 1), kDo(2026, 2, 28);

// Without a field it gives the codes alone, with one it gives code=amount to two decimals; both
// keep the order of the list, so the order is tested too.
QString listed(const lagerko::PartnerList &l, const char *field = nullptr)
{
    QStringList out;
    for (const QVariantMap &r : l.rows)
        out << r.value(u"kupdob"_s).toString() +
                   (field ? u'=' + Decimal::fromVariant(r.value(QString::fromLatin1(field))).toString(2) : QString());
    return out.join(u' ');
}

}  // namespace

class PartnerListsTest : public KorvanFixture {
protected:
    PartnerListsTest()
    {
        // The names run past 30 characters so that the cut in nazkom shows.
        for (const char *p : {"A1", "B2", "C3", "D4"})
            db().exec(u"INSERT INTO kupdob (kupdob, naziv, tel1) VALUES (?, ?, '011/1')"_s,
                      {QString::fromLatin1(p), u"KUPAC "_s + QString::fromLatin1(p) + u" SA DUGACKIM IMENOM PREKO TRIDESET"_s});
        // Numbers and dates disagree on purpose: 000002 is dated a day before 000001, so a book
        // sorted by number alone would fail. B2's two invoices share a date and come out by
        // number.
        invoice("000001", "B2", QDate(2026, 2, 3), "100");
        invoice("000002", "A1", QDate(2026, 2, 2), "40");
        invoice("000003", "B2", QDate(2026, 2, 3), "-300");
        invoice("000004", "", QDate(2026, 2, 10), "0");    // deleted: its number and date stay
        invoice("000005", "ZZ", QDate(2026, 2, 11), "77");  // not in the register
        invoice("000006", "C3", QDate(2026, 1, 31), "500"); // before the period
        vrk("000001", "A1", QDate(2026, 2, 5));
        vrk("000002", "D4", QDate(2026, 2, 6));
        vrk("000003", "C3", QDate(2026, 3, 1));  // after it
    }
    void invoice(const char *brdok, const char *kupdob, QDate datum, const char *pvred)
    {
        // An invoice without a partner gets a null date as valuta, typed as QDate; the others fall
        // due 15 days after their date.
        db().exec(u"INSERT INTO zagfak (brdok, magacin, kupdob, datum, valuta, pvred) VALUES (?, '01', ?, ?, ?, ?)"_s,
                  {QString::fromLatin1(brdok), QString::fromLatin1(kupdob), datum,
                   *kupdob ? QVariant(datum.addDays(15)) : QVariant(QMetaType::fromType<QDate>()), QString::fromLatin1(pvred)});
    }
    // These go to zagvrk, apart from the invoices, so a partner can be in one table and missing
    // from the other.
    void vrk(const char *brdok, const char *kupdob, QDate datum)
    {
        db().exec(u"INSERT INTO zagvrk (brdok, magacin, kupdob, datum) VALUES (?, '01', ?, ?)"_s,
                  {QString::fromLatin1(brdok), QString::fromLatin1(kupdob), datum});
    }
};

// The invoice book in date order with the deleted and the unknown partner's
// invoices; the top list; who bought and who did not (VRK on purpose).
TEST_P(PartnerListsTest, TheFourLists)
{
    const lagerko::PartnerList book = lagerko::izfak(db(), kOd, kDo);
    QStringList brojevi;
    for (const QVariantMap &r : book.rows)
        brojevi << r.value(u"brdok"_s).toString();
    EXPECT_EQ(brojevi.join(u' ').toStdString(), "000002 000001 000003 000004 000005");
    // 40 + 100 - 300 + 0 + 77: the book's total includes the invoice of the unknown partner.
    EXPECT_EQ(book.ukupno, Decimal::fromString(u"-83"_s));
    EXPECT_EQ(book.rows[0].value(u"nazkom"_s).toString(), u"KUPAC A1 SA DUGACKIM IMENOM PR"_s);
    EXPECT_EQ(book.rows[3].value(u"nazkom"_s).toString(), QString());
    EXPECT_FALSE(book.rows[3].value(u"valuta"_s).toDate().isValid());
    EXPECT_EQ(book.rows[4].value(u"tel1"_s).toString(), QString());
    EXPECT_EQ(book.rows[4].value(u"vrsta"_s).toString(), u"DA"_s);

    const lagerko::PartnerList top = lagerko::topkup(db(), kOd, kDo);
    // Largest amount first, with equal amounts by code. Partners without an invoice in the period
    // stay in with 0 and so rank above B2, whose 100 - 300 is negative.
    EXPECT_EQ(listed(top, "iznos").toStdString(), "A1=40.00 C3=0.00 D4=0.00 B2=-200.00");
    // 40 - 200; the 77 of ZZ is left out here, unlike in the book.
    EXPECT_EQ(top.ukupno, Decimal::fromString(u"-160"_s));

    // C3's invoice is from January and D4 has only a VRK document. B2 is absent because having an
    // invoice counts, not its sum.
    EXPECT_EQ(listed(lagerko::nekupci(db(), kOd, kDo)).toStdString(), "C3 D4");
    // A1 has an invoice and a VRK document: missing from one, present in the other
    EXPECT_EQ(listed(lagerko::dakupci(db(), kOd, kDo)).toStdString(), "A1 D4");

    // "Od:" after "Do:"
    EXPECT_TRUE(lagerko::izfak(db(), kDo, kOd).rows.isEmpty());
    // With no invoices found all amounts are equal, which leaves the order by code.
    EXPECT_EQ(listed(lagerko::topkup(db(), kDo, kOd), "iznos").toStdString(), "A1=0.00 B2=0.00 C3=0.00 D4=0.00");
    EXPECT_EQ(listed(lagerko::nekupci(db(), kDo, kOd)).toStdString(), "A1 B2 C3 D4");
    EXPECT_TRUE(lagerko::dakupci(db(), kDo, kOd).rows.isEmpty());
}

// The invoice book's export: the 14 fields in the layout's order, the rows
// as given, the empty fields included.
TEST_P(PartnerListsTest, TheInvoiceBookExport)
{
    QList<QVariantMap> rows = lagerko::izfak(db(), kOd, kDo).rows;
    // Removes 000001, so the second data row of the sheet must be 000003; the export has to follow
    // the list it is handed and not query again.
    rows.removeAt(1);  // taken off the list
    // The directory is deleted with this object, so the file has to be read back before the test
    // ends.
    QTemporaryDir dir;
    const auto [columns, values] = exchange::sheetRows(data::Schema::load(u"scratch"_s).at(u"izfak"_s), lagerko::izfakFields(), rows);
    const QString file = lagerko::izvezi(dir.filePath(u"fakture"_s), u"fakture"_s, columns, values);
    const QStringList sheet = readBack(file);
    // The heading and the four rows left.
    ASSERT_EQ(sheet.size(), 5);
    EXPECT_EQ(sheet[0], u"datum,kupdob,nazkom,tel1,tel2,dokument,brdok,magacin,duguje,potrazuje,vrsta,valuta,iznos,dospelo"_s);
    // tel2, dokument and magacin are in the heading but missing here, as they hold no value in
    // this row; the amounts that are zero do appear, as 0.
    EXPECT_EQ(sheet[1].toStdString(),
              "datum=2026-02-02 kupdob=A1 nazkom=KUPAC A1 SA DUGACKIM IMENOM PR tel1=011/1 brdok=000002 duguje=0 "
              "potrazuje=0 vrsta=DA valuta=2026-02-17 iznos=40 dospelo=0");
    EXPECT_TRUE(sheet[2].contains(u"brdok=000003"_s) && sheet[2].contains(u"iznos=-300"_s)) << sheet[2].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerListsTest, testing::ValuesIn(testsupport::kDrivers), engineName);

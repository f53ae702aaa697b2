/*
 * Checks the rows that bookRows() gives for a warehouse and period, their bookTotals(), and the
 * stock that stockOnDate() and quantitiesOn() work out from the same documents. The document()
 * helper stores a header with its lines, and book() turns the resulting rows into plain strings,
 * so one comparison covers order, text, column and sign. The stock test also runs the recompute
 * and compares its stock rows with the figures counted from document lines. Several tests put the
 * same document number in two warehouses, because a number identifies a document only together
 * with its warehouse.
 */
#include "../receipts/receiptsfixture.h"
#include "common/trade/recompute.h"
#include "lagerko/proc/stock/tradebook.h"

using namespace lagerko;
using namespace Qt::StringLiterals;

namespace {

class TradeBookTest : public ReceiptsFixture {
protected:
    const QDate d1{2024, 5, 6}, d2{2024, 5, 7};

    // A document: its header and its lines (article, quantity, price, rabat).
    struct L {
        // Figures are kept as text so that dec() gets them exactly; 10.005 has no exact binary
        // value. The rabat is a percentage and may be left out.
        const char *sifrob, *kolicina, *pcena, *rabat = "0";
    };
    // A null magacinz means a document with no second warehouse. An empty list stores the header
    // alone, which the LOM case relies on.
    void document(const char *headers, const char *lines, const char *magacin, const char *brdok, const QDate &datum,
                  std::initializer_list<L> ls, const char *magacinz = nullptr)
    {
        // Table names cannot be bound as SQL parameters, so they are put into the text, while the
        // values are bound.
        const QString h = QString::fromLatin1(headers);
        QSqlQuery q = db().exec(QStringLiteral("INSERT INTO %1 (magacin, brdok, datum) VALUES (?, ?, ?)").arg(h),
                                {txt(magacin), txt(brdok), datum});
        if (magacinz)
            db().exec(QStringLiteral("UPDATE %1 SET magacinz = ? WHERE brdok = ? AND magacin = ?").arg(h),
                      {txt(magacinz), txt(brdok), txt(magacin)});
        // The schema of the lines table decides below whether a rabat column is written.
        const data::Table &t = db().schema().at(QString::fromLatin1(lines));
        for (const L &l : ls) {
            // pcena and ncena get the same price, so the expected values cannot show which of the
            // two a calculation reads.
            QString cols = QStringLiteral("magacin, brdok, datum, sifrob, kolicina, pcena, ncena");
            QVariantList v{txt(magacin), txt(brdok), datum, txt(l.sifrob), dec(l.kolicina).toVariant(3),
                           dec(l.pcena).toVariant(5), dec(l.pcena).toVariant(5)};
            // A rabat given for a table without this field is dropped silently, so such a document
            // counts at its full price.
            if (t.field(u"rabat"_s)) {
                cols += u", rabat"_s;
                v << dec(l.rabat).toVariant(2);
            }
            // The second warehouse goes on each line as well as on the header.
            if (magacinz) {
                cols += u", magacinz"_s;
                v << txt(magacinz);
            }
            // The placeholders are made from the size of v, so each column added to cols needs its
            // value appended to v in the same order.
            db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(QString::fromLatin1(lines), cols, QStringList(v.size(), u"?"_s).join(u',')),
                      v);
        }
    }

    // Covers May 2024 only; documents dated outside it will not show. Automatic levellings are the
    // default here, so a test of manual ones must ask for them.
    QStringList book(const char *magacin, BookLevellings lv = BookLevellings::Automatic)
    {
        QStringList out;
        for (const BookRow &r : bookRows(db(), QString::fromLatin1(magacin), QDate(2024, 5, 1), QDate(2024, 5, 31), lv))
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(r.rb)
                       .arg(r.datum.toString(u"dd.MM"_s), r.opis, r.zaduzenje.toString(2), r.razduzenje.toString(2));
        return out;
    }
};

TEST_P(TradeBookTest, EachKindWithItsTextColumnAndSign)
{
    // 2 x 100 less 10 percent gives the 180.00 expected on the credit side.
    document("zagfak", "fakstav", "01", "000031", d2, {{"A", "2", "100", "10"}});
    db().exec(u"UPDATE zagfak SET nazkom = 'KUPAC' WHERE brdok = '000031'"_s);
    document("zagifak", "ifakstav", "01", "000004", d2, {{"A", "3", "10"}});
    // Two lines of 10.005 make 20.01 only if the sum is rounded and not each line, which would
    // give 20.02 or 20.00.
    document("zagkalk", "kalkstav", "01", "000007", d2, {{"A", "1", "10.005"}, {"B", "1", "10.005"}});
    db().exec(u"UPDATE zagkalk SET nazdob = 'DOBAVLJAC DOO', brdoki = '77/24' WHERE brdok = '000007'"_s);
    // the costing of the same number in 02 counts only there
    document("zagkalk", "kalkstav", "02", "000007", d1, {{"A", "9", "100"}});
    // One transfer has to appear in both books: 5 x 100 is -500.00 in 01, which sends it, and
    // 500.00 in 02, which receives it.
    document("mszagkalk", "mskalkstav", "01", "000003", d1, {{"A", "5", "100"}}, "02");
    document("zagvrk", "vrkstav", "01", "000002", d1, {{"A", "1", "50", "10"}});
    document("zagkalo", "kalostav", "01", "000005", d1, {{"A", "1", "20"}});
    // The negative quantity carries through to the debit side as -20.00; it does not move to the
    // credit side.
    document("zagvrd", "vrdstav", "01", "000006", d1, {{"A", "-1", "20"}});
    document("zaglom", "lomstav", "01", "000008", d1, {});  // no lines: 0.00
    document("vpzagniv", "vpnivstav", "01", "K-000007", d2, {});
    // The levelling lines are inserted directly because document() does not fill marza. The value
    // is quantity times marza, 4 x 0.5 = 2.00.
    db().exec(u"INSERT INTO vpnivstav (magacin, brdok, datum, sifrob, kolicina, marza) VALUES ('01', 'K-000007', ?, 'A', 4, 0.5)"_s, {d2});
    // Same number in warehouse 02: if it were matched by number alone, the levelling in 01 would
    // grow by 9 to 11.00.
    db().exec(u"INSERT INTO vpnivstav (magacin, brdok, datum, sifrob, kolicina, marza) VALUES ('02', 'K-000007', ?, 'A', 9, 1)"_s, {d2});
    // a loan does not enter the book
    document("zagrev", "revstav", "01", "000009", d1, {{"A", "1", "20"}});

    // Rows run by date and, within a day, in an order of kinds that differs from the order of
    // insertion above. The numbering continues across the days.
    EXPECT_EQ(book("01"), (QStringList{
                              u"1 06.05 VRD 000006/. -20.00 0.00"_s,
                              u"2 06.05 LOM 000008/. 0.00 0.00"_s,
                              u"3 06.05 Medjuskl.000003/. -500.00 0.00"_s,
                              u"4 06.05 VRK 000002/. 0.00 45.00"_s,
                              u"5 06.05 SOP.POTR. 000005/. 0.00 20.00"_s,
                              u"6 07.05 Kalk.000007/DOBAVLJAC DOO.77/24 20.01 0.00"_s,
                              u"7 07.05 Nivelacija K-000007 2.00 0.00"_s,
                              u"8 07.05 Faktura 000031/KUPAC. 0.00 180.00"_s,
                              u"9 07.05 Interna otp.000004/. -30.00 0.00"_s,
                          }));
    EXPECT_EQ(book("02"), (QStringList{u"1 06.05 Kalk.000007/. 900.00 0.00"_s, u"2 06.05 Medjuskl.000003/. 500.00 0.00"_s}));
    const BookTotals t = bookTotals(bookRows(db(), u"01"_s, QDate(2024, 5, 1), QDate(2024, 5, 31)));
    // Debit is -20 + 0 - 500 + 20.01 + 2 - 30 = -527.99, credit is 45 + 20 + 180 = 245, and the
    // balance is debit less credit.
    EXPECT_EQ(t.zaduzenje, dec("-527.99"));
    EXPECT_EQ(t.razduzenje, dec("245"));
    EXPECT_EQ(t.saldo(), dec("-772.99"));
    // no rows for a period turned round or an empty warehouse
    EXPECT_TRUE(bookRows(db(), u"01"_s, QDate(2024, 6, 1), QDate(2024, 5, 1)).isEmpty());
    EXPECT_TRUE(bookRows(db(), QString(), QDate(2024, 5, 1), QDate(2024, 6, 1)).isEmpty());
}

TEST_P(TradeBookTest, TransfersOfOneNumberIntoAWarehouseEachCountTheirOwn)
{
    // Both transfers share number and target and differ only in the sending warehouse. Lines
    // matched without the sender would give 30.00 in each row instead of 10.00 and 20.00.
    document("mszagkalk", "mskalkstav", "01", "000003", d1, {{"A", "1", "10"}}, "03");
    document("mszagkalk", "mskalkstav", "02", "000003", d1, {{"A", "2", "10"}}, "03");
    EXPECT_EQ(book("03"), (QStringList{u"1 06.05 Medjuskl.000003/. 10.00 0.00"_s, u"2 06.05 Medjuskl.000003/. 20.00 0.00"_s}));
}

TEST_P(TradeBookTest, StockOnADateCountsTheLinesToThatDayAsTheRecomputeDoes)
{
    // Dates are relative to today, so the second listing has a full year of later documents to
    // pick up.
    const QDate lastYear = QDate::currentDate().addYears(-1);
    for (const char *a : {"A", "B", "C"})
        insert("zalihe", {{"magacin", txt("01")}, {"sifra", txt(a)}, {"procen", 12}, {"nabcen", 8}});
    // Up to lastYear A is 10 - 3 = 7, B is 2 - 2 = 0 and C is 1 - 1 = 0. By today A loses one more
    // and C gains 4.
    document("zagkalk", "kalkstav", "01", "000001", lastYear.addDays(-5), {{"A", "10", "12"}, {"B", "2", "12"}, {"C", "1", "12"}});
    document("zagfak", "fakstav", "01", "000001", lastYear.addDays(-1), {{"A", "3", "12"}, {"C", "1", "12"}});
    document("mszagkalk", "mskalkstav", "01", "000001", lastYear, {{"B", "2", "12"}}, "02");
    // Belongs to 02 and must not raise A in 01.
    document("zagkalk", "kalkstav", "02", "000002", lastYear, {{"A", "5", "12"}});
    document("zagvrk", "vrkstav", "01", "000001", lastYear.addDays(1), {{"A", "1", "12"}});  // after the day
    document("zagkalk", "kalkstav", "01", "000003", QDate::currentDate(), {{"C", "4", "12"}});
    // The day is passed as both ends of the period, yet the receipt five days earlier counts: the
    // first date does not limit the quantities.
    const auto listed = [&](const QDate &day) {
        QStringList out;
        for (const StockListRow &r : stockOnDate(db(), u"01"_s, day, day).rows)
            out << QStringLiteral("%1 %2 %3 %4 %5").arg(r.rb).arg(r.sifrob, r.naziv, r.kolicina.toString(3), r.dpcen.toString(2));
        return out;
    };
    // last year: B went out whole, C sold out
    EXPECT_EQ(listed(lastYear), (QStringList{u"1 A Roba A 7.000 84.00"_s}));
    EXPECT_EQ(listed(QDate::currentDate()), (QStringList{u"1 A Roba A 6.000 72.00"_s, u"2 C Roba C 4.000 48.00"_s}));

    // the same figures as a recompute to that day
    for (const QDate &day : {lastYear, QDate::currentDate()}) {
        SCOPED_TRACE(day.toString().toStdString());
        // The recompute writes its result into zalihe, so it has to run for each day before the
        // row is read below.
        ASSERT_TRUE(azuriraj(s, u"01"_s, day));
        // An article missing from the hash reads as a default Decimal, so one with no stock may be
        // left out of it.
        const QHash<QString, Decimal> q = quantitiesOn(db(), u"01"_s, day);
        for (const char *a : {"A", "B", "C"})
            EXPECT_EQ(q.value(QString::fromLatin1(a)),
                      data::fieldvalue::decimal(
                          db().scalar(u"SELECT ukol - ikol FROM zalihe WHERE magacin = '01' AND sifra = ?"_s, {txt(a)}), 3))
                << a;
    }

    // a loan taken over by an internal note holds no stock
    document("zagrev", "revstav", "01", "000001", lastYear, {{"A", "1", "12"}});
    db().exec(u"UPDATE zagrev SET oznaka = 'D' WHERE brdok = '000001'"_s);
    // The stock rows now hold the recompute to today, where A is 6, so the 7.000 has to come from
    // the document lines.
    EXPECT_EQ(listed(lastYear), (QStringList{u"1 A Roba A 7.000 84.00"_s}));
}

TEST_P(TradeBookTest, AManualLevellingReachesItsWarehousesBalance)
{
    document("zagkalk", "kalkstav", "01", "000001", d1, {{"A", "2", "10"}});
    insert("zagniv", {{"magacin", txt("01")}, {"brdok", txt("000001")}, {"datum", d2}, {"tip", 1}});
    // Worth 2 x 2 = 4.00, the quantity times marza again.
    insert("nivstav", {{"magacin", txt("01")}, {"brdok", txt("000001")}, {"datum", d2}, {"sifrob", txt("A")},
                       {"kolicina", 2}, {"scena", 10}, {"ncena", 12}, {"marza", 2}, {"tip", 1}});
    // another warehouse's levelling of the same number stays out
    insert("zagniv", {{"magacin", txt("02")}, {"brdok", txt("000001")}, {"datum", d2}, {"tip", 1}});
    // Would add 50 x 2 = 100 if the warehouse were not part of the match.
    insert("nivstav", {{"magacin", txt("02")}, {"brdok", txt("000001")}, {"datum", d2}, {"sifrob", txt("A")},
                       {"kolicina", 50}, {"marza", 2}, {"tip", 1}});
    EXPECT_EQ(book("01", BookLevellings::Manual),
              (QStringList{u"1 06.05 Kalk.000001/. 20.00 0.00"_s, u"2 07.05 Nivelacija 000001 4.00 0.00"_s}));
    // The receipt's 2 x 10 = 20 plus the levelling's 4 give 24.
    EXPECT_EQ(stockOnDate(db(), u"01"_s, QDate(2024, 5, 1), QDate(2024, 5, 31)).vrelag, dec("24"));
    // the trade book takes the automatic ones
    EXPECT_EQ(book("01"), (QStringList{u"1 06.05 Kalk.000001/. 20.00 0.00"_s}));
}

// Runs each test once for each driver in kDrivers, so the expected strings must hold on every one
// of them.
INSTANTIATE_TEST_SUITE_P(Engines, TradeBookTest, testing::ValuesIn(testsupport::kDrivers), engineName);

}  // namespace

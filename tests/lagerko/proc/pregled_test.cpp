/*
 * Checks the document list that fillPregled builds from stored headers. The tests write zagkalk
 * headers directly, fill the list for one warehouse through a ListSource, and read it back with
 * pregledRows in the order a tag names. refreshPregledRow then renews a single row, found by the
 * id it got in the fill, so a fill has to come first. The list belongs to the session s, and a new
 * fill takes the place of the last.
 */
#include "documentfixture.h"
#include "lagerko/proc/pregled.h"

using namespace Qt::StringLiterals;
using core::Decimal;

namespace {

// The source is const and shared by the tests; one that needs a variant changes a copy. Its
// condition needs the COALESCE: in SQL a NULL uvoz compared by <> gives NULL, which would drop the
// header, while '' <> 'D' lets it in.
class PregledTest : public DocumentFixture {
protected:
    // The domestic costings of a warehouse: import costings ("D") stay out.
    const lagerko::ListSource costings{.table = u"zagkalk"_s,
                                        .fields = lagerko::usualListFields(),
                                        .where = u"COALESCE(uvoz, '') <> ?"_s,
                                        .binds = {u"D"_s}};

    void costing(const char *magacin, const char *brdok, const QVariant &uvoz, const char *pvred = "0")
    {
        // Goes straight to the table, so a test can store a header as no finished costing would
        // have it. That is why uvoz is a QVariant: it may be null.
        insert("zagkalk", {{"magacin", txt(magacin)}, {"brdok", txt(brdok)}, {"uvoz", uvoz}, {"datum", QDate(2024, 3, 1)},
                           {"kupdob", txt("000007")}, {"nazdob", txt("DOBAVLJAC")}, {"pvred", txt(pvred)}, {"zakljucan", 1}});
    }
    QStringList numbers(const QString &tag)
    {
        // Keeps the order of the rows, so comparing the result checks the sorting as well as the
        // content.
        QStringList n;
        for (const QVariantMap &r : lagerko::pregledRows(s, tag))
            n << r.value(u"brdok"_s).toString();
        return n;
    }
};

}  // namespace

// The list holds the warehouse's headers that the condition admits, with
// their fields as the list shows them; a new fill replaces the last one.
TEST_P(PregledTest, FillsTheListFromTheHeadersOfTheWarehouse)
{
    // Stored before 000001, so that the order of insertion would not pass for the order by number.
    costing("01", "000002", txt("N"), "1039.50");
    costing("01", "000001", QVariant(QMetaType::fromType<QString>()));  // never saved: no kind yet
    costing("01", "000003", txt("D"));
    costing("02", "000004", txt("N"));
    // A row left in the list from before; if the fill did not clear it, STARI would turn up among
    // the numbers.
    listRow({{"brdok", txt("STARI")}});

    lagerko::fillPregled(s, costings, u"01"_s);
    // 000003 is kept out by the condition, 000004 by its warehouse.
    EXPECT_EQ(numbers(u"brdok"_s), (QStringList{u"000001"_s, u"000002"_s}));
    const QVariantMap row = lagerko::pregledRows(s, u"brdok"_s).at(1);
    // The header's nazdob appears in the list as nazkom.
    EXPECT_EQ(row.value(u"nazkom"_s).toString(), u"DOBAVLJAC"_s);
    EXPECT_EQ(row.value(u"pvred"_s).toString(), u"1039.50"_s);
    EXPECT_EQ(row.value(u"datum"_s).toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(row.value(u"zakljucan"_s).toString(), u"1"_s);
    EXPECT_TRUE(row.value(u"id"_s).toLongLong() > 0);

    lagerko::fillPregled(s, costings, u"02"_s);
    EXPECT_EQ(numbers(u"brdok"_s), QStringList{u"000004"_s});
}

// A warehouse of a few hundred documents: the list holds each of its
// headers, field for field, and nothing else.
TEST_P(PregledTest, AListOfManyDocumentsEqualsTheirHeaders)
{
    data::Transaction tx(db());
    // The remainders mix the cases: each 7th header is of warehouse 02, each 5th has no valuta,
    // and dates repeat after 40, so the orders tried below contain ties.
    for (int i = 1; i <= 300; ++i) {
        const QString n = QString::number(i);
        insert("zagkalk", {{"magacin", txt(i % 7 == 0 ? "02" : "01")}, {"brdok", n.rightJustified(6, u'0')}, {"uvoz", txt("N")},
                           {"datum", QDate(2024, 1, 1).addDays(i % 40)},
                           {"valuta", i % 5 == 0 ? QVariant(QMetaType::fromType<QDate>()) : QVariant(QDate(2024, 6, 1))},
                           {"kupdob", n.rightJustified(6, u'0')}, {"nazdob", u"DOBAVLJAC "_s + n}, {"pvred", n + u".05"_s},
                           {"zakljucan", i % 3 == 0 ? 1 : 0}, {"knjizen", i % 4 == 0 ? 1 : 0}});
    }
    // Committed before the fill, which therefore runs outside this transaction.
    tx.commit();
    lagerko::fillPregled(s, costings, u"01"_s);

    // A null date becomes an empty text, the same on both sides of the comparison.
    const auto date = [](const QVariant &v) { return v.toDate().toString(Qt::ISODate); };
    QStringList headers;
    // Reads the headers without the list's own code, so the two sides are independent. Going
    // through Decimal evens out the number types the drivers return.
    QSqlQuery q = db().exec(u"SELECT brdok, magacin, datum, valuta, kupdob, nazdob, pvred, zakljucan, knjizen "
                            "FROM zagkalk WHERE magacin = '01' ORDER BY brdok"_s);
    while (q.next())
        headers << QStringList{q.value(0).toString(), q.value(1).toString(), date(q.value(2)), date(q.value(3)),
                               q.value(4).toString(), q.value(5).toString(), Decimal::fromVariant(q.value(6)).toString(2),
                               Decimal::fromVariant(q.value(7)).toString(), Decimal::fromVariant(q.value(8)).toString()}
                       .join(u'|');
    QStringList listed;
    for (const QVariantMap &r : lagerko::pregledRows(s, u"brdok"_s))
        listed << QStringList{r.value(u"brdok"_s).toString(), r.value(u"magacin"_s).toString(), date(r.value(u"datum"_s)),
                              date(r.value(u"valuta"_s)), r.value(u"kupdob"_s).toString(), r.value(u"nazkom"_s).toString(),
                              r.value(u"pvred"_s).toString(), r.value(u"zakljucan"_s).toString(), r.value(u"knjizen"_s).toString()}
                      .join(u'|');
    // 300 / 7 is 42, which leaves 258 headers. Without this check two empty lists would count as
    // equal.
    ASSERT_EQ(headers.size(), 300 - 300 / 7);
    EXPECT_EQ(listed, headers);

    // The rows a fill gives are those the list reads back, in each order,
    // also where the source does not copy the order's field (no valuta).
    lagerko::ListSource noDueDate = costings;
    // With valuta not copied, no row has a value to sort by in that order, and the fill and the
    // reading must still settle on the same sequence.
    noDueDate.fields.removeIf([](const auto &f) { return f.first == u"valuta"; });
    for (const lagerko::ListSource &source : {costings, noDueDate})
        for (const QString &tag : {u"brdok"_s, u"datum"_s, u"valuta"_s, u"nazkom"_s}) {
            SCOPED_TRACE(tag.toStdString());
            const QList<QVariantMap> filled = lagerko::fillPregled(s, source, u"01"_s, tag);
            // Compares whole rows, ids included, so a caller may use the returned rows without
            // reading the list again.
            EXPECT_EQ(filled, lagerko::pregledRows(s, tag));
        }
}

// A row shows its stored header again after a change; a row whose header is
// gone stays as it was.
TEST_P(PregledTest, ARowShowsItsHeaderAgain)
{
    costing("01", "000001", txt("N"), "500.00");
    lagerko::fillPregled(s, costings, u"01"_s);
    const qint64 id = lagerko::pregledRows(s, u"brdok"_s).at(0).value(u"id"_s).toLongLong();
    // Values are emptied, not just changed: the refresh has to carry zeros and blanks over too.
    db().exec(u"UPDATE zagkalk SET pvred = 0, nazdob = '', kupdob = '' WHERE brdok = '000001'"_s);
    lagerko::refreshPregledRow(s, costings, id);
    QVariantMap row = lagerko::pregledRows(s, u"brdok"_s).at(0);
    EXPECT_EQ(row.value(u"pvred"_s).toString(), u"0.00"_s);
    EXPECT_EQ(row.value(u"nazkom"_s).toString(), QString());
    EXPECT_EQ(row.value(u"datum"_s).toDate(), QDate(2024, 3, 1));

    db().exec(u"DELETE FROM zagkalk"_s);
    lagerko::refreshPregledRow(s, costings, id);
    // at(0) needs the row to be there still; the refresh must not remove it.
    row = lagerko::pregledRows(s, u"brdok"_s).at(0);
    EXPECT_EQ(row.value(u"brdok"_s).toString(), u"000001"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, PregledTest, testing::ValuesIn(testsupport::kDrivers), engineName);

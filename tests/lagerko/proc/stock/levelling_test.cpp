/*
 * Checks both ways of recording price changes: levellings entered by hand and those derived from
 * costings, invoices and transfers. A manual levelling gets its number and a bare header from
 * openNewLevelling, then saveLevelling fills in header, lines and the warehouse's selling prices.
 * The derived ones are rebuilt either for a period by nivelisi, into vpzagniv and vpnivstav, or
 * for a whole warehouse by anivel, into zagniv and nivstav. The tests put source rows straight
 * into the tables, run one of these calls and compare the resulting rows as text. Row order and
 * the two-decimal form are therefore part of what is checked.
 */
#include "../receipts/receiptsfixture.h"
#include "common/trade/editclaim.h"
#include "lagerko/proc/stock/autolevelling.h"
#include "lagerko/proc/stock/levelling.h"

#include <QSqlRecord>

using namespace lagerko;
using namespace Qt::StringLiterals;

namespace {

// Takes the figure as text, so that prices such as 10.001 and 10.004 reach the tests exactly and
// not through a binary fraction.
Decimal dec(const char *s)
{
    return Decimal::fromString(QString::fromLatin1(s));
}

// Plain arithmetic without a database. A line's marza is the change for one unit, while the totals
// multiply by the quantity.
TEST(Levelling, PercentAndTotals)
{
    // 20 raised by 10 percent is 22.
    const Decimal novcena = priceByPercent(dec("20"), dec("10"));
    EXPECT_EQ(novcena, dec("22"));
    const LevellingLine l = levellingLine(u"A"_s, {}, {}, u"20"_s, dec("20"), dec("5"), dec("20"), novcena);
    EXPECT_EQ(l.marza, dec("2"));
    // A lowered price gives a negative marza, 7.5 - 10 = -2.5; the sign has to survive into the
    // totals.
    const LevellingLine lowered = levellingLine(u"B"_s, {}, {}, {}, {}, dec("1"), dec("10"), dec("7.5"));
    EXPECT_EQ(lowered.marza, dec("-2.5"));
    // Five units: 5 x 20 = 100 before, 5 x 22 = 110 after, 10 between them.
    const LevellingTotals t = levellingTotals({l});
    EXPECT_EQ(t.svred, dec("100"));
    EXPECT_EQ(t.nvred, dec("110"));
    EXPECT_EQ(t.marza, dec("10"));
}

class LevellingTest : public ReceiptsFixture {
protected:
    // The levelling counter stands at 000041, so the first number drawn in a test is 000042. Only
    // the counter row of warehouse 00 is left, which shows that a levelling for 01 takes its
    // number from there too.
    LevellingTest()
    {
        insert("brojac", {{"magacin", txt("00")}, {"nivelacija", txt("000041")}});
        db().exec(u"DELETE FROM brojac WHERE magacin <> '00'"_s);
    }

    // The rows of a query, amounts at two decimals.
    QString rows(const char *sql)
    {
        // Columns named here are read as decimals and printed with two places, so the expected
        // text does not depend on how an engine returns a number. A new amount column has to be
        // added here, or it is compared in the engine's own form.
        static const QStringList amounts{u"kolicina"_s, u"scena"_s, u"ncena"_s, u"marza"_s, u"svred"_s,
                                         u"nvred"_s,    u"stopa"_s, u"procen"_s};
        QStringList out;
        QSqlQuery q = db().exec(QString::fromLatin1(sql));
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                // The column name decides as well as the type, because a date may come back as
                // something other than a QDate.
                if (amounts.contains(q.record().fieldName(i)))
                    cells << data::fieldvalue::decimal(v, -1).toString(2);
                else if (v.metaType().id() == QMetaType::QDate || q.record().fieldName(i) == u"datum")
                    cells << data::fieldvalue::date(v).toString(u"dd.MM.yyyy"_s);
                else
                    cells << v.toString().trimmed();
            }
            out << cells.join(u' ');
        }
        return out.join(u" | ");
    }

    // A goods receipt line whose ncena and pcena are the same. Prices keep five decimals, which
    // the rounding case in the regeneration test needs.
    void costing(const char *magacin, const char *brdok, const QDate &d, const char *sifrob, const char *kolicina,
                 const char *pcena)
    {
        insert("kalkstav", {{"magacin", txt(magacin)}, {"brdok", txt(brdok)}, {"sifrob", txt(sifrob)}, {"datum", d},
                            {"kolicina", dec(kolicina).toVariant(3)}, {"ncena", dec(pcena).toVariant(5)},
                            {"pcena", dec(pcena).toVariant(5)}});
    }
    // An issue line. The rabat is a percentage and is zero unless the test is about it.
    void invoice(const char *magacin, const char *brdok, const QDate &d, const char *sifrob, const char *kolicina,
                 const char *pcena, const char *rabat = "0")
    {
        insert("fakstav", {{"magacin", txt(magacin)}, {"brdok", txt(brdok)}, {"sifrob", txt(sifrob)}, {"datum", d},
                           {"kolicina", dec(kolicina).toVariant(3)}, {"pcena", dec(pcena).toVariant(5)},
                           {"rabat", dec(rabat).toVariant(2)}});
    }
};

TEST_P(LevellingTest, SavedPricesTheWarehousesRowsAndADeleteKeepsThem)
{
    // Article A is stocked in two warehouses, so a price written to the wrong one would show up in
    // the 02 row.
    insert("zalihe", {{"magacin", txt("01")}, {"sifra", txt("A")}, {"procen", 20}, {"ukol", 5}});
    insert("zalihe", {{"magacin", txt("02")}, {"sifra", txt("A")}, {"procen", 30}});
    const std::optional<LevellingHeader> h = openNewLevelling(s, u"01"_s);
    ASSERT_TRUE(h);
    const std::optional<QString> n = h->brdok;
    ASSERT_EQ(n, u"000042"_s);
    // left unsaved, it keeps its bare header and the next draws the following number
    EXPECT_EQ(openNewLevelling(s, u"01"_s)->brdok, u"000043"_s);
    EXPECT_EQ(rows("SELECT brdok, magacin, tip FROM zagniv ORDER BY brdok"), u"000042 01 1 | 000043 01 1"_s);

    Levelling doc{{*n, u"01"_s, QDate(2024, 5, 6)}, {}};
    // This line alone makes the header's totals: 5 x 20 = 100 and 5 x 22 = 110. The line after it
    // has quantity 0 and adds nothing, although its own marza is 3.
    doc.lines << levellingLine(u"A"_s, u"Roba A"_s, u"kom"_s, u"20"_s, dec("20"), dec("5"), dec("20"), dec("22"));
    doc.lines << levellingLine(u"B"_s, u"Roba B"_s, u"kom"_s, u"20"_s, dec("20"), dec("0"), dec("0"), dec("3"));  // no stock row
    ASSERT_EQ(saveLevelling(s, doc), WriteResult::Written);
    EXPECT_EQ(rows("SELECT brdok, magacin, datum, svred, nvred, marza, tip FROM zagniv WHERE brdok = '000042'"),
              u"000042 01 06.05.2024 100.00 110.00 10.00 1"_s);
    EXPECT_EQ(rows("SELECT sifrob, magacin, datum, kolicina, scena, ncena, marza, tarifa, tip FROM nivstav ORDER BY id"),
              u"A 01 06.05.2024 5.00 20.00 22.00 2.00 20 1 | B 01 06.05.2024 0.00 0.00 3.00 3.00 20 1"_s);
    // A's price in 01 goes from 20 to the new 22 and 02 keeps 30. B has no stock row and saving
    // creates none.
    EXPECT_EQ(rows("SELECT magacin, procen FROM zalihe ORDER BY magacin"), u"01 22.00 | 02 30.00"_s);

    // saved again with one line: the lines are replaced
    const std::optional<Levelling> loaded = loadLevelling(db(), *n);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->lines.size(), 2);
    EXPECT_EQ(loaded->lines[0].naziv, u"Roba A"_s);
    Levelling again = *loaded;
    again.lines.removeLast();
    ASSERT_EQ(saveLevelling(s, again), WriteResult::Written);
    // Lines of an earlier save must not remain beside the new ones, so the query runs over the
    // whole table.
    EXPECT_EQ(rows("SELECT sifrob FROM nivstav"), u"A"_s);

    // refused while an entry has it open; deleted after, the price stays
    std::optional<EditClaim> claim = EditClaim::take(s, u"zagniv"_s, QString(), *n);
    ASSERT_TRUE(claim);
    EXPECT_FALSE(deleteLevelling(s, *n));
    claim->release();
    // The sum is 10, all of it from 000042; the bare header 000043 adds nothing.
    EXPECT_EQ(levellingSum(db()), dec("10"));
    ASSERT_TRUE(deleteLevelling(s, *n));
    EXPECT_EQ(rows("SELECT brdok FROM zagniv"), u"000043"_s);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM nivstav"), u"0"_s);
    EXPECT_EQ(rows("SELECT procen FROM zalihe WHERE magacin = '01'"), u"22.00"_s);
}

// Follows A through two periods. A levelling arises where a document's price differs from the
// price before it, for the quantity on hand at that moment, and a closing one, Z-STANJE, brings
// the last document price to the price in the stock row.
TEST_P(LevellingTest, AutomaticRunIsRepeatableAndLeavesAnEarlierPeriod)
{
    // These are the prices the closing levellings lead to: 12 for A and 6 for B.
    insert("zalihe", {{"magacin", txt("01")}, {"sifra", txt("A")}, {"procen", 12}});
    insert("zalihe", {{"magacin", txt("01")}, {"sifra", txt("B")}, {"procen", 6}});
    // before the period: A 10 at 10, 2 sold
    costing("01", "000001", QDate(2024, 1, 10), "A", "10", "10");
    invoice("01", "000001", QDate(2024, 1, 20), "A", "2", "10");
    // in the period: A and B change price at one costing; a transfer in from 02
    costing("01", "000002", QDate(2024, 2, 5), "A", "1", "11");
    costing("01", "000002", QDate(2024, 2, 5), "B", "2", "5");
    // The transfer brings B to 2 + 3 = 5 pieces at an unchanged price of 5, so it adds to the
    // quantity without making a levelling.
    insert("mskalkstav", {{"magacin", txt("02")}, {"magacinz", txt("01")}, {"brdok", txt("000009")}, {"sifrob", txt("B")},
                          {"datum", QDate(2024, 2, 10)}, {"kolicina", 3}, {"ncena", 5}, {"pcena", 5}});
    // another warehouse's costing of the same number stays out
    costing("02", "000002", QDate(2024, 2, 5), "A", "100", "50");
    // C has lines but no stock row: no closing levelling
    costing("01", "000003", QDate(2024, 2, 6), "C", "1", "10");

    const char *lines = "SELECT brdok, datum, sifrob, kolicina, scena, ncena, marza, tarifa, stopa FROM vpnivstav "
                        "ORDER BY datum, brdok, sifrob";
    const char *headers = "SELECT magacin, brdok, datum, svred, nvred, marza FROM vpzagniv ORDER BY datum, brdok";
    ASSERT_TRUE(nivelisi(s, u"01"_s, QDate(2024, 2, 1), QDate(2024, 2, 29)));
    const QString february = rows(lines), februaryHeaders = rows(headers);
    // A has 10 - 2 = 8 pieces when the price goes from 10 to 11, and 9 after that receipt. B's
    // first costing has no earlier price to differ from, so B appears only in the closing.
    EXPECT_EQ(february, u"K-000002 05.02.2024 A 8.00 10.00 11.00 1.00 18 18.00 | "
                        "Z-STANJE 29.02.2024 A 9.00 11.00 12.00 1.00 18 18.00 | "
                        "Z-STANJE 29.02.2024 B 5.00 5.00 6.00 1.00 18 18.00"_s);
    // The closing header adds up both articles: 9 x 11 + 5 x 5 = 124 before and 9 x 12 + 5 x 6 =
    // 138 after.
    EXPECT_EQ(februaryHeaders, u"01 K-000002 05.02.2024 80.00 88.00 8.00 | 01 Z-STANJE 29.02.2024 124.00 138.00 14.00"_s);
    // the same run again gives the same rows
    ASSERT_TRUE(nivelisi(s, u"01"_s, QDate(2024, 2, 1), QDate(2024, 2, 29)));
    EXPECT_EQ(rows(lines), february);
    EXPECT_EQ(rows(headers), februaryHeaders);

    // March: A sold at a new price; February's levellings stay, each header its own
    invoice("01", "000004", QDate(2024, 3, 3), "A", "1", "13");
    ASSERT_TRUE(nivelisi(s, u"01"_s, QDate(2024, 3, 1), QDate(2024, 3, 31)));
    // Run twice on purpose: the second run must replace March's rows and leave February's as they
    // are.
    ASSERT_TRUE(nivelisi(s, u"01"_s, QDate(2024, 3, 1), QDate(2024, 3, 31)));
    // A's old price in March is 11, that of its last document, not the 12 of February's closing.
    // Nine pieces go from 11 to 13; after the sale eight go from 13 to 12, which lowers the value
    // by 8. B has no line in March and gets no row.
    EXPECT_EQ(rows(lines), february + u" | R-000004 03.03.2024 A 9.00 11.00 13.00 2.00 18 18.00 | "
                                      "Z-STANJE 31.03.2024 A 8.00 13.00 12.00 -1.00 18 18.00"_s);
    EXPECT_EQ(rows(headers), februaryHeaders + u" | 01 R-000004 03.03.2024 99.00 117.00 18.00 | "
                                               "01 Z-STANJE 31.03.2024 104.00 96.00 -8.00"_s);

    // an empty or unknown warehouse is refused, and nothing goes
    EXPECT_FALSE(nivelisi(s, QString(), QDate(2024, 2, 1), QDate(2024, 2, 29)));
    EXPECT_FALSE(nivelisi(s, u"09"_s, QDate(2024, 2, 1), QDate(2024, 2, 29)));
    EXPECT_EQ(ui.messages.back().second, u"Zao mi je ali takav magacin ne postoji"_s);
    // Three lines from February and two from March: the refused runs deleted none of them.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM vpnivstav"), u"5"_s);

    // the list's delete takes one header and its lines
    ASSERT_TRUE(deleteAutomaticLevelling(s, u"01"_s, u"Z-STANJE"_s, QDate(2024, 2, 29)));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM vpnivstav WHERE brdok = 'Z-STANJE'"), u"1"_s);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM vpzagniv"), u"3"_s);
}

// anivel works without a period: it discards the warehouse's levellings, manual ones included, and
// derives them anew from all its documents. Claims, failures and other warehouses' rows are tested
// along with the result.
TEST_P(LevellingTest, RegenerationReplacesOnlyTheWarehousesLevellings)
{
    // A and B change by +10 and -10 at one costing: the header is worth 0
    costing("01", "000001", QDate(2024, 1, 1), "A", "1", "10");
    costing("01", "000001", QDate(2024, 1, 1), "B", "1", "20");
    costing("01", "000002", QDate(2024, 1, 2), "A", "1", "20");
    costing("01", "000002", QDate(2024, 1, 2), "B", "1", "10");
    // a change lost in the rounding: found, at equal prices
    costing("01", "000003", QDate(2024, 1, 3), "C", "1", "10.001");
    costing("01", "000004", QDate(2024, 1, 4), "C", "1", "10.004");
    // an invoice at its price before the rabat, a transfer out issued
    invoice("01", "000005", QDate(2024, 1, 5), "A", "1", "25", "50");
    // The transfer carries two different prices, and the levelling follows pcena, 30, not ncena,
    // 5.
    insert("mskalkstav", {{"magacin", txt("01")}, {"magacinz", txt("02")}, {"brdok", txt("000006")}, {"sifrob", txt("A")},
                          {"datum", QDate(2024, 1, 6)}, {"kolicina", 1}, {"ncena", 5}, {"pcena", 30}});
    // another warehouse's levelling and lines stay; this one's manual levelling goes
    insert("zagniv", {{"magacin", txt("02")}, {"brdok", txt("000001")}, {"marza", 5}, {"tip", 1}});
    insert("nivstav", {{"magacin", txt("02")}, {"brdok", txt("000001")}, {"sifrob", txt("A")}, {"tip", 1}});
    insert("zagniv", {{"magacin", txt("01")}, {"brdok", txt("000002")}, {"marza", 5}, {"tip", 1}});
    insert("nivstav", {{"magacin", txt("01")}, {"brdok", txt("000002")}, {"sifrob", txt("A")}, {"tip", 1}});
    const QString others = u"02 000001 1"_s;

    const char *lines = "SELECT brdok, pravdok, datum, sifrob, kolicina, scena, ncena, marza, tip FROM nivstav WHERE magacin = '01' "
                        "ORDER BY id";
    // In id order the rows go article by article, each through its documents by date. A has 1
    // piece at the second costing, 2 at the invoice and 1 at the transfer. The invoice counts at
    // 25 and not at 12.50 after the 50 percent rabat. C's change from 10.001 to 10.004 prints as
    // 10.00 to 10.00.
    const QString expected = u"K-000002 000002 02.01.2024 A 1.00 10.00 20.00 10.00 0 | "
                             "R-000005 000005 05.01.2024 A 2.00 20.00 25.00 5.00 0 | "
                             "R-000006 000006 06.01.2024 A 1.00 25.00 30.00 5.00 0 | "
                             "K-000002 000002 02.01.2024 B 1.00 20.00 10.00 -10.00 0 | "
                             "K-000004 000004 04.01.2024 C 1.00 10.00 10.00 0.00 0"_s;

    // a run that fails on the way changes nothing
    EXPECT_THROW(anivel(s, u"01"_s, [](const QString &sifrob) {
                     if (sifrob == u"C")
                         throw core::AppError(u"prekid"_s);
                 }),
                 core::AppError);
    EXPECT_EQ(rows("SELECT magacin, brdok, tip FROM zagniv ORDER BY magacin"), u"01 000002 1 | "_s + others);
    EXPECT_EQ(rows("SELECT brdok FROM nivstav WHERE magacin = '01'"), u"000002"_s);

    ASSERT_TRUE(anivel(s, u"01"_s));
    EXPECT_EQ(rows(lines), expected);
    // the headers worth 0 are dropped, their lines stay; the other warehouse's stay
    EXPECT_EQ(rows("SELECT brdok, datum, svred, nvred, marza, tip FROM zagniv WHERE magacin = '01' ORDER BY brdok"),
              u"R-000005 05.01.2024 40.00 50.00 10.00 0 | R-000006 06.01.2024 25.00 30.00 5.00 0"_s);
    EXPECT_EQ(rows("SELECT magacin, brdok, tip FROM zagniv WHERE magacin = '02'"), others);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM nivstav WHERE magacin = '02'"), u"1"_s);

    // refused while a levelling of the warehouse is open for change
    std::optional<EditClaim> claim = EditClaim::take(s, u"zagniv"_s, QString(), u"R-000005"_s);
    ASSERT_TRUE(claim);
    EXPECT_FALSE(anivel(s, u"01"_s));
    claim->release();
}

// Each TEST_P above runs once per entry of kDrivers; the arithmetic test at the top is a plain
// TEST and runs once.
INSTANTIATE_TEST_SUITE_P(Engines, LevellingTest, testing::ValuesIn(testsupport::kDrivers), engineName);

}  // namespace

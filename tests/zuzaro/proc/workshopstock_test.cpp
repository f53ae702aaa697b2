/*
 * Covers the workshop's side of the stock: recomputing a warehouse from its documents, finding a
 * warehouse by a typed code, the stock list with its prints and totals, and the card of one
 * article. Documents are written as rows into the trade and service containers, or saved as a real
 * work order, and the functions under test must derive the figures from them. The recompute
 * updates rows of zalihe, so a test first creates those rows and then reads them back as text.
 * Amounts pass as Decimal throughout, which lets the expected values be exact.
 */
#include "common/trade/articlerecompute.h"
#include "workshopfixture.h"
#include "zuzaro/proc/stock/stock.h"
#include "zuzaro/proc/workorders/orderstore.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <map>

using core::Decimal;
using namespace zuzaro;
using namespace Qt::StringLiterals;

namespace {

// Building from text keeps a value such as 33.33 exact, which a double could not.
Decimal d(const char *s)
{
    return Decimal::fromString(QString::fromLatin1(s));
}

// A stock row's figures as text, so that rows compare whole.
using Figures = std::map<QString, QString>;

// Both containers are filled before each test: warehouses, a partner and articles on the trade
// side, the kurs in parame on the service side.
class WorkshopStockTest : public WorkshopFixture {
protected:
    WorkshopStockTest()
    {
        // "021" begins with "02", so a lookup that mixes up exact and partial matches shows.
        for (const char *w : {"01", "02", "021"})
            trade().exec(u"INSERT INTO magacin (magacin, naziv) VALUES (?, ?)"_s, {QString::fromLatin1(w), u"M"_s});
        trade().exec(u"INSERT INTO kupdob (kupdob, naziv) VALUES ('00012', 'AGRO DOO')"_s);
        service().exec(u"INSERT INTO parame (kurs) VALUES (1)"_s);
        // "12X" begins with 12 and "C12" ends with it, which separates a prefix match from a match
        // anywhere in the code.
        for (const char *a : {"A", "B", "C12", "12X"})
            trade().exec(u"INSERT INTO roba (sifrob, naziv, jm) VALUES (?, ?, 'KOM')"_s,
                         {QString::fromLatin1(a), u"ARTIKAL "_s + QString::fromLatin1(a)});
    }

    // The figures follow the order of the columns, quantities with three decimals and prices with
    // two. Those left out are zero.
    void stockRow(const char *magacin, const char *sifra, const char *ukol = "0", const char *ikol = "0",
                  const char *procen = "0", const char *nabcen = "0", const char *prodato = "0", const char *staro = "0")
    {
        trade().exec(u"INSERT INTO zalihe (magacin, sifra, ukol, ikol, procen, nabcen, prodato, staro) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                     {QString::fromLatin1(magacin), QString::fromLatin1(sifra), d(ukol).toString(3), d(ikol).toString(3),
                      d(procen).toString(2), d(nabcen).toString(2), d(prodato).toString(3), d(staro).toString(3)});
    }

    void costingLine(const char *magacin, const char *sifra, QDate datum, const char *kolicina, const char *ncena)
    {
        // The purchase price is stored as the selling price too, and every line bears the document
        // number 1.
        trade().exec(u"INSERT INTO kalkstav (brdok, magacin, sifrob, datum, kolicina, ncena, pcena) "
                     "VALUES ('1', ?, ?, ?, ?, ?, ?)"_s,
                     {QString::fromLatin1(magacin), QString::fromLatin1(sifra), datum, d(kolicina).toString(3),
                      d(ncena).toString(5), d(ncena).toString(5)});
    }

    // A sale of the trade program: a goods-invoice line of `magacin`.
    void sale(const char *magacin, const char *sifra, const char *kolicina, const char *ncena)
    {
        // Dated yesterday, so the sale lies before the day up to which the tests recompute.
        trade().exec(u"INSERT INTO fakstav (brdok, magacin, sifrob, datum, kolicina, ncena, pcena) "
                     "VALUES ('T1', ?, ?, ?, ?, ?, 100)"_s,
                     {QString::fromLatin1(magacin), QString::fromLatin1(sifra), QDate::currentDate().addDays(-1),
                      d(kolicina).toString(3), d(ncena).toString(2)});
    }

    // A work order saved with one material line, posted as an invoice of "02".
    void workOrder(const char *sifra, const char *kolicina, const char *ncena)
    {
        // A failed ASSERT leaves only this helper, not the test that called it; the figures
        // checked afterwards would then fail as well.
        std::unique_ptr<OpenOrder> open = OpenOrder::openNew(s);
        ASSERT_TRUE(open);
        WorkOrder &o = open->order();
        o.header.kupdob = u"00012"_s;
        o.header.dalipdv = u"D"_s;
        o.header.kurs = Decimal(1);
        MaterialLine m;
        m.sifra = QString::fromLatin1(sifra);
        m.kolicina = d(kolicina);
        m.pcena = d("100");
        m.ncena = d(ncena);
        o.materijal << m;
        ASSERT_TRUE(open->save());
        open->close();
    }

    // Without a matching row the map stays empty, and `at` on it throws instead of comparing.
    Figures figures(const char *magacin, const char *sifra)
    {
        QSqlQuery q = trade().exec(u"SELECT ukol, uvrednost, ikol, ivrednost, prodato, nabcen, procen FROM zalihe "
                                   "WHERE magacin = ? AND sifra = ?"_s,
                                   {QString::fromLatin1(magacin), QString::fromLatin1(sifra)});
        Figures f;
        // The first five columns are quantities and values with three decimals, the last two are
        // prices with two. Fixed decimals give equal amounts equal text.
        if (q.next())
            for (int i = 0; i < 7; ++i)
                f[q.record().fieldName(i)] = Decimal::fromVariant(q.value(i)).toString(i < 5 ? 3 : 2);
        return f;
    }

    // Every stock figure of the warehouse spoilt, as a recompute finds them.
    void spoil(const char *magacin)
    {
        // The prices nabcen and procen are left as they are.
        trade().exec(u"UPDATE zalihe SET ukol = 999, uvrednost = 999, ikol = 999, ivrednost = 999, prodato = 999 "
                     "WHERE magacin = ?"_s,
                     {QString::fromLatin1(magacin)});
    }
};

// The workshop's recompute is the trade program's: every document counts,
// the trade's sales beside the work orders' invoice lines, costings of any
// date, and only in the warehouse chosen.
TEST_P(WorkshopStockTest, TheRecomputeCountsTheTradeSalesBesideTheWorkOrders)
{
    stockRow("02", "A");
    // A row in another warehouse with an issue of 1, which must survive both the work order and
    // the recompute of "02".
    stockRow("01", "A", "7", "1");
    // Receipts: 10 + 5 = 15 pieces, worth 10 × 50 + 5 × 40 = 700.
    costingLine("02", "A", QDate(2002, 10, 27), "10", "50");  // a date the older form dropped
    costingLine("02", "A", QDate::currentDate().addDays(-2), "5", "40");
    sale("02", "A", "3", "45");
    // The work order's 2 pieces join the 3 sold by the trade program, which makes an issue of 5.
    workOrder("A", "2", "60");
    ASSERT_TRUE(trade::azuriraj(s, u"02"_s, QDate::currentDate()));
    const Figures recomputed = figures("02", "A");
    EXPECT_EQ(recomputed.at(u"ukol"_s), u"15.000"_s);
    EXPECT_EQ(recomputed.at(u"uvrednost"_s), u"700.000"_s);
    EXPECT_EQ(recomputed.at(u"ikol"_s), u"5.000"_s);
    EXPECT_EQ(recomputed.at(u"ivrednost"_s), u"255.000"_s);  // 3 × 45 + 2 × 60
    EXPECT_EQ(recomputed.at(u"prodato"_s), u"5.000"_s);
    // The purchase price is that of the later costing, 40, not the average of about 46.67.
    EXPECT_EQ(recomputed.at(u"nabcen"_s), u"40.00"_s);
    // The session keeps the chosen warehouse padded to five characters.
    EXPECT_EQ(s.m.magacin, u"02   "_s);
    // The work order's issue left nothing in warehouse "01".
    EXPECT_EQ(figures("01", "A").at(u"ikol"_s), u"1.000"_s);

    // The same result from spoilt figures shows that the recompute starts from the documents and
    // does not add to what is stored.
    spoil("02");
    ASSERT_TRUE(trade::azuriraj(s, u"02"_s, QDate::currentDate()));
    EXPECT_EQ(figures("02", "A"), recomputed);
}

// "Sifra robe:" narrows the write to the codes beginning with it.
TEST_P(WorkshopStockTest, TheRecomputeWritesOnlyTheArticlesBeginningWithTheTypedCode)
{
    // Each article has a receipt of 4 but a stock row at zero, so ukol tells whether the recompute
    // wrote the row.
    for (const char *a : {"A", "C12", "12X"}) {
        stockRow("02", a);
        costingLine("02", a, QDate(2024, 1, 1), "4", "10");
    }
    ASSERT_TRUE(trade::azuriraj(s, u"02"_s, QDate::currentDate(), u"12"_s));
    EXPECT_EQ(figures("02", "12X").at(u"ukol"_s), u"4.000"_s);
    for (const char *untouched : {"A", "C12"})
        EXPECT_EQ(figures("02", untouched).at(u"ukol"_s), u"0.000"_s) << untouched;
    // A prefix that fits no article still counts as success and writes nothing.
    ASSERT_TRUE(trade::azuriraj(s, u"02"_s, QDate::currentDate(), u"NEMA"_s));
    EXPECT_EQ(figures("02", "A").at(u"ukol"_s), u"0.000"_s);
}

// The typed text is trimmed and the lowest code beginning with it wins: "02" gives 02, not 021,
// and "0" gives 01. An unknown or blank text gives no warehouse.
TEST_P(WorkshopStockTest, ATypedWarehouseFindsTheFirstCodeBeginningWithIt)
{
    EXPECT_EQ(warehouseCode(trade(), u"02"_s), u"02"_s);
    EXPECT_EQ(warehouseCode(trade(), u" 021 "_s), u"021"_s);
    EXPECT_EQ(warehouseCode(trade(), u"0"_s), u"01"_s);
    EXPECT_FALSE(warehouseCode(trade(), u"9"_s));
    EXPECT_FALSE(warehouseCode(trade(), u"  "_s));
}

// The quantity tests of the stock list, as one table of stock on hand.
TEST_P(WorkshopStockTest, TheStockListCarriesFiguresOnlyWhereTheTogglesLetIt)
{
    // On hand is 5 - 8 = -3; prodato and staro do not enter into it.
    stockRow("02", "A", "5", "8", "100", "60", "2", "1");  // -3 on hand
    stockRow("02", "B", "10", "10", "50", "30");           // 0
    stockRow("02", "C12", "20", "5", "10", "7");           // 15
    stockRow("01", "12X", "1", "0");                       // another warehouse
    struct Case {
        StockFilter filter;
        std::vector<int> kod;  // A, B, C12
    };
    // Both limits are strict: below 0 takes only the -3, and below -3 takes nothing. With both
    // toggles on, a row needs to pass just one of them, so -3 and 15 stay while 0 drops out.
    const Case cases[] = {
        {{}, {1, 1, 1}},
        {{.manjaOn = true, .manja = 0}, {1, 0, 0}},
        {{.vecaOn = true, .veca = 10}, {0, 0, 1}},
        {{.manjaOn = true, .manja = 0, .vecaOn = true, .veca = 10}, {1, 0, 1}},
        {{.manjaOn = true, .manja = -3}, {0, 0, 0}},
    };
    for (const Case &c : cases) {
        const QList<QVariantMap> rows = llista(trade(), u"02"_s, c.filter);
        // The filter removes no rows. An article that fails it keeps its place and number but gets
        // kod 0 and empty figures.
        ASSERT_EQ(rows.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const QVariantMap &row = rows[i];
            EXPECT_EQ(row.value(u"rb"_s).toInt(), i + 1);
            EXPECT_EQ(row.value(u"kod"_s).toInt(), c.kod[size_t(i)]) << row.value(u"sifrob"_s).toString().toStdString();
            if (c.kod[size_t(i)] == 0)
                for (const char *f : {"kolicina", "ikol", "pcen", "ncen"})
                    EXPECT_EQ(row.value(QString::fromLatin1(f)).value<Decimal>(), Decimal()) << f;
        }
    }
    const QList<QVariantMap> all = llista(trade(), u"02"_s, {});
    EXPECT_EQ(all[0].value(u"sifrob"_s).toString(), u"A"_s);
    EXPECT_EQ(all[0].value(u"kolicina"_s).value<Decimal>(), d("-3"));
    // The listed ikol is prodato plus staro, 2 + 1 = 3, not the 8 stored in the column ikol.
    EXPECT_EQ(all[0].value(u"ikol"_s).value<Decimal>(), d("3"));
    EXPECT_EQ(all[0].value(u"pcen"_s).value<Decimal>(), d("100"));
    EXPECT_EQ(all[0].value(u"ncen"_s).value<Decimal>(), d("60"));
    EXPECT_EQ(all[0].value(u"naziv"_s).toString(), u"ARTIKAL A"_s);
}

TEST_P(WorkshopStockTest, TheFourPrintsAndF7TakeTheirTotalsFromTheRows)
{
    // At selling prices 3 × 100 + 2 × 50.5 = 401, at purchase prices 3 × 60 + 2 × 30 = 240.
    stockRow("02", "A", "3", "0", "100", "60");
    stockRow("02", "B", "2", "0", "50.5", "30");
    const QList<QVariantMap> rows = llista(trade(), u"02"_s, {});
    struct Case {
        StockListPrint print;
        const char *ukupro, *ukunab;
        bool vred, mlkol, mlnce, mlpce;
    };
    // A print totals only the prices it shows beside quantities, so the price list without
    // quantities has both totals at zero. The four flags come in the order vred, mlkol, mlnce,
    // mlpce.
    const Case cases[] = {
        {StockListPrint::SaCenomIKolicinom, "401.00", "0.00", true, true, false, true},
        {StockListPrint::CenovnikBezKolicina, "0.00", "0.00", false, false, false, true},
        {StockListPrint::SaNabavnomCenom, "0.00", "240.00", true, true, true, false},
        {StockListPrint::SaNabavnomIProdajnom, "401.00", "240.00", true, true, true, true},
    };
    for (const Case &c : cases) {
        const StockListSwitches sw = stockListSwitches(c.print, rows);
        EXPECT_EQ(sw.ukupro.toString(2), QString::fromLatin1(c.ukupro));
        EXPECT_EQ(sw.ukunab.toString(2), QString::fromLatin1(c.ukunab));
        EXPECT_EQ(std::tuple(sw.vred, sw.mlkol, sw.mlnce, sw.mlpce), std::tuple(c.vred, c.mlkol, c.mlnce, c.mlpce));
    }
    // The amount is right-aligned in a fixed width, so 401.00 and 0.00 end in the same column. An
    // empty list still gives a full line.
    EXPECT_EQ(stockListTotalText(rows), u"Ukupna vrednost lagera je:         401.00"_s);
    EXPECT_EQ(stockListTotalText({}), u"Ukupna vrednost lagera je:           0.00"_s);
}

TEST_P(WorkshopStockTest, TheCardListsTheArticlesMaterialInThePeriodAfterItsRebate)
{
    const auto line = [&](const char *broj, const char *sifra, QDate datum, const char *kolicina, const char *pcena,
                          const char *rabat) {
        service().exec(u"INSERT INTO nalmat (broj, sifra, datum, kolicina, pcena, rabat) VALUES (?, ?, ?, ?, ?, ?)"_s,
                       {QString::fromLatin1(broj), QString::fromLatin1(sifra), datum, d(kolicina).toString(3),
                        d(pcena).toString(2), d(rabat).toString(2)});
    };
    // The later line goes in first, so the card must sort its rows to show 000001 at the top.
    line("000002", "A", QDate(2024, 3, 5), "2", "100", "10");
    line("000001", "A", QDate(2024, 3, 1), "1.5", "33.33", "0");
    line("000003", "A", QDate(2024, 4, 1), "9", "1", "0");   // after the period
    line("000004", "B", QDate(2024, 3, 2), "9", "1", "0");   // another article
    // The period includes its first day: the line of 1 March is on the card.
    const ArticleCard card = robkar(service(), u"A"_s, QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_EQ(card.rows.size(), 2);
    EXPECT_EQ(card.rows[0].value(u"brdok"_s).toString(), u"000001"_s);
    EXPECT_EQ(card.rows[1].value(u"datum"_s).toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(card.rows[1].value(u"dokument"_s).toString(), u"Nalog"_s);
    EXPECT_EQ(card.rows[1].value(u"ikolicina"_s).value<Decimal>(), d("2"));
    // 100 less the rebate of 10 percent.
    EXPECT_EQ(card.rows[1].value(u"pcena"_s).value<Decimal>(), d("90"));
    // The balance adds up quantities, 1.5 + 2, not values.
    EXPECT_EQ(card.saldo, d("3.5"));
    // The only line of B is dated in March, so April gives an empty card with a zero balance.
    const ArticleCard none = robkar(service(), u"B"_s, QDate(2024, 4, 1), QDate(2024, 4, 30));
    EXPECT_TRUE(none.rows.isEmpty());
    EXPECT_EQ(none.saldo, Decimal());
}

// Each test runs once per driver, with engineName giving the run its name.
INSTANTIATE_TEST_SUITE_P(Engines, WorkshopStockTest, testing::ValuesIn(testsupport::kDrivers), engineName);

}  // namespace

/*
 * Tests the stock list: how rows are built, selected, renumbered and totalled, and which prices a
 * print may show. lagerLista and lagerListaPoKljucnim read the goods and stock tables and return
 * rows as maps. The remaining functions work on such maps alone, so their tests use rows made in
 * memory and run without a database. Some functions change the rows they are given, and others
 * return a new list.
 */
#include "../documentfixture.h"
#include "lagerko/proc/stock/stocklist.h"

using namespace lagerko;
using namespace Qt::StringLiterals;

namespace {

// Goods of two groups in warehouse 01 (and one only in 02), a 20 % tariff.
class StockListTest : public DocumentFixture {
protected:
    // The four articles differ in stock so that each rule has a case: A is below zero, B and C are
    // small amounts and D is above 100. C is also marked N, which keeps it off the retail price
    // list.
    StockListTest()
    {
        insert("tarife", {{"sifra", txt("20")}, {"zbir", txt("20")}});
        article("A", "ALFA", "0001", "-2", "3");
        article("B", "BETA", "0001", "1", "0");
        article("C", "CEPAR", "0002", "7", "5", "N");
        article("D", "DELTA", "0002", "150", "1");
        insert("roba", {{"sifrob", txt("E")}, {"naziv", txt("ETA")}, {"grupa", txt("0001")}, {"tarifa", txt("20")}});
        insert("zalihe", {{"magacin", txt("02")}, {"sifra", txt("E")}, {"ukol", txt("9")}});
    }
    // An article with its stock row in 01: stock, sold, procen 100, nabcen 80.
    void article(const char *code, const char *name, const char *group, const char *stock, const char *sold,
                 const char *cenovnik = "D")
    {
        insert("roba", {{"sifrob", txt(code)}, {"naziv", txt(name)}, {"grupa", txt(group)}, {"tarifa", txt("20")},
                        {"proizvod", txt("000001")}, {"cenovnik", txt(cenovnik)}, {"jm", txt("kom")}});
        insert("zalihe", {{"magacin", txt("01")}, {"sifra", txt(code)}, {"ukol", txt(stock)}, {"prodato", txt(sold)},
                          {"procen", txt("100")}, {"nabcen", txt("80")}});
    }
    static QStringList shown(const QList<QVariantMap> &rows, const QStringList &fields)
    {
        QStringList out;
        for (const QVariantMap &r : rows) {
            QStringList cells;
            for (const QString &f : fields) {
                const QVariant v = r.value(f);
                // QVariant has no conversion of its own from Decimal to text, so decimals are
                // unpacked first; without this they would come out empty.
                cells << (v.metaType() == QMetaType::fromType<core::Decimal>() ? v.value<core::Decimal>().toString() : v.toString());
            }
            out << cells.join(u' ');
        }
        return out;
    }
};

// With both tests on, a row stays if it is below 5 or above 100, so the range from 5 to 100 is
// what disappears. The limits themselves are not kept.
TEST(QuantityBoundsTest, EitherStrictTestKeepsARowBothOffKeepEvery)
{
    const QuantityBounds both{true, 5, true, 100};
    const struct {
        int stock;
        bool kept;
    } cases[] = {{4, true}, {5, false}, {50, false}, {100, false}, {101, true}, {-3, true}};
    for (const auto &c : cases)
        EXPECT_EQ(both.keeps(Decimal(c.stock)), c.kept) << c.stock;
    EXPECT_TRUE(QuantityBounds{}.keeps(Decimal(5)));
    EXPECT_FALSE((QuantityBounds{false, 0, true, 5}).keeps(Decimal(5)));
}

TEST_P(StockListTest, NapraviListsTheStockedGoodsOfTheChoice)
{
    // The warehouse code may have trailing blanks. Only A, below zero, is marked in stanje; in
    // this build the other rows have it empty.
    EXPECT_EQ(shown(lagerLista(db(), {u"01   "_s, {}, {}, {}}), {u"rb"_s, u"sifrob"_s, u"kolicina"_s, u"ikol"_s, u"stanje"_s}),
              (QStringList{u"1 A -2 3 1"_s, u"2 B 1 0 "_s, u"3 C 7 5 "_s, u"4 D 150 1 "_s}));  // E has no row in 01
    // Group 0002 holds C and D. C's 7 lies between the limits and drops out, and D's 150 is above
    // 100. Numbering starts at 1 with the rows that are left.
    EXPECT_EQ(shown(lagerLista(db(), {u"01"_s, u"0002"_s, u"000001"_s, {true, 5, true, 100}}), {u"rb"_s, u"sifrob"_s}),
              QStringList{u"1 D"_s});
    EXPECT_TRUE(lagerLista(db(), {u"01"_s, {}, u"000009"_s, {}}).isEmpty());
    const QVariantMap a = lagerLista(db(), {u"01"_s, u"0001"_s, {}, {}}).at(0);
    // The retail price is the selling price with the 20 percent tariff, 100 x 1.2 = 120.
    EXPECT_EQ(shown({a}, {u"pcen"_s, u"dpcen"_s, u"ncen"_s, u"dncen"_s, u"mpcenadin"_s, u"mpcenaeur"_s, u"cenovnik"_s, u"kod"_s}),
              QStringList{u"100 100 80 80 120 120 D 1"_s});
}

// The key-word build keeps an article without stock in the warehouse, marks
// 0 and below red and 1 orange, shows prices at the rate, fills the retail
// fields, and orders by the quantity sold.
TEST_P(StockListTest, TheKeyWordBuildFillsEveryFoundArticle)
{
    // Gives the test an article with a stock row that stands at exactly 0, besides E, which has no
    // row in this warehouse.
    db().exec(u"UPDATE zalihe SET ukol = 0 WHERE sifra = 'C'"_s);
    const QList<QVariantMap> rows = lagerListaPoKljucnim(db(), u"01"_s, {u"E"_s, u"C"_s, u"A"_s, u"B"_s, u"X"_s}, Decimal(2));
    // The numbers follow the article codes and are given before the sort by quantity sold (5, 3,
    // then zeros), so they read 3, 1, 2, 4, 5. X is not among the goods and still gets a row, with
    // an empty name.
    EXPECT_EQ(shown(rows, {u"rb"_s, u"sifrob"_s, u"naziv"_s, u"kolicina"_s, u"ikol"_s, u"stanje"_s}),
              (QStringList{u"3 C CEPAR 0 5 1"_s, u"1 A ALFA -2 3 1"_s, u"2 B BETA 1 0 2"_s, u"4 E ETA 0 0 1"_s,
                           u"5 X  0 0 1"_s}));
    // After the sort the second row is A. At a rate of 2 the shown prices double, 100 to 200 and
    // 80 to 160, while the stored prices and the retail price in dinars stay.
    EXPECT_EQ(shown({rows[1]}, {u"pcen"_s, u"dpcen"_s, u"ncen"_s, u"dncen"_s, u"mpcenadin"_s, u"cenovnik"_s}),
              QStringList{u"100 200 80 160 120 D"_s});
    // A copy, because retailPriceListRows renumbers the list it is given.
    QList<QVariantMap> listed = rows;
    EXPECT_EQ(retailPriceListRows(listed).size(), 2);  // A and B: C is off the list, E and X have no price
}

INSTANTIATE_TEST_SUITE_P(Engines, StockListTest, testing::ValuesIn(testsupport::kDrivers), engineName);

// A list row made in memory. Selling price 10 and purchase price 7 are fixed and different, so a
// total shows which of them it was made from.
QVariantMap row(int rb, const char *sifrob, const char *naziv, const char *cenovnik, int mpcenadin, int kolicina = 1)
{
    return {{u"rb"_s, rb},
            {u"sifrob"_s, QString::fromLatin1(sifrob)},
            {u"naziv"_s, QString::fromLatin1(naziv)},
            {u"cenovnik"_s, QString::fromLatin1(cenovnik)},
            {u"mpcenadin"_s, QVariant::fromValue(Decimal(mpcenadin))},
            {u"kolicina"_s, QVariant::fromValue(Decimal(kolicina))},
            {u"pcen"_s, QVariant::fromValue(Decimal(10))},
            {u"ncen"_s, QVariant::fromValue(Decimal(7))},
            {u"dncen"_s, QVariant::fromValue(Decimal(7))}};
}

TEST(StockListRowsTest, CenovnikMPNumbersTheRowsOnTheListOnly)
{
    QList<QVariantMap> rows;
    // Rows 3, 6, 9 and 10 start on the list (D), the others off it (N).
    for (int i = 1; i <= 10; ++i)
        rows << row(i, "S", "N", i % 3 == 0 ? "D" : (i == 10 ? "D" : "N"), i == 10 ? 5 : 120);
    rows[2].insert(u"mpcenadin"_s, QVariant::fromValue(Decimal()));  // on the list, no price: 6, 9 and 10 remain
    rows[4].insert(u"cenovnik"_s, u"D"_s);                             // and 5
    const QList<QVariantMap> listed = retailPriceListRows(rows);
    QStringList numbers;
    for (const QVariantMap &r : rows)
        numbers << r.value(u"rb"_s).toString();
    EXPECT_EQ(listed.size(), 4);
    // Rows 5, 6, 9 and 10 become 1 to 4. The others keep their old numbers, so a number can occur
    // twice; row 3 is on the list but has no price and is skipped.
    EXPECT_EQ(numbers, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"1"_s, u"2"_s, u"7"_s, u"8"_s, u"3"_s, u"4"_s}));
}

TEST(StockListRowsTest, TheFilterKeepsTheRowsHoldingTheTextAndAnEmptyTextDeletesNothing)
{
    const QList<QVariantMap> rows{row(1, "AB12", "FILTER ULJA", "N", 0), row(2, "B12", "SVECICA", "N", 0),
                                  row(3, "C3", "FILTER VAZDUHA", "N", 0)};
    const auto codes = [](const QList<QVariantMap> &rs) {
        QStringList out;
        for (const QVariantMap &r : rs)
            out << r.value(u"sifrob"_s).toString();
        return out;
    };
    // The flag chooses the column: true searches the codes, false the names. The text may stand
    // anywhere in it, is stripped of outer blanks and must match in case.
    EXPECT_EQ(codes(filteredRows(rows, u" B12 "_s, true)), (QStringList{u"AB12"_s, u"B12"_s}));
    EXPECT_EQ(codes(filteredRows(rows, u"FILTER"_s, false)), (QStringList{u"AB12"_s, u"C3"_s}));
    EXPECT_EQ(codes(filteredRows(rows, u"filter"_s, false)), QStringList{});
    EXPECT_EQ(codes(filteredRows(rows, u"   "_s, false)), codes(rows));
    // Returns a position in the list, and only a beginning counts: AB12 contains B but B12 is the
    // first to start with it. An empty text stops at the first row, and -1 means none.
    EXPECT_EQ(firstBeginning(rows, u"sifrob"_s, u"B"_s), 1);
    EXPECT_EQ(firstBeginning(rows, u"sifrob"_s, u""_s), 0);
    EXPECT_EQ(firstBeginning(rows, u"naziv"_s, u"ULJA"_s), -1);
}

TEST(StockListRowsTest, PricesAfterTheRebateAndTheTotals)
{
    QVariantMap r{{u"dpcen"_s, QVariant::fromValue(Decimal(100))}, {u"dncen"_s, QVariant::fromValue(Decimal(70))},
                  {u"stopa"_s, QVariant::fromValue(Decimal(20))}};
    // The rebate touches only the selling price: 100 less 10 percent is 90, and 20 percent tax
    // makes it 108. The purchase price stays 70.
    const ShownPrices p = shownPrices(r, Decimal(10));
    EXPECT_EQ(p.nabavna.toString(2), u"70.00"_s);
    EXPECT_EQ(p.veleprodajna.toString(2), u"90.00"_s);
    EXPECT_EQ(p.saPdv.toString(2), u"108.00"_s);
    EXPECT_EQ(shownPrices(r, Decimal(100)).saPdv.toString(2), u"0.00"_s);
    EXPECT_EQ(lagerTotals({}), u"Ukupna vrednost lagera je:           0.00    Br.jedinica:           0.00     "
                               "Br.poz.sa stanjem:      0.00"_s);
    // Value is quantity times selling price, 3 x 10 - 1 x 10 = 20, and pieces are 3 - 1 = 2. A
    // negative stock lowers both but does not count as an item in stock.
    EXPECT_EQ(lagerTotals({row(1, "A", "", "", 0, 3), row(2, "B", "", "", 0, -1)}),
              u"Ukupna vrednost lagera je:          20.00    Br.jedinica:           2.00     "
              "Br.poz.sa stanjem:      1.00"_s);
}

// Below level 10 no print shows purchase prices; the switches otherwise follow the button.
TEST(StockListRowsTest, PurchasePricesOnlyFromLevelTen)
{
    const QList<QVariantMap> rows{row(1, "A", "", "D", 120, 2)};
    // Joins the switches in a fixed order. A total that is not given leaves an empty place, so the
    // trailing blanks in the expected texts matter.
    const auto text = [](const QVariantMap &v) {
        QStringList out;
        for (const QString &k : {u"vred"_s, u"mlkol"_s, u"mlnce"_s, u"mlpce"_s, u"ukupro"_s, u"ukunab"_s}) {
            const QVariant x = v.value(k);
            out << (x.metaType() == QMetaType::fromType<core::Decimal>() ? x.value<core::Decimal>().toString(2) : x.toString());
        }
        return out.join(u' ');
    };
    // Two pieces: this print totals at the selling price, 2 x 10 = 20, and the next one at the
    // purchase price, 2 x 7 = 14.
    EXPECT_EQ(text(printSwitches(StockListPrint::SaCenom, rows, true)), u"true true false true 20.00 0.00"_s);
    EXPECT_EQ(text(printSwitches(StockListPrint::CenovnikMP, rows, true)), u"true false false true 0.00 14.00"_s);
    // Without the right to purchase prices the purchase total is left empty, not set to 0.
    EXPECT_EQ(text(printSwitches(StockListPrint::CenovnikMP, rows, false)), u"true false false true 0.00 "_s);
    EXPECT_EQ(text(printSwitches(StockListPrint::SaProdajnom, rows, false)), u"true true false true  "_s);
    // The purchase prices must be gone from the row itself and not just blank, while the selling
    // price remains.
    const QVariantMap hidden = withoutPurchasePrices(rows).at(0);
    EXPECT_FALSE(hidden.value(u"ncen"_s).isValid());
    EXPECT_FALSE(hidden.value(u"dncen"_s).isValid());
    EXPECT_TRUE(hidden.value(u"pcen"_s).isValid());
}

}  // namespace

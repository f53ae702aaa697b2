/*
 * Tests the retail price list from building it to writing back what was typed. maloprodajneCene
 * yields one row per stocked article, typedRetailPrices picks out the rows whose price was
 * entered, and upisiMaloprodajne stores those in warehouse 01. The figures shown may come from
 * another warehouse's stock row, so the tests look closely at what reaches 01 and what does not.
 */
#include "../documentfixture.h"
#include "lagerko/proc/stock/maloprod.h"

using namespace lagerko;
using namespace Qt::StringLiterals;

namespace {

// Articles with retail prices: A (stock 7) and B (stock 3) in 01; C whose
// first stock row is in 02 (retail 50) and which has one in 01 too (retail
// 40); D with a stock row in 02 only; E without stock. Tariff 10 is 10 %.
class RetailListTest : public DocumentFixture {
protected:
    // The order of the stock calls matters: C's row in 02 goes in before its row in 01, which
    // makes 02 the first one found.
    RetailListTest()
    {
        insert("tarife", {{"sifra", txt("10")}, {"zbir", txt("10")}});
        for (const char *a : {"A", "B", "C", "D", "E"})
            insert("roba", {{"sifrob", txt(a)}, {"naziv", QStringLiteral("ROBA %1").arg(QLatin1StringView(a))},
                            {"jm", txt("kom")}, {"tarifa", txt("10")}});
        stock("01", "A", "7", "100");
        stock("01", "B", "3", "200");
        stock("02", "C", "1", "50");
        stock("01", "C", "4", "40");
        stock("02", "D", "2", "60");
    }
    // procen is 80 throughout, so it is easy to recognise in the list.
    void stock(const char *magacin, const char *sifra, const char *ukol, const char *mpcena)
    {
        insert("zalihe", {{"magacin", txt(magacin)}, {"sifra", txt(sifra)}, {"ukol", txt(ukol)}, {"procen", txt("80")},
                          {"mpcena", txt(mpcena)}});
    }
    QString retail(const char *magacin, const char *sifra)
    {
        return core::Decimal::fromVariant(db().scalar(u"SELECT mpcena FROM zalihe WHERE magacin = ? AND sifra = ?"_s,
                                                      {txt(magacin), txt(sifra)}))
            .toString(2);
    }
    // One text per row. The column names mislead: ikol carries the procen of the stock row, pcen
    // its retail price and ncen that price with the tariff added, 100 becoming 110 at 10 percent.
    static QStringList shown(const QList<QVariantMap> &rows)
    {
        QStringList out;
        for (const QVariantMap &r : rows) {
            QStringList cells{r.value(u"rb"_s).toString(), r.value(u"sifrob"_s).toString()};
            for (const QString &f : {u"kolicina"_s, u"ikol"_s, u"pcen"_s, u"ncen"_s})
                cells << core::Decimal::fromVariant(r.value(f)).toString(2);
            cells << r.value(u"kod"_s).toString();
            out << cells.join(u' ');
        }
        return out;
    }
};

TEST_P(RetailListTest, TheFirstStockRowGivesTheFiguresAndTheFilterLeavesOnlyTheNames)
{
    EXPECT_EQ(shown(maloprodajneCene(db(), {})),
              (QStringList{u"1 A 7.00 80.00 100.00 110.00 1"_s, u"2 B 3.00 80.00 200.00 220.00 1"_s,
                           u"3 C 1.00 80.00 50.00 55.00 1"_s, u"4 D 2.00 80.00 60.00 66.00 1"_s}));
    // Only stock below 5 passes. A has 7, so it keeps its number and code but its figures are 0
    // and its kod is 0; the other three are unchanged.
    EXPECT_EQ(shown(maloprodajneCene(db(), {true, 5, false, 0})),
              (QStringList{u"1 A 0.00 0.00 0.00 0.00 0"_s, u"2 B 3.00 80.00 200.00 220.00 1"_s,
                           u"3 C 1.00 80.00 50.00 55.00 1"_s, u"4 D 2.00 80.00 60.00 66.00 1"_s}));
}

// Only what was typed is written, and only to 01: closing without typing
// copies no other warehouse's price into 01.
TEST_P(RetailListTest, ClosingWritesTheTypedPricesToWarehouse01Only)
{
    QList<QVariantMap> rows = maloprodajneCene(db(), {true, 5, false, 0});
    EXPECT_TRUE(typedRetailPrices(rows).isEmpty());
    EXPECT_TRUE(upisiMaloprodajne(s, typedRetailPrices(rows)));
    // C is listed at 50, the price in 02. Had the untouched row been written, 01 would now hold 50
    // instead of 40.
    EXPECT_EQ(retail("01", "C"), u"40.00"_s);

    // Imitates typing by replacing pcen in the list row. typedRetailPrices is given nothing but
    // the rows, so an entry has to be recognisable from them.
    const auto type = [&rows](const char *code, const char *price) {
        for (QVariantMap &r : rows)
            if (r.value(u"sifrob"_s).toString() == QLatin1StringView(code))
                r.insert(u"pcen"_s, QVariant::fromValue(core::Decimal::fromString(QString::fromLatin1(price))));
    };
    type("B", "120");
    type("C", "70");
    type("D", "90");  // no row in 01
    type("A", "0");   // left at 0: not written
    // B, C and D count as typed. D is among them although 01 has no row for it; it falls away only
    // when written.
    EXPECT_EQ(typedRetailPrices(rows).size(), 3);
    EXPECT_TRUE(upisiMaloprodajne(s, typedRetailPrices(rows)));
    EXPECT_EQ((QStringList{retail("01", "A"), retail("01", "B"), retail("01", "C"), retail("02", "C"), retail("02", "D")}),
              (QStringList{u"100.00"_s, u"120.00"_s, u"70.00"_s, u"50.00"_s, u"60.00"_s}));
    // Still the five rows of the constructor: a price for D creates no stock row in 01.
    EXPECT_EQ(intValue(db(), u"SELECT COUNT(*) FROM zalihe"_s), 5);
}

INSTANTIATE_TEST_SUITE_P(Engines, RetailListTest, testing::ValuesIn(testsupport::kDrivers), engineName);

}  // namespace

/*
 * Compares the same stretch of days in three successive years, by article, customer or group. The
 * fixture's constructor stores one set of registers and sales lines, and each test sends it
 * through one or two of the list functions and compares the result as text. topgrup and topgrup1
 * list quantities; the topgrupe family adds values after discount. kolicina1 to kolicina3 hold the
 * periods oldest first, and a two-digit ending such as 21 compares the second with the first.
 */
#include "analysisfixture.h"
#include "lagerko/proc/analysis/topgroups.h"

using lagerko::Decimal;
using lagerko::ThreeYears;
using namespace Qt::StringLiterals;

namespace {

// Periods 01.03.-31.05. of 2023, 2024 and 2025 ("do:" typed in another year).
const ThreeYears kSpring = ThreeYears::of(QDate(2025, 3, 1), QDate(2019, 5, 31));

// `field` of each row, code=value at `scale` decimals.
QString column(const QList<QVariantMap> &rows, const char *key, const char *field, int scale = 3)
{
    // The rows are joined in the order they came, so an expected string checks the sorting as well
    // as the figures.
    QStringList out;
    for (const QVariantMap &r : rows)
        out << r.value(QString::fromLatin1(key)).toString() + u'=' +
                   Decimal::fromVariant(r.value(QString::fromLatin1(field))).toString(scale);
    return out.join(u' ');
}

// A line gives article, date, quantity, price, discount in percent, customer, mark and warehouse;
// left out, the discount is 0 and the customer K1.
class TopGroupsTest : public AnalysisFixture {
protected:
    TopGroupsTest()
    {
        group("G1", "ULJA");
        group("G2", "FILTERI");
        article("A1", "ULJE MOTORNO", "G1");
        article("A2", "ULJE HIDRAULICNO", "G1");
        article("A3", "ULJE ZA MENJAC", "G1");
        article("B1", "FILTER VAZDUHA", "G2");
        article("C1", "REMEN", "G9");  // a group the register lacks
        article("D1", "SITNA ROBA");   // no group
        partner("K1", "PRVI KUPAC");
        line({"A1", QDate(2023, 3, 1), "10", "2"});                   // first day of period 1
        line({"A1", QDate(2023, 5, 31), "5", "2", "10", "K2"});       // its last day, after a 10 % discount: 9
        line({"A1", QDate(2023, 6, 1), "100", "2"});                  // between the periods
        line({"A1", QDate(2024, 4, 15), "20", "2.5"});
        line({"A1", QDate(2025, 3, 10), "30", "1", "0", "K2"});
        line({"A1", QDate(2025, 4, 1), "7", "1", "0", "K1", "N"});    // not taken off stock
        line({"A2", QDate(2024, 3, 5), "4", "10"});                   // first sold in period 2
        // A return through another warehouse: it lowers period 3 of A2 to -1.
        line({"A2", QDate(2025, 5, 1), "-1", "10", "0", "K1", "D", "02"});
        line({"B1", QDate(2023, 4, 1), "2", "50"});                   // sold in period 1 only
        line({"C1", QDate(2025, 3, 3), "6", "5", "0", "K2"});
        line({"D1", QDate(2024, 5, 5), "1", "8"});
        line({"ZZ", QDate(2025, 4, 4), "2", "1"});                    // an article the register lacks
    }
};

TEST_P(TopGroupsTest, TheArticlesOfAGroupByQuantity)
{
    const lagerko::QuantityList l = lagerko::topgrup(db(), u"G1"_s, kSpring);
    // Rows run by the quantity of the latest period, largest first, which puts the unsold A3 at 0
    // ahead of A2 at -1.
    EXPECT_EQ(column(l.rows, "sifra", "kolicina1"), u"A1=15.000 A3=0.000 A2=0.000");
    EXPECT_EQ(column(l.rows, "sifra", "kolicina2"), u"A1=20.000 A3=0.000 A2=4.000");
    EXPECT_EQ(column(l.rows, "sifra", "kolicina3"), u"A1=30.000 A3=0.000 A2=-1.000");
    EXPECT_EQ(column(l.rows, "sifra", "razl2"), u"A1=10.000 A3=0.000 A2=-5.000");
    // proc2 is the share of the period's total, while procr1 is the growth from period 1 to 2: A1
    // has 20 of 24 = 83.33 in period 2 and grows from 15 to 20 = 33.33.
    EXPECT_EQ(column(l.rows, "sifra", "proc2", 2), u"A1=83.33 A3=0.00 A2=16.67");
    // The return leaves a total of 29, below A1's own 30, so one share can pass 100 and another be
    // negative.
    EXPECT_EQ(column(l.rows, "sifra", "proc3", 2), u"A1=103.45 A3=0.00 A2=-3.45");
    EXPECT_EQ(column(l.rows, "sifra", "procr1", 2), u"A1=33.33 A3=0.00 A2=100.00");
    EXPECT_EQ(column(l.rows, "sifra", "procr2", 2), u"A1=50.00 A3=0.00 A2=-125.00");
    EXPECT_EQ(l.rows.front().value(u"naziv"_s).toString(), u"ULJE MOTORNO"_s);
    EXPECT_EQ(l.ukupno, (std::array<Decimal, 3>{15, 24, 29}));
    EXPECT_EQ(l.razl1, Decimal(9));
    EXPECT_EQ(l.razl2, Decimal(5));

    // no group chosen: the articles without one
    EXPECT_EQ(column(lagerko::topgrup(db(), u"    "_s, kSpring).rows, "sifra", "kolicina2"), u"D1=1.000");
    // a range whose end comes before its start: every figure 0
    const lagerko::QuantityList none = lagerko::topgrup(db(), u"G1"_s, ThreeYears::of(QDate(2025, 12, 1), QDate(2025, 1, 31)));
    // Rows with equal figures follow the article code.
    EXPECT_EQ(column(none.rows, "sifra", "kolicina1") + column(none.rows, "sifra", "kolicina3"),
              u"A1=0.000 A2=0.000 A3=0.000A1=0.000 A2=0.000 A3=0.000");
    EXPECT_EQ(none.ukupno, (std::array<Decimal, 3>{}));
}

TEST_P(TopGroupsTest, TheCustomersOfAnArticleAddUpToIt)
{
    const lagerko::QuantityList l = lagerko::topgrup(db(), u"G1"_s, kSpring);
    // topgrup1 takes a row that topgrup returned and splits it by customer for the same periods.
    const QList<QVariantMap> a1 = lagerko::topgrup1(db(), l.rows.front(), kSpring);
    EXPECT_EQ(column(a1, "kupdob", "kolicina1"), u"K2=5.000 K1=10.000");
    EXPECT_EQ(column(a1, "kupdob", "kolicina2"), u"K2=0.000 K1=20.000");
    EXPECT_EQ(column(a1, "kupdob", "kolicina3"), u"K2=30.000 K1=0.000");
    EXPECT_EQ(column(a1, "kupdob", "proc1", 2), u"K2=33.33 K1=66.67");
    EXPECT_EQ(column(a1, "kupdob", "proc3", 2), u"K2=100.00 K1=0.00");
    EXPECT_EQ(column(a1, "kupdob", "procr1", 2), u"K2=-100.00 K1=100.00");
    EXPECT_EQ(a1.at(0).value(u"naziv"_s).toString(), QString());  // not in the register
    EXPECT_EQ(a1.at(1).value(u"naziv"_s).toString(), u"PRVI KUPAC"_s);
    // The customers' quantities must sum to the article's own row in each period, which catches
    // the two lists counting different lines.
    for (const char *k : {"kolicina1", "kolicina2", "kolicina3"}) {
        Decimal sum;
        for (const QVariantMap &r : a1)
            sum += Decimal::fromVariant(r.value(QString::fromLatin1(k)));
        EXPECT_EQ(sum, Decimal::fromVariant(l.rows.front().value(QString::fromLatin1(k)))) << k;
    }
    // an article without lines in the periods has no customers
    EXPECT_TRUE(lagerko::topgrup1(db(), l.rows.at(1), kSpring).isEmpty());
}

TEST_P(TopGroupsTest, TheGroupsByValue)
{
    const lagerko::ValueList l = lagerko::topgrupe(db(), kSpring);
    // Period 1 of G1 is 10 x 2 plus 5 x 2 less 10 % = 29.
    EXPECT_EQ(column(l.rows, "grupa", "vred1", 2), u"G1=29.00 G2=100.00");
    EXPECT_EQ(column(l.rows, "grupa", "vred2", 2), u"G1=90.00 G2=0.00");
    EXPECT_EQ(column(l.rows, "grupa", "vred3", 2), u"G1=20.00 G2=0.00");
    EXPECT_EQ(column(l.rows, "grupa", "kolicina3"), u"G1=29.000 G2=0.000");
    EXPECT_EQ(column(l.rows, "grupa", "kolicina21"), u"G1=9.000 G2=-2.000");
    EXPECT_EQ(column(l.rows, "grupa", "vred32", 2), u"G1=-70.00 G2=0.00");
    // Unlike proc1 and proc3, which are shares, the two-digit names hold growth: (90 - 29) / 29 =
    // 210.34 %.
    EXPECT_EQ(column(l.rows, "grupa", "proc21", 2), u"G1=210.34 G2=-100.00");
    EXPECT_EQ(column(l.rows, "grupa", "proc32", 2), u"G1=-77.78 G2=0.00");
    // shares of totals that hold the lines without a listed group
    EXPECT_EQ(column(l.rows, "grupa", "proc1", 2), u"G1=22.48 G2=77.52");
    EXPECT_EQ(column(l.rows, "grupa", "proc3", 2), u"G1=38.46 G2=0.00");
    // Period 3 is G1's 20 plus 30 for C1 and 2 for ZZ, though neither has a row here.
    EXPECT_EQ(l.vrednost, (std::array<Decimal, 3>{129, 98, 52}));
    EXPECT_EQ(l.kolicina, (std::array<Decimal, 3>{17, 25, 37}));
    EXPECT_EQ(l.rows.front().value(u"naziv"_s).toString(), u"ULJA"_s);
}

TEST_P(TopGroupsTest, OneCustomersGroupsAndArticles)
{
    const lagerko::ValueList g = lagerko::topgrupek1(db(), u"K2"_s, kSpring);
    EXPECT_EQ(column(g.rows, "grupa", "vred1", 2), u"G1=9.00 G2=0.00");
    EXPECT_EQ(column(g.rows, "grupa", "vred3", 2), u"G1=30.00 G2=0.00");
    // K2 bought for 60 in period 3, of which C1's 30 has no listed group, so G1 is half.
    EXPECT_EQ(column(g.rows, "grupa", "proc3", 2), u"G1=50.00 G2=0.00");
    EXPECT_EQ(g.vrednost, (std::array<Decimal, 3>{9, 0, 60}));
    // no customer chosen: every group with zeros
    const lagerko::ValueList nobody = lagerko::topgrupek1(db(), u"      "_s, kSpring);
    EXPECT_EQ(column(nobody.rows, "grupa", "vred1", 2), u"G1=0.00 G2=0.00");
    EXPECT_EQ(nobody.vrednost, (std::array<Decimal, 3>{}));

    const lagerko::ValueList a = lagerko::topgrupek(db(), u"K2"_s, {}, {}, kSpring);
    // Here the field grupa holds the article code. Articles K2 did not buy are listed with zeros,
    // ties in code order.
    EXPECT_EQ(column(a.rows, "grupa", "vred3", 2), u"A1=30.00 C1=30.00 A2=0.00 A3=0.00 B1=0.00 D1=0.00");
    EXPECT_EQ(a.vrednost, (std::array<Decimal, 3>{9, 0, 60}));
    const lagerko::ValueList ofG1 = lagerko::topgrupek(db(), u"K2"_s, u"G1"_s, {}, kSpring);
    EXPECT_EQ(column(ofG1.rows, "grupa", "vred1", 2), u"A1=9.00 A2=0.00 A3=0.00");
    EXPECT_EQ(ofG1.vrednost, (std::array<Decimal, 3>{9, 0, 30}));  // the listed articles only
    EXPECT_EQ(ofG1.rows.front().value(u"naziv"_s).toString(), u"ULJE MOTORNO"_s);
    // a first value from nothing grows by 100 %, as a quantity does
    const lagerko::ValueList k1 = lagerko::topgrupek(db(), u"K1"_s, u"G1"_s, {}, kSpring);
    // A1 goes from 20 to 50 for this customer, which is 150 %; the order comes from period 3,
    // where A2's return stands last.
    EXPECT_EQ(column(k1.rows, "grupa", "proc21", 2), u"A1=150.00 A3=0.00 A2=100.00");
    EXPECT_EQ(lagerko::topgrupek(db(), {}, {}, {}, kSpring).vrednost, (std::array<Decimal, 3>{}));
}

INSTANTIATE_TEST_SUITE_P(Engines, TopGroupsTest, testing::ValuesIn(testsupport::kDrivers), engineName);

}  // namespace

#include "../korvanfixture.h"
#include "lagerko/proc/analysis/allowance.h"
#include "lagerko/proc/analysis/manufacturerturnover.h"

using namespace Qt::StringLiterals;
using lagerko::Decimal;

namespace {

const QDate kOd(2025, 3, 1), kDo(2025, 3, 31);

Decimal d(const char *text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

// "code=field1/field2 ..." of the rows, each figure as few decimals as it needs.
std::string listed(const QList<QVariantMap> &rows, const char *code, std::initializer_list<const char *> fields)
{
    QStringList out;
    for (const QVariantMap &r : rows) {
        QStringList values;
        for (const char *f : fields)
            values << Decimal::fromVariant(r.value(QString::fromLatin1(f))).toString();
        out << r.value(QString::fromLatin1(code)).toString() + u'=' + values.join(u'/');
    }
    return out.join(u' ').toStdString();
}

}  // namespace

// Articles, their costing lines (any warehouse) and goods-invoice lines.
class SalesCostFixture : public KorvanFixture {
protected:
    void article(const char *sifrob, const char *proizvod)
    {
        db().exec(u"INSERT INTO roba (sifrob, naziv, jm, proizvod) VALUES (?, ?, 'KOM', ?)"_s,
                  {QString::fromLatin1(sifrob), u"ARTIKAL "_s + QString::fromLatin1(sifrob), QString::fromLatin1(proizvod)});
    }
    void maker(const char *sifra, const char *naziv)
    {
        db().exec(u"INSERT INTO proizvod (sifra, naziv) VALUES (?, ?)"_s, {QString::fromLatin1(sifra), QString::fromLatin1(naziv)});
    }
    void costing(QDate datum, const char *sifrob, const char *kolicina, const char *ncena, const char *magacin = "01")
    {
        db().exec(u"INSERT INTO kalkstav (brdok, magacin, datum, sifrob, kolicina, ncena) VALUES ('000001', ?, ?, ?, ?, ?)"_s,
                  {QString::fromLatin1(magacin), datum, QString::fromLatin1(sifrob), QString::fromLatin1(kolicina),
                   QString::fromLatin1(ncena)});
    }
    void sale(QDate datum, const char *sifrob, const char *kolicina, const char *pcena = "100", const char *rabat = "0")
    {
        db().exec(u"INSERT INTO fakstav (brdok, magacin, datum, kupdob, sifrob, kolicina, pcena, rabat, razduz) "
                  "VALUES ('000001', '01', ?, 'K1', ?, ?, ?, ?, 'N')"_s,
                  {datum, QString::fromLatin1(sifrob), QString::fromLatin1(kolicina), QString::fromLatin1(pcena),
                   QString::fromLatin1(rabat)});
    }
};

class AllowanceTest : public SalesCostFixture {
protected:
    AllowanceTest()
    {
        for (const char *a : {"C1", "C2", "C3", "C4", "C5"})
            article(a, "000001");
        article("C6", "000002");
        costing(QDate(2025, 1, 5), "C1", "10", "10");
        costing(QDate(2025, 2, 1), "C1", "0", "12", "02");  // the newest, whatever its quantity
        costing(QDate(2024, 6, 1), "C2", "5", "3");
        costing(QDate(2025, 6, 1), "C3", "5", "4");  // after the period: still the newest
        costing(QDate(2025, 1, 1), "C5", "5", "4");
        costing(QDate(2025, 1, 1), "C6", "5", "2");
        sale(QDate(2025, 3, 3), "C1", "60");
        sale(QDate(2025, 3, 4), "C1", "40");
        sale(QDate(2025, 3, 5), "C2", "39");
        sale(QDate(2025, 3, 6), "C3", "-7");
        sale(QDate(2025, 3, 7), "C4", "50");  // never costed
        sale(QDate(2025, 3, 8), "C5", "3");
        sale(QDate(2025, 3, 9), "C5", "-3");
        sale(QDate(2025, 3, 10), "C6", "20");
        sale(QDate(2025, 4, 1), "C2", "1000");  // after the period
    }
};

// The write-off is the whole units below K % of the quantity, returns
// rounded downwards; an article never costed keeps its write-off quantity
// at value 0; a cancelled sale leaves the list.
TEST_P(AllowanceTest, WriteOffByTheCoefficient)
{
    lagerko::Allowance a = lagerko::toprob3(db(), {}, kOd, kDo, d("2.5"));
    EXPECT_EQ(listed(a.rows, "sifrob", {"kolicina", "ncena", "vrednost", "okolicina", "ovrednost"}),
              "C1=100/12/1200/2/24 C4=50/0/0/1/0 C2=39/3/117/0/0 C6=20/2/40/0/0 C3=-7/4/-28/-1/-4");
    EXPECT_EQ(a.t, d("1329"));
    EXPECT_EQ(a.w, d("20"));
    EXPECT_EQ(a.rows[0].value(u"nazrob"_s).toString(), u"ARTIKAL C1"_s);

    const struct {
        const char *koef, *rows;
    } cases[] = {
        {"0", "C1=0 C4=0 C2=0 C6=0 C3=0"},
        {"10", "C1=10 C4=5 C2=3 C6=2 C3=-1"},
        {"100", "C1=100 C4=50 C2=39 C6=20 C3=-7"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(listed(lagerko::toprob3(db(), {}, kOd, kDo, d(c.koef)).rows, "sifrob", {"okolicina"}), c.rows) << c.koef;

    a = lagerko::toprob3(db(), u"000002"_s, kOd, kDo, d("10"));
    EXPECT_EQ(listed(a.rows, "sifrob", {"okolicina", "ovrednost"}), "C6=2/4");
    EXPECT_EQ(a.t, d("40"));
    a = lagerko::toprob3(db(), {}, kDo, kOd, d("10"));
    EXPECT_TRUE(a.rows.isEmpty());
    EXPECT_EQ(a.t, Decimal());
    EXPECT_EQ(a.w, Decimal());
}

class ManufacturerTurnoverTest : public SalesCostFixture {
protected:
    ManufacturerTurnoverTest()
    {
        maker("P1", "PROIZVODJAC P1");
        maker("P2", "PROIZVODJAC P2");
        maker("P3", "BEZ PRODAJE");
        article("B1", "P1");
        article("B2", "P1");
        article("B3", "P2");
        article("B4", "");
        article("B5", "P9");  // not in proizvod
        article("B6", "P1");
        costing(QDate(2025, 3, 10), "B1", "10", "50", "02");
        costing(QDate(2025, 3, 20), "B1", "0", "70");   // quantity 0: never the price
        costing(QDate(2025, 3, 21), "B1", "-2", "80");  // nor below 0
        costing(QDate(2025, 3, 1), "B3", "5", "5");
        costing(QDate(2025, 3, 12), "B6", "1", "30");
        costing(QDate(2025, 3, 12), "B6", "1", "20");   // the newer line of that day
        costing(QDate(2025, 4, 2), "B6", "1", "99");    // after the period
        sale(QDate(2025, 3, 5), "B1", "2");             // before the first costing: 10 % of 100
        sale(QDate(2025, 3, 10), "B1", "1");            // the costing of the same day: 50
        sale(QDate(2025, 3, 15), "B1", "1", "100", "10");
        sale(QDate(2025, 3, 22), "B1", "1");            // past the lines of 0 and below: 50
        sale(QDate(2025, 3, 6), "B2", "1", "40");       // never costed: 0
        sale(QDate(2025, 3, 7), "B3", "3", "10", "100");  // all given away
        sale(QDate(2025, 3, 8), "B4", "9");
        sale(QDate(2025, 3, 9), "B5", "9");
        sale(QDate(2025, 2, 28), "B1", "100");          // before the period
        sale(QDate(2025, 3, 12), "B6", "1");            // 20
        sale(QDate(2025, 3, 31), "B6", "1");            // still 20
    }
};

// The purchase price valid at each sale; a manufacturer of net value 0
// hidden and still in the totals; lines without a listed manufacturer nowhere.
TEST_P(ManufacturerTurnoverTest, MarginAtThePriceOfEachSale)
{
    const lagerko::ManufacturerTurnover t = lagerko::proproiz(db(), kOd, kDo);
    // RUC: 2 x 90 + (100 - 50) + (90 - 50) + (100 - 50) + 40 + 2 x (100 - 20)
    EXPECT_EQ(listed(t.rows, "kupdob", {"kolicina", "pvrednost", "cenasapor"}), "P1=8/730/520");
    EXPECT_EQ(t.rows[0].value(u"naziv"_s).toString(), u"PROIZVODJAC P1"_s);
    EXPECT_EQ(t.kolicina, d("11"));
    EXPECT_EQ(t.pvrednost, d("730"));
    EXPECT_EQ(t.ruc, d("505"));  // P2's 0 - 3 x 5 counted

    const lagerko::ManufacturerTurnover none = lagerko::proproiz(db(), kDo, kOd);
    EXPECT_TRUE(none.rows.isEmpty());
    EXPECT_EQ(none.ruc, Decimal());
}

INSTANTIATE_TEST_SUITE_P(Engines, AllowanceTest, testing::ValuesIn(testsupport::kDrivers), engineName);
INSTANTIATE_TEST_SUITE_P(Engines, ManufacturerTurnoverTest, testing::ValuesIn(testsupport::kDrivers), engineName);

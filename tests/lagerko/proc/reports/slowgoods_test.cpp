#include "../korvanfixture.h"
#include "lagerko/proc/reports/slowgoods.h"

using namespace Qt::StringLiterals;
using lagerko::Decimal;

namespace {

QString listed(const QList<QVariantMap> &rows, const char *code, const char *number)
{
    QStringList out;
    for (const QVariantMap &r : rows)
        out << r.value(QString::fromLatin1(code)).toString() + u'=' +
                   Decimal::fromVariant(r.value(QString::fromLatin1(number))).toString();
    return out.join(u' ');
}

}  // namespace

class SlowGoodsTest : public KorvanFixture {
protected:
    SlowGoodsTest()
    {
        // entered in this order, not in code order
        db().exec(u"INSERT INTO roba (sifrob, naziv, jm, grupa, proizvod, datum) VALUES "
                  "('D', 'DRUGA', 'KOM', '0001', 'P1', '2026-03-05'), ('A', 'PRVA', 'KOM', '0001', 'P1', '2026-03-01'), "
                  "('B', 'TRECA', 'L', '0002', 'P2', '2026-03-31'), ('C', 'STARA', 'KOM', '0001', 'P1', '2026-02-28'), "
                  "('E', 'BEZ ZALIHA', 'KOM', '0001', 'P1', '2026-03-10')"_s);
        db().exec(u"INSERT INTO zalihe (magacin, sifra, ukol, ikol, mpcenadin) VALUES "
                  "('02', 'A', 9, 0, 150), ('01', 'A', 5, 1, 1), ('01', 'B', 2, 2, 7), ('01', 'C', 0, 3, 0), "
                  "('01', 'D', 4, 0, 20), ('02', 'E', 8, 0, 0)"_s);
        line("A", {2026, 2, 28});   // before the period
        line("A", {2026, 4, 1});    // after it
        line("D", {2026, 3, 31}, "03", "N");
        line("E", {2026, 1, 1});
    }
    void line(const char *sifrob, QDate datum, const char *magacin = "01", const char *razduz = "D")
    {
        db().exec(u"INSERT INTO fakstav (brdok, sifrob, magacin, datum, kolicina, razduz) VALUES ('000001', ?, ?, ?, 1, ?)"_s,
                  {QString::fromLatin1(sifrob), QString::fromLatin1(magacin), datum, QString::fromLatin1(razduz)});
    }
};

// Stock other than 0 in "01" (negative counts) and no line in the period, of
// any warehouse or razduz; the stock of "01" only.
TEST_P(SlowGoodsTest, NoMovementInThePeriod)
{
    const QDate od(2026, 3, 1), doDatuma(2026, 3, 31);
    EXPECT_EQ(listed(lagerko::nekurentna(db(), od, doDatuma, {}), "sifrob", "kolicina").toStdString(), "A=4 C=-3");
    EXPECT_EQ(listed(lagerko::nekurentna(db(), od, doDatuma, u"P2"_s), "sifrob", "kolicina").toStdString(), "");
    // "Od:" after "Do:": every article with stock in "01"
    EXPECT_EQ(listed(lagerko::nekurentna(db(), doDatuma, od, {}), "sifrob", "kolicina").toStdString(), "A=4 C=-3 D=4");
}

// The articles entered in the period, numbered in the order they were
// entered, priced from their first stock row; the price list numbers them again.
TEST_P(SlowGoodsTest, NewGoodsInTheOrderEntered)
{
    const QDate od(2026, 3, 1), doDatuma(2026, 3, 31);
    const QList<QVariantMap> rows = lagerko::novaroba(db(), od, doDatuma, {}, {});
    EXPECT_EQ(listed(rows, "sifra", "cena").toStdString(), "D=20 A=150 B=7 E=0");
    EXPECT_EQ(listed(rows, "sifra", "rb").toStdString(), "D=1 A=2 B=3 E=4");
    EXPECT_EQ(listed(lagerko::novaroba(db(), od, doDatuma, u"0001"_s, u"P1"_s), "sifra", "rb").toStdString(), "D=1 A=2 E=3");
    EXPECT_TRUE(lagerko::novaroba(db(), doDatuma, od, {}, {}).isEmpty());

    QList<QVariantMap> kept = rows.mid(1);
    const QList<QVariantMap> list = lagerko::novarobaPriceList(kept);
    EXPECT_EQ(listed(list, "sifrob", "mpcenadin").toStdString(), "A=150 B=7 E=0");
    EXPECT_EQ(listed(list, "sifrob", "rb").toStdString(), "A=1 B=2 E=3");
    EXPECT_EQ(list[0].value(u"jm"_s).toString(), u"KOM"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, SlowGoodsTest, testing::ValuesIn(testsupport::kDrivers), engineName);

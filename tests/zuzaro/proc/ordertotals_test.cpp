#include "zuzaro/proc/workorders/ordertotals.h"

#include <gtest/gtest.h>

using core::Decimal;
using namespace zuzaro;

namespace {

Decimal d(const char *s)
{
    return Decimal::fromString(QString::fromLatin1(s));
}

MaterialLine material(const char *kolicina, const char *pcena, const char *ncena = "0")
{
    MaterialLine l;
    l.kolicina = d(kolicina);
    l.pcena = d(pcena);
    l.ncena = d(ncena);
    return l;
}

}  // namespace

// One order's lines at several rates and VAT flags, and the totals each box
// shows and the header stores.
TEST(OrderTotals, FollowTheRateAndTheVatFlag)
{
    struct Case {
        const char *kurs;
        bool vat;
        const char *materijal, *robe, *osnovica, *pdv, *ukupno;
    };
    // 2 × 100.00 and 3 × 0.35 of material, purchase 2 × 60 + 3 × 0.2, and
    // services of 50.00 + 25.50.
    const Case cases[] = {
        {"1", true, "201.05", "201.05", "276.55", "55.31", "331.86"},
        {"1", false, "201.05", "201.05", "276.55", "0", "276.55"},
        // 100 × 117.5 = 11,750.00 a unit; 0.35 × 117.5 = 41.125 → 41.13
        {"117.5", true, "201.05", "23623.39", "23698.89", "4739.778", "28438.668"},
        {"117.5", false, "201.05", "23623.39", "23698.89", "0", "23698.89"},
    };
    const QList<MaterialLine> lines{material("2", "100.00", "60"), material("3", "0.35", "0.2")};
    QList<ServiceLine> services(2);
    services[0].cena = d("50.00");
    services[1].cena = d("25.50");
    QList<WorkerLine> workers(2);
    workers[0].iznos = d("30");
    workers[1].iznos = d("10.25");
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.kurs << (c.vat ? " D" : " N"));
        const OrderTotals t = orderTotals(lines, services, workers, d(c.kurs), c.vat);
        EXPECT_EQ(t.materijal, d(c.materijal));
        EXPECT_EQ(t.nabavna, d("120.6"));
        EXPECT_EQ(t.robe, d(c.robe));
        EXPECT_EQ(t.usluge, d("75.50"));
        EXPECT_EQ(t.osnovica, d(c.osnovica));
        EXPECT_EQ(t.pdv, d(c.pdv));
        EXPECT_EQ(t.ukupno, d(c.ukupno));
        EXPECT_EQ(t.radnici, d("40.25"));
        EXPECT_EQ(t.razlika, d("-35.25"));

        WorkOrder o;
        o.header.kurs = d(c.kurs);
        o.header.dalipdv = QString::fromLatin1(c.vat ? "D" : "N");
        o.materijal = lines;
        o.usluge = services;
        setStoredTotals(o);
        EXPECT_EQ(o.header.materijal, d(c.robe));
        EXPECT_EQ(o.header.usluge, d("75.50"));
        EXPECT_EQ(o.header.porez, t.pdv.rounded(2));
        EXPECT_EQ(o.header.ukupno, o.header.usluge + o.header.materijal + o.header.porez);
    }
}

// The goods value is what the invoice of the order is worth before VAT:
// each unit price at the rate to the cent, times the quantity.
TEST(OrderTotals, GoodsValueIsTheInvoicesValue)
{
    EXPECT_EQ(goodsValue({material("2", "100.00")}, d("117.5")), d("23500.00"));
    EXPECT_EQ(goodsValue({material("2", "100.00")}, d("1")), d("200.00"));
    // 1.005 × 1.5 = 1.5075 → 1.51 a unit, × 3 = 4.53 (not 4.5225 → 4.52)
    EXPECT_EQ(goodsValue({material("3", "1.005")}, d("1.5")), d("4.53"));
    EXPECT_EQ(goodsValue({material("0", "100.00")}, d("117.5")), d("0"));
    EXPECT_EQ(goodsValue({}, d("117.5")), d("0"));
}

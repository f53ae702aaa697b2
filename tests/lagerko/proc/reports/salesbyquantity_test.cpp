/*
 * Checks the order proposal that prokol builds from sales and unmet requests, and the four prices
 * fourPrices derives from one. The fixture's constructor enters articles, stock, sales and
 * requests for March 2026, and build() runs the report over them with a choice of manufacturer,
 * warehouse and zero rows. The price test is plain arithmetic, so it needs no database and runs
 * once instead of per driver.
 */
#include "../korvanfixture.h"
#include "lagerko/proc/reports/salesbyquantity.h"

using namespace Qt::StringLiterals;
using lagerko::Decimal;

namespace {

Decimal dec(const char *t)
{
    return Decimal::fromString(QString::fromLatin1(t));
}

// The field names do not tell what the report puts in them. In order the numbers are sold, missed,
// proposal, stock, ever sold and price.
QString listed(const QList<QVariantMap> &rows)
{
    QStringList out;
    for (const QVariantMap &r : rows) {
        QStringList v;
        for (const char *f : {"ikolicina", "pcena", "ukolicina", "stanje", "ncena", "stvacen"})
            v << Decimal::fromVariant(r.value(QString::fromLatin1(f))).toString();
        out << u'[' + r.value(u"sifrob"_s).toString() + u"] "_s + v.join(u'/');
    }
    return out.join(u", "_s);
}

}  // namespace

class SalesByQuantityTest : public KorvanFixture {
protected:
    SalesByQuantityTest()
    {
        db().exec(u"INSERT INTO roba (sifrob, naziv, proizvod, tarifa, nap1) VALUES "
                  "('A', 'ULJE', 'P1', '20', 'napomena'), ('B', 'FILTER', 'P2', '', ''), ('N', 'NULA', 'P1', '', '')"_s);
        db().exec(u"INSERT INTO tarife (sifra, zbir) VALUES ('20', 20)"_s);
        // Stock is ukol less ikol and ever sold is prodato plus staro: for A in 01 that is 10 - 3
        // = 7 and 40 + 2 = 42. B has stock but no sale or request, so it gets no row.
        db().exec(u"INSERT INTO zalihe (magacin, sifra, ukol, ikol, prodato, staro, procen) VALUES "
                  "('01', 'A', 10, 3, 40, 2, 10), ('02', 'A', 100, 0, 0, 0, 99), ('02', 'B', 5, 0, 1, 1, 4)"_s);
        // Three sales fall in 01 and two in 02; the expected 5 therefore shows that sales of both
        // warehouses count.
        for (int i = 0; i < 5; ++i)
            sale("A", "1", i % 2 ? "02" : "01");
        sale("A", "100", "01", "N");                  // not taken off stock
        sale("A", "100", "01", "D", {2026, 4, 1});    // after the period
        // The two cancel out, which gives N a row of zeros for withoutZero to drop.
        sale("N", "2");
        sale("N", "-2");
        request("A", "3");
        request("A", "3");
        request("", "1");
        request("", "2");
        request("ZZ", "4");                           // not in the register
    }
    // The defaults describe a sale that counts: taken off stock and dated within the period of
    // build().
    void sale(const char *sifrob, const char *kolicina, const char *magacin = "01", const char *razduz = "D",
              QDate datum = {2026, 3, 5})
    {
        db().exec(u"INSERT INTO fakstav (brdok, sifrob, magacin, datum, kolicina, razduz) VALUES ('000001', ?, ?, ?, ?, ?)"_s,
                  {QString::fromLatin1(sifrob), QString::fromLatin1(magacin), datum, QString::fromLatin1(kolicina),
                   QString::fromLatin1(razduz)});
    }
    void request(const char *sifrob, const char *kolicina)
    {
        db().exec(u"INSERT INTO trazeno (datum, sifrob, kolicina, status) VALUES (?, ?, ?, 1)"_s,
                  {QDate(2026, 3, 7), QString::fromLatin1(sifrob), QString::fromLatin1(kolicina)});
    }
    QList<QVariantMap> build(const char *proizvod = "", bool withoutZero = false, const char *magacin = "01")
    {
        return lagerko::prokol(db(), {QString::fromLatin1(magacin), {2026, 3, 1}, {2026, 3, 31},
                                      QString::fromLatin1(proizvod), withoutZero});
    }
};

// Sold (taken off stock, every warehouse) and missed (every request, those
// without a code in one row) make the proposal; the stock, ever sold and
// price are the chosen warehouse's.
TEST_P(SalesByQuantityTest, SoldAndMissedMakeTheProposal)
{
    const QList<QVariantMap> rows = build();
    // For A, 5 sold and 3 + 3 missed make a proposal of 11. The two requests without a code add up
    // to 3 in the first row.
    EXPECT_EQ(listed(rows).toStdString(),
              "[] 0/3/3/0/0/0, [A] 5/6/11/7/42/10, [N] 0/0/0/0/0/0, [ZZ] 0/4/4/0/0/0");
    EXPECT_EQ(rows[1].value(u"nazrob"_s).toString(), u"ULJE"_s);
    EXPECT_EQ(rows[1].value(u"nap1"_s).toString(), u"napomena"_s);
    EXPECT_EQ(Decimal::fromVariant(rows[1].value(u"stopa"_s)), dec("20"));
    EXPECT_EQ(rows[3].value(u"nazrob"_s).toString(), QString());
    EXPECT_EQ(listed(build("", true)).toStdString(), "[] 0/3/3/0/0/0, [A] 5/6/11/7/42/10, [ZZ] 0/4/4/0/0/0");
    // a manufacturer: its articles only, requests without a known code left out
    EXPECT_EQ(listed(build("P1")).toStdString(), "[A] 5/6/11/7/42/10, [N] 0/0/0/0/0/0");
    // Only the last three numbers change with the warehouse; sold, missed and proposal stay as
    // they were for 01.
    EXPECT_EQ(listed(build("P1", false, "02")).toStdString(), "[A] 5/6/11/100/0/99, [N] 0/0/0/0/0/0");
}

INSTANTIATE_TEST_SUITE_P(Engines, SalesByQuantityTest, testing::ValuesIn(testsupport::kDrivers), engineName);

// The VAT of the article's own tariff: 10 at 18 % and at 20 %.
TEST(SalesByQuantity, FourPricesAtTheTariffsRate)
{
    // VAT first: 10 * 1.18 = 11.8. At the rate of 117.5 the net price is 1175 and with VAT 1175 *
    // 1.18 = 1386.5.
    const lagerko::FourPrices at18 = lagerko::fourPrices(dec("10"), dec("18"), dec("117.5"));
    EXPECT_EQ(at18.eur, dec("10"));
    EXPECT_EQ(at18.eurWithVat, dec("11.8"));
    EXPECT_EQ(at18.rsd, dec("1175"));
    EXPECT_EQ(at18.rsdWithVat, dec("1386.5"));
    EXPECT_EQ(lagerko::fourPrices(dec("10"), dec("20"), dec("117.5")).eurWithVat, dec("12"));
}

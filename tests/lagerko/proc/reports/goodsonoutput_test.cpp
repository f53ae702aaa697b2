#include "../korvanfixture.h"
#include "lagerko/proc/reports/goodsonoutput.h"

using namespace Qt::StringLiterals;
using lagerko::Decimal;

namespace {

Decimal dec(const char *t)
{
    return Decimal::fromString(QString::fromLatin1(t));
}

QString listed(const QList<QVariantMap> &rows)
{
    QStringList out;
    for (const QVariantMap &r : rows)
        out << r.value(u"sifrob"_s).toString() + u'=' + Decimal::fromVariant(r.value(u"ikolicina"_s)).toString();
    return out.join(u' ');
}

}  // namespace

// Each step is rounded to a whole unit, halves away from zero; unrounded, the
// figures stay as they are.
TEST(Resale, ThreeStepsRoundedHalfAwayFromZero)
{
    struct Case { const char *purchase, *kolicina, *marza, *porez, *withMargin, *withTax, *value; };
    const Case cases[] = {
        {"117.5", "3", "20", "18", "141", "166", "498"},  // 141 × 1.18 = 166.38
        {"0.5", "1", "0", "0", "1", "1", "1"},            // a half at the margin
        {"-0.5", "1", "0", "0", "-1", "-1", "-1"},
        {"5", "1", "0", "10", "5", "6", "6"},             // 5.5 at the tax
        {"-5", "1", "0", "10", "-5", "-6", "-6"},
        {"1", "0.5", "0", "0", "1", "1", "1"},            // 0.5 at the value
        {"1", "-0.5", "0", "0", "1", "1", "-1"},
        {"0", "7", "20", "18", "0", "0", "0"},            // no stock row: priced from 0
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.purchase + std::string(" x ") + c.kolicina);
        const lagerko::Resale r = lagerko::resale(dec(c.purchase), dec(c.kolicina), dec(c.marza), dec(c.porez), true);
        EXPECT_EQ(r.withMargin, dec(c.withMargin));
        EXPECT_EQ(r.withTax, dec(c.withTax));
        EXPECT_EQ(r.value, dec(c.value));
    }
    const lagerko::Resale raw = lagerko::resale(dec("117.5"), dec("3"), dec("20"), dec("18"), false);
    EXPECT_EQ(raw.withTax, dec("166.38"));
    EXPECT_EQ(raw.value, dec("499.14"));
}

class GoodsOnOutputTest : public KorvanFixture {
protected:
    const QDate od{2026, 3, 1}, doDatuma{2026, 3, 31};
    GoodsOnOutputTest()
    {
        db().exec(u"INSERT INTO roba (sifrob, naziv) VALUES ('A', 'ARTIKAL A SA IMENOM DUZIM OD TRIDESET ZNAKOVA'), ('B', 'BE')"_s);
        db().exec(u"INSERT INTO zalihe (magacin, sifra, nabcen) VALUES ('01', 'A', 1), ('02', 'A', 9), ('01', 'B', 2)"_s);
    }
    void line(const char *brdok, const char *sifrob, const char *kolicina, const char *magacin = "01",
              const char *razduz = "D", QDate datum = {2026, 3, 10}, const char *kupdob = "K1")
    {
        db().exec(u"INSERT INTO fakstav (brdok, sifrob, magacin, datum, kupdob, kolicina, razduz) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                  {QString::fromLatin1(brdok), QString::fromLatin1(sifrob), QString::fromLatin1(magacin), datum,
                   QString::fromLatin1(kupdob), QString::fromLatin1(kolicina), QString::fromLatin1(razduz)});
    }
    QList<QVariantMap> robizl(bool withoutZero = false)
    {
        return lagerko::goodsOnOutput(db(), lagerko::robizlQuery(u"01"_s, od, doDatuma, withoutZero, dec("117.5"),
                                                                  dec("20"), dec("18")));
    }
};

// What counts: lines taken off stock, of every warehouse, within the period,
// whose number is not an invoice's ("/" and four digits, whatever the year).
TEST_P(GoodsOnOutputTest, CountsTheLinesThatAreNotInvoices)
{
    line("0001/2007", "A", "100");
    line("0002/2010", "A", "200");
    line("000003/07", "A", "1");
    line("000123", "A", "2");
    line("1234", "A", "4");
    line("000124", "A", "8", "02");            // another warehouse counts
    line("000125", "A", "16", "01", "N");      // not taken off stock
    line("000126", "A", "32", "01", "D", {2026, 4, 1});
    line("000127", "B", "3");
    line("000128", "C", "1");                  // not in the register
    const QList<QVariantMap> rows = robizl();
    EXPECT_EQ(listed(rows).toStdString(), "A=15 B=3 C=1");
    // the purchase price of the warehouse asked for, in dinars, then the three steps
    EXPECT_EQ(rows[0].value(u"nazrob"_s).toString(), u"ARTIKAL A SA IMENOM DUZIM OD T"_s);
    EXPECT_EQ(Decimal::fromVariant(rows[0].value(u"pcena"_s)), dec("117.5"));
    EXPECT_EQ(Decimal::fromVariant(rows[0].value(u"ncena"_s)), dec("141"));
    EXPECT_EQ(Decimal::fromVariant(rows[0].value(u"marza"_s)), dec("166"));
    EXPECT_EQ(Decimal::fromVariant(rows[0].value(u"stvacen"_s)), dec("2490"));
    EXPECT_EQ(rows[2].value(u"nazrob"_s).toString(), QString());
    EXPECT_EQ(Decimal::fromVariant(rows[2].value(u"stvacen"_s)), Decimal());

    // the second variant: invoices only, the price unconverted, some partners out
    line("0200/2009", "B", "5", "01", "D", {2026, 3, 11}, "0570A1");
    line("0201/2009", "B", "7", "01", "D", {2026, 3, 11}, "T12");
    line("0202/2009", "B", "9", "01", "D", {2026, 3, 11}, "K0570A");
    using lagerko::OutputKind;
    const auto second = [&](OutputKind kind) {
        return lagerko::goodsOnOutput(db(), lagerko::robizl2Query(u"01"_s, od, doDatuma, kind, false, dec("20"), dec("18")));
    };
    const QList<QVariantMap> invoices = second(OutputKind::Invoices);
    EXPECT_EQ(listed(invoices).toStdString(), "A=300 B=9");
    EXPECT_EQ(Decimal::fromVariant(invoices[0].value(u"pcena"_s)), dec("1"));
    EXPECT_EQ(Decimal::fromVariant(invoices[0].value(u"marza"_s)), dec("1.416"));
    EXPECT_EQ(listed(second(OutputKind::CashSales)).toStdString(), "A=15 B=3 C=1");
    EXPECT_EQ(listed(second(OutputKind::All)).toStdString(), "A=315 B=12 C=1");
}

// "  Necu 0" leaves out the articles whose lines add up to nothing.
TEST_P(GoodsOnOutputTest, WithoutZeroLeavesOutWhatAddsUpToNothing)
{
    line("000001", "A", "2");
    line("000002", "A", "-2");
    line("000003", "B", "1");
    EXPECT_EQ(listed(robizl()).toStdString(), "A=0 B=1");
    EXPECT_EQ(listed(robizl(true)).toStdString(), "B=1");
}

INSTANTIATE_TEST_SUITE_P(Engines, GoodsOnOutputTest, testing::ValuesIn(testsupport::kDrivers), engineName);

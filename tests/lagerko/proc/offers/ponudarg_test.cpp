#include "../korvanfixture.h"
#include "lagerko/proc/offers/ponudarg.h"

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
    for (const QVariantMap &r : rows) {
        QStringList v;
        for (const char *f : {"kupio", "prodato", "ncena", "pcena", "pruc", "cena", "mpcena"})
            v << Decimal::fromVariant(r.value(QString::fromLatin1(f))).toString();
        out << r.value(u"sifrob"_s).toString() + u' ' + v.join(u'/');
    }
    return out.join(u", "_s);
}

}  // namespace

class PonudargTest : public KorvanFixture {
protected:
    PonudargTest()
    {
        db().exec(u"INSERT INTO roba (sifrob, naziv, grupa, proizvod) VALUES ('A', 'ULJE', '0001', 'P1'), "
                  "('B', 'FILTER', '0001', 'P2'), ('C', 'CEP', '0002', 'P1')"_s);
        // A's first stock row is of warehouse 02: its prices count, whatever the warehouse box says
        db().exec(u"INSERT INTO zalihe (magacin, sifra, nabcen, procen) VALUES ('02', 'A', 80, 100), ('01', 'A', 1, 1), "
                  "('01', 'B', 0, 50)"_s);
        line("A", "K1", "2", {2026, 3, 1}, "01", "N");
        line("A", "K2", "3", {2026, 3, 31}, "07", "D");
        line("A", "K1", "100", {2026, 4, 1});
        line("B", "K1", "7", {2026, 3, 15});
    }
    void line(const char *sifrob, const char *kupdob, const char *kolicina, QDate datum, const char *magacin = "01",
              const char *razduz = "D")
    {
        db().exec(u"INSERT INTO fakstav (brdok, sifrob, magacin, datum, kupdob, kolicina, razduz) VALUES ('000001', ?, ?, ?, ?, ?, ?)"_s,
                  {QString::fromLatin1(sifrob), QString::fromLatin1(magacin), datum, QString::fromLatin1(kupdob),
                   QString::fromLatin1(kolicina), QString::fromLatin1(razduz)});
    }
    QList<QVariantMap> build(const char *kupdob, const char *grupa = "", const char *proizvod = "")
    {
        return lagerko::ponudarg(db(), {QString::fromLatin1(kupdob), {2026, 3, 1}, {2026, 3, 31}, QString::fromLatin1(grupa),
                                        QString::fromLatin1(proizvod), dec("10"), dec("20")});
    }
};

// Every article of the group and manufacturer, priced from its first stock
// row, the lines of the period counted whatever their warehouse and razduz,
// largest sold first; a purchase price of 0 gives a margin of 100; with no
// customer "Kupio" counts nothing.
TEST_P(PonudargTest, PricesFromTheFirstStockRowAndTheSalesOfThePeriod)
{
    EXPECT_EQ(listed(build("K1")).toStdString(),
              "B 7/7/0/50/100/45/54, A 2/5/80/100/12.5/90/108, C 0/0/0/0/100/0/0");
    EXPECT_EQ(listed(build("")).toStdString(),
              "B 0/7/0/50/100/45/54, A 0/5/80/100/12.5/90/108, C 0/0/0/0/100/0/0");
    EXPECT_EQ(listed(build("K1", "0001", "P1")).toStdString(), "A 2/5/80/100/12.5/90/108");

    // the rebate of a row typed over
    QVariantMap a = build("K1", "0001", "P1").first();
    a.insert(u"rabat"_s, QVariant::fromValue(Decimal()));
    lagerko::priceAgain(a, dec("20"));
    EXPECT_EQ(Decimal::fromVariant(a.value(u"cena"_s)), dec("100"));
    EXPECT_EQ(Decimal::fromVariant(a.value(u"pruc"_s)), dec("25"));
    EXPECT_EQ(Decimal::fromVariant(a.value(u"mpcena"_s)), dec("120"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PonudargTest, testing::ValuesIn(testsupport::kDrivers), engineName);

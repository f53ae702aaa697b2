#include "../korvanfixture.h"
#include "lagerko/proc/reports/partnergoods.h"

using namespace Qt::StringLiterals;
using lagerko::Decimal;

namespace {

const QDate kOd(2025, 6, 1), kDo(2026, 3, 31);
constexpr int kThisYear = 2026;

QString d3(const QVariant &v)
{
    return Decimal::fromVariant(v).toString(3);
}

// kupdob:datum:brdok:kolicina:stanje per row
QString buyers(const lagerko::ArticleBuyers &b)
{
    QStringList out;
    for (const QVariantMap &r : b.rows)
        out << QStringLiteral("%1:%2:%3:%4:%5")
                   .arg(r.value(u"kupdob"_s).toString(), r.value(u"datum"_s).toDate().toString(u"MMdd"_s),
                        r.value(u"brdok"_s).toString(), d3(r.value(u"ikolicina"_s)), d3(r.value(u"stanje"_s)));
    return out.join(u' ');
}

// sifra(kolicina/kolicina1)|sifra1(pcena,ncena,marza) per row
QString ropokup(const QList<QVariantMap> &rows)
{
    QStringList out;
    for (const QVariantMap &r : rows) {
        QString left = r.value(u"sifra"_s).toString();
        if (!left.isEmpty())
            left += QStringLiteral("(%1/%2)").arg(Decimal::fromVariant(r.value(u"kolicina"_s)).toString(0),
                                                 Decimal::fromVariant(r.value(u"kolicina1"_s)).toString(0));
        QString right = r.value(u"sifra1"_s).toString();
        if (!right.isEmpty())
            right += QStringLiteral("(%1,%2,%3)").arg(Decimal::fromVariant(r.value(u"pcena"_s)).toString(2),
                                                     Decimal::fromVariant(r.value(u"ncena"_s)).toString(2),
                                                     Decimal::fromVariant(r.value(u"marza"_s)).toString(2));
        out << left + u'|' + right;
    }
    return out.join(u' ');
}

}  // namespace

class PartnerGoodsTest : public KorvanFixture {
protected:
    PartnerGoodsTest()
    {
        db().exec(u"INSERT INTO kupdob (kupdob, naziv) VALUES ('K1', 'KUPAC PRVI SA DUGACKIM IMENOM PREKO TRIDESET'), "
                  "('K2', 'KUPAC DRUGI'), ('K3', 'KUPAC TRECI')"_s);
        for (const char *a : {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"})
            db().exec(u"INSERT INTO roba (sifrob, naziv, jm) VALUES (?, ?, 'KOM')"_s,
                      {QString::fromLatin1(a), u"ROBA "_s + QString::fromLatin1(a)});
        // prices of the not-bought side in "01" (and another warehouse's row that must not count)
        stock("01", "A2", "150", "100");
        stock("01", "A4", "90", "0");
        stock("02", "A5", "999", "1");
        stock("01", "A7", "50", "40");
    }
    void stock(const char *magacin, const char *sifra, const char *procen, const char *nabcen)
    {
        db().exec(u"INSERT INTO zalihe (magacin, sifra, procen, nabcen) VALUES (?, ?, ?, ?)"_s,
                  {QString::fromLatin1(magacin), QString::fromLatin1(sifra), QString::fromLatin1(procen),
                   QString::fromLatin1(nabcen)});
    }
    void line(const char *magacin, const char *brdok, const char *kupdob, const char *sifrob, QDate datum, const char *kolicina,
              const char *pcena, const char *razduz = "D")
    {
        db().exec(u"INSERT INTO fakstav (magacin, brdok, kupdob, sifrob, datum, kolicina, pcena, razduz) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                  {QString::fromLatin1(magacin), QString::fromLatin1(brdok), QString::fromLatin1(kupdob),
                   QString::fromLatin1(sifrob), datum, QString::fromLatin1(kolicina), QString::fromLatin1(pcena),
                   QString::fromLatin1(razduz)});
    }
};

// The customers of an article: one row per customer with its latest date and
// number, the sums, ordered by that date; every warehouse, whatever razduz;
// lines outside the period or of other articles left out. promkup: each line.
TEST_P(PartnerGoodsTest, CustomersOfAnArticle)
{
    line("01", "000010", "K2", "A1", QDate(2026, 2, 1), "2", "10.5");
    line("02", "000004", "K1", "A1", QDate(2025, 7, 1), "1", "10");
    line("01", "000011", "K1", "A1", QDate(2026, 1, 5), "3", "12", "N");
    line("01", "000012", "K3", "A1", QDate(2026, 1, 5), "4", "1");
    line("01", "000013", "K3", "A1", QDate(2026, 1, 5), "-4", "1");   // sums to 0: still a customer
    line("01", "000009", "K2", "A1", QDate(2025, 5, 31), "9", "9");   // before the period
    line("01", "000014", "K1", "A2", QDate(2026, 2, 2), "5", "5");    // another article
    line("01", "000015", "ZZ", "A1", QDate(2026, 3, 31), "1", "0.3333"); // a code the register lacks

    const lagerko::ArticleBuyers b = lagerko::kuprob(db(), u"A1"_s, kOd, kDo);
    EXPECT_EQ(buyers(b).toStdString(),
              "K1:0105:000011:4.000:46.000 K3:0105:000013:0.000:0.000 K2:0201:000010:2.000:21.000 ZZ:0331:000015:1.000:0.333");
    EXPECT_EQ(b.kolicina, Decimal(7));
    EXPECT_EQ(b.vrednost.toString(3), u"67.333"_s);
    EXPECT_EQ(b.rows[0].value(u"nazdob"_s).toString(), u"KUPAC PRVI SA DUGACKIM IMENOM"_s);
    EXPECT_EQ(b.rows[0].value(u"dokument"_s).toString(), u"Faktura"_s);
    EXPECT_EQ(b.rows[3].value(u"nazdob"_s).toString(), QString());

    const lagerko::ArticleBuyers k1 = lagerko::promkup(db(), u"A1"_s, u"K1"_s, kOd, kDo);
    EXPECT_EQ(buyers(k1).toStdString(), "K1:0701:000004:1.000:10.000 K1:0105:000011:3.000:36.000");
    EXPECT_EQ(k1.vrednost, Decimal(46));
    // no customer chosen: every line of the article, in date order
    EXPECT_EQ(lagerko::promkup(db(), u"A1"_s, QString(), kOd, kDo).rows.size(), 6);

    // "Od:" after "Do:"
    const lagerko::ArticleBuyers none = lagerko::kuprob(db(), u"A1"_s, kDo, kOd);
    EXPECT_TRUE(none.rows.isEmpty());
    EXPECT_TRUE(none.kolicina.isZero() && none.vrednost.isZero());
}

// Goods of a customer: three bought articles (one only in an earlier year,
// one in both, one later in the current year) and five not bought; one
// bought in the period's lines sums to 0 and counts as not bought. The
// not-bought side is priced from "01" only; margin 0 without a purchase price.
TEST_P(PartnerGoodsTest, GoodsOfACustomerPairsBoughtWithNotBought)
{
    line("01", "000001", "K1", "A3", QDate(2025, 7, 1), "2", "1");
    line("02", "000002", "K1", "A3", QDate(2026, 1, 2), "5", "1");
    line("01", "000003", "K1", "A6", QDate(2025, 12, 31), "1", "1");
    line("01", "000004", "K1", "A8", QDate(2026, 3, 31), "4", "1", "N");
    line("01", "000005", "K1", "A1", QDate(2026, 2, 1), "3", "1");
    line("01", "000006", "K1", "A1", QDate(2026, 2, 2), "-3", "1");   // A1 sums to 0
    line("01", "000007", "K2", "A2", QDate(2026, 2, 2), "1", "1");    // another customer
    line("01", "000008", "K1", "A2", QDate(2026, 4, 1), "1", "1");    // after the period
    line("01", "000009", "K1", "XX", QDate(2026, 2, 1), "1", "1");    // not in the register

    const QList<QVariantMap> rows = lagerko::robkup(db(), u"01"_s, u"K1"_s, kOd, kDo, kThisYear);
    EXPECT_EQ(ropokup(rows).toStdString(),
              "A3(2/5)|A1(0.00,0.00,0.00) A6(1/0)|A2(150.00,100.00,50.00) A8(0/4)|A4(90.00,0.00,0.00) "
              "|A5(0.00,0.00,0.00) |A7(50.00,40.00,25.00)");
    EXPECT_EQ(rows[1].value(u"naziv1"_s).toString(), u"ROBA A2"_s);
    EXPECT_EQ(rows[0].value(u"jm"_s).toString(), u"KOM"_s);

    // a customer who bought more than is left unbought: the rows with nothing beside them come first
    for (const char *a : {"A1", "A2", "A4"})
        line("01", "000020", "K1", a, QDate(2026, 3, 1), "1", "1");
    EXPECT_EQ(ropokup(lagerko::robkup(db(), u"01"_s, u"K1"_s, kOd, kDo, kThisYear)).toStdString(),
              "A3(2/5)| A4(0/1)| A6(1/0)| A8(0/4)| A1(0/1)|A5(0.00,0.00,0.00) A2(0/1)|A7(50.00,40.00,25.00)");

    // "Od:" after "Do:": everything stands on the not-bought side
    const QList<QVariantMap> none = lagerko::robkup(db(), u"01"_s, u"K1"_s, kDo, kOd, kThisYear);
    EXPECT_EQ(none.size(), 8);
    EXPECT_TRUE(none[0].value(u"sifra"_s).toString().isEmpty());
}

// The offers: the marked rows' not-bought side at the price of the build (a
// mark beside nothing offers nothing); the bought side at procen now.
TEST_P(PartnerGoodsTest, TheTwoOffers)
{
    line("01", "000001", "K1", "A3", QDate(2026, 1, 2), "5", "1");
    line("01", "000002", "K1", "A6", QDate(2026, 1, 2), "1", "1");
    QList<QVariantMap> rows = lagerko::robkup(db(), u"01"_s, u"K1"_s, kOd, kDo, kThisYear);
    rows[1].insert(u"oznaka"_s, u"D"_s);  // A2 beside A6
    rows[3].insert(u"oznaka"_s, u"D"_s);  // A5
    db().exec(u"UPDATE zalihe SET procen = 175 WHERE magacin = '01' AND sifra = 'A2'"_s);
    stock("01", "A6", "33", "30");

    rows.append({{u"sifra"_s, u"A9"_s}, {u"sifra1"_s, QString()}, {u"oznaka"_s, u"D"_s}});  // marked beside nothing
    const QList<QVariantMap> marked = lagerko::offerOfMarked(rows);
    ASSERT_EQ(marked.size(), 2);
    EXPECT_EQ(marked[0].value(u"sifrob"_s).toString(), u"A2"_s);
    EXPECT_EQ(Decimal::fromVariant(marked[0].value(u"pcen"_s)), Decimal(150));  // the build's price
    EXPECT_EQ(marked[1].value(u"sifrob"_s).toString(), u"A5"_s);

    const QList<QVariantMap> bought = lagerko::offerOfBought(db(), u"01"_s, rows);
    ASSERT_EQ(bought.size(), 3);
    EXPECT_EQ(bought[0].value(u"sifrob"_s).toString(), u"A3"_s);
    EXPECT_TRUE(Decimal::fromVariant(bought[0].value(u"pcen"_s)).isZero());  // no stock row
    EXPECT_EQ(bought[1].value(u"naziv"_s).toString(), u"ROBA A6"_s);
    EXPECT_EQ(Decimal::fromVariant(bought[1].value(u"pcen"_s)), Decimal(33));
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerGoodsTest, testing::ValuesIn(testsupport::kDrivers), engineName);

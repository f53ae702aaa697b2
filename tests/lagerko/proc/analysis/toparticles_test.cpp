#include "../korvanfixture.h"
#include "lagerko/proc/analysis/toparticles.h"

using namespace Qt::StringLiterals;
using lagerko::Decimal;

namespace {

const QDate kOd(2025, 3, 1), kDo(2025, 3, 31);

Decimal d(const char *text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

// "code=field1/field2 ..." of the rows, each figure as few decimals as it needs.
std::string listed(const QList<QVariantMap> &rows, std::initializer_list<const char *> fields)
{
    QStringList out;
    for (const QVariantMap &r : rows) {
        QStringList values;
        for (const char *f : fields) {
            const QVariant v = r.value(QString::fromLatin1(f));
            values << (v.userType() == qMetaTypeId<Decimal>() ? v.value<Decimal>().toString() : v.toString());
        }
        out << r.value(u"sifrob"_s).toString() + u'=' + values.join(u'/');
    }
    return out.join(u' ').toStdString();
}

}  // namespace

// Three customers' lines in and around March 2025 at several prices: a sale
// cancelled by its return at another price, an article missing from roba.
class TopArticlesTest : public KorvanFixture {
protected:
    TopArticlesTest()
    {
        article("A1", "ARTIKAL A1", "0001", "000001");
        article("A2", "ARTIKAL A2", "0001", "000002");
        article("A3", "ARTIKAL A3 SA IMENOM DUZIM OD TRIDESET ZNAKOVA", "0002", "000001");
        article("A4", "NEPRODAVAN", "0002", "000002");
        article("A5", "VRACEN", "0001", "000001");
        article("A6", "BEZ PROIZVODJACA", "0001", "");
        line(QDate(2025, 3, 20), "K1", "A1", "3", "100", "0", "118");
        line(QDate(2025, 3, 2), "K1", "A1", "10", "100", "10", "120");
        line(QDate(2025, 3, 5), "K2", "A1", "30", "100", "0", "125");
        line(QDate(2025, 3, 5), "K1", "A2", "5", "50", "0", "60");
        line(QDate(2025, 3, 10), "K3", "A3", "7", "20", "50", "24");
        line(QDate(2025, 3, 15), "K2", "A5", "4", "10", "0", "12");
        line(QDate(2025, 3, 16), "K2", "A5", "-4", "8", "0", "9.6");
        line(QDate(2025, 3, 12), "K1", "ZZ", "1", "5", "0", "6");
        line(QDate(2025, 2, 28), "K1", "A1", "100", "100", "0", "100");  // before the period
        line(QDate(2025, 4, 1), "K2", "A2", "100", "50", "0", "60");     // after it
        // two stock rows of A1: the first stored is the one read
        stock("02", "A1", "50", "8", "10");
        stock("01", "A1", "5", "0", "12");
        stock("01", "A3", "3", "1", "2.5");
    }
    void article(const char *sifrob, const char *naziv, const char *grupa, const char *proizvod)
    {
        db().exec(u"INSERT INTO roba (sifrob, naziv, jm, grupa, proizvod) VALUES (?, ?, 'KOM', ?, ?)"_s,
                  {QString::fromLatin1(sifrob), QString::fromLatin1(naziv), QString::fromLatin1(grupa),
                   QString::fromLatin1(proizvod)});
    }
    void line(QDate datum, const char *kupdob, const char *sifrob, const char *kolicina, const char *pcena,
              const char *rabat, const char *cenasapor)
    {
        db().exec(u"INSERT INTO fakstav (brdok, magacin, datum, kupdob, sifrob, kolicina, pcena, rabat, cenasapor, razduz) "
                  "VALUES ('000001', '01', ?, ?, ?, ?, ?, ?, ?, 'D')"_s,
                  {datum, QString::fromLatin1(kupdob), QString::fromLatin1(sifrob), QString::fromLatin1(kolicina),
                   QString::fromLatin1(pcena), QString::fromLatin1(rabat), QString::fromLatin1(cenasapor)});
    }
    void stock(const char *magacin, const char *sifra, const char *ukol, const char *ikol, const char *procen)
    {
        db().exec(u"INSERT INTO zalihe (magacin, sifra, ukol, ikol, procen) VALUES (?, ?, ?, ?, ?)"_s,
                  {QString::fromLatin1(magacin), QString::fromLatin1(sifra), QString::fromLatin1(ukol),
                   QString::fromLatin1(ikol), QString::fromLatin1(procen)});
    }
};

// Quantity and net value per article, largest first; the cancelled sale is
// dropped while its value counts; the article outside roba counts nowhere.
TEST_P(TopArticlesTest, TheTopListOfGoods)
{
    lagerko::GoodsTop top = lagerko::toprob1(db(), {}, kOd, kDo);
    EXPECT_EQ(listed(top.rows, {"kolicina", "vrednost"}), "A1=43/4200 A3=7/70 A2=5/250");
    EXPECT_EQ(top.ukupno, d("4528"));  // 4200 + 70 + 250 + (40 - 32)
    EXPECT_EQ(top.rows[1].value(u"nazrob"_s).toString(), u"ARTIKAL A3 SA IMENOM DUZIM OD "_s);
    EXPECT_EQ(top.rows[1].value(u"jm"_s).toString(), u"KOM"_s);

    top = lagerko::toprob1(db(), u"000001"_s, kOd, kDo);
    EXPECT_EQ(listed(top.rows, {"kolicina"}), "A1=43 A3=7");
    EXPECT_EQ(top.ukupno, d("4278"));

    top = lagerko::toprob1(db(), {}, kDo, kOd);
    EXPECT_TRUE(top.rows.isEmpty());
    EXPECT_EQ(top.ukupno, Decimal());
}

// One customer against everybody: shares, "NIJE", the totals of the lines
// counted; the boxes filter both lists alike.
TEST_P(TopArticlesTest, OneCustomerAgainstAll)
{
    lagerko::CustomerTop top = lagerko::toprob(db(), {.kupdob = u"K1"_s}, kOd, kDo);
    EXPECT_EQ(listed(top.kupac, {"ikolicina", "ukolicina"}), "A1=13/30.23 A2=5/100 ZZ=1/100");
    EXPECT_EQ(top.kupac[2].value(u"nazrob"_s).toString(), QString());
    EXPECT_EQ(listed(top.svi, {"ikolicina", "brdok"}), "A1=43/ A3=7/NIJE A2=5/ ZZ=1/ A5=0/NIJE");
    EXPECT_EQ(top.kolicina, d("19"));
    EXPECT_EQ(top.ukupno, d("1860"));             // 3 x 118 + 10 x 120 + 5 x 60 + 6
    EXPECT_EQ(top.ukupnoVrednost, d("5787.6"));  // and 30 x 125, 7 x 24, 4 x 12 - 4 x 9.6
    EXPECT_EQ(top.udeo.rounded(3), d("32.138"));

    // the group box keeps A3 out of both lists, the shares stay
    top = lagerko::toprob(db(), {.kupdob = u"K1"_s, .grupa = u"0001"_s}, kOd, kDo);
    EXPECT_EQ(listed(top.kupac, {"ukolicina"}), "A1=30.23 A2=100 ZZ=100");
    EXPECT_EQ(listed(top.svi, {"ikolicina"}), "A1=43 A2=5 ZZ=1 A5=0");
    EXPECT_EQ(top.ukupnoVrednost, d("5619.6"));
    // the manufacturer box, with every article of roba asked for
    top = lagerko::toprob(db(), {.kupdob = u"K1"_s, .proizvod = u"000002"_s, .neprodavana = true}, kOd, kDo);
    EXPECT_EQ(listed(top.kupac, {"ikolicina"}), "A2=5 ZZ=1");
    EXPECT_EQ(listed(top.svi, {"ikolicina", "brdok"}), "A2=5/ ZZ=1/ A4=0/NIJE");
    EXPECT_EQ(top.kolicina, d("6"));

    // a share of an article whose lines cancel out
    top = lagerko::toprob(db(), {.kupdob = u"K2"_s}, kOd, kDo);
    EXPECT_EQ(listed(top.kupac, {"ikolicina", "ukolicina"}), "A1=30/69.77 A5=0/0");

    // "Od:" after "Do:": only the unsold articles asked for
    top = lagerko::toprob(db(), {.kupdob = u"K1"_s, .neprodavana = true}, kDo, kOd);
    EXPECT_TRUE(top.kupac.isEmpty());
    EXPECT_EQ(listed(top.svi, {"ikolicina"}), "A1=0 A2=0 A3=0 A4=0 A5=0 A6=0");
    EXPECT_EQ(top.udeo, Decimal());
}

// The offer of two marked rows in dinars and in euro at 10 % off: the first
// stock row's price, 0 for an article without one.
TEST_P(TopArticlesTest, TheOfferOfMarkedRows)
{
    const lagerko::CustomerTop top = lagerko::toprob(db(), {.kupdob = u"K1"_s}, kOd, kDo);
    const QList<QVariantMap> marked{top.svi[0], top.svi[2]};  // A1, A2
    const auto din = lagerko::toprobOffer(db(), marked, d("117.5"), d("10"), lagerko::OfferCurrency::Din);
    EXPECT_EQ(listed(din, {"ncena", "pcena"}), "A1=1175/1057.5 A2=0/0");
    const auto eur = lagerko::toprobOffer(db(), marked, d("117.5"), d("10"), lagerko::OfferCurrency::Eur);
    EXPECT_EQ(listed(eur, {"ncena", "pcena"}), "A1=10/9 A2=0/0");
    EXPECT_TRUE(lagerko::toprobOffer(db(), {}, d("117.5"), d("10"), lagerko::OfferCurrency::Eur).isEmpty());
}

// One manufacturer's articles, sold or not, with the first stock row's
// stock and price; no manufacturer lists the articles without one.
TEST_P(TopArticlesTest, OneManufacturersGoods)
{
    QList<QVariantMap> rows = lagerko::toppro(db(), u"000001"_s, kOd, kDo, d("100"));
    EXPECT_EQ(listed(rows, {"ikolicina", "ukolicina", "pcena", "stvacen"}), "A1=43/42/1000/10 A3=7/2/250/2.5 A5=0/0/0/0");
    rows = lagerko::toppro(db(), {}, kOd, kDo, d("100"));
    EXPECT_EQ(listed(rows, {"ikolicina"}), "A6=0");
    rows = lagerko::toppro(db(), u"000001"_s, kDo, kOd, d("100"));
    EXPECT_EQ(listed(rows, {"ikolicina"}), "A1=0 A3=0 A5=0");
}

INSTANTIATE_TEST_SUITE_P(Engines, TopArticlesTest, testing::ValuesIn(testsupport::kDrivers), engineName);

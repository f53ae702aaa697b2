#include "../workshop.h"
#include "workshopfixture.h"
#include "zuzaro/proc/workorders/orderlookups.h"
#include "zuzaro/proc/workorders/orderregister.h"

using namespace Qt::StringLiterals;

namespace {

class OrderRegisterTest : public WorkshopFixture {
protected:
    OrderRegisterTest()
    {
        const auto add = [this](const QString &broj, int zavrsen, int faktura, const QString &imevlas) {
            service().exec(u"INSERT INTO nalozi (broj, zavrsen, oznaka, faktura, racun, imevlas) VALUES (?, ?, 0, ?, 0, ?)"_s,
                           {broj, zavrsen, faktura, imevlas});
        };
        add(u"000001"_s, 0, 0, u"AUTO CENTAR"_s);
        add(u"000002"_s, 1, 17, u"auto plac"_s);
        add(u"000123"_s, 1, 0, u"PETAR AUTOMEHANIKA"_s);
    }
    qint64 idOf(const QString &broj) { return service().scalar(u"SELECT id FROM nalozi WHERE broj = ?"_s, {broj}).toLongLong(); }
    QStringList numbers(const std::optional<zuzaro::OwnerFilter> &filter, const QString &tag = u"broj"_s)
    {
        QStringList out;
        for (const QVariantMap &r : zuzaro::orderRegisterRows(service(), tag, filter))
            out << r.value(u"broj"_s).toString();
        return out;
    }
};

// Only a finished order is marked; a marked one is unmarked.
TEST(OrderRegister, TheMarkARightClickLeaves)
{
    struct Case {
        int zavrsen, oznaka, after;
    } cases[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 1}, {1, 1, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(zuzaro::toggledMark(c.zavrsen, c.oznaka), c.after) << c.zavrsen << c.oznaka;
}

TEST_P(OrderRegisterTest, TheMarkIsStoredAtOnce)
{
    EXPECT_EQ(zuzaro::toggleOrderMark(s, idOf(u"000002"_s)), 1);
    EXPECT_EQ(service().scalar(u"SELECT oznaka FROM nalozi WHERE broj = '000002'"_s).toInt(), 1);
    EXPECT_EQ(zuzaro::toggleOrderMark(s, idOf(u"000001"_s)), 0);
    EXPECT_EQ(zuzaro::toggleOrderMark(s, 99999), std::nullopt);
}

// "Nađi nalog" needs all six characters; "Nađi fakturu" takes the number with or without its zeros.
TEST_P(OrderRegisterTest, Finds)
{
    EXPECT_EQ(zuzaro::findOrderByNumber(service(), u"123"_s), std::nullopt);
    EXPECT_EQ(zuzaro::findOrderByNumber(service(), u"123   "_s), std::nullopt);
    EXPECT_EQ(zuzaro::findOrderByNumber(service(), u"000123"_s), idOf(u"000123"_s));
    for (const QString &typed : {u"17"_s, u"000017"_s, u"  17  "_s})
        EXPECT_EQ(zuzaro::findOrderByInvoice(service(), typed), idOf(u"000002"_s)) << typed.toStdString();
    EXPECT_EQ(zuzaro::findOrderByInvoice(service(), u"18"_s), std::nullopt);
    EXPECT_EQ(zuzaro::findOrderByInvoice(service(), u"      "_s), std::nullopt);  // no order without an invoice
}

// The owner filter is a plain substring test that tells capitals apart, on
// a bound value; an empty text shows no order.
TEST_P(OrderRegisterTest, OwnerFilter)
{
    EXPECT_EQ(numbers(std::nullopt), (QStringList{u"000001"_s, u"000002"_s, u"000123"_s}));
    EXPECT_EQ(numbers(zuzaro::OwnerFilter{u"AUTO"_s}), (QStringList{u"000001"_s, u"000123"_s}));
    EXPECT_EQ(numbers(zuzaro::OwnerFilter{u"auto"_s}), QStringList{u"000002"_s});
    EXPECT_EQ(numbers(zuzaro::OwnerFilter{QString()}), QStringList());
    EXPECT_EQ(numbers(zuzaro::OwnerFilter{u"' OR '1'='1"_s}), QStringList());
    EXPECT_EQ(numbers(zuzaro::OwnerFilter{u"%"_s}), QStringList());
    EXPECT_EQ(numbers(std::nullopt, u"faktura"_s).last(), u"000002"_s);
}

// Read a page at a time: the pages are the whole list cut up, and each
// order's place is where the list shows it, filtered or not.
TEST_P(OrderRegisterTest, PagesAndPlaces)
{
    for (const QString &tag : {u"broj"_s, u"faktura"_s})
        for (const std::optional<zuzaro::OwnerFilter> &filter :
             {std::optional<zuzaro::OwnerFilter>{}, std::optional(zuzaro::OwnerFilter{u"AUTO"_s})}) {
            const QList<QVariantMap> all = zuzaro::orderRegisterRows(service(), tag, filter);
            EXPECT_EQ(zuzaro::orderRegisterCount(service(), filter), all.size());
            QList<QVariantMap> paged = zuzaro::orderRegisterPage(service(), tag, filter, 0, 2);
            paged << zuzaro::orderRegisterPage(service(), tag, filter, 2, 2);
            EXPECT_EQ(paged, all) << tag.toStdString();
            for (int i = 0; i < all.size(); ++i)
                EXPECT_EQ(zuzaro::orderRegisterPlace(service(), tag, filter, all[i].value(u"id"_s).toLongLong()), i);
        }
    EXPECT_EQ(zuzaro::orderRegisterPlace(service(), u"broj"_s, zuzaro::OwnerFilter{u"AUTO"_s}, idOf(u"000002"_s)),
              std::nullopt);  // filtered out
}

// The line pages' look-ups: an article needs its stock row in "02".
TEST_P(OrderRegisterTest, AnArticleNeedsItsStockRowInTheWorkshop)
{
    trade().exec(u"INSERT INTO roba (sifrob, naziv, jm) VALUES ('A1', 'FILTER', 'KOM'), ('B2', 'SVECICA', 'KOM')"_s);
    trade().exec(u"INSERT INTO zalihe (magacin, sifra, ukol, ikol, nabcen, procen) VALUES ('02', 'A1', 5, 7, 80, 100), "
                 "('01', 'B2', 5, 0, 1, 2)"_s);
    const data::Found<zuzaro::MaterialChoice> a = zuzaro::findMaterial(s, u"A1"_s);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->procen, core::Decimal(100));
    EXPECT_EQ(a->stanje, core::Decimal(-2));  // stock below zero may be taken
    EXPECT_EQ(zuzaro::findMaterial(s, u"B2"_s).refusal().text, u"Nema takvog artikla!"_s);
    EXPECT_EQ(zuzaro::findMaterial(s, u"C3"_s).refusal().text, u"Zao mi je ali takva roba ne postoji!"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderRegisterTest, testing::ValuesIn(testsupport::kDrivers), engineName);

}  // namespace

/*
 * Checks the look-ups of partners, articles, tariffs, warehouses, banks and sales persons at two
 * levels. The find functions take a connection and return either the record or a refusal carrying
 * the text for the user. The older wrappers take the session and copy what was found into its
 * public fields in s.m. Both levels read the one set of records that the fixture's constructor
 * inserts.
 */
#include "../korvanfixture.h"
#include "lagerko/proc/login.h"
#include "lagerko/proc/lookups.h"
#include "lagerko/proc/masterdata/banks.h"
#include "lagerko/proc/masterdata/goods.h"
#include "lagerko/proc/masterdata/partners.h"
#include "lagerko/proc/masterdata/tariffs.h"
#include "lagerko/proc/masterdata/warehouses.h"

using core::Decimal;
using namespace Qt::StringLiterals;

namespace {

class LookupsTest : public KorvanFixture {
protected:
    // One record of each kind is enough, since a miss is made by asking for another code. Stock
    // exists in warehouse 02 alone, which lets a test ask for the same article where it has none.
    LookupsTest()
    {
        db().exec(u"INSERT INTO kupdob (kupdob, naziv, adresa, mesto, pib, pdv, stranac, rangk) "
                  u"VALUES ('00042', 'Agro doo', 'Glavna 1', 'Sombor', '100200300', 'D', 1, 12.5)"_s);
        db().exec(u"INSERT INTO roba (sifrob, naziv, jm, tarifa, ambkol) VALUES ('FILTER-1', 'Filter ulja', 'KOM', '03', 4)"_s);
        db().exec(u"INSERT INTO tarife (sifra, opis, zbir) VALUES ('03', 'Opsta', 20)"_s);
        db().exec(u"INSERT INTO magacin (magacin, naziv) VALUES ('02', 'Rezervni delovi')"_s);
        db().exec(u"INSERT INTO zalihe (magacin, sifra, ukol, ikol, nabcen, procen) VALUES ('02', 'FILTER-1', 10, 3.5, 80.12345, 100)"_s);
        db().exec(u"INSERT INTO banke (banka, opis, tr, glavni) VALUES ('0001', 'Banka Intesa', '160-1234-56', 1)"_s);
        db().exec(u"INSERT INTO radnici (sifra, korisnik, ime) VALUES ('0007', 'PERA', 'Petar')"_s);
    }
};

// Each kind by its code (blanks around it ignored), and the refusal of a
// code that is not there, in the system's words.
TEST_P(LookupsTest, EachKindFindsItsRecordOrRefusesWithItsText)
{
    const data::Found<lagerko::Partner> p = lagerko::findPartner(db(), u" 00042  "_s);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->naziv, u"Agro doo"_s);
    EXPECT_EQ(p->stranac, 1);
    EXPECT_EQ(p->rangk, Decimal::fromString(u"12.5"));

    const data::Found<lagerko::ArticleStock> a = lagerko::findArticleIn(db(), u"02"_s, u"FILTER-1"_s);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->article.naziv, u"Filter ulja"_s);
    EXPECT_TRUE(a->hasStock);
    // The quantity on hand is what came in less what went out: 10 - 3.5 = 6.5.
    EXPECT_EQ(a->stock.onHand(), Decimal::fromString(u"6.5"));
    EXPECT_EQ(a->stock.nabcen, Decimal::fromString(u"80.12345"));
    // A known article without stock in the warehouse is still found, not refused. Callers must
    // look at hasStock to tell this from a stock row whose quantity is zero.
    const data::Found<lagerko::ArticleStock> elsewhere = lagerko::findArticleIn(db(), u"05"_s, u"FILTER-1"_s);
    ASSERT_TRUE(elsewhere);
    EXPECT_FALSE(elsewhere->hasStock);
    EXPECT_TRUE(elsewhere->stock.onHand().isZero());

    EXPECT_EQ(lagerko::findTariff(db(), u"03"_s)->zbir, Decimal(20));
    EXPECT_EQ(lagerko::findWarehouse(db(), u"02"_s)->naziv, u"Rezervni delovi"_s);
    EXPECT_EQ(lagerko::bankAccount(db(), u"0001"_s)->tr, u"160-1234-56"_s);
    EXPECT_EQ(lagerko::findSalesPerson(db(), u"0007"_s)->korisnik, u"PERA"_s);

    // The refusals are collected while the array is built, so the loop below only compares texts.
    // A code of blanks alone is refused like an unknown one.
    const struct {
        data::Outcome refusal;
        const char16_t *text;
    } missing[] = {
        {lagerko::findPartner(db(), u"99"_s).refusal(), u"Zao mi je ali ne postoji takav komitent!"},
        {lagerko::findPartner(db(), u"   "_s).refusal(), u"Zao mi je ali ne postoji takav komitent!"},
        {lagerko::findArticleIn(db(), u"02"_s, u"NEMA"_s).refusal(), u"Zao mi je ali takva roba ne postoji"},
        {lagerko::findTariff(db(), u"77"_s).refusal(), u"Zao mi je ali takva tarifa ne postoji"},
        {lagerko::findWarehouse(db(), u"09"_s).refusal(), u"Zao mi je ali takav magacin ne postoji"},
        {lagerko::bankAccount(db(), u"0009"_s).refusal(), u"Zao mi je ali ne postoji takva banka!"},
        {lagerko::findSalesPerson(db(), u"0001"_s).refusal(), u"Zao mi je, ali ne postoji takav korisnik!!!!"},
    };
    for (const auto &m : missing) {
        EXPECT_TRUE(m.refusal.isRefused()) << QString::fromUtf16(m.text).toStdString();
        EXPECT_EQ(m.refusal.text, QString::fromUtf16(m.text));
        // The title is the same for each kind; only the text differs.
        EXPECT_EQ(m.refusal.title, u"Poruka!!!!"_s);
    }
}

// The old look-ups set the publics from the typed ones; a miss changes none.
TEST_P(LookupsTest, WrappersSetThePublicsOnlyWhenFound)
{
    ASSERT_TRUE(lagerko::okom(s, u"00042"_s));
    EXPECT_EQ(s.m.nazkupdob, u"Agro doo"_s);
    EXPECT_EQ(s.m.pibkupdob, u"100200300"_s);
    EXPECT_FALSE(lagerko::nadjikom(s, u"99"_s));
    // Still the name from the successful search, since the miss on 99 must not clear it.
    EXPECT_EQ(s.m.nazkupdob, u"Agro doo"_s);

    // The warehouse comes from this public field, and its trailing blanks must not hinder the
    // match with the stored 02.
    s.m.magacin = u"02   "_s;
    // Returns the quantity on hand, 6.5, and leaves the stored procen of 100 in pcena.
    EXPECT_EQ(lagerko::robica(s, u"FILTER-1"_s), Decimal::fromString(u"6.5"));
    EXPECT_EQ(s.m.pcena, Decimal(100));
    EXPECT_TRUE(lagerko::robica(s, u"NEMA"_s).isZero());
    EXPECT_TRUE(s.m.ncena.isZero());

    EXPECT_FALSE(lagerko::orob(s, u"NEMA"_s));
    // Three searches have missed by now, through nadjikom, robica and orob, but only one message
    // was shown.
    ASSERT_EQ(ui.messages.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Engines, LookupsTest, testing::ValuesIn(testsupport::kDrivers), engineName);

}  // namespace

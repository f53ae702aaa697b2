/*
 * Checks the lookups that fill an invoice entry: customer, article with its tax rate, stock prices
 * and sales persons. A customer or article that is not found comes back as an empty optional,
 * while missing stock prices come back as zeros. Each test stores its own rows and reads them
 * through the lookup.
 */
#include "lagerko/proc/sales/entrylookups.h"
#include "invoicefixture.h"

using namespace lagerko;

namespace {

class EntryLookupsTest : public InvoiceFixture {};

}  // namespace

TEST_P(EntryLookupsTest, ACustomerIsFoundByItsCodeOrNotAtAll)
{
    // The blanks after the name are there to be dropped: the joined text has a single blank
    // between its parts. It also leaves out naziv1.
    insert("kupdob", {{"kupdob", txt("K1")}, {"naziv", txt("Agro  ")}, {"naziv1", txt("doo")}, {"adresa", txt("Glavna 1")},
                      {"mesto", txt("Sombor")}, {"rangk", txt("12.5")}, {"koef", txt("30")}});

    const std::optional<EntryCustomer> c = entryCustomer(db(), QStringLiteral("K1"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->kupdob, QStringLiteral("K1"));
    EXPECT_EQ(c->naziv1, QStringLiteral("doo"));
    EXPECT_EQ(c->rangk, dec("12.5"));
    EXPECT_EQ(c->koef, dec("30"));
    EXPECT_EQ(c->nameAddressPlace(), QStringLiteral("Agro Glavna 1 Sombor"));
    EXPECT_FALSE(entryCustomer(db(), QStringLiteral("K2")));
}

TEST_P(EntryLookupsTest, AnArticleTakesItsTariffsRateAndNoRateForAnUnknownTariff)
{
    insert("tarife", {{"sifra", txt("20")}, {"zbir", txt("20")}});
    article("A", "Filter", "20");
    article("B", "Remen", "99");
    // Inserted directly because this row needs ambkol; A and B leave it unset and read as 0.
    insert("roba", {{"sifrob", txt("C")}, {"naziv", txt("Ulje")}, {"tarifa", txt("20")}, {"ambkol", txt("4")}});

    const struct {
        const char *sifrob;
        // B names tariff 99, which has no row in tarife, yet the article is still found and only
        // its rate becomes 0.
        const char *naziv, *stopa, *ambkol;
    } cases[] = {{"A", "Filter", "20", "0"}, {"B", "Remen", "0", "0"}, {"C", "Ulje", "20", "4"}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.sifrob);
        const std::optional<EntryArticle> a = entryArticle(db(), QString::fromLatin1(k.sifrob));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->naziv, QString::fromLatin1(k.naziv));
        EXPECT_EQ(a->stopa, dec(k.stopa));
        EXPECT_EQ(a->ambkol, dec(k.ambkol));
    }
    EXPECT_FALSE(entryArticle(db(), QStringLiteral("D")));
}

TEST_P(EntryLookupsTest, StockPricesAreThoseOfTheWarehousesRowOrNone)
{
    // Two warehouses hold the article at different prices, so a lookup by article alone could
    // return the wrong row. The five decimals must come back unrounded.
    stock("01", "A", "5", "80.12345", "100.5");
    stock("02", "A", "5", "70", "90");

    const StockPrices p = stockPrices(db(), QStringLiteral("01"), QStringLiteral("A"));
    EXPECT_EQ(p.nabcen, dec("80.12345"));
    EXPECT_EQ(p.procen, dec("100.5"));
    const StockPrices none = stockPrices(db(), QStringLiteral("03"), QStringLiteral("A"));
    EXPECT_TRUE(none.nabcen.isZero());
    EXPECT_TRUE(none.procen.isZero());
}

TEST_P(EntryLookupsTest, SalesPersonsComeInTheOrderOfTheirNames)
{
    // Neither the insertion order nor the order of codes matches the names: by code, PERA would
    // come before MIKA.
    insert("radnici", {{"sifra", txt("0002")}, {"korisnik", txt("PERA")}});
    insert("radnici", {{"sifra", txt("0001")}, {"korisnik", txt("ANA")}});
    insert("radnici", {{"sifra", txt("0003")}, {"korisnik", txt("MIKA")}});

    QStringList order;
    for (const SalesPerson &p : salesPersons(db()))
        order << p.korisnik + u'/' + p.sifra;
    EXPECT_EQ(order, (QStringList{QStringLiteral("ANA/0001"), QStringLiteral("MIKA/0003"), QStringLiteral("PERA/0002")}));
}

INSTANTIATE_TEST_SUITE_P(Engines, EntryLookupsTest, testing::ValuesIn(testsupport::kDrivers), engineName);

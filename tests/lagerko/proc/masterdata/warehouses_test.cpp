/*
 * Checks the opening of a warehouse with noviMagacin, repeated for the drivers in kDrivers. A
 * successful call writes the magacin row, a counter row in brojac and a zalihe row for every
 * article in roba that has none there yet. The tests fill roba and zalihe beforehand and count
 * rows afterwards, since both a missing and a doubled stock row would be wrong.
 */
#include "../documentfixture.h"
#include "lagerko/proc/masterdata/warehouses.h"

namespace {

class WarehousesTest : public DocumentFixture {
protected:
    int count(const char *sql) { return intValue(db(), QString::fromLatin1(sql)); }
};

}  // namespace

TEST_P(WarehousesTest, NewWarehouseGetsItsStockRowsAndCounterRow)
{
    for (const char *sifrob : {"A1", "B2", "C3"})
        insert("roba", {{"sifrob", txt(sifrob)}});
    // A row of another warehouse must not count as the stock row of A1 in 03.
    insert("zalihe", {{"magacin", txt("01")}, {"sifra", txt("A1")}, {"ukol", 5}});
    insert("zalihe", {{"magacin", txt("03")}, {"sifra", txt("B2")}, {"ikol", 2}});  // posted before the warehouse existed

    ASSERT_TRUE(lagerko::noviMagacin(s, {QStringLiteral("03"), QStringLiteral("MAGACIN 3"), {}, {}, {}}));
    // B2 has its row already, so only A1 and C3 are added. The distinct count below rules out a
    // doubled B2 hiding a missing article.
    EXPECT_EQ(count("SELECT COUNT(*) FROM zalihe WHERE magacin = '03'"), 3);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT sifra) FROM zalihe WHERE magacin = '03'"), 3);
    // The one row with amounts is the earlier B2 row, whose ikol of 2 must survive.
    EXPECT_EQ(count("SELECT COUNT(*) FROM zalihe WHERE magacin = '03' AND (ukol <> 0 OR uvrednost <> 0 OR ikol <> 0)"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM brojac WHERE magacin = '03' AND faktura = '' AND kalkulacij = ''"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM magacin WHERE magacin = '03' AND naziv = 'MAGACIN 3'"), 1);
    EXPECT_TRUE(ui.messages.empty());

    // "3" and "03" are different codes.
    ASSERT_TRUE(lagerko::noviMagacin(s, {QStringLiteral("3"), {}, {}, {}, {}}));
    // One row of 01, three of "03" and three of "3".
    EXPECT_EQ(count("SELECT COUNT(*) FROM zalihe"), 7);
}

// The stock rows of a large register are made in steps, each told by the
// code of its last article, and none is missed or doubled at a step's edge.
TEST_P(WarehousesTest, StockRowsAreMadeInStepsTheUserSees)
{
    // One transaction around all the inserts spares a commit for each of the 1001 rows.
    data::Transaction tx(db());
    for (int i = 1; i <= 1001; ++i)
        db().exec(QStringLiteral("INSERT INTO roba (sifrob) VALUES (?)"), {QStringLiteral("A%1").arg(i, 4, 10, QChar(u'0'))});
    tx.commit();
    QStringList told;
    ASSERT_TRUE(lagerko::noviMagacin(s, {QStringLiteral("05"), {}, {}, {}, {}}, [&](const QString &code) { told << code; }));
    // Steps of 500 articles: 1001 rows make two full steps and a last one of a single article,
    // which must be reported too.
    EXPECT_EQ(told, (QStringList{QStringLiteral("A0500"), QStringLiteral("A1000"), QStringLiteral("A1001")}));
    EXPECT_EQ(count("SELECT COUNT(DISTINCT sifra) FROM zalihe WHERE magacin = '05'"), 1001);
    EXPECT_EQ(count("SELECT COUNT(*) FROM zalihe WHERE magacin = '05'"), 1001);
}

TEST_P(WarehousesTest, CodeInUseOrEmptyIsRefusedAndNothingWritten)
{
    insert("roba", {{"sifrob", txt("A1")}});
    insert("magacin", {{"magacin", txt("01")}});
    // Trailing blanks do not make a new code: this is 01 again. A code of blanks alone counts as
    // empty.
    EXPECT_FALSE(lagerko::noviMagacin(s, {QStringLiteral("01   "), QStringLiteral("DRUGI"), {}, {}, {}}));
    EXPECT_FALSE(lagerko::noviMagacin(s, {QStringLiteral("  "), {}, {}, {}, {}}));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].second, QStringLiteral("Ne mozete uneti postojecu sifru magacina!"));
    EXPECT_EQ(ui.messages[1].second, QStringLiteral("Morate uneti sifru magacina!"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM magacin"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM zalihe") + count("SELECT COUNT(*) FROM brojac"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, WarehousesTest, testing::ValuesIn(testsupport::kDrivers), engineName);

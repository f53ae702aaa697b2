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
    insert("zalihe", {{"magacin", txt("01")}, {"sifra", txt("A1")}, {"ukol", 5}});
    insert("zalihe", {{"magacin", txt("03")}, {"sifra", txt("B2")}, {"ikol", 2}});  // posted before the warehouse existed

    ASSERT_TRUE(lagerko::noviMagacin(s, {QStringLiteral("03"), QStringLiteral("MAGACIN 3"), {}, {}, {}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM zalihe WHERE magacin = '03'"), 3);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT sifra) FROM zalihe WHERE magacin = '03'"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM zalihe WHERE magacin = '03' AND (ukol <> 0 OR uvrednost <> 0 OR ikol <> 0)"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM brojac WHERE magacin = '03' AND faktura = '' AND kalkulacij = ''"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM magacin WHERE magacin = '03' AND naziv = 'MAGACIN 3'"), 1);
    EXPECT_TRUE(ui.messages.empty());

    // "3" and "03" are different codes.
    ASSERT_TRUE(lagerko::noviMagacin(s, {QStringLiteral("3"), {}, {}, {}, {}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM zalihe"), 7);
}

TEST_P(WarehousesTest, CodeInUseOrEmptyIsRefusedAndNothingWritten)
{
    insert("roba", {{"sifrob", txt("A1")}});
    insert("magacin", {{"magacin", txt("01")}});
    EXPECT_FALSE(lagerko::noviMagacin(s, {QStringLiteral("01   "), QStringLiteral("DRUGI"), {}, {}, {}}));
    EXPECT_FALSE(lagerko::noviMagacin(s, {QStringLiteral("  "), {}, {}, {}, {}}));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].second, QStringLiteral("Ne mozete uneti postojecu sifru magacina!"));
    EXPECT_EQ(ui.messages[1].second, QStringLiteral("Morate uneti sifru magacina!"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM magacin"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM zalihe") + count("SELECT COUNT(*) FROM brojac"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, WarehousesTest, testing::ValuesIn(testsupport::kDrivers), engineName);

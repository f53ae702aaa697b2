#include "documentfixture.h"
#include "common/trade/recompute.h"
#include "lagerko/proc/demodata.h"
#include "lagerko/proc/knjizi.h"
#include "lagerko/proc/masterdata/goods.h"
#include "lagerko/proc/settings.h"
#include "lagerko/proc/tillcommand.h"

#include <QTemporaryDir>

using core::Decimal;
using namespace lagerko;

namespace {

using DemoDataTest = DocumentFixture;

QStringList stockRows(data::Database &db)
{
    QStringList out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT magacin, sifra, ukol, uvrednost, ikol, nabcen, procen, mpcena FROM zalihe ORDER BY sifra"));
    while (q.next()) {
        QStringList row{q.value(0).toString(), q.value(1).toString()};
        for (int i = 2; i < 8; ++i)
            row << Decimal::fromVariant(q.value(i)).toString(2);
        out << row.join(u' ');
    }
    return out;
}

}  // namespace

// The demo's stock stands on costings: the recompute to today keeps it, and
// a costing can be posted to the ledger.
TEST_P(DemoDataTest, TheOpeningStockComesFromCostings)
{
    s.prompts = nullptr;  // the demo is made with nobody to ask
    seedDemoData(s, QStringLiteral("ADMIN"), QStringLiteral("TAJNA"));
    s.prompts = &ui;
    const QStringList stock = stockRows(db());
    ASSERT_EQ(stock.size(), 5);
    EXPECT_EQ(stock[0], QStringLiteral("01 1001 10.00 1000.00 0.00 100.00 125.00 150.00"));
    EXPECT_EQ(stock[4], QStringLiteral("01 3001 10.00 5000.00 0.00 500.00 625.00 750.00"));
    EXPECT_EQ(intValue(db(), QStringLiteral("SELECT COUNT(*) FROM kalkstav")), 5);
    EXPECT_EQ(text(QStringLiteral("SELECT kalkulacij FROM brojac WHERE magacin = '01'")), QStringLiteral("000005"));

    ASSERT_TRUE(azuriraj(s, QStringLiteral("01"), QDate::currentDate()));
    EXPECT_EQ(stockRows(db()), stock);

    ASSERT_TRUE(knjizi(s, QStringLiteral("000001"), QStringLiteral("01"), QStringLiteral("KAD")));
    EXPECT_EQ(intValue(*s.fin, QStringLiteral("SELECT COUNT(*) FROM gknjiga")), 4);
    EXPECT_TRUE(ui.messages.empty());
}

// What the demo's forms take for granted is there: a new article's fiscal
// number follows the demo articles' own, and the tariff internal notes
// propose exists.
TEST_P(DemoDataTest, ANewArticleGetsAFiscalNumberAboveEveryStoredOne)
{
    s.prompts = nullptr;
    seedDemoData(s, QStringLiteral("ADMIN"), QStringLiteral("TAJNA"));
    s.prompts = &ui;
    Artikal a;
    a.sifrob = QStringLiteral("4001");
    a.naziv = QStringLiteral("Sraf M8");
    a.jm = QStringLiteral("kom");
    a.tarifa = QStringLiteral("20");
    const std::optional<QString> sifra2 = novaRoba(s, a);
    ASSERT_TRUE(sifra2);
    EXPECT_EQ(intValue(db(), QStringLiteral("SELECT COUNT(*) FROM roba WHERE sifra2 >= ?"), {*sifra2}), 1) << sifra2->toStdString();
    EXPECT_EQ(intValue(db(), QStringLiteral("SELECT COUNT(*) FROM tarife WHERE sifra = '03' AND zbir = 20")), 1);
}

// The workshop's warehouse "02" is stocked by costings too, once.
TEST_P(DemoDataTest, TheWorkshopWarehouseIsStockedByCostingsOnce)
{
    s.prompts = nullptr;
    seedDemoData(s, QStringLiteral("ADMIN"), QStringLiteral("TAJNA"));
    ASSERT_TRUE(seedWorkshopStock(s));
    EXPECT_FALSE(seedWorkshopStock(s));
    s.prompts = &ui;
    EXPECT_EQ(intValue(db(), QStringLiteral("SELECT COUNT(*) FROM zalihe WHERE magacin = '02' AND ukol > 0")), 6);
    EXPECT_EQ(intValue(db(), QStringLiteral("SELECT COUNT(*) FROM kalkstav WHERE magacin = '02'")), 6);
    EXPECT_EQ(intValue(db(), QStringLiteral("SELECT COUNT(*) FROM zalihe WHERE magacin = '01'")), 5);
    const QStringList stock = stockRows(db());
    ASSERT_TRUE(azuriraj(s, QStringLiteral("02"), QDate::currentDate()));
    EXPECT_EQ(stockRows(db()), stock);
    EXPECT_TRUE(ui.messages.empty());
}

// The main menu's daily fiscal report finds its command file in the demo.
TEST(DemoInstallation, HoldsTheTillCommandFilesTheMenuHandsOver)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeDemoInstallation(dir.path()));
    Session s;
    s.settings = Settings::read(dir.path());
    for (const char *file : {"cmd3.txt", "cmd7.txt"})
        EXPECT_EQ(tillCommandMissing(s, QString::fromLatin1(file)), QString()) << file;
}

INSTANTIATE_TEST_SUITE_P(Engines, DemoDataTest, testing::ValuesIn(testsupport::kDrivers), engineName);

#include "documentfixture.h"
#include "lagerko/proc/azuriraj.h"
#include "lagerko/proc/demodata.h"
#include "lagerko/proc/knjizi.h"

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

INSTANTIATE_TEST_SUITE_P(Engines, DemoDataTest, testing::ValuesIn(testsupport::kDrivers), engineName);

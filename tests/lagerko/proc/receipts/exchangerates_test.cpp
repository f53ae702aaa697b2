/*
 * Checks which row of the kurs table gives the exchange rates for a date, and which one counts as
 * the latest. A table without rows, a date before the first row and a null date all give zero
 * rates.
 */
#include "../korvanfixture.h"
#include "lagerko/proc/receipts/exchangerates.h"

using core::Decimal;
using namespace lagerko;

namespace {

using ExchangeRatesTest = KorvanFixture;

}  // namespace

TEST_P(ExchangeRatesTest, TheRateInForceIsTheLatestOnOrBeforeTheDate)
{
    EXPECT_EQ(latestRates(db()).euro, Decimal());
    const QString insert = QStringLiteral("INSERT INTO kurs (datum, euro, dolar) VALUES (?, ?, ?)");
    // The later date is stored first, so a lookup that went by the order of storing would take 14
    // March for the newest.
    db().exec(insert, {QDate(2024, 3, 18), QStringLiteral("117.2"), QStringLiteral("108.2")});
    db().exec(insert, {QDate(2024, 3, 14), QStringLiteral("117.1"), QStringLiteral("108.1")});
    struct Case { QDate date; const char *euro, *dolar; } cases[] = {
        {QDate(2024, 3, 13), "0", "0"},             // before the first row
        {QDate(2024, 3, 14), "117.1", "108.1"},     // on a row
        {QDate(2024, 3, 15), "117.1", "108.1"},     // between rows
        {QDate(2024, 3, 19), "117.2", "108.2"},     // after the last
        {QDate(), "0", "0"},
    };
    // 15 March has no row of its own and takes the 117.1 of the 14th.
    for (const Case &c : cases) {
        const ExchangeRates r = ratesInForce(db(), c.date);
        EXPECT_EQ(r.euro, Decimal::fromString(QString::fromLatin1(c.euro))) << c.date.toString().toStdString();
        EXPECT_EQ(r.dolar, Decimal::fromString(QString::fromLatin1(c.dolar))) << c.date.toString().toStdString();
    }
    EXPECT_EQ(latestRates(db()).euro, Decimal::fromString(u"117.2"));  // the newest by date, not by storing
}

INSTANTIATE_TEST_SUITE_P(Engines, ExchangeRatesTest, testing::ValuesIn(testsupport::kDrivers), engineName);

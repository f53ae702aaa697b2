#include "../korvanfixture.h"
#include "lagerko/proc/masterdata/exchangerates.h"

#include <QDate>

using lagerko::kursNaDan;
using lagerko::poslednjiKurs;

namespace {

class ExchangeRatesTest : public KorvanFixture {
protected:
    void rate(const QDate &datum, const char *euro)
    {
        db().exec(QStringLiteral("INSERT INTO kurs (datum, dolar, euro) VALUES (?, 1, ?)"),
                  {datum.isValid() ? QVariant(datum) : QVariant(QMetaType::fromType<QDate>()), QString::fromLatin1(euro)});
    }
    QString euroOn(const QDate &d)
    {
        const std::optional<lagerko::ExchangeRate> k = kursNaDan(db(), d);
        return k ? k->euro.toString(4) : QStringLiteral("none");
    }
};

}  // namespace

TEST_P(ExchangeRatesTest, RateInForceIsTheLatestOnOrBeforeTheDate)
{
    EXPECT_EQ(euroOn(QDate(2024, 3, 5)), QStringLiteral("none"));  // an empty list
    // Entered out of date order; two rows of 5 March.
    rate(QDate(2024, 3, 5), "117.2000");
    rate(QDate(2024, 3, 10), "117.4000");
    rate(QDate(2024, 3, 1), "117.1000");
    rate(QDate(2024, 3, 5), "117.3000");
    rate(QDate(), "999.0000");  // a row without a date is in force on no date

    struct {
        QDate date;
        const char *euro;
    } cases[] = {
        {QDate(2024, 2, 28), "none"},       // before the first row
        {QDate(2024, 3, 1), "117.1000"},    // on a row
        {QDate(2024, 3, 3), "117.1000"},    // between rows
        {QDate(2024, 3, 5), "117.3000"},    // of two rows of the day, the one entered later
        {QDate(2024, 3, 10), "117.4000"},
        {QDate(2025, 1, 1), "117.4000"},    // after the last row
        {QDate(), "none"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(euroOn(c.date), QString::fromLatin1(c.euro));
    }
    ASSERT_TRUE(poslednjiKurs(db()));
    EXPECT_EQ(poslednjiKurs(db())->datum, QDate(2024, 3, 10));
}

INSTANTIATE_TEST_SUITE_P(Engines, ExchangeRatesTest, testing::ValuesIn(testsupport::kDrivers), engineName);

/*
 * Reads the euro and dollar rates, at four decimals, from the first kurs row that a shared
 * newest-first query returns, with or without a date limit.
 */
#include "lagerko/proc/receipts/exchangerates.h"

#include <QSqlQuery>

namespace lagerko {
namespace {

ExchangeRates lastOf(const data::Database &db, const QString &where, const QVariantList &binds)
{
    // Newest first: the tag's order reversed.
    QSqlQuery q = db.exec(QStringLiteral("SELECT euro, dolar FROM kurs WHERE datum IS NOT NULL %1 ORDER BY datum DESC, id DESC")
                              .arg(where),
                          binds);
    // Of two rows with the same date, the higher id wins.
    if (!q.next())
        return {};
    return {core::Decimal::fromVariant(q.value(0)).rounded(4), core::Decimal::fromVariant(q.value(1)).rounded(4)};
}

}  // namespace

ExchangeRates latestRates(const data::Database &db)
{
    return lastOf(db, {}, {});
}

ExchangeRates ratesInForce(const data::Database &db, const QDate &datum)
{
    if (!datum.isValid())
        return {};
    // With rows dated the 1st and the 5th, the 3rd gets the rates of the 1st.
    return lastOf(db, QStringLiteral("AND datum <= ?"), {datum});
}

}  // namespace lagerko

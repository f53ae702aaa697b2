/*
 * Looks up rows of kurs by date. Both public functions give lastRow a condition, and it sorts the
 * matching rows newest first and maps the first one to an ExchangeRate, or to nothing when no row
 * matches.
 */
#include "lagerko/proc/masterdata/exchangerates.h"

#include "common/data/fieldmap.h"

#include <QSqlQuery>

namespace lagerko {
namespace {

constexpr int kRateScale = 4;

const data::FieldMap<ExchangeRate> kRate{
    {QStringLiteral("id"), &ExchangeRate::id},
    {QStringLiteral("datum"), &ExchangeRate::datum},
    {QStringLiteral("dolar"), &ExchangeRate::dolar, kRateScale},
    {QStringLiteral("euro"), &ExchangeRate::euro, kRateScale},
};

// The last row of `where` in date order (tag datum read backwards, where
// empty dates come first).
std::optional<ExchangeRate> lastRow(data::Database &db, const QString &where, const QVariantList &binds = {})
{
    // With rows dated the 1st (id 5), the 3rd (id 6) and the 3rd (id 9), a look-up for the 2nd
    // gives id 5 and one for the 4th gives id 9.
    return kRate.first(db,
                       QStringLiteral("SELECT id, datum, dolar, euro FROM kurs WHERE %1 "
                                      "ORDER BY CASE WHEN datum IS NULL THEN 1 ELSE 0 END, datum DESC, id DESC LIMIT 1")
                           .arg(where),
                       binds);
}

}  // namespace

std::optional<ExchangeRate> kursNaDan(data::Database &db, const QDate &datum)
{
    if (!datum.isValid())
        return std::nullopt;
    return lastRow(db, QStringLiteral("datum IS NOT NULL AND datum <= ?"), {datum});
}

std::optional<ExchangeRate> poslednjiKurs(data::Database &db)
{
    // Undated rows take part here, but one is returned only when no row has a date.
    return lastRow(db, QStringLiteral("1 = 1"));
}

}  // namespace lagerko

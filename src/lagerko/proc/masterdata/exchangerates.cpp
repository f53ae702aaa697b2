#include "lagerko/proc/masterdata/exchangerates.h"

#include <QSqlQuery>

namespace lagerko {
namespace {

constexpr int kRateScale = 4;

// The last row of `where` in date order (tag datum read backwards, where
// empty dates come first).
std::optional<ExchangeRate> lastRow(data::Database &db, const QString &where, const QVariantList &binds = {})
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT id, datum, dolar, euro FROM kurs WHERE %1 "
                                         "ORDER BY CASE WHEN datum IS NULL THEN 1 ELSE 0 END, datum DESC, id DESC LIMIT 1")
                              .arg(where),
                          binds);
    if (!q.next())
        return std::nullopt;
    ExchangeRate k;
    k.id = q.value(0).toLongLong();
    k.datum = q.value(1).toDate();
    k.dolar = core::Decimal::fromVariant(q.value(2)).rounded(kRateScale);
    k.euro = core::Decimal::fromVariant(q.value(3)).rounded(kRateScale);
    return k;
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
    return lastRow(db, QStringLiteral("1 = 1"));
}

}  // namespace lagerko

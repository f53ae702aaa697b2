#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"

#include <QDate>

#include <optional>

namespace lagerko {

// One row of the exchange-rate list kurs.
struct ExchangeRate {
    qint64 id = 0;
    QDate datum;
    core::Decimal dolar, euro;
};

// The rates in force on `datum`, the one look-up of a rate for a date: the
// latest row dated on or before it; of two rows of that date the one entered
// later. None before the first row, for an invalid date and for rows without
// a date.
std::optional<ExchangeRate> kursNaDan(data::Database &db, const QDate &datum);

// The latest rates: the last row in date order (a new costing starts from
// them, and "Izmena" edits that row).
std::optional<ExchangeRate> poslednjiKurs(data::Database &db);

}  // namespace lagerko

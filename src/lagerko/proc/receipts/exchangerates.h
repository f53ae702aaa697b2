#pragma once

#include "common/data/database.h"
#include "common/core/decimal.h"

#include <QDate>

namespace lagerko {

// The euro and dollar rates of one kurs row.
struct ExchangeRates {
    core::Decimal euro, dolar;
};

// The rates of the newest kurs row (zeros without one).
ExchangeRates latestRates(const data::Database &db);
// The rates in force on a date: the latest kurs row dated on or before it
// (zeros before the first row or without a date).
ExchangeRates ratesInForce(const data::Database &db, const QDate &datum);

}  // namespace lagerko

#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"

namespace lagerko {

// The newest purchase price of an article, whatever the warehouse: the
// purchase and VP price (ncena, pcena) of its newest costing line by date,
// replaced by those of its newest transfer line only when that one is dated
// strictly later; 0 and 0 with neither.
struct PurchasePrice {
    core::Decimal ncena, pcena;
};
PurchasePrice newestPurchasePrice(const data::Database &db, const QString &sifrob);

}  // namespace lagerko

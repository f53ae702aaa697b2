#pragma once

#include "common/data/database.h"

#include <functional>

namespace data {

// Drops and builds every index of every table of the schema, one table in
// one unit of work, so a failure leaves that table's indexes as they were,
// then refreshes the engine's statistics. `progress` is told each table's
// name before its indexes are built. Rows are not touched.
void rebuildIndexes(Database &db, const std::function<void(const QString &table)> &progress = {});

}  // namespace data

#pragma once

#include "lagerko/proc/session.h"

#include <functional>

namespace lagerko {

// The name shown while a table's indexes are rebuilt.
QString indexDisplayName(const QString &table);

// The index rebuild: drops and builds every index of the trade container and
// of the scratch tables and their statistics (telling `progress` each
// table's display name), then opens the data again as at start-up. Scratch
// rows are kept.
void fenix(Session &s, const std::function<void(const QString &)> &progress = {});

}  // namespace lagerko

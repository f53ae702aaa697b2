#pragma once

#include "common/data/database.h"

#include <QVariantMap>

namespace lagerko {

// The cross-reference look-up: every row of kroslist whose OEM number (or
// CARGO number, the own article code) begins with `text`, as typed without
// its trailing blanks, in the order of that number; by the fields of pkros.
// An empty text lists nothing.
enum class KrosBroj { Oem, Cargo };
QList<QVariantMap> kroslist(const data::Database &db, KrosBroj po, const QString &text);

}  // namespace lagerko

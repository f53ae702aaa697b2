#pragma once

#include "common/data/schema.h"
#include "common/exchange/spreadsheet.h"

#include <QVariantMap>

#include <utility>

namespace exchange {

// The columns `names` of `fields` (texts, numbers at their scale, dates) and
// the values of `rows` under them, as writeSpreadsheet takes them.
std::pair<QList<SheetColumn>, QList<QVariantList>> sheetRows(const data::Table &fields, const QStringList &names,
                                                             const QList<QVariantMap> &rows);

}  // namespace exchange

#pragma once

#include "common/data/database.h"

#include <QDate>
#include <QVariantMap>

namespace lagerko {

// Appends a row with `values` (field names as keys) to `table`; its id.
qint64 insertRow(data::Database &db, const QString &table, const QVariantMap &values);

// Writes `values` into row `id` of `table` and gives back the row's field
// `returning` as written; an invalid value when the row is gone. The row
// stays locked to the end of the unit (no values: only the lock is taken).
QVariant updateRow(data::Database &db, const QString &table, qint64 id, const QVariantMap &values,
                   const QString &returning = QStringLiteral("id"));

// A date to bind: an empty one is stored as no date.
inline QVariant storedDate(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

}  // namespace lagerko

#pragma once

#include "common/exchange/sheetrows.h"
#include "lagerko/proc/masterdata/tablerows.h"
#include "common/data/schema.h"
#include "lagerko/proc/settings.h"

#include <QVariantMap>

#include <utility>

namespace lagerko {

// The folder of the program's spreadsheet exports: the setting izvoz of
// [razmena], resolved against the working folder.
QString exportFolder(const Settings &settings);

// The spreadsheet exports of the program: `rows` as `baseName`.xlsx in the
// export folder (made when missing), replacing an earlier file of that name
// once the new one is whole. The file's path. Throws core::AppError when the
// folder or the file cannot be written.
QString izvezi(const Settings &settings, const QString &baseName, const QList<exchange::SheetColumn> &columns,
               const QList<QVariantList> &rows);
// The same into `folder` (a folder setting as resolved).
QString izvezi(const QString &folder, const QString &baseName, const QList<exchange::SheetColumn> &columns,
               const QList<QVariantList> &rows);
// The same with a column of text per field.
QString izvezi(const Settings &settings, const QString &baseName, const TableRows &rows);

}  // namespace lagerko

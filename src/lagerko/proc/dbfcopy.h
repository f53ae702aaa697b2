#pragma once

#include "common/data/database.h"

#include <QString>

namespace lagerko {

// Copies every row of `table`, in stored order, as a dBase III table named
// `fileName` into `folder`, with the table's own fields and widths (texts in
// Windows-1250). An existing file of that name is replaced at once; on a
// failure it stays as it was. Throws core::AppError for a memo field, an
// unsafe file name or a folder that cannot take the file.
void copyToDbf(const data::Database &db, const QString &table, const QString &folder, const QString &fileName);

}  // namespace lagerko

#pragma once

#include "common/core/apperror.h"
#include "common/data/database.h"

#include <QDateTime>

namespace app {

// Appends one row to the error log `greska` of `db`, outside any unit of
// work. Returns false when the row could not be written; it never throws.
bool appendErrorLog(data::Database *db, const core::AppError &e, const QDateTime &when = QDateTime::currentDateTime());

}  // namespace app

#pragma once

#include "common/core/apperror.h"
#include "common/data/database.h"

#include <QDateTime>

namespace lagerko {

// Appends one row to the error log `greska`, outside any unit of work.
// Returns false when the row could not be written; it never throws.
bool appendErrorLog(data::Database *korvan, const core::AppError &e,
                    const QDateTime &when = QDateTime::currentDateTime());

}  // namespace lagerko

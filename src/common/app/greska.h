#pragma once

#include "common/core/apperror.h"
#include "common/data/database.h"

#include <functional>

namespace app {

// The error handler's shared part: appends the error to the log of `log`
// (nothing when that fails) and shows a new error window. `abort` is what
// "PREKINI PROGRAM" does; it runs once the window is gone.
void greska(data::Database *log, const core::AppError &e, const std::function<void()> &abort);

}  // namespace app

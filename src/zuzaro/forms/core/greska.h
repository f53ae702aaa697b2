#pragma once

#include "common/core/apperror.h"
#include "zuzaro/proc/core/session.h"

#include <functional>

namespace zuzaro {

// The global error handler: keeps the error in the publics (merror, mess,
// mess1, mprog, mlineno), appends it to zuzaro!greska and shows a new error
// window. `abort` is what "PREKINI PROGRAM" does.
void greska(Session &s, const core::AppError &e, const std::function<void()> &abort);

}  // namespace zuzaro

#pragma once

#include "common/core/apperror.h"
#include "zuzaro/proc/core/session.h"

#include <functional>

namespace zuzaro {

// The workshop's error handler: the error into the last-error publics, one
// row in zuzaro!greska and the error window; `abort` is what "PREKINI
// PROGRAM" does.
void greska(Session &s, const core::AppError &e, const std::function<void()> &abort);

}  // namespace zuzaro

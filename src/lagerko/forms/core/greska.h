#pragma once

#include "common/core/apperror.h"
#include "lagerko/proc/session.h"

#include <functional>

namespace lagerko {

// The global error handler: keeps the error in the publics, lets a busy
// window go, appends the error to the log and shows a new error window.
// `abort` is what "PREKINI PROGRAM" does.
void greska(Session &s, const core::AppError &e, const std::function<void()> &abort);

// The busy window: aktiviraj shows a new one, deaktiviraj lets every open one
// close at its next tick.
bool aktiviraj(Session &s);
bool deaktiviraj(Session &s);

}  // namespace lagerko

#pragma once

#include "common/data/unitofwork.h"
#include "lagerko/proc/session.h"

namespace lagerko {

using data::UnitOfWork;

// A unit of work on the trade container, asking this session's user.
UnitOfWork pripremi(Session &s);

// Runs `body` as one unit of work on the trade container (data::runUnit: it
// may run more than once, and is written when it returns true).
bool runUnit(Session &s, const std::function<bool(UnitOfWork &uow)> &body);

// The same for a `write` that always completes. False when nothing was
// written (the user gave up, or the engine refused the commit and the user
// was told).
bool writeInOneUnit(Session &s, const std::function<void(UnitOfWork &uow)> &write);

}  // namespace lagerko

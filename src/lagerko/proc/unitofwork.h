#pragma once

#include "common/data/unitofwork.h"
#include "lagerko/proc/session.h"

namespace lagerko {

using data::UnitOfWork;

// A unit of work on the trade container, asking this session's user.
UnitOfWork pripremi(Session &s);

// Runs `write` as one unit of work on the trade container, waiting for a
// refused lock as every write does. False when nothing was written (the
// user gave up, or the engine refused the commit and the user was told).
bool writeInOneUnit(Session &s, const std::function<void(UnitOfWork &uow)> &write);

}  // namespace lagerko

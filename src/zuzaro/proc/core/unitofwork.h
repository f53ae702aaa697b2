#pragma once

#include "common/data/unitofwork.h"
#include "zuzaro/proc/core/session.h"

#include <functional>

namespace zuzaro {

using data::UnitOfWork;

// Units of work of the workshop on one of its containers (s.trade() or
// s.service()), asking this session's user.

// pripremi: a unit on `db`, written by upisi.
UnitOfWork pripremi(Session &s, data::Database &db);

// Runs `body` as one unit on `db` (data::runUnit: it may run more than once,
// and is written when it returns true).
bool runUnit(Session &s, data::Database &db, const std::function<bool(UnitOfWork &uow)> &body);

// The same for a `write` that always completes. False when nothing was
// written (the user gave up, or the engine refused the commit and the user
// was told).
bool writeInOneUnit(Session &s, data::Database &db, const std::function<void(UnitOfWork &uow)> &write);

}  // namespace zuzaro

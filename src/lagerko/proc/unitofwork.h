#pragma once

#include "common/data/unitofwork.h"
#include "lagerko/proc/session.h"

namespace lagerko {

using data::UnitOfWork;

// A unit of work on the trade container, asking this session's user.
UnitOfWork pripremi(Session &s);

}  // namespace lagerko

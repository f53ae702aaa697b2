/*
 * Binds the shared unit-of-work functions to a session's database and user interface, so that
 * callers pass only the session and their work.
 */
#include "lagerko/proc/unitofwork.h"

namespace lagerko {

UnitOfWork pripremi(Session &s)
{
    return data::pripremi(s.db(), s.ui());
}

bool runUnit(Session &s, const std::function<bool(UnitOfWork &uow)> &body)
{
    return data::runUnit(s.db(), s.ui(), body);
}

bool writeInOneUnit(Session &s, const std::function<void(UnitOfWork &uow)> &write)
{
    return runUnit(s, [&](UnitOfWork &uow) {
        write(uow);
        return true;
    });
}

}  // namespace lagerko

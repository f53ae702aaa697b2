/*
 * Ties the common units of work to a Session, so that questions and messages go to its user;
 * without prompts ui() throws before a unit is begun.
 */
#include "zuzaro/proc/core/unitofwork.h"

namespace zuzaro {

UnitOfWork pripremi(Session &s, data::Database &db)
{
    return data::pripremi(db, s.ui());
}

bool runUnit(Session &s, data::Database &db, const std::function<bool(UnitOfWork &uow)> &body)
{
    return data::runUnit(db, s.ui(), body);
}

// Since runUnit() may run the body again, `write` must give the same result on each run: a list
// filled from outside has to be cleared at its start.
bool writeInOneUnit(Session &s, data::Database &db, const std::function<void(UnitOfWork &uow)> &write)
{
    return runUnit(s, db, [&](UnitOfWork &uow) {
        // Returning true asks for the commit; `write` can stop it only by throwing.
        write(uow);
        return true;
    });
}

}  // namespace zuzaro

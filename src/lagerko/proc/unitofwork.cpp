#include "lagerko/proc/unitofwork.h"

namespace lagerko {

UnitOfWork pripremi(Session &s)
{
    return data::pripremi(s.db(), s.ui());
}

bool writeInOneUnit(Session &s, const std::function<void(UnitOfWork &uow)> &write)
{
    UnitOfWork uow = pripremi(s);
    if (!uow || !uow.retrying([&] { write(uow); }))
        return false;
    return upisi(uow);
}

}  // namespace lagerko

#include "lagerko/proc/unitofwork.h"

namespace lagerko {

UnitOfWork pripremi(Session &s)
{
    return data::pripremi(s.db(), s.ui());
}

}  // namespace lagerko

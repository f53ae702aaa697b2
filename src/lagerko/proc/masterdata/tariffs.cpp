#include "lagerko/proc/masterdata/tariffs.h"

namespace lagerko {

core::Decimal zbirnaStopa(core::Decimal osnovni, core::Decimal prvi, core::Decimal drugi)
{
    return osnovni + prvi + drugi;
}

core::Decimal preracunataStopa(core::Decimal zbir)
{
    const core::Decimal base = zbir + 100;
    return base.isZero() ? core::Decimal() : (zbir / base).rounded(5);
}

}  // namespace lagerko

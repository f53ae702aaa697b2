/*
 * Merges the public variables with a print's own values, which win on equal names.
 */
#include "lagerko/proc/printdata.h"

namespace lagerko {

QVariantMap PrintData::over(const Publics &m) const
{
    QVariantMap all = m.values();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        all.insert(it.key(), it.value());
    return all;
}

}  // namespace lagerko

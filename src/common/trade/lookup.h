#pragma once

#include "common/data/fieldmap.h"
#include "common/data/outcome.h"

namespace trade {

// The title of the refusals of the look-ups by code.
inline QString lookupTitle()
{
    return QStringLiteral("Poruka!!!!");
}

// The first row of `table` in the order of `tag` whose `field` holds `code`
// (without its blanks), read through `map`; refused with `missing` when there
// is none, an empty code included.
template <class T>
data::Found<T> findByCode(const data::Database &db, const data::FieldMap<T> &map, const QString &table,
                          const QString &field, QStringView tag, const QString &code, const QString &missing)
{
    const QString key = code.trimmed();
    std::optional<T> found;
    if (!key.isEmpty())
        found = map.first(db,
                          QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3")
                              .arg(data::quoted(table), data::quoted(field), db.orderBy(table, tag)),
                          {key});
    if (!found)
        return data::Outcome::refused(missing, lookupTitle());
    return std::move(*found);
}

}  // namespace trade

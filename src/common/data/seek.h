#pragma once

#include "common/data/database.h"

#include <optional>

namespace data {

// The first row of `table`, in the order of `tag`, whose key begins with
// `text`. The key is the tag's text fields at their full widths one after
// another (a stored value stands for itself padded with blanks), so "000045"
// finds number 000045 and "45" does not. Gives the row's id, or nothing when
// no key begins with the text; an empty text gives the first row.
std::optional<qint64> seekTag(const Database &db, const QString &table, const QString &tag, const QString &text);

}  // namespace data

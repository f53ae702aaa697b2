#pragma once

#include <QList>
#include <QStringList>
#include <QVariantList>

namespace lagerko {

// Rows for an export: the field names (the first row of the file) and the
// values of each row in their order.
struct TableRows {
    QStringList fields;
    QList<QVariantList> rows;
};

}  // namespace lagerko

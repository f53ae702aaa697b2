/*
 * Reads columns of a query's current row by name, keeping a text's leading blanks and rounding
 * numbers to the caller's scale.
 */
#include "lagerko/proc/documents/columns.h"

#include "common/core/texts.h"

#include <QVariant>

namespace lagerko {

QString textAt(const QSqlQuery &q, const char *field)
{
    return core::trimmedRight(q.value(QString::fromLatin1(field)).toString());
}

core::Decimal decimalAt(const QSqlQuery &q, const char *field, int scale)
{
    return core::Decimal::fromVariant(q.value(QString::fromLatin1(field))).rounded(scale);
}

}  // namespace lagerko

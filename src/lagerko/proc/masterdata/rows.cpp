/*
 * Builds INSERT and UPDATE statements from a map of field names to values, with the names quoted
 * into the text and the values bound to question marks. Both statements end in RETURNING, so a
 * single scalar call writes the row and reads a field back.
 */
#include "lagerko/proc/masterdata/rows.h"

namespace lagerko {

qint64 insertRow(data::Database &db, const QString &table, const QVariantMap &values)
{
    QStringList cols, marks;
    QVariantList binds;
    // Names, marks and binds grow in the same pass, so the n-th mark belongs to the n-th name; the
    // map gives them in key order.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        cols << data::quoted(it.key());
        marks << QStringLiteral("?");
        binds << it.value();
    }
    return db.scalar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING id")
                         .arg(data::quoted(table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                     binds)
        .toLongLong();
}

QVariant updateRow(data::Database &db, const QString &table, qint64 id, const QVariantMap &values, const QString &returning)
{
    QStringList sets;
    QVariantList binds;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        sets << data::quoted(it.key()) + QStringLiteral(" = ?");
        binds << it.value();
    }
    if (sets.isEmpty())  // a write of the row as it is: it takes the row's lock
        sets << QStringLiteral("id = id");
    // The id is bound last because its mark stands in WHERE, after those of SET.
    binds << id;
    return db.scalar(QStringLiteral("UPDATE %1 SET %2 WHERE id = ? RETURNING %3")
                         .arg(data::quoted(table), sets.join(QStringLiteral(", ")), data::quoted(returning)),
                     binds);
}

}  // namespace lagerko

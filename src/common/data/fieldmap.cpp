/*
 * Builds the single-row writes that FieldMap uses and the conversions it reads members with. Table
 * and column names enter the statement text through quoted(), while values travel only as binds.
 * Marks and binds are therefore gathered in one pass, in the map's key order.
 */
#include "common/data/fieldmap.h"

#include "common/core/texts.h"

#include <QSqlRecord>

namespace data {

qint64 insertRow(const Database &db, const QString &table, const QVariantMap &values)
{
    QStringList names, marks;
    QVariantList binds;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << quoted(it.key());
        marks << QStringLiteral("?");
        binds << it.value();
    }
    // Needs at least one value, since an empty column list is not valid SQL here.
    return db.scalar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING id")
                         .arg(quoted(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                     binds)
        .toLongLong();
}

QVariant updateRow(const Database &db, const QString &table, qint64 id, const QVariantMap &values, const QString &returning)
{
    QStringList sets;
    QVariantList binds;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        sets << quoted(it.key()) + QStringLiteral(" = ?");
        binds << it.value();
    }
    if (sets.isEmpty())  // a write of the row as it is: it takes the row's lock
        sets << QStringLiteral("id = id");
    // The WHERE mark comes last, so the id is bound last: after two values it is the third bind.
    binds << id;
    return db.scalar(QStringLiteral("UPDATE %1 SET %2 WHERE id = ? RETURNING %3")
                         .arg(quoted(table), sets.join(QStringLiteral(", ")), quoted(returning)),
                     binds);
}

std::vector<int> columnIndexes(const QSqlQuery &q, const QStringList &names)
{
    const QSqlRecord record = q.record();
    std::vector<int> indexes;
    indexes.reserve(size_t(names.size()));
    // A missing name still takes a place, as Reader pairs entry i with index i.
    for (const QString &name : names)
        indexes.push_back(record.indexOf(name));
    return indexes;
}

namespace fieldvalue {

QString text(const QVariant &v)
{
    return core::trimmedRight(v.toString());
}

core::Decimal decimal(const QVariant &v, int scale)
{
    const core::Decimal d = core::Decimal::fromVariant(v);
    // At scale 2, 1.234 is read as 1.23; at -1 it stays 1.234.
    return scale < 0 ? d : d.rounded(scale);
}

QDate date(const QVariant &v)
{
    return v.isNull() ? QDate() : v.toDate();
}

QVariant decimalValue(const core::Decimal &d)
{
    return QVariant::fromValue(d);
}

}  // namespace fieldvalue

}  // namespace data

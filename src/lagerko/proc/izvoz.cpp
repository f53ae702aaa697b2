#include "lagerko/proc/izvoz.h"

namespace lagerko {

QString izvezi(const Settings &settings, const QString &baseName, const QList<exchange::SheetColumn> &columns,
               const QList<QVariantList> &rows)
{
    return exchange::writeSpreadsheet(settings.izvoz.isEmpty() ? settings.glavni : settings.izvoz, baseName, columns, rows);
}

QString izvezi(const Settings &settings, const QString &baseName, const TableRows &rows)
{
    QList<exchange::SheetColumn> columns;
    for (const QString &field : rows.fields)
        columns.append({field, exchange::SheetColumn::Type::Text, 0});
    return izvezi(settings, baseName, columns, rows.rows);
}

}  // namespace lagerko

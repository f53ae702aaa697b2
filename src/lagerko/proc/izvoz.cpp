/*
 * Writes the program's spreadsheet exports, with the overloads narrowing down to the one that
 * takes a resolved folder, makes it if needed and writes the file.
 */
#include "lagerko/proc/izvoz.h"

#include "common/core/apperror.h"
#include "common/core/decimal.h"

#include <QDir>

namespace lagerko {

QString exportFolder(const Settings &settings)
{
    return settings.folder(settings.izvozFolder);
}

QString izvezi(const Settings &settings, const QString &baseName, const QList<exchange::SheetColumn> &columns,
               const QList<QVariantList> &rows)
{
    return izvezi(exportFolder(settings), baseName, columns, rows);
}

QString izvezi(const QString &folder, const QString &baseName, const QList<exchange::SheetColumn> &columns,
               const QList<QVariantList> &rows)
{
    // mkpath also succeeds for a folder that already exists, so only one that cannot be made stops
    // the export.
    if (!QDir().mkpath(folder))
        throw core::AppError(QStringLiteral("Folder za izvoz %1 nije dostupan").arg(QDir::toNativeSeparators(folder)));
    return exchange::writeSpreadsheet(folder, baseName, columns, rows);
}

QString izvezi(const Settings &settings, const QString &baseName, const TableRows &rows)
{
    // Columns take the order of `rows.fields`, so the values of each row must stand in that order
    // too.
    QList<exchange::SheetColumn> columns;
    for (const QString &field : rows.fields)
        columns.append({field, exchange::SheetColumn::Type::Text, 0});
    return izvezi(settings, baseName, columns, rows.rows);
}

}  // namespace lagerko

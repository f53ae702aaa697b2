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
    if (!QDir().mkpath(folder))
        throw core::AppError(QStringLiteral("Folder za izvoz %1 nije dostupan").arg(QDir::toNativeSeparators(folder)));
    return exchange::writeSpreadsheet(folder, baseName, columns, rows);
}

std::pair<QList<exchange::SheetColumn>, QList<QVariantList>> sheetRows(const data::Table &fields, const QStringList &names,
                                                                       const QList<QVariantMap> &rows)
{
    QList<exchange::SheetColumn> columns;
    for (const QString &name : names) {
        const data::Field *f = fields.field(name);
        if (!f)
            throw core::AppError(QStringLiteral("Tabela %1 nema polje %2").arg(fields.name, name));
        switch (f->type) {
        case data::FieldType::Numeric:
            columns.append({name, exchange::SheetColumn::Type::Number, f->scale});
            break;
        case data::FieldType::Date:
            columns.append({name, exchange::SheetColumn::Type::Date, 0});
            break;
        default:
            columns.append({name, exchange::SheetColumn::Type::Text, 0});
        }
    }
    QList<QVariantList> values;
    values.reserve(rows.size());
    for (const QVariantMap &r : rows) {
        QVariantList v;
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QVariant x = r.value(names[i]);
            switch (columns[i].type) {
            case exchange::SheetColumn::Type::Number:
                v << (x.isNull() || !x.isValid() || (x.typeId() == QMetaType::QString && x.toString().isEmpty())
                          ? QVariant::fromValue(core::Decimal()) : x);
                break;
            case exchange::SheetColumn::Type::Date:
                v << (x.toDate().isValid() ? QVariant(x.toDate()) : QVariant());
                break;
            case exchange::SheetColumn::Type::Text:
                v << x.toString();
            }
        }
        values << v;
    }
    return {columns, values};
}

QString izvezi(const Settings &settings, const QString &baseName, const TableRows &rows)
{
    QList<exchange::SheetColumn> columns;
    for (const QString &field : rows.fields)
        columns.append({field, exchange::SheetColumn::Type::Text, 0});
    return izvezi(settings, baseName, columns, rows.rows);
}

}  // namespace lagerko

/*
 * Prepares table rows for a spreadsheet export. The schema decides the type of each column first,
 * then every row is turned into a list in the same column order, with empty values adapted to the
 * column type.
 */
#include "common/exchange/sheetrows.h"

#include "common/core/apperror.h"
#include "common/core/decimal.h"

namespace exchange {

std::pair<QList<SheetColumn>, QList<QVariantList>> sheetRows(const data::Table &fields, const QStringList &names,
                                                             const QList<QVariantMap> &rows)
{
    QList<SheetColumn> columns;
    for (const QString &name : names) {
        const data::Field *f = fields.field(name);
        // Thrown before any row is read, so a wrong name fails even when there are no rows.
        if (!f)
            throw core::AppError(QStringLiteral("Tabela %1 nema polje %2").arg(fields.name, name));
        switch (f->type) {
        case data::FieldType::Numeric:
            columns.append({name, SheetColumn::Type::Number, f->scale});
            break;
        case data::FieldType::Date:
            columns.append({name, SheetColumn::Type::Date, 0});
            break;
        default:
            columns.append({name, SheetColumn::Type::Text, 0});
        }
    }
    QList<QVariantList> values;
    values.reserve(rows.size());
    for (const QVariantMap &r : rows) {
        QVariantList v;
        for (qsizetype i = 0; i < names.size(); ++i) {
            // A name the row does not hold gives an invalid value, handled below like a null.
            const QVariant x = r.value(names[i]);
            switch (columns[i].type) {
            case SheetColumn::Type::Number:
                // Null, missing and empty text become zero, so the cell shows a number instead of
                // staying blank.
                v << (x.isNull() || !x.isValid() || (x.typeId() == QMetaType::QString && x.toString().isEmpty())
                          ? QVariant::fromValue(core::Decimal()) : x);
                break;
            case SheetColumn::Type::Date:
                // Anything that is no date becomes a null, which writeSpreadsheet leaves as an
                // empty cell instead of refusing it.
                v << (x.toDate().isValid() ? QVariant(x.toDate()) : QVariant());
                break;
            case SheetColumn::Type::Text:
                v << x.toString();
            }
        }
        values << v;
    }
    return {columns, values};
}

}  // namespace exchange

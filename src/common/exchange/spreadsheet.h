#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace exchange {

// A column of a spreadsheet export.
struct SheetColumn {
    enum class Type { Text, Number, Date };
    QString name;  // the header cell
    Type type = Type::Text;
    int decimals = 0;  // Number: the scale it is rounded to and shown at
};

// Writes `rows` as the spreadsheet `baseName`.xlsx in `folder`: one sheet
// named after the file, the column names in its first row, then one row per
// record. Values: a text for Text; a core::Decimal, a number or numeric text
// for Number (a number rounded half away from zero to the column's decimals,
// shown with them); a QDate for Date (a date shown dd.mm.yyyy); a null value
// leaves the cell empty. The file replaces any file of that name only once it
// is whole; on an error the folder keeps what it had. Returns the file's path.
// Throws core::AppError for an unsafe name, a row of the wrong length, a
// value that is not of its column's kind or a folder that cannot take the file.
QString writeSpreadsheet(const QString &folder, const QString &baseName, const QList<SheetColumn> &columns,
                         const QList<QVariantList> &rows);

}  // namespace exchange

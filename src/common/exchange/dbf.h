#pragma once

#include "common/exchange/exchangefile.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>

namespace exchange {

// A field of a dBase III table. The width of a number counts its sign and
// decimal point, as dBase does (N 12,2 holds "-12345678.90").
struct DbfField {
    enum class Type { Char, Numeric, Date, Logical };
    QString name;  // at most 10 letters, digits or "_"; written in capitals
    Type type = Type::Char;
    int width = 0;  // Date and Logical take 8 and 1 whatever is given
    int decimals = 0;

    friend bool operator==(const DbfField &, const DbfField &) = default;
};

// Writes a dBase III table (no memo, no index) with its texts in
// Windows-1250, for devices and outside programs. The rows are gathered in a
// temporary file; commit() puts the whole table in place at once (see
// writeExchangeFile), so a reader never sees half a table. Without commit()
// the target is left as it was.
//
// Values: a text for C (cut to the width, as dBase does), a core::Decimal or
// a number or numeric text for N (rounded to the decimals; one that does not
// fit the width throws), a QDate for D, a bool for L; a null value leaves the
// field blank.
class DbfWriter {
public:
    // Throws core::AppError for an unsafe file name or a bad field.
    DbfWriter(const QString &folder, const QString &fileName, const QList<DbfField> &fields);
    ~DbfWriter();
    DbfWriter(const DbfWriter &) = delete;
    DbfWriter &operator=(const DbfWriter &) = delete;

    const QList<DbfField> &fields() const { return fields_; }
    const QString &path() const { return target_; }

    void append(const QVariantList &values);
    int rowCount() const { return rows_; }

    // False when `existing` is Keep and a file of that name is there already.
    // Throws core::AppError when the folder cannot take the file.
    bool commit(Existing existing = Existing::Replace);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
    QList<DbfField> fields_;
    QString folder_, fileName_, target_;
    int rows_ = 0;
};

// A table as another reader sees it: field names as stored, texts decoded
// from Windows-1250 and trimmed, numbers as core::Decimal, dates as QDate,
// logicals as bool, blank fields as null values. Deleted rows are left out.
struct DbfTable {
    QList<DbfField> fields;
    QList<QVariantList> rows;
};

// Throws core::AppError when the file is not a readable dBase table.
DbfTable readDbf(const QString &path);

}  // namespace exchange

#pragma once

#include "common/core/decimal.h"
#include "common/exchange/dbf.h"

#include <QList>
#include <QString>

namespace exchange {

// One row of a command table for the fiscal printer driver: the code (stored
// left-aligned, at most 3 characters) and its text (at most 40 characters).
struct FiscalCommand {
    QString code;
    QString text;
};

// The fields of a command table (KOMANDA C3, TEKST C40).
const QList<DbfField> &commandFields();

// "CMD_" + the code in three digits + ".dbf": 80 X report, 90 daily report,
// 100 periodic report (text ddmmyy-ddmmyy), 140 deletion of the articles
// stored in the device. Throws core::AppError for a code outside 0..999.
QString commandFileName(int code);

// The customer display message: "10" "Iznos vaseg racuna je:", then "20"
// with the total right-aligned in 12 characters at two decimals. Throws
// core::AppError for a total that does not fit.
QList<FiscalCommand> customerDisplay(const core::Decimal &total);

// The rows as the dBase table `fileName` in `folder`, replacing a table of
// that name at once. Nothing waits for a reply. Throws core::AppError when
// the folder cannot take the file.
void writeCommandTable(const QString &folder, const QString &fileName, const QList<FiscalCommand> &commands);

}  // namespace exchange

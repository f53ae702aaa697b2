#pragma once

#include "common/core/decimal.h"
#include "common/exchange/fiscalcommands.h"
#include "lagerko/proc/session.h"

#include <QList>
#include <QString>

namespace lagerko {

using exchange::FiscalCommand;

// Commands handed to the fiscal printer driver: the scratch table komanda
// gets the rows and is copied as the dBase table `fileName` into `folder`,
// replacing a file of that name. Nothing waits for a reply. Throws
// core::AppError when the folder cannot take the file.
void writeFiscalCommands(Session &s, const QString &folder, const QString &fileName,
                         const QList<FiscalCommand> &commands);

// One command as CMD_<code in three digits>.dbf, its text trimmed:
//   80 X report, 90 daily report, 100 periodic report (text ddmmyy-ddmmyy),
//   140 deletion of the articles stored in the device.
void writeFiscalCommand(Session &s, int code, const QString &text = {});
// The same into another folder.
void writeFiscalCommand(Session &s, const QString &folder, int code, const QString &text = {});

// The customer display message cmd_010.dbf: "10" "Iznos vaseg racuna je:",
// then "20" with the total right-aligned in 12 characters at two decimals.
// Throws core::AppError for a total that does not fit.
void writeCustomerDisplay(Session &s, const QString &folder, const core::Decimal &total);

// The driver's exchange folder from the settings, and the same folder on
// this workstation's own drive.
QString fiscalFolder(const Session &s);
QString localFiscalFolder(const Session &s);

void preseksta(Session &s);  // 80
void dnevnifis(Session &s);  // 90
void bristavki(Session &s);  // 140

}  // namespace lagerko

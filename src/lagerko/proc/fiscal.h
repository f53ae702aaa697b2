#pragma once

#include "lagerko/proc/session.h"

#include <QString>

namespace lagerko {

// Commands handed to the fiscal printer driver: the scratch table komanda
// gets one row (the code, left-aligned, and the text) and is copied as
// CMD_<code in three digits>.dbf into the driver's exchange folder, replacing
// a file of that name. Nothing waits for a reply. Throws core::AppError when
// the folder cannot take the file.
//   80 X report, 90 daily report, 100 periodic report (text ddmmyy-ddmmyy),
//   140 deletion of the articles stored in the device.
void writeFiscalCommand(Session &s, int code, const QString &text = {});
// The same into another folder.
void writeFiscalCommand(Session &s, const QString &folder, int code, const QString &text = {});

// The driver's exchange folder from the settings, and the same folder on
// this workstation's own drive.
QString fiscalFolder(const Session &s);
QString localFiscalFolder(const Session &s);

void preseksta(Session &s);  // 80
void dnevnifis(Session &s);  // 90
void bristavki(Session &s);  // 140

}  // namespace lagerko

#pragma once

#include "zuzaro/proc/core/session.h"

namespace zuzaro {

// The start-up of the workshop program up to the login, without widgets.

// Reads the settings and takes the working folder for this running copy;
// m.fisput from the settings. Throws StartError when the settings are
// missing or another copy holds the working folder; the other copy's files
// are not touched then.
void prepareSession(Session &s, const QString &startFolder);

// Trimmed naziv, one blank, trimmed naziv1 of the company row of the
// service container (empty when it has none).
QString companyName(const data::Database &servis);
// "ZUZARO :" followed at once by the company name.
QString mainWindowTitle(const QString &companyName);

// Erases and creates every scratch table, empty, in the working folder.
void krebaza(Session &s);

// Opens what is not open of the trade container, the service container and
// the scratch tables, creating missing tables, and loads the company values,
// m.kurs and the last invoice and pro-forma numbers into the publics.
void otvaranje(Session &s);

// The start-up before any window, in its order: settings and working folder,
// the company name from the service container, the scratch tables and
// otvaranje. Returns the main window's title.
// Throws StartError (or DbError) with a message for the user.
QString startData(Session &s, const QString &startFolder);

// What workstations killed or gone left, once the user can be asked (before
// the login): this workstation's claims on orders, the claims of
// workstations gone for long, and every order's posting into the trade
// container that was cut off. Marks this workstation as running.
void recoverAtStart(Session &s);

// Closes every database (the working folder stays held).
void closeData(Session &s);

// The scratch database file in the working folder.
QString scratchFile(const Settings &s);

}  // namespace zuzaro

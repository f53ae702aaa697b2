#pragma once

#include "lagerko/proc/session.h"

namespace lagerko {

// The start-up of the trade program up to the login, without widgets.

// Reads the settings and takes the working folder for this running copy.
// Throws StartError when the settings are missing or another copy holds the
// working folder; the other copy's files are not touched then.
void prepareSession(Session &s, const QString &startFolder);

// "Robno poslovanje :" followed by the company name from parame.
QString companyName(const data::Database &korvan);
QString mainWindowTitle(const QString &companyName);

// Erases and creates every scratch table, empty, in the working folder.
void krebaza(Session &s);

// Opens the trade container, the finance database and the scratch tables,
// creating missing tables, and loads the company values and the main bank
// account into the public variables. Run at start-up and after the index
// rebuild; scratch rows are kept, but paragon is emptied and procenti holds
// exactly its 21 steps.
void otvaranje(Session &s);

// Steps of the start-up before any window: settings, working folder, the
// company name, krebaza and otvaranje. Returns the main window's title.
// Throws StartError (or DbError) with a message for the user.
QString startData(Session &s, const QString &startFolder);

// Closes every database (the working folder stays held).
void closeData(Session &s);

// The scratch database file in the working folder.
QString scratchFile(const Settings &s);

}  // namespace lagerko

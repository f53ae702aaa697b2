#pragma once

#include "zuzaro/proc/core/session.h"

namespace zuzaro {

// The start-up of the workshop program up to the login, without widgets:
// settings, the working folder, the trade and service containers and the
// scratch tables (erased and created anew). Returns the main window's title.
// Throws StartError (or DbError) with a message for the user.
QString startData(Session &s, const QString &startFolder);

// The scratch database file in the working folder.
QString scratchFile(const Settings &s);

// Closes every database (the working folder stays held).
void closeData(Session &s);

}  // namespace zuzaro

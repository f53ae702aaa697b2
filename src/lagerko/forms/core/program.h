#pragma once

#include "common/app/application.h"

namespace lagerko {

// The whole run of the trade program from the start folder: settings,
// scratch tables, the data, the main window, the error handler, the login
// and the event loop. Returns the process exit code.
int runProgram(app::Application &app, const QString &startFolder);

}  // namespace lagerko

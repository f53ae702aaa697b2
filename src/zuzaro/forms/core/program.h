#pragma once

#include "common/app/application.h"

namespace zuzaro {

// The whole run of the workshop program from the start folder. Returns the
// process exit code.
int runProgram(app::Application &app, const QString &startFolder);

}  // namespace zuzaro

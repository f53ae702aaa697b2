#pragma once

#include "common/app/mainwindow.h"
#include "lagerko/forms/core/programforms.h"

namespace lagerko {

// Replaces the main window's menu bar with the main menu `meni`, for the level
// of the logged-in user (s.user.prio; m.prio is set to it too). A bar whose
// form is not (yet) in `forms` is disabled; a till bar hands its command to
// the till. "Kraj rada" ends the program.
void installMainMenu(Session &s, app::MainWindow &w, FormRegistry &forms = programForms());

}  // namespace lagerko

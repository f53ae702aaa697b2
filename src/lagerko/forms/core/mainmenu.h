#pragma once

#include "lagerko/forms/core/formregistry.h"
#include "lagerko/forms/core/mainwindow.h"

namespace lagerko {

// Replaces the main window's menu bar with the main menu `meni`, for the level
// of the logged-in user (s.user.prio; m.prio is set to it too). A pad or bar
// whose level is above the user's is shown disabled, and so is a bar whose
// form is not (yet) in `forms`. "Kraj rada" ends the program.
void installMainMenu(Session &s, MainWindow &w, const FormRegistry &forms = FormRegistry::program());

}  // namespace lagerko

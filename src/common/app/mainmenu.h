#pragma once

#include "common/app/mainwindow.h"
#include "common/appcore/menu.h"

#include <functional>

namespace app {

// What the bars of a main menu do, for the logged-in user.
struct MenuActions : MenuState {
    std::function<void(const QString &form)> open;
};

// Replaces the main window's menu bar with `menu`. A pad or bar is shown
// disabled while isEnabled() says so: its level above the user's, its form
// not there (yet), or its condition holding; that is read again whenever a
// list opens and whenever the focus moves between the program's windows
// (a form opening or closing), so an entry enables by itself. A pad disabled
// by its level shows no access letter, so a key it shares reaches the enabled
// one. A pad may open a form itself; the pad with neither bars nor form ends
// the program. Alt with a pad's letter opens it from any window of the program.
void installMainMenu(MainWindow &w, const QList<MenuPad> &menu, const MenuActions &actions);

}  // namespace app

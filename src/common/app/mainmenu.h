#pragma once

#include "common/app/mainwindow.h"
#include "common/appcore/menu.h"

#include <functional>

namespace app {

// What the bars of a main menu do, for the logged-in user.
struct MenuActions {
    int level = 0;                                    // the user's level
    std::function<bool(const QString &form)> canOpen;  // a Form bar without its form is disabled
    std::function<void(const QString &form)> open;
    std::function<void(const QString &target)> run;   // a Command bar
};

// Replaces the main window's menu bar with `menu`. A pad or bar whose level
// is above the user's is shown disabled, and so is a bar whose form cannot
// be opened (yet). A disabled pad shows no access letter, so a key it
// shares reaches the enabled one. The pad without bars ends the program.
// Alt with a pad's letter opens its menu from any window of the program.
void installMainMenu(MainWindow &w, const QList<MenuPad> &menu, const MenuActions &actions);

}  // namespace app

/*
 * Takes a run from the login to a working main window. The shared login dialog reports a good user
 * to logIn, and after that prijava puts up the desktop and builds the menu. The menu draws on two
 * sources, the session's menu state and the registry of forms, which also opens what is chosen.
 */
#include "zuzaro/forms/core/lozinka.h"

#include "common/app/mainmenu.h"
#include "common/app/osnova.h"
#include "zuzaro/proc/core/login.h"
#include "zuzaro/proc/core/meni.h"

namespace zuzaro {

Lozinka::Lozinka(Session &s, QWidget *parent)
    : app::Lozinka(s.service(), s.ui(), [&s](const app::LoggedUser &user) { logIn(s, user); }, parent)
{
}

bool prijava(Session &s, app::MainWindow &w, FormRegistry &forms)
{
    Lozinka login(s, &w);
    if (login.exec() != QDialog::Accepted)
        return false;
    // Comes after a good login, so a cancelled one leaves the window bare. The main window owns
    // the desktop widget.
    w.setCentralWidget(new app::Osnova(&w));
    installMainMenu(s, w, forms);
    return true;
}

void installMainMenu(Session &s, app::MainWindow &w, FormRegistry &forms)
{
    app::MenuActions actions;
    // Fills just the MenuState part of the actions; holds is wrapped and open is set below, so
    // this assignment has to come first.
    static_cast<app::MenuState &>(actions) =
        menuState(s, [&forms](const QString &name) { return forms.has(name); });
    // the register open, also when it did not say so
    actions.holds = [&s, &forms, holds = actions.holds](const QString &condition) {
        // holds is a copy of the earlier function; calling actions.holds here instead would call
        // this lambda itself.
        return holds(condition) || (condition == workOrderRegisterOpen() && forms.openForm(QStringLiteral("nalog")));
    };
    // The references are used when a menu item is chosen, so the session, the window and the
    // registry must outlive the menu.
    actions.open = [&forms, &s, &w](const QString &name) { forms.open(name, s, &w); };
    app::installMainMenu(w, meni(), actions);
}

}  // namespace zuzaro

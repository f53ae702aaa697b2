/*
 * Runs the login and builds the main window's contents after it succeeds.
 */
#include "lagerko/forms/core/lozinka.h"

#include "lagerko/forms/core/mainmenu.h"
#include "lagerko/forms/core/osnova.h"
#include "lagerko/proc/login.h"

namespace lagerko {

Lozinka::Lozinka(Session &s, QWidget *parent)
    : app::Lozinka(s.db(), s.ui(), [&s](const LoggedUser &user) { logIn(s, user); }, parent)
{
}

bool prijava(Session &s, app::MainWindow &w)
{
    Lozinka login(s, &w);
    if (login.exec() != QDialog::Accepted)
        return false;
    // This has to follow the login, because the menu is built for the level of the user recorded
    // there.
    w.setCentralWidget(new Osnova(s, &w));
    installMainMenu(s, w);
    return true;
}

}  // namespace lagerko

/*
 * Joins the general menu code to this program's session, form registry and till commands through
 * callbacks.
 */
#include "lagerko/forms/core/mainmenu.h"

#include "common/app/mainmenu.h"
#include "lagerko/proc/meni.h"
#include "lagerko/proc/tillcommand.h"

namespace lagerko {

void installMainMenu(Session &s, app::MainWindow &w, FormRegistry &forms)
{
    s.m.prio = s.user.prio;
    app::MenuActions actions;
    actions.level = s.user.prio;
    // The callbacks hold references, so the registry, session and window must live as long as the
    // menu.
    actions.canOpen = [&forms](const QString &name) { return forms.has(name); };
    actions.open = [&forms, &s, &w](const QString &name) { forms.open(name, s, &w); };
    actions.run = [&s](const QString &commandFile) { copyTillCommand(s, commandFile); };
    app::installMainMenu(w, meni(), actions);
}

}  // namespace lagerko

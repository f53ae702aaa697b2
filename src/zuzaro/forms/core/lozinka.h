#pragma once

#include "common/app/lozinka.h"
#include "common/app/mainwindow.h"
#include "zuzaro/forms/core/programforms.h"

namespace zuzaro {

// "Provera identiteta" over the users of the service container
// (zuzaro!radnici): a good login records s.user and m.prio.
class Lozinka : public app::Lozinka {
    Q_OBJECT
public:
    explicit Lozinka(Session &s, QWidget *parent = nullptr);
};

// The login of a run: waits for a good login, then puts up the desktop
// osnova and the menu meni. False after "Odustani": the program ends.
bool prijava(Session &s, app::MainWindow &w, FormRegistry &forms = programForms());

// Replaces the main window's menu bar with meni for the logged-in user:
// a bar enables once its form is in `forms`; "Radni nalog" is greyed while
// the work-order register is open.
void installMainMenu(Session &s, app::MainWindow &w, FormRegistry &forms = programForms());

}  // namespace zuzaro

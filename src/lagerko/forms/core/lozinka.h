#pragma once

#include "common/app/lozinka.h"
#include "common/app/mainwindow.h"
#include "lagerko/proc/session.h"

namespace lagerko {

// "Provera identiteta" over the trade container's users: a good login
// records the user (s.user, m.prio, m.radnik).
class Lozinka : public app::Lozinka {
    Q_OBJECT
public:
    explicit Lozinka(Session &s, QWidget *parent = nullptr);
};

// The login of a run: waits for a good login, then puts up the desktop
// osnova and the main menu. False after "Odustani": the program ends.
bool prijava(Session &s, app::MainWindow &w);

}  // namespace lagerko

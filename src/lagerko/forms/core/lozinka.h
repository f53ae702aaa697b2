#pragma once

#include "common/app/mainwindow.h"
#include "lagerko/proc/session.h"

#include <QDialog>

class QLineEdit;

namespace lagerko {

// "Provera identiteta": the login. Modal and always on top; neither its
// window box nor Esc closes it. A good login records the user (s.user,
// m.prio, m.radnik) and accepts the dialog; "Odustani" rejects it.
class Lozinka : public QDialog {
    Q_OBJECT
public:
    explicit Lozinka(Session &s, QWidget *parent = nullptr);
    void reject() override {}

private:
    void prihvati();

    Session &s_;
    QLineEdit *korisnik_, *lozinka_;
};

// The login of a run: waits for a good login, then puts up the desktop
// osnova and the main menu. False after "Odustani": the program ends.
bool prijava(Session &s, app::MainWindow &w);

}  // namespace lagerko

#pragma once

#include "common/appcore/login.h"
#include "common/appcore/prompts.h"

#include <QDialog>
#include <QElapsedTimer>

#include <functional>

class QLineEdit;

namespace app {

// "Provera identiteta": the login of both programs over the users (radnici)
// of `users`. Modal and always on top; neither its window box nor Esc closes
// it. A refused attempt is told through `prompts` and the focus goes back to
// the user name; each refusal in a row makes the next attempt wait longer
// (LoginWait). A good login hands the user to `loggedIn` and accepts the
// dialog; "Odustani" rejects it.
class Lozinka : public QDialog {
    Q_OBJECT
public:
    Lozinka(const data::Database &users, Prompts &prompts, std::function<void(const LoggedUser &)> loggedIn,
            QWidget *parent = nullptr);
    void reject() override {}

private:
    void prihvati();
    void waitBeforeAttempt();

    const data::Database &users_;
    Prompts &prompts_;
    std::function<void(const LoggedUser &)> loggedIn_;
    QLineEdit *korisnik_, *lozinka_;
    LoginWait wait_;
    QElapsedTimer sinceRefusal_;
};

}  // namespace app

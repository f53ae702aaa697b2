#pragma once

#include "lagerko/proc/session.h"

namespace lagerko {

// A typed user name or password as it is stored and compared: in capitals,
// without trailing blanks.
QString loginText(const QString &typed);

inline QString loginMessageTitle() { return QStringLiteral("Obavestenje"); }

struct LoginAttempt {
    enum class Outcome { LoggedIn, UnknownUser, WrongPassword };
    Outcome outcome = Outcome::UnknownUser;
    LoggedUser user;  // when logged in
    // The message of a refused attempt; empty after a good one.
    QString message() const;
};

// One login attempt against the users of `db` (table radnici): the first row
// with that user name in the order of tag korisnik, and its stored password
// hash checked against the typed password.
LoginAttempt checkLogin(const data::Database &db, const QString &korisnik, const QString &lozinka);

// Records a good login: s.user, m.prio and m.radnik.
void logIn(Session &s, const LoggedUser &user);

}  // namespace lagerko

#pragma once

#include "common/appcore/loggeduser.h"
#include "common/data/database.h"

#include <chrono>
#include <optional>

namespace app {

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
// hash checked against the typed password. An empty name is nobody's and an
// empty password nobody's password.
LoginAttempt checkLogin(const data::Database &db, const QString &korisnik, const QString &lozinka);

// Why a row of a users register cannot be saved: a user logs in with a name
// and a password, so neither may be missing. `storedHash` is the row's stored
// password, which an empty password box keeps (an edit).
struct UserRowRefusal {
    QString field;  // the box to fill in
    QString message;
};
std::optional<UserRowRefusal> refuseUserRow(const QString &korisnik, const QString &typedPassword,
                                            const QString &storedHash = {});

// How long the login waits before it takes the next attempt: nothing at
// first, then after each refused attempt in a row twice as long as after
// the one before, from half a second up to four seconds; a good login
// starts again from nothing. Guessing passwords at the login box stays slow.
class LoginWait {
public:
    using Duration = std::chrono::milliseconds;
    static constexpr Duration kFirst{500};
    static constexpr Duration kLongest{4000};

    void refused() { ++refused_; }
    void loggedIn() { refused_ = 0; }
    // The wait before the next attempt.
    Duration next() const;

private:
    int refused_ = 0;
};

}  // namespace app

#pragma once

#include "common/data/outcome.h"
#include "lagerko/proc/session.h"

#include <optional>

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
// hash checked against the typed password. An empty name is nobody's and an
// empty password nobody's password.
LoginAttempt checkLogin(const data::Database &db, const QString &korisnik, const QString &lozinka);

// Why a row of the users register cannot be saved: a user logs in with a
// name and a password, so neither may be missing. `storedHash` is the row's
// stored password, which an empty password box keeps (an edit).
struct UserRowRefusal {
    QString field;  // the box to fill in
    QString message;
};
std::optional<UserRowRefusal> refuseUserRow(const QString &korisnik, const QString &typedPassword,
                                            const QString &storedHash = {});

// A user as the documents name their sales person (radnici): the code the
// header stores and the user name the entry shows.
struct SalesPerson {
    QString sifra, korisnik, ime, prezime;
};
// The user of code `sifra`; refused with "Zao mi je, ali ne postoji takav
// korisnik!!!!" when there is none.
data::Found<SalesPerson> findSalesPerson(const data::Database &db, const QString &sifra);
// Every user, in the order of their user names.
QList<SalesPerson> salesPersons(const data::Database &db);

// Records a good login: s.user, m.prio and m.radnik.
void logIn(Session &s, const LoggedUser &user);

}  // namespace lagerko

#pragma once

#include "common/appcore/login.h"
#include "common/data/outcome.h"
#include "lagerko/proc/session.h"

namespace lagerko {

using app::checkLogin;
using app::LoginAttempt;
using app::loginMessageTitle;
using app::loginText;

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

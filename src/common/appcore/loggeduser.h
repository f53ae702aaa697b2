#pragma once

#include <QString>

namespace app {

// The user who logged in, kept apart from m.radnik, which the programs use
// for the worker or sales person of a document.
struct LoggedUser {
    QString sifra;
    QString korisnik;
    int prio = 0;
    bool known() const { return !sifra.isEmpty(); }  // a user name may be empty
};

}  // namespace app

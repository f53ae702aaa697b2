#pragma once

#include "lagerko/proc/session.h"

#include <QDate>

namespace lagerko {

// What the loan list does besides its entry, its delete and its print.

// The right-click of the list: "sporno" of the loan turns "D" or blank. The
// new mark; none when the loan is not there or nothing was written.
std::optional<QString> toggleDisputed(Session &s, const QString &brdok);

// "Proveri": whether a loan number (as typed: the first number beginning
// with it) still has its header and lines.
struct LoanCheck {
    bool header = false;
    bool lines = false;
};
LoanCheck checkLoan(const data::Database &db, const QString &number);

// "Promena datuma na reversu", one unit: every loan dated `stari` gets
// `novi`, keeping its term (valuta = novi + rokpla), and so do its lines of
// every warehouse. An empty date is refused ("Datum nije unet!"); so is the
// change while one of those loans is open in an entry (the user is told who
// has it). How many loans moved; none when nothing was written.
std::optional<int> changeLoanDate(Session &s, const QDate &stari, const QDate &novi);

}  // namespace lagerko

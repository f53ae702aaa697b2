#pragma once

#include "lagerko/proc/session.h"

namespace lagerko {

// Look-ups of one master record by its code into the public variables. A code
// comes at the full width of its field (blank-padded) and must match a stored
// code whole. Each reads with a query of its own; nothing else is moved.

// Partner (kupdob): m.sifkupdob, m.nazkupdob, m.adrkupdob, m.meskupdob,
// m.matkupdob, m.jmbgkupdob, m.pibkupdob, m.kuppdv. A missing code changes
// nothing and shows nothing. True when the partner was found.
bool okom(Session &s, const QString &kupdob);
// As okom, but leaves m.jmbgkupdob alone.
bool okom1(Session &s, const QString &kupdob);
// Code, name, address, place and VAT flag only.
bool nadjikom(Session &s, const QString &kupdob);

// Article (roba): m.sifrob, m.nazrob, m.jm. A missing code warns the user and
// changes nothing.
bool orob(Session &s, const QString &sifrob);

// The name of a warehouse; a missing code warns the user and gives "".
QString omag(Session &s, const QString &magacin);

// Group and manufacturer names into m.nazgru and m.nazpro; a missing code
// gives 30 blanks without a message. True when the code was found.
bool fgrupa(Session &s, const QString &grupa);
bool fproizvod(Session &s, const QString &proizvod);

// The common warning box "Poruka!!!!"; returns when the user has closed it.
void poruka(Session &s, const QString &text);

}  // namespace lagerko

#pragma once

#include "common/data/outcome.h"
#include "common/trade/goods.h"
#include "common/trade/partners.h"
#include "lagerko/proc/session.h"

#include <optional>

namespace lagerko {

using trade::Artikal;
using trade::Partner;

// Look-ups of one master record by its code into the public variables, over
// the typed look-ups of the registers (findPartner, findArticle,
// findWarehouse). A code matches a stored code whole, without its blanks;
// nothing else is moved.

// Partner (kupdob): m.sifkupdob, m.nazkupdob, m.adrkupdob, m.meskupdob,
// m.matkupdob, m.jmbgkupdob, m.pibkupdob, m.kuppdv. A missing code changes
// nothing and shows nothing. True when the partner was found.
bool okom(Session &s, const QString &kupdob);
// As okom, but leaves m.jmbgkupdob alone.
bool okom1(Session &s, const QString &kupdob);
// Code, name, address, place and VAT flag only.
bool nadjikom(Session &s, const QString &kupdob);
// The partner's code, name, address, place and VAT flag into the publics.
void choosePartner(Publics &m, const Partner &p);

// Article (roba): m.sifrob, m.nazrob, m.jm. A missing code warns the user and
// changes nothing.
bool orob(Session &s, const QString &sifrob);
// The article into m.sifrob, m.nazrob and m.jm.
void chooseArticle(Publics &m, const Artikal &a);

// The name of a warehouse; a missing code warns the user and gives "".
QString omag(Session &s, const QString &magacin);

// Group and manufacturer names into m.nazgru and m.nazpro; a missing code
// gives 30 blanks without a message. True when the code was found.
bool fgrupa(Session &s, const QString &grupa);
bool fproizvod(Session &s, const QString &proizvod);
// The name of the goods group or the manufacturer of the code; nothing when
// none has it.
std::optional<QString> nazivGrupe(const Session &s, const QString &grupa);
std::optional<QString> nazivProizvodjaca(const Session &s, const QString &sifra);

// The common warning box "Poruka!!!!"; returns when the user has closed it.
void poruka(Session &s, const QString &text);
// A look-up's refusal, under its own title.
void poruka(Session &s, const data::Outcome &refusal);

}  // namespace lagerko

#pragma once

#include "lagerko/proc/sales/receipt.h"
#include "lagerko/proc/session.h"

namespace lagerko {

// Characters of a fiscal receipt number (m.fiskal, zagfak.fiskal, zagofak.fiskal).
inline constexpr int kFiskalWidth = 6;

// Before the dialog "Fiskalni isecak" opens for the invoice `magacin` +
// `brdok`: m.tipfak, m.magacin, m.brdok and m.fiskal, the number its header
// holds (blank without a header).
void prepareBrfiskala(Session &s, FiscalDocument kind, const QString &magacin, const QString &brdok);

// "Prihvati" of the dialog "Fiskalni isecak": the number typed for the
// invoice `magacin` + `brdok` goes into its header's fiskal, in one unit
// under the header's lock, and then into m.fiskal. A document without a
// header stores nothing. False when nothing was stored; the user was told why
// (a number too long, no such invoice, a refused write).
bool brfiskala(Session &s, FiscalDocument kind, const QString &magacin, const QString &brdok, const QString &typed);

}  // namespace lagerko

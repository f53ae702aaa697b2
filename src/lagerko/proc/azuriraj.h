#pragma once

#include "lagerko/proc/session.h"

#include <QDate>

namespace lagerko {

// The warehouse code of a box, looked up in `magacin`. A code that is not
// there, an empty one included, is refused with "Zao mi je ali takav magacin
// ne postoji" and gives false.
bool proveriMagacin(Session &s, const QString &magacin);

// Recomputes the stock rows of one warehouse from the document lines dated on
// or before `doDatuma`: received and issued quantities and values, the
// quantity sold, and the prices of the last receipt (where something was
// received; the rule of receiptPrices, which the receipts' saves follow). Only the existing rows of articles in `roba` are overwritten; no
// row is made. Sets m.magacin. The whole warehouse is written in one unit of
// work. Returns false when the warehouse is refused or the user gave up on a
// lock; nothing is written then.
bool azuriraj(Session &s, const QString &magacin, const QDate &doDatuma);

}  // namespace lagerko

#pragma once

#include "common/core/decimal.h"
#include "lagerko/proc/session.h"

#include <QDate>

#include <functional>

namespace lagerko {

using core::Decimal;

// The levellings derived from the price history of a warehouse: each
// levelling row of an article's goods card becomes a levelling line, and
// the lines are gathered into one header per number (the card's "K-" or
// "R-" and the source number, or "Z-STANJE").

// Shown while a run goes: the code of the article or number at hand.
using Progress = std::function<void(const QString &)>;

// "Nivelisi": the automatic levellings (vpzagniv, vpnivstav) of warehouse
// `magacin` from `od` to `do_`, in one unit: W's headers and lines dated in
// the period go, and every article's card of the period (from W's stock on
// `od`, transfers both ways) gives the lines again, each header (warehouse,
// number, date) summing its own lines. Sets m.magacin, m.oddat, m.dodat. An
// empty or unknown warehouse is refused ("Zao mi je ali takav magacin ne
// postoji"); a second run for the same warehouse waits for the first.
// False when nothing was written.
bool nivelisi(Session &s, const QString &magacin, const QDate &od, const QDate &do_, const Progress &progress = {});

// The print NIVEL of one automatic levelling: its lines with the articles'
// names (robkar's fields: ukolicina the stock, ncena the old price, pcena
// the new one, marza the difference).
QList<QVariantMap> nivelPrintRows(const data::Database &db, const QString &magacin, const QString &brdok,
                                  const QDate &datum);
// The headers of a warehouse in a period by date, for the print vpspecniv
// (pnivel's fields: nivscen the old value, nivncen the new one, saldo the
// levelling).
QList<QVariantMap> vpspecnivRows(const data::Database &db, const QString &magacin, const QDate &od, const QDate &do_);
// "Brisi" of the list: the header and its lines of the same warehouse,
// number and date, in one unit.
bool deleteAutomaticLevelling(Session &s, const QString &magacin, const QString &brdok, const QDate &datum);

// "Napravi" of the regeneration: the levellings of warehouse `magacin`
// (zagniv, nivstav: manual ones included) made again from every article's
// card over all dates, in one unit that leaves the other warehouses'
// levellings alone; prices at 2 decimals, headers per number, those worth 0
// dropped (their lines stay). Refused while a levelling of the warehouse is
// open for change (the user is told who has it). False when nothing changed.
bool anivel(Session &s, const QString &magacin, const Progress &progress = {});

// The text shown when the regeneration is done.
inline QString regenerationDoneText() { return QStringLiteral("Zavrseno!"); }

}  // namespace lagerko

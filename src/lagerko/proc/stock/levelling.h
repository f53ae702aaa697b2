#pragma once

#include "common/core/decimal.h"
#include "lagerko/proc/documents/bufferedsession.h"
#include "lagerko/proc/receipts/documenttables.h"
#include "lagerko/proc/session.h"

#include <QDate>
#include <QList>

#include <optional>

namespace lagerko {

using core::Decimal;

// A manual price levelling (zagniv, nivstav): the stock of articles of one
// warehouse at the moment their wholesale price changes, the old and the
// new price. Numbers are program-wide (the counter nivelacija); the header
// and its lines record the warehouse, and the save sets procen on that
// warehouse's stock rows. A delete keeps the prices.

struct LevellingLine {
    int rb = 0;
    QString sifrob, naziv, jm, tarifa;
    Decimal kolicina;
    Decimal stacena, novcena;  // old and new unit price
    Decimal marza;             // novcena - stacena
    Decimal stopa;
};

struct LevellingHeader {
    QString brdok;
    QString magacin;
    QDate datum;
};

struct Levelling {
    LevellingHeader header;
    QList<LevellingLine> lines;
};

struct LevellingTotals {
    Decimal svred, nvred, marza;  // sums of kolicina x the old price, the new one, the difference
};
LevellingTotals levellingTotals(const QList<LevellingLine> &lines);

// The new price of a percentage: old x (1 + percent / 100).
Decimal priceByPercent(const Decimal &stacena, const Decimal &procenat);

// A line as leaving "Nova cena :" writes it: prices at 7 decimals, the
// difference at 6, the quantity at 3.
LevellingLine levellingLine(const QString &sifrob, const QString &naziv, const QString &jm, const QString &tarifa,
                            const Decimal &stopa, const Decimal &kolicina, const Decimal &stacena, const Decimal &novcena);

// The entry's fields by name (for the grid and the print nivel1).
QVariantMap levellingLineRow(const LevellingLine &l, const LevellingHeader &h);

// "Nova": the next number and its bare header (number and warehouse) in one
// unit; both stay when the entry is left unsaved. The header starts today.
// None when nothing was written.
std::optional<LevellingHeader> openNewLevelling(Session &s, const QString &magacin);

// The stored levelling with its lines in stored order, their names and
// units from roba. None without a header.
std::optional<Levelling> loadLevelling(const data::Database &db, const QString &brdok);

// "Upisi nivelaciju", one unit: the header (date, warehouse, the totals,
// tip 1) and its lines in place of those stored, and procen := the new
// price on the warehouse's stock row of each line's article (where there is
// one). A header deleted meanwhile is told and nothing is written.
WriteResult saveLevelling(Session &s, const Levelling &doc);

// "Brisanje", one unit: the header and its lines; the prices stay. Refused
// while the levelling is open in an entry. False when nothing was deleted.
bool deleteLevelling(Session &s, const QString &brdok);

// "Zbir nivelacija": kolicina x marza over every levelling line.
Decimal levellingSum(const data::Database &db);

// The headers of a warehouse in a period by date, for the specification
// specniv.
QList<QVariantMap> levellingSpecification(const data::Database &db, const QString &magacin, const QDate &od,
                                          const QDate &do_);

// The session of the entry "Nivelacija"; an empty `brdok` opens a new
// levelling of the warehouse. Claimed by its number alone. Its line boxes:
// sifrob, naziv, jm, tarifa, stopa, kolicina, stacena, novcena (marza is
// worked out); a line without an article is not written.
using LevellingSession = BufferedSession<Levelling>;
std::unique_ptr<LevellingSession> levellingSession(Session &s, const QString &magacin, const QString &brdok);
// The entry's totals by name: svred, nvred, marza.
QHash<QString, Decimal> levellingTotalValues(const QList<LevellingLine> &lines);

// What a delete reminds of.
inline QString levellingDeletedTitle() { return QStringLiteral("O B R A T I T E   P A Z NJ U!"); }
inline QString levellingDeletedText() { return QStringLiteral("O B A V E Z N O uraditi azuriranje zalihe da se srede cene"); }

}  // namespace lagerko

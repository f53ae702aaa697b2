#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace zuzaro {

using core::Decimal;

// The workshop's reports over the work orders. Each reads the shared tables
// set-wise, without locks, and hands its rows back by field name (amounts as
// Decimals at two decimals, dates as QDates); the window that shows them
// keeps them, so no two windows share rows. A period takes both its ends;
// one whose start lies after its end gives nothing.

// "Kartica vozila": the orders of one vehicle dated in a period, in number
// order; a blank code takes the orders without a vehicle.
struct VehicleCard {
    // karvoz's fields: nalog, datum, datodl, usluge, materijal, ukupno,
    // kurs (the order's rate at its four decimals), pdv, vreme, vreodl.
    QList<QVariantMap> rows;
    Decimal usluge, materijal, pdv;
    Decimal ukupno() const { return usluge + materijal + pdv; }
};
VehicleCard karvoz(const data::Database &servis, const QString &vozilo, const QDate &od, const QDate &doDatuma);

// The complaints (opis), services (opis, cena) and material (sifra, naziv,
// jm, kolicina, pcena at the rate `kurs`, to the cent) of one order, in
// entry order, with the sums of the services and of the material's goods
// value (as the order's documents give it).
struct OrderDetails {
    QList<QVariantMap> primedbe, usluge, materijal;
    Decimal sumUsluge, sumMaterijal;
};
OrderDetails orderDetails(const data::Database &servis, const QString &nalog, const Decimal &kurs);

// The print of the card (stampa rows): for each of `cardRows` in number
// order its "GLOBAL" row, then one "PRIMEDBE", "USLUGE" and "MATERIJAL" row
// per line of the order, texts cut to 30 characters, material at the row's
// rate. The kind of a row is in `sifra`.
QList<QVariantMap> karvozPrintRows(const data::Database &servis, const QList<QVariantMap> &cardRows);

// "Ucinak radnika za period": every worker in code order (sifrad, ime,
// prezime, racun) with the sum of its pay (vrednost) on the orders finished
// in the period; pay of a worker no longer registered counts nowhere.
struct WorkersOutput {
    QList<QVariantMap> rows;
    Decimal ukupno;
};
WorkersOutput ucrad(const data::Database &servis, const QDate &od, const QDate &doDatuma);

// "Adresa vozila": the vehicles whose make contains `marka` and, when a type
// is given, whose type contains `tip` (texts trimmed, letter case counting),
// in make order; with no make, in type order. adrvoz's fields: the vehicle's
// sifra, marka, tip, registra, vlasnik and its owner's fields of the same
// names from kupdob, cut to adrvoz's widths, blank when the owner is gone.
QList<QVariantMap> adrvoz(const data::Database &servis, const data::Database &trade, const QString &marka,
                          const QString &tip);

// "Promet i ruc": every order finished in the period, in finish-date order
// (ppromet's fields nalog, nazkom, pukupno, pruc, rukupno, rruc, uukupno,
// uruc). Goods are the material's goods value at the order's rate (its
// margin: less the purchase value at the same rate) and the service lines
// whose description begins "25" (without the rate); lines beginning "30"
// count nowhere, the others are services. Each amount is rounded to two
// decimals per order and the totals are the sums of the rounded amounts.
// On PostgreSQL it reads in a unit of its own, with the engine's settings
// for a large grouped read; it writes nothing.
struct Turnover {
    QList<QVariantMap> rows;
    Decimal pukupno, pruc, rukupno, rruc, uukupno, uruc;
};
Turnover promet(data::Database &servis, const QDate &od, const QDate &doDatuma);

}  // namespace zuzaro

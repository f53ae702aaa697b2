#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"

#include <QDate>

namespace lagerko {

using core::Decimal;

// One earlier sale of an article to a customer, as its grid shows it.
struct EarlierSale {
    QDate datum;       // "Datum"
    QString magacin;
    QString brdok;     // "Broj   fakture"
    Decimal kolicina;  // "Kolicina"
    Decimal pcena;     // "Cena", before the discount
    Decimal rabat;     // "Rabat"
    Decimal stvacen;   // "Cena sa rabatom": pcena x (1 - rabat/100)
};

struct EarlierSales {
    QList<EarlierSale> rows;  // by date; the grid stands on the last one
    Decimal kolicina;         // "Prodata kolicina:"
    Decimal vrednost;         // "Prodata vrednost:": sum of stvacen x kolicina
    Decimal prosecna;         // "Procecna prod. cena:": vrednost / kolicina; 0 without a quantity
};

// The earlier sales of `sifrob` to `kupdob` on goods invoices of every
// warehouse (the workshop's too), leaving out the lines stored for the
// invoice `magacin` + `brdok` that is being entered. With `lines` "ifakstav"
// the internal notes' lines instead (vrkstav, kalostav, revstav: the VRK,
// KALO and loan lines); a blank `magacin` leaves out the
// document `brdok` of every warehouse. Values at the scales the
// earlier-sales grid shows: kolicina 3, prices 5, rabat 2 decimals.
EarlierSales earlierSales(const data::Database &db, const QString &sifrob, const QString &kupdob,
                          const QString &magacin, const QString &brdok,
                          const QString &lines = QStringLiteral("fakstav"));

}  // namespace lagerko

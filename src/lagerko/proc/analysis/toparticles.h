#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"
#include "lagerko/proc/offers/offerprints.h"

#include <QDate>
#include <QVariantMap>

namespace lagerko {

using core::Decimal;

// The article top lists over the goods-invoice lines of a period (both days
// in), of every warehouse, partner and document, whatever their discharge
// flag. Rows are in the fields of their scratch tables; names are the
// article's first 30 characters. A blank code restricts nothing, except
// in toppro().

// `toprob1`: the articles of roba (of manufacturer `proizvod`) with the
// quantity (kolicina) and net value (vrednost, quantity x price less the
// line's rebate) sold, in toprob2's fields, largest quantity first (equal
// ones in code order). An article whose quantity nets to 0 is left out;
// ukupno still holds its value.
struct GoodsTop {
    QList<QVariantMap> rows;
    Decimal ukupno;
};
GoodsTop toprob1(const data::Database &db, const QString &proizvod, const QDate &od, const QDate &doDatuma);

// `toprob`: what customer `kupdob` bought (kupac, in toprob's fields) beside
// what everybody bought (svi, in toprob1's), each article's quantity
// (ikolicina), largest quantity first. With `neprodavana` every
// article of roba is in svi, the unsold at 0. A row of svi the customer
// has none of is marked brdok "NIJE"; a row of kupac has the customer's
// share of the article's quantity in percent (ukolicina, 2 decimals; 0 when
// the article's lines cancel out). Articles of roba of another group or
// manufacturer than the boxes' are left out of both lists (after the
// shares); an article missing from roba stays with a blank name. Each row
// also holds vrednost, the quantity x price with VAT of its lines.
struct CustomerTopChoice {
    QString kupdob, grupa, proizvod;
    bool neprodavana = false;
};
struct CustomerTop {
    QList<QVariantMap> kupac, svi;
    Decimal ukupno;          // "Ukupno:", the customer's value
    Decimal ukupnoVrednost;  // "Ukupno vrednost:", everybody's
    Decimal udeo;            // ukupno in percent of ukupnoVrednost (0 of a total of 0)
    Decimal kolicina;        // the customer's quantity
};
CustomerTop toprob(const data::Database &db, const CustomerTopChoice &choice, const QDate &od, const QDate &doDatuma);

// The offer of `rows` (svi's rows marked for it) at rebate `rabat`: each
// row's ncena the list price P (procen of the article's first stock row,
// whatever its warehouse; 0 without one) and pcena P less the rebate, both
// times `kurs` in dinars.
QList<QVariantMap> toprobOffer(const data::Database &db, QList<QVariantMap> rows, const Decimal &kurs,
                               const Decimal &rabat, OfferCurrency currency);

// `toppro`: every article of manufacturer `proizvod` (blank: the articles
// without one), in toprob's fields: ikolicina the quantity sold, ukolicina
// the stock on hand and stvacen the wholesale price in euro of its first
// stock row (0 without one), pcena that price times `kurs`; largest quantity
// first, equal ones in code order.
QList<QVariantMap> toppro(const data::Database &db, const QString &proizvod, const QDate &od, const QDate &doDatuma,
                          const Decimal &kurs);

// Orders `rows` by the number in `field`, largest first; rows of equal
// numbers keep their order.
void largestFirst(QList<QVariantMap> &rows, const QString &field);

}  // namespace lagerko

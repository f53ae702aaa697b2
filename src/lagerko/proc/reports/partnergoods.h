#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"

#include <QDate>
#include <QVariantMap>

namespace lagerko {

using core::Decimal;

// The customers of an article, and its lines for one customer, in the
// fields of kuprob (datum, kupdob, nazdob, dokument "Faktura", brdok,
// ikolicina, stanje the value kolicina x pcena at 3 decimals), with the
// quantity and value totals. Goods-invoice lines of every warehouse dated in
// the period (both days in), whatever their razduz. No article, or no
// customer, is no restriction.
struct ArticleBuyers {
    QList<QVariantMap> rows;
    Decimal kolicina, vrednost;
};

// `kuprob`: one row per customer of article `sifrob`: the date and the
// invoice number of its latest line, its quantity and value summed; ordered
// by that date, customers of one date in the order their first line was read.
ArticleBuyers kuprob(const data::Database &db, const QString &sifrob, const QDate &od, const QDate &doDatuma);
// `promkup`: a row per line of article `sifrob` to customer `kupdob`, in date order.
ArticleBuyers promkup(const data::Database &db, const QString &sifrob, const QString &kupdob, const QDate &od,
                      const QDate &doDatuma);

// `robkup`: the goods of customer `kupdob` in ropokup's fields. The bought
// side (sifra, naziv, jm, kolicina the period's quantity of other years than
// `currentYear`, kolicina1 of that year) holds every article of the register
// whose quantities are not both 0, in code order; beside each stands the next
// article not bought (sifra1, naziv1, jm1), priced from its stock row of
// warehouse `magacin` (pcena procen, ncena nabcen, marza the margin; 0
// without a row). The not-bought articles left follow on rows of their own;
// the rows are ordered by sifra1, so bought rows with nothing beside them
// come first. oznaka is blank. No customer: the lines of every customer.
QList<QVariantMap> robkup(const data::Database &db, const QString &magacin, const QString &kupdob, const QDate &od,
                          const QDate &doDatuma, int currentYear);

// The offers of robkup in llista's fields (sifrob, naziv, jm, pcen), from its
// rows in the order given: the marked rows' not-bought side at the price of
// the build (a row with nothing on that side offers nothing), or the bought side priced at procen of warehouse `magacin` now.
QList<QVariantMap> offerOfMarked(const QList<QVariantMap> &ropokup);
QList<QVariantMap> offerOfBought(const data::Database &db, const QString &magacin, const QList<QVariantMap> &ropokup);

}  // namespace lagerko

#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"

#include <QDate>
#include <QVariantMap>

namespace lagerko {

using core::Decimal;

// The period specifications of the invoice lists: one row per document of
// the warehouse dated in the period (both ends included), in date order, its
// amounts worked out from its own lines and rounded per document.
struct Specification {
    // Per document: datum, brdok, kupdob, the partner's name (naziv; opis in
    // specfako; empty when the partner is not found), and the amounts ncena,
    // porez, pvrednost as Decimals at two decimals.
    QList<QVariantMap> rows;
    // The totals: the sums of the rows' ncena, porez and pvrednost as the
    // rows show them.
    Decimal osnovica, porez, vrednost;
    // What it was made for.
    QString magacin;
    QDate oddat, dodat;

    // The values of its layout: oddat, dodat, magacin and the totals sosn,
    // spdv, svre (at two decimals).
    QVariantMap printValues() const;
};

// `specfak`: goods invoices of `magacin`; ncena = the net base (sum of
// kolicina x pcena x (1 - rabat/100)), porez = its VAT at each line's rate,
// pvrednost = the two rounded added.
Specification specfak(const data::Database &db, const QString &magacin, const QDate &od, const QDate &doDatuma);
// The same arithmetic over other invoice-built headers and lines (the VRK
// and loan specifications); their headers keep no amounts.
Specification netAndVatSpecification(const data::Database &db, const QString &headers, const QString &lines,
                                     const QString &magacin, const QDate &od, const QDate &doDatuma);
// `specfako`: service invoices of `magacin`; ncena = sum of kolicina x pcena,
// porez = its VAT, pvrednost = the two rounded added.
Specification specfako(const data::Database &db, const QString &magacin, const QDate &od, const QDate &doDatuma);
// `specifak`: internal notes whose warehouse and partner begin with the
// texts given (empty: all); ncena = the gross (sum of kolicina x pcena),
// porez = the discount, pvrednost = the rounded gross less the rounded
// discount. A note's amounts come from the lines of its own warehouse.
Specification specifak(const data::Database &db, const QString &magacin, const QString &kupdob, const QDate &od,
                       const QDate &doDatuma);

}  // namespace lagerko

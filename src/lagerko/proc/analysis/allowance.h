#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"

#include <QDate>
#include <QVariantMap>

namespace lagerko {

using core::Decimal;

// `toprob3`, the allowance for shrinkage and breakage: per article of roba
// (of manufacturer `proizvod`; blank: all) the quantity sold on the
// goods-invoice lines of the period (both days in, every line), in toprob2's
// fields: ncena the net purchase price of the article's newest costing line
// (whatever its warehouse or quantity; 0 never costed), vrednost the
// quantity at that price, okolicina the write-off that `koef` percent
// allows, the largest whole number not above koef / 100 x quantity, and
// ovrednost its value. An article whose quantity nets to 0 is left out.
// Largest quantity first, equal ones in code order; vrednost summed in T,
// ovrednost in W.
struct Allowance {
    QList<QVariantMap> rows;
    Decimal t, w;
};
Allowance toprob3(const data::Database &db, const QString &proizvod, const QDate &od, const QDate &doDatuma,
                  const Decimal &koef);

// The largest whole number not above `value`.
Decimal wholeBelow(const Decimal &value);

}  // namespace lagerko

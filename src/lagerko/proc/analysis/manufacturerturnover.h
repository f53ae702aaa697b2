#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"

#include <QDate>
#include <QVariantMap>

namespace lagerko {

using core::Decimal;

// `proproiz`, turnover and margin by manufacturer over the goods-invoice
// lines of a period (both days in, every line), one row per manufacturer of
// proizvod in code order, in kasa's fields: kupdob its code, naziv its name,
// kolicina the quantity sold, pvrednost the net value (quantity x price less
// the line's rebate) and cenasapor the margin, quantity x (net price -
// purchase price). The purchase price of a sale is the ncena of the newest
// costing line (of any warehouse) on or before its date with a quantity
// above 0; 10 % of the net price when no such line is there; 0 when the
// article was never costed. A line of an article without a manufacturer of
// proizvod counts nowhere. A manufacturer whose net value is 0 is not
// listed; the totals hold every manufacturer.
struct ManufacturerTurnover {
    QList<QVariantMap> rows;
    Decimal kolicina, pvrednost, ruc;
};
ManufacturerTurnover proproiz(const data::Database &db, const QDate &od, const QDate &doDatuma);

}  // namespace lagerko

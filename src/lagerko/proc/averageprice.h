#pragma once

#include "common/core/decimal.h"
#include "lagerko/proc/session.h"

#include <QDate>
#include <QString>

namespace lagerko {

// prosnab: refills the scratch table prosecna with the receipts (costing
// lines) and goods-invoice issues of one article in one warehouse dated on
// or before `date`, in date order (receipts before issues on one date), with
// the stock before and after each row and the average purchase price after
// it. Returns the average of the last row, 0 when there is none.
//
// The average is a moving weighted one over the receipts: a receipt onto
// positive stock averages its price with the stock's in proportion to the
// quantities; a receipt onto no stock (or a deficit) starts again at its own
// price; issues, and returns of more than the stock, keep it.
core::Decimal prosnab(Session &s, const QString &sifrob, const QString &magacin, const QDate &date);

}  // namespace lagerko

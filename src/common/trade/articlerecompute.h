#pragma once

#include "common/trade/recompute.h"

namespace trade {

// azuriraj over the articles whose code begins with `sifraPocinje`: only
// their stock rows are written (every row when it is empty).
bool azuriraj(StockKeeper &s, const QString &magacin, const QDate &doDatuma, const QString &sifraPocinje);

}  // namespace trade

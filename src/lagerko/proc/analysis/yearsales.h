#pragma once

#include "common/data/database.h"
#include "lagerko/proc/analysis/periodrules.h"

#include <array>

namespace lagerko {

// One article's sales in four consecutive years, oldest first: Y1 is the
// year of `od`, the others the three before it. Per year the quantity sold in
// the day-and-month window of `od` to `doDatuma` and in the whole year, over
// every goods-invoice line of the article (any warehouse, document or mark).
struct YearSales {
    std::array<int, 4> years{};  // Y4, Y3, Y2, Y1
    std::array<Decimal, 4> window{};
    std::array<Decimal, 4> whole{};

    // The year's caption ("2024"), and a difference's: the later year, "-", the earlier.
    QString yearCaption(int i) const { return QString::number(years.at(i)); }
    QString differenceCaption(int i) const { return yearCaption(i + 1) + u'-' + yearCaption(i); }
};

// `promkupgod`.
YearSales promkupgod(const data::Database &db, const QString &sifrob, const QDate &od, const QDate &doDatuma);

}  // namespace lagerko

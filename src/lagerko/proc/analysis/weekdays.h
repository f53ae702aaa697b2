#pragma once

#include "common/data/database.h"
#include "lagerko/proc/analysis/numberkind.h"
#include "lagerko/proc/analysis/periodrules.h"

#include <QVariantMap>

#include <array>

namespace lagerko {

// The weekday fields of dani, Monday to Saturday.
QStringList weekdayFields();

// One year's turnover of the goods-invoice headers (pvred) in the
// day-and-month window of `od` to `doDatuma`, week by week (weeks Sunday to
// Saturday, Sundays not counted): rows in the fields of dani in week order,
// each week's share of the total, and the six weekday totals.
struct WeekdayTurnover {
    QList<QVariantMap> rows;
    std::array<Decimal, 6> days{};
    Decimal ukupno;

    Decimal dayShare(int day) const { return share(days.at(day), ukupno); }
};

// `promdan`'s year: of every header (`kind` None), or only of the cash sales
// or the invoices whose numbers carry the year's own suffix.
WeekdayTurnover promdan(const data::Database &db, int year, const QDate &od, const QDate &doDatuma, NumberKind kind);

// "Razlika:" for Monday to Saturday and the total: second minus first, and
// the growth from first to second.
struct Comparison {
    std::array<Decimal, 7> razlika{};
    std::array<Decimal, 7> rast{};
};
Comparison compareYears(const WeekdayTurnover &first, const WeekdayTurnover &second);
// The same for one week: the row of `week` in the first year (none: zeros)
// against `second`, a row of the second year.
Comparison compareWeek(const WeekdayTurnover &first, const QVariantMap &second);

}  // namespace lagerko

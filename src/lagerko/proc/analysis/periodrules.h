#pragma once

#include "common/core/decimal.h"

#include <QDate>

namespace lagerko {

using core::Decimal;

// A run of days, both ends in; empty when `od` lies after `doDatuma` or
// either end is no date.
struct DateWindow {
    QDate od;
    QDate doDatuma;

    bool isEmpty() const { return !od.isValid() || !doDatuma.isValid() || doDatuma < od; }
    bool contains(const QDate &d) const { return !isEmpty() && d >= od && d <= doDatuma; }
    friend bool operator==(const DateWindow &, const DateWindow &) = default;
};

// The day and month of `od` to those of `doDatuma`, both taken in `year`
// (their own years play no part). 29 February falls on 28 February in a
// common year, at either end. A day and month of `doDatuma` before those of
// `od` give an empty window.
DateWindow dayMonthWindow(const QDate &od, const QDate &doDatuma, int year);
// 1 January to 31 December of `year`.
DateWindow wholeYear(int year);

// Growth from a to b in percent: (b / a - 1) x 100; from 0 it is 100 to any
// other figure and 0 to 0.
Decimal growth(const Decimal &a, const Decimal &b);
// `part` as a percentage of `total`; 0 of a total of 0.
Decimal share(const Decimal &part, const Decimal &total);

// A goods-invoice line's value after its discount, without tax:
// kolicina x pcena x (1 - rabat / 100).
Decimal lineValue(const Decimal &kolicina, const Decimal &pcena, const Decimal &rabat);

// The week of the year, weeks running Sunday to Saturday and week 1 holding
// 1 January (so 1 to 54).
int weekOfYear(const QDate &d);
// Sundays count in no weekday's turnover.
inline bool countedWeekday(const QDate &d) { return d.isValid() && d.dayOfWeek() != Qt::Sunday; }

}  // namespace lagerko

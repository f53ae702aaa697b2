#include "lagerko/proc/analysis/periodrules.h"

namespace lagerko {

namespace {

// The day and month of `d` in `year`; 29 February of a common year is 28 February.
QDate inYear(const QDate &d, int year)
{
    if (!d.isValid())
        return {};
    const int day = d.month() == 2 && d.day() == 29 && !QDate::isLeapYear(year) ? 28 : d.day();
    return QDate(year, d.month(), day);
}

}  // namespace

DateWindow dayMonthWindow(const QDate &od, const QDate &doDatuma, int year)
{
    return {inYear(od, year), inYear(doDatuma, year)};
}

DateWindow wholeYear(int year)
{
    return {QDate(year, 1, 1), QDate(year, 12, 31)};
}

Decimal growth(const Decimal &a, const Decimal &b)
{
    if (a.isZero())
        return b.isZero() ? Decimal() : Decimal(100);
    return (b - a) * 100 / a;
}

Decimal share(const Decimal &part, const Decimal &total)
{
    return total.isZero() ? Decimal() : part * 100 / total;
}

Decimal lineValue(const Decimal &kolicina, const Decimal &pcena, const Decimal &rabat)
{
    // one rounding only, at the last of the nine decimals
    return kolicina * pcena * (10000 - rabat * 100) / 10000;
}

int weekOfYear(const QDate &d)
{
    const int firstSunday = QDate(d.year(), 1, 1).dayOfWeek() % 7;  // weekday of 1 January, Sunday 0
    return (d.dayOfYear() - 1 + firstSunday) / 7 + 1;
}

}  // namespace lagerko

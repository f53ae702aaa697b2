/*
 * Sums invoice-header turnover per date, folds the dates into week rows and weekday totals, and
 * compares two such results. promdan passes once over the dates in ascending order and then once
 * over the finished rows, because a week's share needs the final total. Both comparisons bring
 * their inputs into arrays of seven figures, Monday to Saturday at 0 to 5 and the total at 6, and
 * hand them to one shared helper.
 */
#include "lagerko/proc/analysis/weekdays.h"

#include <QSqlQuery>

namespace lagerko {

namespace {

using namespace Qt::StringLiterals;

QVariant v(const Decimal &d)
{
    return QVariant::fromValue(d);
}

// The order of the arguments matters, as `a` is the base: 100 in `a` against 130 in `b` gives a
// difference of 30, swapped it gives -30.
Comparison compare(const std::array<Decimal, 7> &a, const std::array<Decimal, 7> &b)
{
    Comparison c;
    for (int i = 0; i < 7; ++i) {
        c.razlika[i] = b[i] - a[i];
        c.rast[i] = growth(a[i], b[i]);
    }
    return c;
}

std::array<Decimal, 7> figures(const QVariantMap &row)
{
    std::array<Decimal, 7> out{};
    const QStringList days = weekdayFields();
    for (int i = 0; i < 6; ++i)
        out[i] = Decimal::fromVariant(row.value(days.at(i)));
    out[6] = Decimal::fromVariant(row.value(u"neduk"_s));
    return out;
}

}  // namespace

QStringList weekdayFields()
{
    return {u"pon"_s, u"uto"_s, u"sre"_s, u"cet"_s, u"pet"_s, u"sub"_s};
}

WeekdayTurnover promdan(const data::Database &db, int year, const QDate &od, const QDate &doDatuma, NumberKind kind)
{
    WeekdayTurnover t;
    const DateWindow w = dayMonthWindow(od, doDatuma, year);
    if (w.isEmpty())
        return t;
    QVariantList binds{w.od, w.doDatuma};
    QString sql = u"SELECT datum, SUM(pvred) FROM zagfak WHERE datum >= ? AND datum <= ?"_s;
    // The condition and its value are added together, so the positional binds stay in step with
    // the placeholders.
    if (kind != NumberKind::None) {
        sql += u" AND brdok LIKE ?"_s;
        binds << numberOfYearPattern(year, kind);
    }
    QSqlQuery q = db.exec(sql + u" GROUP BY datum ORDER BY datum"_s, binds);
    const QStringList days = weekdayFields();
    // Holds row indexes, not pointers, since appending to t.rows may move the rows.
    QHash<int, qsizetype> rowOfWeek;
    while (q.next()) {
        const QDate datum = q.value(0).toDate();
        // This has to come before the indexing below: a Sunday would be day 6, past the six
        // weekday names.
        if (!countedWeekday(datum))
            continue;
        const int week = weekOfYear(datum);
        auto at = rowOfWeek.constFind(week);
        if (at == rowOfWeek.cend()) {
            QVariantMap row{{u"ned"_s, week}, {u"dat1"_s, datum}, {u"neduk"_s, v({})}, {u"nedproc"_s, v({})}};
            for (const QString &d : days)
                row.insert(d, v({}));
            at = rowOfWeek.insert(week, t.rows.size());
            t.rows << row;
        }
        QVariantMap &row = t.rows[*at];
        const int day = datum.dayOfWeek() - 1;  // Monday 0
        const Decimal pvred = Decimal::fromVariant(q.value(1));
        row.insert(days.at(day), v(Decimal::fromVariant(row.value(days.at(day))) + pvred));
        row.insert(u"neduk"_s, v(Decimal::fromVariant(row.value(u"neduk"_s)) + pvred));
        // Overwritten at each date, so the ascending order leaves the week's last counted date
        // here, while dat1 keeps the first.
        row.insert(u"dat2"_s, datum);
        t.days[day] += pvred;
        t.ukupno += pvred;
    }
    for (QVariantMap &row : t.rows)
        row.insert(u"nedproc"_s, v(share(Decimal::fromVariant(row.value(u"neduk"_s)), t.ukupno)));
    return t;
}

Comparison compareYears(const WeekdayTurnover &first, const WeekdayTurnover &second)
{
    std::array<Decimal, 7> a{}, b{};
    for (int i = 0; i < 6; ++i) {
        a[i] = first.days[i];
        b[i] = second.days[i];
    }
    a[6] = first.ukupno;
    b[6] = second.ukupno;
    return compare(a, b);
}

Comparison compareWeek(const WeekdayTurnover &first, const QVariantMap &second)
{
    const int week = second.value(u"ned"_s).toInt();
    for (const QVariantMap &row : first.rows)
        if (row.value(u"ned"_s).toInt() == week)
            return compare(figures(row), figures(second));
    return compare({}, figures(second));
}

}  // namespace lagerko

/*
 * Adds up an article's quantities in one aggregate query returning eight sums, four for the
 * windows and then four for the whole years, and spreads them over the result by column position.
 * The placeholders are positional, so the binds have to follow the order in which the sums are
 * written, with the article and the outer date range last.
 */
#include "lagerko/proc/analysis/yearsales.h"

#include <QSqlQuery>

namespace lagerko {

using namespace Qt::StringLiterals;

YearSales promkupgod(const data::Database &db, const QString &sifrob, const QDate &od, const QDate &doDatuma)
{
    YearSales y;
    QStringList sums;
    QVariantList binds;
    std::array<DateWindow, 4> windows;
    for (int i = 0; i < 4; ++i) {
        // With `od` in 2024, i = 0 gives 2021 and i = 3 gives 2024.
        y.years[i] = od.year() - 3 + i;
        windows[i] = dayMonthWindow(od, doDatuma, y.years[i]);
    }
    // the window's sum of each year, then the whole year's, in one pass over
    // the article's lines of the four years
    for (int i = 0; i < 4; ++i) {
        sums << u"SUM(CASE WHEN datum >= ? AND datum <= ? THEN kolicina END)"_s;
        binds << windows[i].od << windows[i].doDatuma;
    }
    for (int i = 0; i < 4; ++i) {
        sums << u"SUM(CASE WHEN datum >= ? AND datum <= ? THEN kolicina END)"_s;
        binds << QDate(y.years[i], 1, 1) << QDate(y.years[i], 12, 31);
    }
    binds << sifrob.trimmed() << QDate(y.years[0], 1, 1) << QDate(y.years[3], 12, 31);
    QSqlQuery q = db.exec(u"SELECT "_s + sums.join(u", "_s)
                              + u" FROM fakstav WHERE sifrob = ? AND datum >= ? AND datum <= ?"_s,
                          binds);
    if (q.next())
        for (int i = 0; i < 4; ++i) {
            y.window[i] = Decimal::fromVariant(q.value(i));
            y.whole[i] = Decimal::fromVariant(q.value(4 + i));
        }
    return y;
}

}  // namespace lagerko

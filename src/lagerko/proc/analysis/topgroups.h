#pragma once

#include "common/data/database.h"
#include "lagerko/proc/analysis/periodrules.h"

#include <QVariantMap>

#include <array>

namespace lagerko {

// The periods of the three-year lists: the day and month of `od` to those of
// `doDatuma` in Y - 2, Y - 1 and Y, Y the year of `od`.
struct ThreeYears {
    std::array<int, 3> years{};
    std::array<DateWindow, 3> periods{};

    static ThreeYears of(const QDate &od, const QDate &doDatuma);
    // From the first period's start to the last one's end.
    DateWindow span() const { return {periods[0].od, periods[2].doDatuma}; }
};

// `topgrup`: one row per article of the goods group `grupa` (blank: the
// articles without a group), in the fields of the scratch table topgrup
// (sifra, naziv, jm, kolicina1..3, razl1..2, proc1..3, procr1..2), over the
// lines with razduz "D" in the periods; largest kolicina3 first. Figures are
// exact; shares are of the period totals, growth follows growth().
struct QuantityList {
    QList<QVariantMap> rows;
    std::array<Decimal, 3> ukupno{};
    Decimal razl1, razl2;
};
QuantityList topgrup(const data::Database &db, const QString &grupa, const ThreeYears &p);
// The customers of article `sifrob` (its row of topgrup) in the fields of
// topgrup1, each customer's share of the article's quantity of the period;
// largest kolicina3 first.
QList<QVariantMap> topgrup1(const data::Database &db, const QVariantMap &article, const ThreeYears &p);

// The value lists, in the fields of topgrupe (topgrupek: grupa the article
// code): quantities and values (after the line discount) of the lines with
// razduz "D" in the periods, their differences, the growth of the values and
// the shares of the period's value total; largest vred3 first.
struct ValueList {
    QList<QVariantMap> rows;
    std::array<Decimal, 3> kolicina{};  // the period totals
    std::array<Decimal, 3> vrednost{};
};
// `topgrupe`: one row per goods group; lines of articles without a listed
// group count in the totals only.
ValueList topgrupe(const data::Database &db, const ThreeYears &p);
// `topgrupek1`: the same over the lines of customer `kupdob` (blank: none).
ValueList topgrupek1(const data::Database &db, const QString &kupdob, const ThreeYears &p);
// `topgrupek`: one row per article, of group `grupa` and manufacturer
// `proizvod` where they are not blank, over the lines of customer `kupdob`
// (blank: none); the totals cover the listed articles.
ValueList topgrupek(const data::Database &db, const QString &kupdob, const QString &grupa, const QString &proizvod,
                    const ThreeYears &p);

// The number fields of topgrup and topgrupe in their tables' order.
QStringList quantityFields();
QStringList valueFields();

}  // namespace lagerko

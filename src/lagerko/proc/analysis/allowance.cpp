/*
 * Works out the write-off allowed on the goods sold in a period. One query brings each article's
 * summed quantity and newest purchase price; the loop then computes the amounts, adds them to the
 * totals and collects the rows, which are sorted last.
 */
#include "lagerko/proc/analysis/allowance.h"

#include "lagerko/proc/analysis/toparticles.h"

#include <QSqlQuery>

namespace lagerko {

using namespace Qt::StringLiterals;

Decimal wholeBelow(const Decimal &value)
{
    // Truncation drops the fraction towards 0, which is too high for a negative value: -2.7
    // becomes -2, so 1 is taken off to give -3. 2.7 gives 2, and -2 stays.
    const Decimal whole = value.truncated(0);
    return whole > value ? whole - 1 : whole;
}

Allowance toprob3(const data::Database &db, const QString &proizvod, const QDate &od, const QDate &doDatuma,
                  const Decimal &koef)
{
    Allowance a;
    // The binds follow the placeholders in the text: the two dates stand in the inner select,
    // before the manufacturer's condition, which is why that value is added last.
    QVariantList binds{od, doDatuma};
    QString maker;
    if (!proizvod.trimmed().isEmpty()) {
        maker = u" WHERE r.proizvod = ?"_s;
        binds << proizvod.trimmed();
    }
    // the lines through the date index, summed per article; the price of
    // each article sold by one look at its costing lines, newest first
    QSqlQuery q = db.exec(u"SELECT r.sifrob, r.naziv, r.jm, l.q, "
                          "(SELECT k.ncena FROM kalkstav k WHERE k.sifrob = r.sifrob ORDER BY %2 LIMIT 1) "
                          "FROM (SELECT sifrob, SUM(kolicina) AS q FROM fakstav WHERE datum >= ? AND datum <= ? GROUP BY sifrob) l "
                          "JOIN roba r ON r.sifrob = l.sifrob%1 ORDER BY r.sifrob"_s.arg(maker, db.orderBy(u"kalkstav", u"sifrob1")),
                          binds);
    while (q.next()) {
        const Decimal kolicina = Decimal::fromVariant(q.value(3));
        if (kolicina.isZero())
            continue;  // its value is 0 too
        const Decimal ncena = Decimal::fromVariant(q.value(4));
        // With a koef of 0.5 and 730 sold, 3.65 becomes 3, worth 60 at a price of 20. A net return
        // of 730 gives -4.
        const Decimal okolicina = wholeBelow(koef / 100 * kolicina);
        const Decimal vrednost = kolicina * ncena, ovrednost = okolicina * ncena;
        a.t += vrednost;
        a.w += ovrednost;
        a.rows.append({{u"sifrob"_s, q.value(0).toString()},
                       {u"nazrob"_s, q.value(1).toString().left(30)},
                       {u"jm"_s, q.value(2).toString()},
                       {u"ncena"_s, QVariant::fromValue(ncena)},
                       {u"kolicina"_s, QVariant::fromValue(kolicina)},
                       {u"vrednost"_s, QVariant::fromValue(vrednost)},
                       {u"okolicina"_s, QVariant::fromValue(okolicina)},
                       {u"ovrednost"_s, QVariant::fromValue(ovrednost)}});
    }
    largestFirst(a.rows, u"kolicina"_s);
    return a;
}

}  // namespace lagerko

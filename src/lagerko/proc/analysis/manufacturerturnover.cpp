#include "lagerko/proc/analysis/manufacturerturnover.h"

#include <QSqlQuery>

namespace lagerko {

using namespace Qt::StringLiterals;

ManufacturerTurnover proproiz(const data::Database &db, const QDate &od, const QDate &doDatuma)
{
    // The lines through the date index, summed per article and day (every
    // sale of a day has the same purchase price), each day with the price of
    // the newest costing line on or before it with a quantity above 0, and
    // whether the article was ever costed only for a day without a price. The
    // margin of a day's sales follows from its sums.
    const QString newest = db.orderBy(u"kalkstav", u"sifrob1");
    const QString days = u"SELECT sifrob, datum, SUM(kolicina) AS q, SUM(kolicina * pcena * (1 - rabat / 100.0)) AS v "
                         "FROM fakstav WHERE datum >= ? AND datum <= ? GROUP BY sifrob, datum"_s;
    QVariantList binds{od, doDatuma};
    QString priced;
    if (db.dialect().joinsByLookups()) {
        // one look at the article's costing lines, newest first
        priced = u"SELECT s.sifrob, s.q, s.v, (SELECT k.ncena FROM kalkstav k WHERE k.sifrob = s.sifrob AND k.datum <= s.datum "
                 "AND k.kolicina > 0 ORDER BY %1 LIMIT 1) AS p FROM (%2) s"_s.arg(newest, days);
    } else {
        // each costing line holds from its day until the next one's (of a
        // day's lines the newest holds), joined to the days it holds for
        priced = u"SELECT s.sifrob, s.q, s.v, c.ncena AS p FROM (%2) s LEFT JOIN ("
                 "SELECT sifrob, datum, ncena, LAG(datum) OVER (PARTITION BY sifrob ORDER BY %1) AS naredni "
                 "FROM kalkstav WHERE kolicina > 0 AND datum <= ?) c "
                 "ON c.sifrob = s.sifrob AND c.datum <= s.datum AND (c.naredni IS NULL OR s.datum < c.naredni)"_s.arg(newest, days);
        binds << doDatuma;
    }
    QSqlQuery q = db.exec(u"SELECT r.proizvod, SUM(g.q), SUM(g.v), "
                          "SUM(g.v - COALESCE(g.q * g.p, CASE WHEN EXISTS (SELECT 1 FROM kalkstav k WHERE k.sifrob = g.sifrob) "
                          "THEN g.v * 0.1 ELSE 0 END)) FROM (%1) g JOIN roba r ON r.sifrob = g.sifrob GROUP BY r.proizvod"_s.arg(priced),
                          binds);
    struct Sums {
        Decimal kolicina, pvrednost, ruc;
    };
    QHash<QString, Sums> sums;
    while (q.next())
        sums.insert(q.value(0).toString(), {Decimal::fromVariant(q.value(1)), Decimal::fromVariant(q.value(2)),
                                            Decimal::fromVariant(q.value(3))});

    ManufacturerTurnover t;
    QSqlQuery m = db.exec(u"SELECT sifra, naziv FROM proizvod ORDER BY sifra, id"_s);
    while (m.next()) {
        const auto s = sums.constFind(m.value(0).toString());
        if (s == sums.cend())
            continue;  // nothing sold
        t.kolicina += s->kolicina;
        t.pvrednost += s->pvrednost;
        t.ruc += s->ruc;
        if (s->pvrednost.rounded(2).isZero())
            continue;  // not shown, counted
        t.rows.append({{u"kupdob"_s, m.value(0).toString()},
                       {u"naziv"_s, m.value(1).toString().left(30)},
                       {u"kolicina"_s, QVariant::fromValue(s->kolicina)},
                       {u"pvrednost"_s, QVariant::fromValue(s->pvrednost)},
                       {u"cenasapor"_s, QVariant::fromValue(s->ruc)}});
    }
    return t;
}

}  // namespace lagerko

/*
 * Lists articles by what happened to them in a period: those in stock but not sold, and those
 * newly entered. Both queries add their optional conditions as fixed text with the values bound
 * separately, and both return rows keyed by field name. novarobaPriceList takes the rows of
 * novaroba and renames their fields for a price list without reading the database again.
 */
#include "lagerko/proc/reports/slowgoods.h"

#include <QSqlQuery>

namespace lagerko {

using namespace Qt::StringLiterals;

// Joining on the lowest id gives one row per article; a join on the code alone would repeat an
// article for each of its stock rows. The blanks at both ends let the text be put straight between
// other clauses.
QString firstStockRowJoin()
{
    return u" LEFT JOIN zalihe z ON z.id = (SELECT MIN(y.id) FROM zalihe y WHERE y.sifra = r.sifrob) "_s;
}

// Sold articles are left-joined, and only those without a match are kept. The inner join drops
// articles with no row in warehouse 01. A negative stock is listed, but a null ukol or ikol makes
// the difference null and leaves the article out.
QList<QVariantMap> nekurentna(const data::Database &db, const QDate &od, const QDate &doDatuma, const QString &proizvod)
{
    QVariantList binds{od, doDatuma};
    QString manufacturer;
    if (!proizvod.trimmed().isEmpty()) {
        manufacturer = u" AND r.proizvod = ?"_s;
        // Must follow the dates, whose placeholders come earlier in the statement.
        binds << proizvod.trimmed();
    }
    // the articles sold in the period, once each, from the lines by date
    QSqlQuery q = db.exec(u"SELECT r.sifrob, r.naziv, r.jm, z.ukol - z.ikol FROM roba r "
                          "JOIN zalihe z ON z.magacin = '01' AND z.sifra = r.sifrob "
                          "LEFT JOIN (SELECT DISTINCT sifrob FROM fakstav WHERE datum >= ? AND datum <= ?) s "
                          "ON s.sifrob = r.sifrob WHERE s.sifrob IS NULL AND z.ukol - z.ikol <> 0"_s
                              + manufacturer + u" ORDER BY r.sifrob"_s,
                          binds);
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap r;
        r.insert(u"sifrob"_s, q.value(0).toString());
        r.insert(u"nazrob"_s, q.value(1).toString().left(30));
        r.insert(u"jm"_s, q.value(2).toString());
        r.insert(u"kolicina"_s, QVariant::fromValue(Decimal::fromVariant(q.value(3))));
        // Nothing is computed for these four; they are set so that every field of nekurentnaFields
        // exists in the row.
        for (const char *f : {"vrednost", "ncena", "okolicina", "ovrednost"})
            r.insert(QString::fromLatin1(f), QVariant::fromValue(Decimal()));
        rows << r;
    }
    return rows;
}

QStringList nekurentnaFields()
{
    return {u"sifrob"_s, u"nazrob"_s, u"jm"_s, u"kolicina"_s, u"vrednost"_s, u"ncena"_s, u"okolicina"_s, u"ovrednost"_s};
}

QList<QVariantMap> novaroba(const data::Database &db, const QDate &od, const QDate &doDatuma, const QString &grupa,
                            const QString &proizvod)
{
    // Conditions and values grow in the same order, group before manufacturer, to match the
    // positional placeholders.
    QVariantList binds{od, doDatuma};
    QString where;
    if (!grupa.trimmed().isEmpty()) {
        where += u" AND r.grupa = ?"_s;
        binds << grupa.trimmed();
    }
    if (!proizvod.trimmed().isEmpty()) {
        where += u" AND r.proizvod = ?"_s;
        binds << proizvod.trimmed();
    }
    QSqlQuery q = db.exec(u"SELECT r.sifrob, r.naziv, r.jm, z.mpcenadin FROM roba r"_s + firstStockRowJoin()
                              + u"WHERE r.datum >= ? AND r.datum <= ?"_s + where + u" ORDER BY r.id"_s,
                          binds);
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap r;
        // The size is read before the row is added, so the first row gets 1.
        r.insert(u"rb"_s, int(rows.size()) + 1);
        r.insert(u"sifra"_s, q.value(0).toString());
        r.insert(u"naziv"_s, q.value(1).toString().left(30));
        r.insert(u"jm"_s, q.value(2).toString());
        r.insert(u"cena"_s, QVariant::fromValue(Decimal::fromVariant(q.value(3))));
        rows << r;
    }
    return rows;
}

QList<QVariantMap> novarobaPriceList(const QList<QVariantMap> &rows)
{
    QList<QVariantMap> list;
    for (const QVariantMap &r : rows) {
        QVariantMap l;
        // Numbered afresh rather than copied from rb, so a subset or another order of rows still
        // runs from 1 without gaps.
        l.insert(u"rb"_s, int(list.size()) + 1);
        l.insert(u"sifrob"_s, r.value(u"sifra"_s));
        l.insert(u"naziv"_s, r.value(u"naziv"_s));
        l.insert(u"jm"_s, r.value(u"jm"_s));
        l.insert(u"mpcenadin"_s, r.value(u"cena"_s));
        list << l;
    }
    return list;
}

}  // namespace lagerko

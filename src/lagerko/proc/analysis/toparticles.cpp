/*
 * Builds article sales lists from the goods-invoice lines of a date range. The main query of a
 * list sums fakstav per article in a subquery and joins the sums to roba for names and filters.
 * Rows arrive in article-code order and largestFirst() then sorts them stably by quantity, so
 * equal quantities stay in code order; dropping an ORDER BY would lose that. toprobOffer()
 * reprices rows it is handed and, like toppro(), takes its prices from firstStock().
 */
#include "lagerko/proc/analysis/toparticles.h"

#include <QSqlQuery>

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;

QVariant dec(const Decimal &d)
{
    return QVariant::fromValue(d);
}

Decimal num(const QSqlQuery &q, int column)
{
    return Decimal::fromVariant(q.value(column));
}

// A row of the toprob tables with its numbers at 0.
QVariantMap topRow(const QString &sifrob, const QString &nazrob)
{
    return {{u"sifrob"_s, sifrob},        {u"nazrob"_s, nazrob.left(30)}, {u"ikolicina"_s, dec({})},
            {u"ukolicina"_s, dec({})},    {u"pcena"_s, dec({})},          {u"ncena"_s, dec({})},
            {u"stvacen"_s, dec({})},      {u"vrednost"_s, dec({})},       {u"brdok"_s, QString()},
            {u"oznaka"_s, QString()}};
}

// The first stock row (by the article code alone) of each article that
// `articles` (a query of one column of codes, with `binds`) yields.
struct FirstStock {
    Decimal stanje, procen;
};
// MIN(id) picks one zalihe row per code, so the hash holds one entry per article. stanje is ukol
// less ikol: 12 and 5 give 7. The text of `articles` goes into the statement as it stands, so
// values belong in `binds`, in the order of their question marks.
QHash<QString, FirstStock> firstStock(const data::Database &db, const QString &articles, const QVariantList &binds)
{
    QHash<QString, FirstStock> out;
    QSqlQuery q = db.exec(u"SELECT z.sifra, z.ukol - z.ikol, z.procen FROM zalihe z WHERE z.id IN "
                          "(SELECT MIN(id) FROM zalihe WHERE sifra IN (%1) GROUP BY sifra)"_s.arg(articles),
                          binds);
    while (q.next())
        out.insert(q.value(0).toString(), {num(q, 1), num(q, 2)});
    return out;
}

}  // namespace

void largestFirst(QList<QVariantMap> &rows, const QString &field)
{
    // each row's number read once
    std::vector<std::pair<Decimal, qsizetype>> keys;
    keys.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        keys.emplace_back(Decimal::fromVariant(rows[i].value(field)), i);
    // Comparing b with a gives descending order, and the stable sort keeps ties in place:
    // quantities 5, 9, 5 come out as rows 1, 0, 2.
    std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return b.first < a.first; });
    QList<QVariantMap> sorted;
    sorted.reserve(rows.size());
    // Each index occurs once in the keys, so no row is read again after it has been moved from.
    for (const auto &k : keys)
        sorted.append(std::move(rows[k.second]));
    rows = std::move(sorted);
}

GoodsTop toprob1(const data::Database &db, const QString &proizvod, const QDate &od, const QDate &doDatuma)
{
    GoodsTop top;
    QVariantList binds{od, doDatuma};
    QString maker;
    // The extra condition lands after the two dates in the statement, so its value has to be the
    // last bind.
    if (!proizvod.trimmed().isEmpty()) {
        maker = u" WHERE r.proizvod = ?"_s;
        binds << proizvod.trimmed();
    }
    // the lines read through the date index, summed per article, then put to the articles
    QSqlQuery q = db.exec(u"SELECT r.sifrob, r.naziv, r.jm, l.q, l.v FROM ("
                          "SELECT sifrob, SUM(kolicina) AS q, SUM(kolicina * pcena * (1 - rabat / 100.0)) AS v "
                          "FROM fakstav WHERE datum >= ? AND datum <= ? GROUP BY sifrob) l "
                          "JOIN roba r ON r.sifrob = l.sifrob%1 ORDER BY r.sifrob"_s.arg(maker),
                          binds);
    while (q.next()) {
        const Decimal kolicina = num(q, 3), vrednost = num(q, 4);
        top.ukupno += vrednost;
        if (kolicina.isZero())
            continue;
        top.rows.append({{u"sifrob"_s, q.value(0).toString()}, {u"nazrob"_s, q.value(1).toString().left(30)},
                         {u"jm"_s, q.value(2).toString()}, {u"kolicina"_s, dec(kolicina)}, {u"vrednost"_s, dec(vrednost)}});
    }
    largestFirst(top.rows, u"kolicina"_s);
    return top;
}

CustomerTop toprob(const data::Database &db, const CustomerTopChoice &choice, const QDate &od, const QDate &doDatuma)
{
    CustomerTop top;
    const QString kupdob = choice.kupdob.trimmed();  // a blank partner: the lines without one
    const QString grupa = choice.grupa.trimmed(), proizvod = choice.proizvod.trimmed();
    // the boxes' group and manufacturer, on both lists alike; an article
    // missing from roba stays
    const QString kept = u"(r.sifrob IS NULL OR ((? = '' OR r.grupa = ?) AND (? = '' OR r.proizvod = ?)))"_s;
    const QVariantList keptBinds{grupa, grupa, proizvod, proizvod};
    // everybody's and the customer's lines of each article, in one pass over
    // the period's lines (through the date index)
    QSqlQuery q = db.exec(u"SELECT l.sifrob, r.naziv, l.q, l.v, l.kq, l.kv, l.kn FROM ("
                          "SELECT sifrob, SUM(kolicina) AS q, SUM(kolicina * cenasapor) AS v, "
                          "SUM(CASE WHEN kupdob = ? THEN kolicina ELSE 0 END) AS kq, "
                          "SUM(CASE WHEN kupdob = ? THEN kolicina * cenasapor ELSE 0 END) AS kv, "
                          "COUNT(CASE WHEN kupdob = ? THEN 1 END) AS kn "
                          "FROM fakstav WHERE datum >= ? AND datum <= ? GROUP BY sifrob) l "
                          "LEFT JOIN roba r ON r.sifrob = l.sifrob WHERE %1 ORDER BY l.sifrob"_s.arg(kept),
                          QVariantList{kupdob, kupdob, kupdob, od, doDatuma} + keptBinds);
    QSet<QString> sold;
    while (q.next()) {
        const QString sifrob = q.value(0).toString(), naziv = q.value(1).toString().left(30);
        const Decimal kolicina = num(q, 2), vrednost = num(q, 3);
        QVariantMap r{{u"sifrob"_s, sifrob}, {u"nazrob"_s, naziv}, {u"ikolicina"_s, dec(kolicina)},
                      {u"vrednost"_s, dec(vrednost)}, {u"oznaka"_s, QString()}};
        // The line count decides, not the quantity: a customer with a sale of 5 and a return of 5
        // has kn 2 and quantity 0, and still gets a row in kupac and no "NIJE" mark.
        if (q.value(6).toLongLong() == 0) {
            r.insert(u"brdok"_s, u"NIJE"_s);
        } else {
            // 3 pieces of the article's 8 give 37.50. A net quantity of 0 is caught first, as it
            // would be the divisor.
            const Decimal mine = num(q, 4), share = kolicina.isZero() ? Decimal() : (mine / kolicina * 100).rounded(2);
            top.kupac.append({{u"sifrob"_s, sifrob}, {u"nazrob"_s, naziv}, {u"ikolicina"_s, dec(mine)},
                              {u"ukolicina"_s, dec(share)}, {u"vrednost"_s, dec(num(q, 5))}});
            top.kolicina += mine;
            top.ukupno += num(q, 5);
        }
        top.ukupnoVrednost += vrednost;
        top.svi << r;
        sold.insert(sifrob);
    }
    // Both queries use the same filter, so what is added here is the articles that passed it and
    // had no line in the period.
    if (choice.neprodavana) {
        QSqlQuery all = db.exec(u"SELECT r.sifrob, r.naziv FROM roba r WHERE %1 ORDER BY r.sifrob"_s.arg(kept), keptBinds);
        QList<QVariantMap> unsold;
        while (all.next())
            if (!sold.contains(all.value(0).toString()))
                unsold.append({{u"sifrob"_s, all.value(0).toString()}, {u"nazrob"_s, all.value(1).toString().left(30)},
                               {u"ikolicina"_s, dec({})}, {u"vrednost"_s, dec({})}, {u"brdok"_s, u"NIJE"_s},
                               {u"oznaka"_s, QString()}});
        // both in code order, merged so
        QList<QVariantMap> merged;
        merged.reserve(top.svi.size() + unsold.size());
        // std::merge relies on both inputs already being in the order of this comparison. The rows
        // are moved, so neither list may be read afterwards until svi is replaced below.
        std::merge(std::make_move_iterator(top.svi.begin()), std::make_move_iterator(top.svi.end()),
                   std::make_move_iterator(unsold.begin()), std::make_move_iterator(unsold.end()), std::back_inserter(merged),
                   [](const QVariantMap &a, const QVariantMap &b) {
                       return a.value(u"sifrob"_s).toString() < b.value(u"sifrob"_s).toString();
                   });
        top.svi = std::move(merged);
    }
    // Unlike the row shares this one is not rounded; 250 of 1000 gives 25.
    top.udeo = top.ukupnoVrednost.isZero() ? Decimal() : top.ukupno / top.ukupnoVrednost * 100;
    largestFirst(top.kupac, u"ikolicina"_s);
    // Unsold rows carry 0, so they come after positive quantities but ahead of articles whose
    // returns exceed their sales.
    largestFirst(top.svi, u"ikolicina"_s);
    return top;
}

QList<QVariantMap> toprobOffer(const data::Database &db, QList<QVariantMap> rows, const Decimal &kurs,
                               const Decimal &rabat, OfferCurrency currency)
{
    // Without this return the IN list below would be built with no question marks in it.
    if (rows.isEmpty())
        return rows;
    QVariantList codes;
    QStringList marks;
    for (const QVariantMap &r : rows) {
        codes << r.value(u"sifrob"_s).toString();
        marks << u"?"_s;
    }
    const QHash<QString, FirstStock> stock = firstStock(db, marks.join(u','), codes);
    // With P 10, rebate 20 and kurs 117, dinars give ncena 1170 and pcena 936; in the other
    // currency they are 10 and 8, as the factor is 1.
    const Decimal koef = currency == OfferCurrency::Din ? kurs : Decimal(1);
    for (QVariantMap &r : rows) {
        // A code without a stock row yields a default FirstStock, so the row stays in the offer
        // with both prices at 0.
        const Decimal p = stock.value(r.value(u"sifrob"_s).toString()).procen;
        r.insert(u"ncena"_s, dec(p * koef));
        r.insert(u"pcena"_s, dec(p * (Decimal(1) - rabat / 100) * koef));
    }
    return rows;
}

QList<QVariantMap> toppro(const data::Database &db, const QString &proizvod, const QDate &od, const QDate &doDatuma,
                          const Decimal &kurs)
{
    // The blank test of the other lists is absent here: an empty string is compared with proizvod
    // like any other code.
    const QString maker = proizvod.trimmed();
    const QHash<QString, FirstStock> stock = firstStock(db, u"SELECT sifrob FROM roba WHERE proizvod = ?"_s, {maker});
    // The LEFT JOIN with COALESCE keeps articles that sold nothing, at quantity 0. The inner
    // manufacturer condition just spares summing the lines of other articles; the outer one
    // decides which rows are listed.
    QSqlQuery q = db.exec(u"SELECT r.sifrob, r.naziv, COALESCE(l.q, 0) FROM roba r LEFT JOIN ("
                          "SELECT sifrob, SUM(kolicina) AS q FROM fakstav WHERE datum >= ? AND datum <= ? "
                          "AND sifrob IN (SELECT sifrob FROM roba WHERE proizvod = ?) GROUP BY sifrob) l "
                          "ON l.sifrob = r.sifrob WHERE r.proizvod = ? ORDER BY r.sifrob"_s,
                          {od, doDatuma, maker, maker});
    QList<QVariantMap> rows;
    while (q.next()) {
        // Starting from the full row means fields not set below, such as ncena and vrednost, are
        // still there with 0.
        QVariantMap r = topRow(q.value(0).toString(), q.value(1).toString());
        const FirstStock s = stock.value(q.value(0).toString());
        r.insert(u"ikolicina"_s, dec(num(q, 2)));
        r.insert(u"ukolicina"_s, dec(s.stanje));
        r.insert(u"pcena"_s, dec(s.procen * kurs));
        r.insert(u"stvacen"_s, dec(s.procen));
        rows << r;
    }
    largestFirst(rows, u"ikolicina"_s);
    return rows;
}

}  // namespace lagerko

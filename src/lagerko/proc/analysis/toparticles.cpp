#include "lagerko/proc/analysis/toparticles.h"

#include <QSqlQuery>

#include <algorithm>
#include <optional>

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

// Each article's quantity, value with VAT and price with VAT of its last
// line (by date, then as stored) among the period's lines, of partner
// `kupdob` alone where one is given.
struct Bought {
    QString sifrob;
    Decimal kolicina, vrednost, cena;
};
QList<Bought> bought(const data::Database &db, const QDate &od, const QDate &doDatuma,
                     const std::optional<QString> &kupdob = std::nullopt)
{
    QVariantList binds{od, doDatuma};
    QString partner;
    if (kupdob) {
        partner = u" AND kupdob = ?"_s;
        binds << *kupdob;
    }
    QSqlQuery q = db.exec(u"SELECT sifrob, q, v, cenasapor FROM ("
                          "SELECT sifrob, cenasapor, SUM(kolicina) OVER (PARTITION BY sifrob) AS q, "
                          "SUM(kolicina * cenasapor) OVER (PARTITION BY sifrob) AS v, "
                          "ROW_NUMBER() OVER (PARTITION BY sifrob ORDER BY datum DESC, id DESC) AS rn "
                          "FROM fakstav WHERE datum >= ? AND datum <= ?%1) l WHERE rn = 1 ORDER BY sifrob"_s.arg(partner),
                          binds);
    QList<Bought> out;
    while (q.next())
        out.append({q.value(0).toString(), num(q, 1), num(q, 2), num(q, 3)});
    return out;
}

struct Article {
    QString naziv, grupa, proizvod;
};

}  // namespace

void largestFirst(QList<QVariantMap> &rows, const QString &field)
{
    std::stable_sort(rows.begin(), rows.end(), [&field](const QVariantMap &a, const QVariantMap &b) {
        return Decimal::fromVariant(b.value(field)) < Decimal::fromVariant(a.value(field));
    });
}

GoodsTop toprob1(const data::Database &db, const QString &proizvod, const QDate &od, const QDate &doDatuma)
{
    GoodsTop top;
    QVariantList binds{od, doDatuma};
    QString maker;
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
    // the articles, with what the boxes test
    QHash<QString, Article> articles;
    QList<QString> codes;  // in code order
    {
        QSqlQuery q = db.exec(u"SELECT sifrob, naziv, grupa, proizvod FROM roba ORDER BY sifrob"_s);
        while (q.next()) {
            articles.insert(q.value(0).toString(), {q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
            codes << q.value(0).toString();
        }
    }
    const auto row = [&articles](const Bought &b) {
        QVariantMap r = topRow(b.sifrob, articles.value(b.sifrob).naziv);
        r.insert(u"ikolicina"_s, dec(b.kolicina));
        r.insert(u"pcena"_s, dec(b.cena));
        r.insert(u"vrednost"_s, dec(b.vrednost));
        return r;
    };

    const QList<Bought> all = bought(db, od, doDatuma);
    const QList<Bought> mine = bought(db, od, doDatuma, choice.kupdob.trimmed());  // a blank partner: the lines without one
    QHash<QString, Decimal> overall;
    for (const Bought &b : all)
        overall.insert(b.sifrob, b.kolicina);
    QSet<QString> hers;
    for (const Bought &b : mine) {
        QVariantMap r = row(b);
        const Decimal total = overall.value(b.sifrob);
        r.insert(u"ukolicina"_s, dec(total.isZero() ? Decimal() : (b.kolicina / total * 100).rounded(2)));
        top.kupac << r;
        hers.insert(b.sifrob);
    }
    QHash<QString, QVariantMap> svi;
    if (choice.neprodavana)
        for (const QString &c : codes)
            svi.insert(c, topRow(c, articles.value(c).naziv));
    for (const Bought &b : all)
        svi.insert(b.sifrob, row(b));
    QStringList sviCodes = svi.keys();
    std::sort(sviCodes.begin(), sviCodes.end());
    for (const QString &c : sviCodes) {
        QVariantMap r = svi.value(c);
        if (!hers.contains(c))
            r.insert(u"brdok"_s, u"NIJE"_s);
        top.svi << r;
    }

    // the boxes' group and manufacturer, on both lists alike
    const QString grupa = choice.grupa.trimmed(), proizvod = choice.proizvod.trimmed();
    const auto kept = [&](const QVariantMap &r) {
        const auto a = articles.constFind(r.value(u"sifrob"_s).toString());
        if (a == articles.cend())
            return true;
        return (grupa.isEmpty() || a->grupa == grupa) && (proizvod.isEmpty() || a->proizvod == proizvod);
    };
    for (QList<QVariantMap> *list : {&top.kupac, &top.svi})
        list->removeIf([&kept](const QVariantMap &r) { return !kept(r); });

    for (const QVariantMap &r : top.kupac) {
        top.kolicina += Decimal::fromVariant(r.value(u"ikolicina"_s));
        top.ukupno += Decimal::fromVariant(r.value(u"vrednost"_s));
    }
    for (const QVariantMap &r : top.svi)
        top.ukupnoVrednost += Decimal::fromVariant(r.value(u"vrednost"_s));
    top.udeo = top.ukupnoVrednost.isZero() ? Decimal() : top.ukupno / top.ukupnoVrednost * 100;
    largestFirst(top.kupac, u"ikolicina"_s);
    largestFirst(top.svi, u"ikolicina"_s);
    return top;
}

QList<QVariantMap> toprobOffer(const data::Database &db, QList<QVariantMap> rows, const Decimal &kurs,
                               const Decimal &rabat, OfferCurrency currency)
{
    if (rows.isEmpty())
        return rows;
    QVariantList codes;
    QStringList marks;
    for (const QVariantMap &r : rows) {
        codes << r.value(u"sifrob"_s).toString();
        marks << u"?"_s;
    }
    const QHash<QString, FirstStock> stock = firstStock(db, marks.join(u','), codes);
    const Decimal koef = currency == OfferCurrency::Din ? kurs : Decimal(1);
    for (QVariantMap &r : rows) {
        const Decimal p = stock.value(r.value(u"sifrob"_s).toString()).procen;
        r.insert(u"ncena"_s, dec(p * koef));
        r.insert(u"pcena"_s, dec(p * (Decimal(1) - rabat / 100) * koef));
    }
    return rows;
}

QList<QVariantMap> toppro(const data::Database &db, const QString &proizvod, const QDate &od, const QDate &doDatuma,
                          const Decimal &kurs)
{
    const QString maker = proizvod.trimmed();
    const QHash<QString, FirstStock> stock = firstStock(db, u"SELECT sifrob FROM roba WHERE proizvod = ?"_s, {maker});
    QSqlQuery q = db.exec(u"SELECT r.sifrob, r.naziv, COALESCE(l.q, 0) FROM roba r LEFT JOIN ("
                          "SELECT sifrob, SUM(kolicina) AS q FROM fakstav WHERE datum >= ? AND datum <= ? "
                          "AND sifrob IN (SELECT sifrob FROM roba WHERE proizvod = ?) GROUP BY sifrob) l "
                          "ON l.sifrob = r.sifrob WHERE r.proizvod = ? ORDER BY r.sifrob"_s,
                          {od, doDatuma, maker, maker});
    QList<QVariantMap> rows;
    while (q.next()) {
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

/*
 * Joins what was sold and what was asked for into one row per article. prokol runs the same step,
 * perArticle, first over the invoice lines and then over the requests, collecting both in one
 * vector of Article. The second run looks its codes up among those of the first, so the order of
 * the calls and the sorting between them matter. The finished articles are then turned into rows,
 * while fourPrices works out currency and VAT variants of a single price.
 */
#include "lagerko/proc/reports/salesbyquantity.h"

#include "common/data/resultrows.h"

#include <QSqlQuery>

#include <algorithm>
#include <vector>

namespace lagerko {

using namespace Qt::StringLiterals;

namespace {

// An article of the list as its sums and details are read.
struct Article {
    QString sifrob, naziv, nap1, nap2, nap3;
    // sold and missed are written through the member pointer given to perArticle; the other
    // amounts are read once, when the article is first added.
    Decimal sold, missed, stopa, stanje, ncena, stvacen;
};

}  // namespace

QList<QVariantMap> prokol(const data::Database &db, const SalesByQuantityQuery &q)
{
    const QString proizvod = q.proizvod.trimmed();
    std::vector<Article> articles;
    // Sales and requests are summed per article each on its own (so the engine
    // knows how many articles to expect), with the article's details joined;
    // `sum` is the member the sum goes to. The sales come first: the requests
    // find their article among them.
    const auto perArticle = [&](const QString &sums, Decimal Article::*sum, int scale) {
        // The binds follow the placeholders in the text: the two dates inside the sums subquery,
        // then the warehouse of the stock join, then the manufacturer if given.
        QVariantList binds{q.od, q.doDatuma, q.magacin.trimmed()};
        QString sql = u"SELECT s.sifrob, s.kolicina, r.naziv, r.nap1, r.nap2, r.nap3, t.zbir, z.ukol - z.ikol, "
                      "COALESCE(z.prodato, 0) + COALESCE(z.staro, 0), z.procen FROM ("_s
                      + sums
                      + u") s LEFT JOIN roba r ON r.sifrob = s.sifrob LEFT JOIN tarife t ON t.sifra = r.tarifa AND r.tarifa <> '' "
                        "LEFT JOIN zalihe z ON z.magacin = ? AND z.sifra = s.sifrob"_s;
        if (!proizvod.isEmpty()) {
            // an article the register does not hold is of no manufacturer
            sql += u" WHERE r.proizvod = ?"_s;
            binds << proizvod;
        }
        sql += db.dialect().groupedOrder(u"s.sifrob"_s);
        // Length before this run. In the first run it is 0, so every row is appended; in the
        // second only this sorted front part is searched, not the rows appended meanwhile.
        const auto sold = std::ssize(articles);
        QSqlQuery rows = data::readRows(db, sql, binds);
        while (rows.next()) {
            QString sifrob = rows.value(0).toString();
            // begin() is taken anew for each row because emplace_back may move the vector's
            // storage.
            const auto at = std::lower_bound(articles.begin(), articles.begin() + sold, sifrob,
                                             [](const Article &a, const QString &s) { return a.sifrob < s; });
            // lower_bound gives the first code not below the one sought, so equality still has to
            // be checked.
            Article *a = at != articles.begin() + sold && at->sifrob == sifrob ? &*at : nullptr;
            if (!a)
                a = &articles.emplace_back(Article{std::move(sifrob), rows.value(2).toString().left(30),
                                                   rows.value(3).toString(), rows.value(4).toString(),
                                                   rows.value(5).toString(), {}, {},
                                                   Decimal::fromVariant(rows.value(6)), Decimal::fromVariant(rows.value(7)),
                                                   Decimal::fromVariant(rows.value(8)), Decimal::fromVariant(rows.value(9))});
            // Sets just the sum of this run: an article found among the sales keeps its sold
            // quantity and details and gains missed.
            a->*sum = db.dialect().exactSum(rows.value(1), scale);
        }
        // The binary search of the next run needs ascending codes, and the final rows follow this
        // order too.
        data::inCodeOrder(articles, &Article::sifrob);
    };
    perArticle(u"SELECT sifrob, "_s + db.dialect().exactSumSql(u"kolicina"_s, 3)
                   + u" AS kolicina FROM fakstav WHERE datum >= ? AND datum <= ? AND razduz = 'D' GROUP BY sifrob"_s,
               &Article::sold, 3);
    // COALESCE stands in the grouping as well, so null and empty codes fall into one group instead
    // of two.
    perArticle(u"SELECT COALESCE(sifrob, '') AS sifrob, "_s + db.dialect().exactSumSql(u"kolicina"_s, 2)
                   + u" AS kolicina FROM trazeno WHERE datum >= ? AND datum <= ? GROUP BY COALESCE(sifrob, '')"_s,
               &Article::missed, 2);
    QList<QVariantMap> list;
    list.reserve(std::ssize(articles));
    data::SharedDecimals shared;
    for (const Article &a : articles) {
        // Both sums must be 0 to drop an article: nothing sold but 2 missed stays in the list.
        if (q.withoutZero && a.sold.isZero() && a.missed.isZero())
            continue;
        // Kept for a second use: with nothing missed, ukolicina is this same value; otherwise 10
        // sold and 4 missed give 14.
        const QVariant sold = shared(a.sold);
        // in the fields' order
        list << data::rowOf({{u"ikolicina"_s, sold},
                       {u"nap1"_s, a.nap1},
                       {u"nap2"_s, a.nap2},
                       {u"nap3"_s, a.nap3},
                       {u"nazrob"_s, a.naziv},
                       {u"ncena"_s, shared(a.ncena)},
                       {u"pcena"_s, shared(a.missed)},
                       {u"sifrob"_s, a.sifrob},
                       {u"stanje"_s, shared(a.stanje)},
                       {u"stopa"_s, shared(a.stopa)},
                       {u"stvacen"_s, shared(a.stvacen)},
                       {u"ukolicina"_s, a.missed.isZero() ? sold : shared(a.sold + a.missed)}});
    }
    return list;
}

// With procen 10, stopa 20 and kurs 117 the factor is 1.2 and the prices are 10, 12, 1170 and
// 1404. Nothing is rounded here.
FourPrices fourPrices(Decimal procen, Decimal stopa, Decimal kurs)
{
    const Decimal vat = Decimal(1) + stopa / Decimal(100);
    return {procen, procen * vat, procen * kurs, procen * vat * kurs};
}

QStringList prokolExportFields()
{
    return {u"sifrob"_s, u"nazrob"_s, u"ukolicina"_s};
}

}  // namespace lagerko

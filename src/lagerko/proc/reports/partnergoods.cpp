/*
 * Turns goods-invoice lines from fakstav into rows for customer and article reports, and turns
 * such rows into price offers. articleLines feeds kuprob and promkup, which share buyerLine and
 * buyerRow and so give the same fields; the first merges lines per customer, the second keeps each
 * line. robkup sums quantities per article, then walks the article register once and sets bought
 * and not-bought goods side by side. Its rows are the input of offerOfMarked and offerOfBought,
 * which pick one side each. Codes are trimmed before they are compared or used as keys.
 */
#include "lagerko/proc/reports/partnergoods.h"

#include "common/data/fieldmap.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>

namespace lagerko {
namespace {

using namespace Qt::StringLiterals;
using namespace data::fieldvalue;

constexpr int kQuantityScale = 3;

QVariant money(const Decimal &d)
{
    return decimalValue(d);
}

// The article's goods-invoice lines of the period in the order of the
// article index (article, date, then stored order), with the partner's
// name; only customer `kupdob`'s when given. No article is every article.
QSqlQuery articleLines(const data::Database &db, const QString &sifrob, const QString &kupdob, const QDate &od,
                       const QDate &doDatuma)
{
    // The binds are positional, so each optional condition appends its text and its value
    // together, article before customer.
    QVariantList binds{od, doDatuma};
    QString sql = u"SELECT l.datum, l.kupdob, l.brdok, l.kolicina, l.pcena, k.naziv FROM fakstav l "
                  "LEFT JOIN kupdob k ON k.kupdob = l.kupdob AND l.kupdob <> '' "
                  "WHERE l.datum >= ? AND l.datum <= ?"_s;
    if (!sifrob.trimmed().isEmpty()) {
        sql += u" AND l.sifrob = ?"_s;
        binds << sifrob.trimmed();
    }
    if (!kupdob.trimmed().isEmpty()) {
        sql += u" AND l.kupdob = ?"_s;
        binds << kupdob.trimmed();
    }
    // Sorting by article first means that dates start over at each new article when no article is
    // given.
    return db.exec(sql + u" ORDER BY l.sifrob, l.datum, l.id"_s, binds);
}

struct BuyerLine {
    QDate datum;
    QString kupdob, nazdob, brdok;
    Decimal kolicina, vrednost;
};

// The value indexes follow the column order of the SELECT in articleLines; change both together.
BuyerLine buyerLine(const QSqlQuery &q)
{
    BuyerLine l;
    l.datum = date(q.value(0));
    l.kupdob = text(q.value(1)).trimmed();
    l.brdok = text(q.value(2)).trimmed();
    l.kolicina = decimal(q.value(3), kQuantityScale);
    // Each line's value is rounded before anything is summed, so totals agree with the rows shown:
    // 1.5 x 2.3337 = 3.50055 counts as 3.501.
    l.vrednost = (l.kolicina * decimal(q.value(4), -1)).rounded(kQuantityScale);
    l.nazdob = text(q.value(5)).left(30).trimmed();
    return l;
}

QVariantMap buyerRow(const BuyerLine &l)
{
    return {{u"datum"_s, l.datum},       {u"kupdob"_s, l.kupdob},          {u"nazdob"_s, l.nazdob},
            {u"dokument"_s, u"Faktura"_s}, {u"brdok"_s, l.brdok},          {u"ikolicina"_s, money(l.kolicina)},
            {u"stanje"_s, money(l.vrednost)}};
}

// A stock row's prices: procen, nabcen and the margin between them.
struct Prices {
    Decimal procen, nabcen, marza;
};

// The margin is the percentage procen lies above nabcen: 12.5 over 10 gives (1.25 - 1) x 100 = 25.
// With a zero nabcen the division is skipped and marza keeps its default.
Prices prices(const QVariant &procen, const QVariant &nabcen)
{
    Prices p;
    p.procen = decimal(procen, 5);
    p.nabcen = decimal(nabcen, 5);
    if (!p.nabcen.isZero())
        p.marza = ((p.procen / p.nabcen - Decimal(1)) * Decimal(100)).rounded(2);
    return p;
}

struct Article {
    QString sifrob, naziv, jm;
    Prices prices;
};

// A null article still writes every key, with blank texts and zero amounts, so all rows of robkup
// have the same fields.
void putNotBought(QVariantMap &r, const Article *a)
{
    r.insert(u"sifra1"_s, a ? a->sifrob : QString());
    r.insert(u"naziv1"_s, a ? a->naziv : QString());
    r.insert(u"jm1"_s, a ? a->jm : QString());
    r.insert(u"pcena"_s, money(a ? a->prices.procen : Decimal()));
    r.insert(u"ncena"_s, money(a ? a->prices.nabcen : Decimal()));
    r.insert(u"marza"_s, money(a ? a->prices.marza : Decimal()));
}

}  // namespace

ArticleBuyers kuprob(const data::Database &db, const QString &sifrob, const QDate &od, const QDate &doDatuma)
{
    ArticleBuyers out;
    QList<BuyerLine> buyers;  // in the order of their first line
    // Maps a customer code to its index in buyers. An index stays right when the list grows and
    // moves its elements, which a pointer would not.
    QHash<QString, qsizetype> at;
    QSqlQuery q = articleLines(db, sifrob, QString(), od, doDatuma);
    while (q.next()) {
        const BuyerLine l = buyerLine(q);
        // Totals are taken from every line, before the merge below decides whether the line opens
        // a new row.
        out.kolicina += l.kolicina;
        out.vrednost += l.vrednost;
        auto found = at.constFind(l.kupdob);
        if (found == at.cend()) {
            at.insert(l.kupdob, buyers.size());
            buyers << l;
            continue;
        }
        BuyerLine &b = buyers[*found];
        // Lines arrive by article and only then by date, so over several articles a later line can
        // carry an earlier date; the maximum keeps the latest.
        b.datum = std::max(b.datum, l.datum);
        b.brdok = l.brdok;
        b.kolicina += l.kolicina;
        b.vrednost += l.vrednost;
    }
    // The sort must be stable, as customers with equal dates are to stay in the order they were
    // first read.
    std::stable_sort(buyers.begin(), buyers.end(), [](const BuyerLine &a, const BuyerLine &b) { return a.datum < b.datum; });
    for (const BuyerLine &b : buyers)
        out.rows << buyerRow(b);
    return out;
}

ArticleBuyers promkup(const data::Database &db, const QString &sifrob, const QString &kupdob, const QDate &od,
                      const QDate &doDatuma)
{
    ArticleBuyers out;
    QSqlQuery q = articleLines(db, sifrob, kupdob, od, doDatuma);
    while (q.next()) {
        // No merging here: two lines of one invoice give two rows, in the order of the query.
        const BuyerLine l = buyerLine(q);
        out.kolicina += l.kolicina;
        out.vrednost += l.vrednost;
        out.rows << buyerRow(l);
    }
    return out;
}

QList<QVariantMap> robkup(const data::Database &db, const QString &magacin, const QString &kupdob, const QDate &od,
                          const QDate &doDatuma, int currentYear)
{
    // the customer's quantities by article, through the partner index
    struct Bought {
        // earlier takes every year other than currentYear, so a later year in the period lands
        // there too.
        Decimal earlier, thisYear;
    };
    QHash<QString, Bought> bought;
    QVariantList binds{od, doDatuma};
    QString sql = u"SELECT sifrob, datum, kolicina FROM fakstav WHERE datum >= ? AND datum <= ?"_s;
    if (!kupdob.trimmed().isEmpty()) {
        sql += u" AND kupdob = ?"_s;
        binds << kupdob.trimmed();
    }
    QSqlQuery lines = db.exec(sql, binds);
    while (lines.next()) {
        // operator[] creates a zero entry for a code met for the first time. The trimmed key must
        // match the trimmed register code looked up below.
        Bought &b = bought[text(lines.value(0)).trimmed()];
        (date(lines.value(1)).year() == currentYear ? b.thisYear : b.earlier) += decimal(lines.value(2), kQuantityScale);
    }

    // the register once, in code order, with the warehouse's prices
    QList<Article> boughtArticles, notBought;
    // Runs parallel to boughtArticles: both get an entry in the same branch, and the row loop
    // reads them with one index.
    QList<std::pair<Decimal, Decimal>> quantities;
    // The left join keeps articles without a stock row in the warehouse. Ordering by code puts
    // repeated codes next to each other, which the duplicate check below depends on, and the
    // lowest register id comes first.
    QSqlQuery goods = db.exec(u"SELECT r.sifrob, r.naziv, r.jm, z.procen, z.nabcen FROM roba r "
                              "LEFT JOIN zalihe z ON z.magacin = ? AND z.sifra = r.sifrob ORDER BY r.sifrob, r.id"_s,
                              {magacin.trimmed()});
    QString previous;
    bool first = true;
    while (goods.next()) {
        Article a{text(goods.value(0)).trimmed(), text(goods.value(1)).left(30).trimmed(), text(goods.value(2)).trimmed(),
                  prices(goods.value(3), goods.value(4))};
        // The flag is needed because previous starts empty: without it, a first article with a
        // blank code would be taken for a duplicate.
        if (!first && a.sifrob == previous)
            continue;  // one row per article
        first = false;
        previous = a.sifrob;
        const auto b = bought.constFind(a.sifrob);
        // Sums decide, not the presence of lines: 5 and -5 in one year leave 0 and count as not
        // bought, while 3 earlier and -3 this year count as bought.
        if (b != bought.cend() && !(b->earlier.isZero() && b->thisYear.isZero())) {
            quantities.append({b->earlier, b->thisYear});
            boughtArticles << std::move(a);
        } else {
            notBought << std::move(a);
        }
    }

    QList<QVariantMap> rows;
    // The sides are paired by position only. With 2 bought and 5 not bought there are 5 rows, and
    // the last 3 have a blank left side.
    const qsizetype n = std::max(boughtArticles.size(), notBought.size());
    for (qsizetype i = 0; i < n; ++i) {
        QVariantMap r;
        const Article *left = i < boughtArticles.size() ? &boughtArticles[i] : nullptr;
        r.insert(u"sifra"_s, left ? left->sifrob : QString());
        r.insert(u"naziv"_s, left ? left->naziv : QString());
        r.insert(u"jm"_s, left ? left->jm : QString());
        r.insert(u"kolicina"_s, money(left ? quantities[i].first : Decimal()));
        r.insert(u"kolicina1"_s, money(left ? quantities[i].second : Decimal()));
        putNotBought(r, i < notBought.size() ? &notBought[i] : nullptr);
        r.insert(u"oznaka"_s, QString());
        rows << r;
    }
    // Surplus bought rows have a blank sifra1 and move to the top. With 5 bought and 2 not bought,
    // the last 3 rows go first, still in their own order because the sort is stable.
    std::stable_sort(rows.begin(), rows.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return a.value(u"sifra1"_s).toString() < b.value(u"sifra1"_s).toString();
    });
    return rows;
}

// Only an upper-case D in oznaka, blanks around it ignored, marks a row. The price is copied from
// the row, so no database read takes place.
QList<QVariantMap> offerOfMarked(const QList<QVariantMap> &ropokup)
{
    QList<QVariantMap> offer;
    for (const QVariantMap &r : ropokup)
        if (r.value(u"oznaka"_s).toString().trimmed() == u"D" && !r.value(u"sifra1"_s).toString().trimmed().isEmpty())
            offer << QVariantMap{{u"sifrob"_s, r.value(u"sifra1"_s)},
                                 {u"naziv"_s, r.value(u"naziv1"_s)},
                                 {u"jm"_s, r.value(u"jm1"_s)},
                                 {u"pcen"_s, r.value(u"pcena"_s)}};
    return offer;
}

QList<QVariantMap> offerOfBought(const data::Database &db, const QString &magacin, const QList<QVariantMap> &ropokup)
{
    QList<QVariantMap> offer;
    for (const QVariantMap &r : ropokup)
        if (!r.value(u"sifra"_s).toString().trimmed().isEmpty()) {
            // The price is a placeholder at 0 until the stock rows have been read.
            offer << QVariantMap{{u"sifrob"_s, r.value(u"sifra"_s)},
                                 {u"naziv"_s, r.value(u"naziv"_s)},
                                 {u"jm"_s, r.value(u"jm"_s)},
                                 {u"pcen"_s, money(Decimal())}};
        }
    // Leaves before the query when there is nothing to price.
    if (offer.isEmpty())
        return offer;
    // the prices as they stand now, in one read of the warehouse's rows
    QHash<QString, Decimal> procen;
    // Ordering by id within a code lets the first stock row win, since the contains check below
    // ignores later ones.
    QSqlQuery q = db.exec(u"SELECT sifra, procen FROM zalihe WHERE magacin = ? ORDER BY sifra, id"_s, {magacin.trimmed()});
    while (q.next()) {
        const QString sifra = text(q.value(0)).trimmed();
        if (!procen.contains(sifra))
            procen.insert(sifra, decimal(q.value(1), 5));
    }
    // A code without a stock row gets a default Decimal from the lookup.
    for (QVariantMap &r : offer)
        r.insert(u"pcen"_s, money(procen.value(r.value(u"sifrob"_s).toString().trimmed())));
    return offer;
}

}  // namespace lagerko

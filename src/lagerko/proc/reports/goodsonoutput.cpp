/*
 * Lists the goods that left stock in a period, priced for resale. The database sums quantities per
 * article and number ending, `counts` drops the groups of the wrong kind, and the remaining groups
 * are merged into one entry per article before `resale` prices them. The two query builders fix
 * the options of the two lists, chiefly rounding and left-out partners. `valueAgain` works on a
 * finished row and relies on the field names it was given here.
 */
#include "lagerko/proc/reports/goodsonoutput.h"

#include "lagerko/proc/analysis/numberkind.h"
#include "common/data/resultrows.h"

#include <QSqlQuery>

#include <vector>

namespace lagerko {

using namespace Qt::StringLiterals;

namespace {

Decimal step(Decimal v, bool rounded)
{
    return rounded ? v.rounded(0) : v;
}

Decimal at(const QVariantMap &row, const QString &field)
{
    return Decimal::fromVariant(row.value(field));
}

bool counts(OutputKind kind, const QString &ending)
{
    const bool invoice = numberKind(ending) == NumberKind::Invoice;
    switch (kind) {
    case OutputKind::Invoices: return invoice;
    case OutputKind::CashSales: return !invoice;
    case OutputKind::All: return true;
    }
    return true;
}

}  // namespace

// Each step starts from the previous step's result, so rounding carries forward. A purchase price
// of 99.5 with margin 20, tax 18 and quantity 3 gives 119, 140 and 420 when rounded, but 119.4,
// 140.892 and 422.676 when not.
Resale resale(Decimal purchase, Decimal kolicina, Decimal malomar, Decimal malopor, bool rounded)
{
    Resale r;
    r.withMargin = step(purchase * (Decimal(1) + malomar / Decimal(100)), rounded);
    r.withTax = step(r.withMargin * (Decimal(1) + malopor / Decimal(100)), rounded);
    r.value = step(kolicina * r.withTax, rounded);
    return r;
}

QList<QVariantMap> goodsOnOutput(const data::Database &db, const GoodsOnOutputQuery &q)
{
    // Lines are summed per article and number ending (the last five characters
    // when they begin with "/", else none), so the ending rule judges a few
    // groups instead of every line.
    QString partners;
    // Values are bound by position, so they must follow the question marks in the SQL text: the
    // two dates, one pattern per partner prefix, then the warehouse of the `zalihe` join. The
    // warehouse does not filter the invoice lines; it only picks the purchase price.
    QVariantList binds{q.od, q.doDatuma};
    for (const QString &p : q.partnerPrefixes) {
        partners += u" AND f.kupdob NOT LIKE ?"_s;
        binds << QString(p + u'%');
    }
    binds << q.magacin.trimmed();
    QSqlQuery rows = data::readRows(
        db,
        u"SELECT s.sifrob, s.kraj, s.kolicina, r.naziv, z.nabcen FROM "
        "(SELECT f.sifrob AS sifrob, CASE WHEN LENGTH(f.brdok) >= 5 AND SUBSTR(f.brdok, LENGTH(f.brdok) - 4, 1) = '/' "
        "THEN SUBSTR(f.brdok, LENGTH(f.brdok) - 4) ELSE '' END AS kraj, "_s
            + db.dialect().exactSumSql(u"f.kolicina"_s, 3)
            + u" AS kolicina FROM fakstav f WHERE f.datum >= ? AND f.datum <= ? AND f.razduz = 'D'"_s + partners
            + u" GROUP BY 1, 2) s "
              "LEFT JOIN roba r ON r.sifrob = s.sifrob LEFT JOIN zalihe z ON z.magacin = ? AND z.sifra = s.sifrob"_s
            + db.dialect().groupedOrder(u"s.sifrob"_s),
        binds);
    // The groups of the kind asked for, then each article's summed.
    struct Article {
        QString sifrob, naziv;
        Decimal kolicina, nabcen;
    };
    std::vector<Article> articles;
    while (rows.next()) {
        if (!counts(q.kind, rows.value(1).toString()))
            continue;
        // The left joins keep a group whose article has no `roba` or `zalihe` row, so its quantity
        // still counts.
        articles.push_back({rows.value(0).toString(), rows.value(3).toString().left(30),
                            db.dialect().exactSum(rows.value(2), 3), Decimal::fromVariant(rows.value(4))});
    }
    data::inCodeOrder(articles, &Article::sifrob);
    // an article's groups are neighbours now
    std::size_t n = 0;
    // Merges in place: the first n entries are the finished articles, and n never passes i. Groups
    // A, A, B become A with both quantities in slot 0 and B moved to slot 1, then the list is cut
    // to 2. Name and purchase price come from an article's first group.
    for (std::size_t i = 0; i < articles.size(); ++i) {
        if (n > 0 && articles[n - 1].sifrob == articles[i].sifrob) {
            articles[n - 1].kolicina += articles[i].kolicina;
        } else {
            // Skips moving an entry onto itself, which could empty its strings.
            if (n != i)
                articles[n] = std::move(articles[i]);
            ++n;
        }
    }
    articles.resize(n);
    QList<QVariantMap> out;
    out.reserve(std::ssize(articles));
    data::SharedDecimals shared;
    for (const Article &a : articles) {
        // Tested only after merging, because groups of 5 and -5 cancel to an article quantity of
        // 0.
        if (q.withoutZero && a.kolicina.isZero())
            continue;
        const Decimal pcena = a.nabcen * q.kurs;
        const Resale p = resale(pcena, a.kolicina, q.malomar, q.malopor, q.rounded);
        // in the fields' order
        out << data::rowOf({{u"ikolicina"_s, shared(a.kolicina)},
                      {u"marza"_s, shared(p.withTax)},
                      {u"ncena"_s, shared(p.withMargin)},
                      {u"nazrob"_s, a.naziv},
                      {u"oznaka"_s, QString()},
                      {u"pcena"_s, shared(pcena)},
                      {u"sifrob"_s, a.sifrob},
                      {u"stvacen"_s, shared(p.value)}});
    }
    return out;
}

GoodsOnOutputQuery robizlQuery(const QString &magacin, const QDate &od, const QDate &doDatuma, bool withoutZero,
                               Decimal kurs, Decimal malomar, Decimal malopor)
{
    return {.magacin = magacin, .od = od, .doDatuma = doDatuma, .kind = OutputKind::CashSales,
            .withoutZero = withoutZero, .kurs = kurs, .malomar = malomar, .malopor = malopor, .rounded = true};
}

// A kurs of 1 leaves the purchase price unchanged. Each prefix becomes a LIKE pattern, so "T"
// leaves out every partner whose code begins with T.
GoodsOnOutputQuery robizl2Query(const QString &magacin, const QDate &od, const QDate &doDatuma, OutputKind kind,
                                bool withoutZero, Decimal malomar, Decimal malopor)
{
    return {.magacin = magacin, .od = od, .doDatuma = doDatuma, .kind = kind, .withoutZero = withoutZero, .kurs = 1,
            .malomar = malomar, .malopor = malopor, .rounded = false,
            .partnerPrefixes = {u"0570A"_s, u"0553A"_s, u"0568A"_s, u"T"_s}};
}

// Multiplies by marza because that field holds the full retail price. Only stvacen is replaced, so
// an edited price does not change ncena or pcena.
void valueAgain(QVariantMap &row)
{
    row.insert(u"stvacen"_s, QVariant::fromValue(at(row, u"ikolicina"_s) * at(row, u"marza"_s)));
}

}  // namespace lagerko

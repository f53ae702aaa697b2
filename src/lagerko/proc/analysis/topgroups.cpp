/*
 * Compares the sales of the same day-and-month window in three consecutive years, by group, by
 * article or by customer. ThreeYears::of() sets the windows, and periodSums() turns them into
 * conditional sums, so one pass over fakstav yields all three years. Index 0 is the oldest year
 * throughout, and field names count from 1. Totals have to be complete before shares are worked
 * out, so the rows are read first and their derived figures filled in afterwards. Only lines with
 * razduz 'D' are counted.
 */
#include "lagerko/proc/analysis/topgroups.h"

#include <QSqlQuery>

#include <algorithm>

namespace lagerko {

namespace {

using namespace Qt::StringLiterals;

QVariant v(const Decimal &d)
{
    return QVariant::fromValue(d);
}

Decimal at(const QVariantMap &row, const QString &field)
{
    return Decimal::fromVariant(row.value(field));
}

// SUM(CASE ...) of `what` over each period, named `name`1 to 3, with their binds.
QString periodSums(const ThreeYears &p, const QString &what, const QString &name, QVariantList &binds)
{
    // Adds six dates to `binds`, two per period, in the order of the question marks. Callers must
    // therefore call this before binding their WHERE values, and once per sum in the order the
    // sums appear. There is no ELSE, so a period without lines gives NULL rather than 0, which
    // topgrup1() depends on.
    QStringList sums;
    for (int k = 0; k < 3; ++k) {
        sums << u"SUM(CASE WHEN f.datum >= ? AND f.datum <= ? THEN %1 END) AS %2%3"_s.arg(what, name).arg(k + 1);
        binds << p.periods[k].od << p.periods[k].doDatuma;
    }
    return sums.join(u", "_s);
}

// The value after rebate, with the division last: 10 pieces at 50 with a rebate of 20 give 500 x
// 80 / 100 = 400.
const QString kValue = u"f.kolicina * f.pcena * (100 - f.rabat) / 100"_s;

// The three quantities of a row, its differences, growth and shares of `totals`.
void quantityFigures(QVariantMap &row, const std::array<Decimal, 3> &totals)
{
    // The row must already hold its three quantities. With 40, 50 and 60 the differences are 10
    // and 10 and the growth 25 and 20 percent; against a first-year total of 200, proc1 is 20.
    const Decimal k1 = at(row, u"kolicina1"_s), k2 = at(row, u"kolicina2"_s), k3 = at(row, u"kolicina3"_s);
    row.insert(u"razl1"_s, v(k2 - k1));
    row.insert(u"razl2"_s, v(k3 - k2));
    row.insert(u"procr1"_s, v(growth(k1, k2)));
    row.insert(u"procr2"_s, v(growth(k2, k3)));
    row.insert(u"proc1"_s, v(share(k1, totals[0])));
    row.insert(u"proc2"_s, v(share(k2, totals[1])));
    row.insert(u"proc3"_s, v(share(k3, totals[2])));
}

void largestFirst(QList<QVariantMap> &rows, const QString &field)
{
    // Equal numbers keep the order the rows came in, so callers choose the tie order by what they
    // sort or query beforehand.
    std::stable_sort(rows.begin(), rows.end(),
                     [&field](const QVariantMap &a, const QVariantMap &b) { return at(b, field) < at(a, field); });
}

struct Figures {
    std::array<Decimal, 3> kolicina{}, vrednost{};
};

// Reads a query whose columns are a key, then the three quantities and the three values.
QHash<QString, Figures> figuresByKey(QSqlQuery q)
{
    QHash<QString, Figures> out;
    while (q.next()) {
        // A new key starts with zero figures, and rows sharing a key add up instead of replacing
        // each other. The query must give the quantities in columns 1 to 3 and the values in 4 to
        // 6.
        Figures &f = out[q.value(0).toString()];
        for (int k = 0; k < 3; ++k) {
            f.kolicina[k] += Decimal::fromVariant(q.value(1 + k));
            f.vrednost[k] += Decimal::fromVariant(q.value(4 + k));
        }
    }
    return out;
}

// A row of a value list before its fields are laid out.
struct ValueRow {
    QString code, naziv;
    Figures f;
};

// The rows of `sql` (code, name), every figure 0.
QList<ValueRow> valueRows(const data::Database &db, const QString &sql, const QVariantList &binds = {})
{
    // The figures are left at zero here and filled by valueList(), so a code without sales still
    // gets its row.
    QList<ValueRow> rows;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString().left(30), {}});
    return rows;
}

// The fields of a value-list row: its figures, differences, growth and
// shares of the period totals. Built in the fields' order, as many rows are.
QVariantMap valueFieldsOf(const ValueRow &r, const std::array<Decimal, 3> &vrednost)
{
    static const QString kGrupa = u"grupa"_s, kNaziv = u"naziv"_s;
    static const std::array<QString, 3> kKol{u"kolicina1"_s, u"kolicina2"_s, u"kolicina3"_s},
        kVred{u"vred1"_s, u"vred2"_s, u"vred3"_s}, kProc{u"proc1"_s, u"proc2"_s, u"proc3"_s};
    static const QString kKol21 = u"kolicina21"_s, kKol32 = u"kolicina32"_s, kVred21 = u"vred21"_s, kVred32 = u"vred32"_s,
                         kProc21 = u"proc21"_s, kProc32 = u"proc32"_s;
    const auto &k = r.f.kolicina;
    const auto &w = r.f.vrednost;
    std::map<QString, QVariant> m;
    // The end hint makes an insert cheap only while keys arrive in ascending order; "kolicina2"
    // sorts before "kolicina21", which sorts before "kolicina3". A misplaced key would still land
    // correctly, just more slowly, but a repeated key would be ignored and keep its first value.
    const auto add = [&m](const QString &key, QVariant value) { m.emplace_hint(m.end(), key, std::move(value)); };
    // in the keys' order, so each goes in at the end
    add(kGrupa, r.code);
    add(kKol[0], v(k[0]));
    add(kKol[1], v(k[1]));
    add(kKol21, v(k[1] - k[0]));
    add(kKol[2], v(k[2]));
    add(kKol32, v(k[2] - k[1]));
    add(kNaziv, r.naziv);
    // Shares and growth here are taken from the values, not the quantities: values of 200 and 250
    // give vred21 50 and proc21 25.
    add(kProc[0], v(share(w[0], vrednost[0])));
    add(kProc[1], v(share(w[1], vrednost[1])));
    add(kProc21, v(growth(w[0], w[1])));
    add(kProc[2], v(share(w[2], vrednost[2])));
    add(kProc32, v(growth(w[1], w[2])));
    add(kVred[0], v(w[0]));
    add(kVred[1], v(w[1]));
    add(kVred21, v(w[1] - w[0]));
    add(kVred[2], v(w[2]));
    add(kVred32, v(w[2] - w[1]));
    return QVariantMap(std::move(m));
}

// The rows with their figures, largest vred3 first (rows of equal values in
// the order given).
ValueList valueList(QList<ValueRow> rows, const QHash<QString, Figures> &figures, const std::array<Decimal, 3> &kolicina,
                    const std::array<Decimal, 3> &vrednost)
{
    // The totals come from the caller, because the lists differ in what they count: byGroup()
    // includes groups that have no row, topgrupek() only its listed articles.
    ValueList list{{}, kolicina, vrednost};
    for (ValueRow &r : rows)
        if (const auto f = figures.constFind(r.code); f != figures.cend())
            r.f = *f;
    // Sorted before the fields are laid out, so the comparison reads the decimals directly instead
    // of looking them up in a map.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ValueRow &a, const ValueRow &b) { return b.f.vrednost[2] < a.f.vrednost[2]; });
    list.rows.reserve(rows.size());
    for (const ValueRow &r : std::as_const(rows))
        list.rows << valueFieldsOf(r, vrednost);
    return list;
}

// topgrupe and topgrupek1: the lines of the periods (of one customer when
// `kupdob` is given) summed by their article's group.
ValueList byGroup(const data::Database &db, const ThreeYears &p, const std::optional<QString> &kupdob)
{
    // the groups of the register in its order
    QList<ValueRow> rows = valueRows(db, u"SELECT grupa, naziv FROM grupa ORDER BY grupa, id"_s);
    QHash<QString, Figures> figures;
    // Three cases: no value at all means every customer, a code means that customer, and an empty
    // string skips the query, leaving the listed groups at 0.
    if (!kupdob || !kupdob->isEmpty()) {
        QVariantList binds;
        // The order of the binds is six dates for the quantities, six for the values, the two ends
        // of the span, then the customer if there is one. Swapping the two periodSums() calls
        // would also break the column order figuresByKey() expects.
        const QString sums = periodSums(p, u"f.kolicina"_s, u"k"_s, binds) + u", "_s + periodSums(p, kValue, u"v"_s, binds);
        binds << p.span().od << p.span().doDatuma;
        if (kupdob)
            binds << *kupdob;
        // by article first, read through the date index; then by group
        figures = figuresByKey(db.exec(u"SELECT COALESCE(r.grupa, ''), SUM(a.k1), SUM(a.k2), SUM(a.k3), SUM(a.v1), "
                                       "SUM(a.v2), SUM(a.v3) FROM (SELECT f.sifrob, "_s
                                           + sums
                                           + u" FROM fakstav f WHERE f.datum >= ? AND f.datum <= ? AND f.razduz = 'D'"_s
                                           + (kupdob ? u" AND f.kupdob = ?"_s : QString())
                                           + u" GROUP BY f.sifrob) a LEFT JOIN roba r ON r.sifrob = a.sifrob "
                                             "GROUP BY COALESCE(r.grupa, '')"_s,
                                       binds));
    }
    std::array<Decimal, 3> kolicina{}, vrednost{};
    for (const Figures &f : std::as_const(figures))  // every counted line, listed group or not
        for (int k = 0; k < 3; ++k) {
            kolicina[k] += f.kolicina[k];
            vrednost[k] += f.vrednost[k];
        }
    return valueList(std::move(rows), figures, kolicina, vrednost);
}

}  // namespace

ThreeYears ThreeYears::of(const QDate &od, const QDate &doDatuma)
{
    ThreeYears p;
    for (int k = 0; k < 3; ++k) {
        // A start in year Y gives Y-2, Y-1 and Y. The year of `doDatuma` is not used, so a range
        // running over New Year gives empty windows.
        p.years[k] = od.year() - 2 + k;
        p.periods[k] = dayMonthWindow(od, doDatuma, p.years[k]);
    }
    return p;
}

QStringList quantityFields()
{
    // These names must match the keys topgrup() and quantityFigures() write into a row.
    return {u"kolicina1"_s, u"proc1"_s, u"razl1"_s, u"procr1"_s, u"kolicina2"_s,
            u"proc2"_s,     u"razl2"_s, u"procr2"_s, u"kolicina3"_s, u"proc3"_s};
}

QStringList valueFields()
{
    // These names must match the keys valueFieldsOf() writes; their order here is independent of
    // the map's.
    return {u"kolicina1"_s, u"vred1"_s, u"proc1"_s, u"kolicina21"_s, u"vred21"_s, u"proc21"_s,
            u"kolicina2"_s, u"vred2"_s, u"proc2"_s, u"kolicina32"_s, u"vred32"_s, u"proc32"_s,
            u"kolicina3"_s, u"vred3"_s, u"proc3"_s};
}

QuantityList topgrup(const data::Database &db, const QString &grupa, const ThreeYears &p)
{
    QuantityList list;
    QVariantList binds;
    const QString sums = periodSums(p, u"f.kolicina"_s, u"k"_s, binds);
    binds << p.span().od << p.span().doDatuma << grupa.trimmed();
    // the group's articles, each with its lines of the periods (through the
    // article index)
    QSqlQuery q = db.exec(u"SELECT r.sifrob, r.naziv, r.jm, "_s + sums
                              + u" FROM roba r LEFT JOIN fakstav f ON f.sifrob = r.sifrob AND f.datum >= ? "
                                "AND f.datum <= ? AND f.razduz = 'D' WHERE COALESCE(r.grupa, '') = ? "
                                "GROUP BY r.id, r.sifrob, r.naziv, r.jm ORDER BY r.id"_s,
                          binds);
    while (q.next()) {
        QVariantMap row{{u"sifra"_s, q.value(0).toString()}, {u"naziv"_s, q.value(1).toString().left(40)},
                        {u"jm"_s, q.value(2).toString()}};
        for (int k = 0; k < 3; ++k) {
            const Decimal kol = Decimal::fromVariant(q.value(3 + k));
            row.insert(u"kolicina%1"_s.arg(k + 1), v(kol));
            list.ukupno[k] += kol;
        }
        list.rows << row;
    }
    // A second pass, since a row's share needs the total of all rows, which is known only after
    // the last one is read.
    for (QVariantMap &row : list.rows)
        quantityFigures(row, list.ukupno);
    list.razl1 = list.ukupno[1] - list.ukupno[0];
    list.razl2 = list.ukupno[2] - list.ukupno[1];
    largestFirst(list.rows, u"kolicina3"_s);
    return list;
}

QList<QVariantMap> topgrup1(const data::Database &db, const QVariantMap &article, const ThreeYears &p)
{
    QVariantList binds;
    const QString sums = periodSums(p, u"f.kolicina"_s, u"k"_s, binds);
    // `article` is a row as topgrup() builds it: its sifra picks the lines and its kolicina1 to
    // kolicina3 are the totals for the customers' shares.
    binds << article.value(u"sifra"_s).toString() << p.span().od << p.span().doDatuma;
    // MIN reduces several register rows with the same partner code to one name, so the subquery
    // cannot return more than one row.
    QSqlQuery q = db.exec(u"SELECT a.kupdob, (SELECT MIN(k.naziv) FROM kupdob k WHERE k.kupdob = a.kupdob), a.k1, a.k2, a.k3 "
                          "FROM (SELECT f.kupdob, "_s
                              + sums + u" FROM fakstav f WHERE f.sifrob = ? AND f.datum >= ? AND f.datum <= ? AND f.razduz = 'D' "
                                       "GROUP BY f.kupdob) a"_s,
                          binds);
    const std::array<Decimal, 3> ofArticle{at(article, u"kolicina1"_s), at(article, u"kolicina2"_s), at(article, u"kolicina3"_s)};
    QList<QVariantMap> rows;
    while (q.next()) {
        std::array<Decimal, 3> k{};
        bool counted = false;
        for (int i = 0; i < 3; ++i) {
            // NULL means no line in that period, while lines that cancel out sum to 0. A customer
            // who bought 5 and returned 5 is therefore kept, with quantity 0.
            counted = counted || !q.value(2 + i).isNull();
            k[i] = Decimal::fromVariant(q.value(2 + i));
        }
        if (!counted)  // lines between the periods only
            continue;
        QVariantMap row{{u"kupdob"_s, q.value(0).toString()}, {u"naziv"_s, q.value(1).toString().left(30)}};
        for (int i = 0; i < 3; ++i)
            row.insert(u"kolicina%1"_s.arg(i + 1), v(k[i]));
        quantityFigures(row, ofArticle);
        rows << row;
    }
    // The query has no ORDER BY. Sorting by code first and then stably by quantity leaves
    // customers of equal quantity in code order.
    std::sort(rows.begin(), rows.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return a.value(u"kupdob"_s).toString() < b.value(u"kupdob"_s).toString();
    });
    largestFirst(rows, u"kolicina3"_s);
    return rows;
}

ValueList topgrupe(const data::Database &db, const ThreeYears &p)
{
    return byGroup(db, p, std::nullopt);
}

ValueList topgrupek1(const data::Database &db, const QString &kupdob, const ThreeYears &p)
{
    // A blank code is passed on as an empty string, not as no value, so it gives rows of zeros
    // rather than the figures of every customer.
    return byGroup(db, p, kupdob.trimmed());
}

ValueList topgrupek(const data::Database &db, const QString &kupdob, const QString &grupa, const QString &proizvod,
                    const ThreeYears &p)
{
    QList<ValueRow> rows = valueRows(db,
                                     u"SELECT sifrob, naziv FROM roba WHERE (? = '' OR grupa = ?) AND (? = '' OR proizvod = ?) "
                                     "ORDER BY sifrob, id"_s,
                                     {grupa.trimmed(), grupa.trimmed(), proizvod.trimmed(), proizvod.trimmed()});
    QHash<QString, Figures> figures;
    // With a blank customer the figures stay empty, and the chosen articles are still listed, at
    // 0.
    if (!kupdob.trimmed().isEmpty()) {
        QVariantList binds;
        const QString sums = periodSums(p, u"f.kolicina"_s, u"k"_s, binds) + u", "_s + periodSums(p, kValue, u"v"_s, binds);
        binds << kupdob.trimmed() << p.span().od << p.span().doDatuma;
        figures = figuresByKey(db.exec(u"SELECT f.sifrob, "_s + sums
                                           + u" FROM fakstav f WHERE f.kupdob = ? AND f.datum >= ? AND f.datum <= ? "
                                             "AND f.razduz = 'D' GROUP BY f.sifrob"_s,
                                       binds));
    }
    std::array<Decimal, 3> kolicina{}, vrednost{};
    // Lines of articles outside the chosen group or manufacturer are in `figures` but not in these
    // totals, so the shares are relative to the selection.
    for (const ValueRow &row : std::as_const(rows)) {  // the listed articles only
        const auto f = figures.constFind(row.code);
        if (f == figures.cend())
            continue;
        for (int k = 0; k < 3; ++k) {
            kolicina[k] += f->kolicina[k];
            vrednost[k] += f->vrednost[k];
        }
    }
    return valueList(std::move(rows), figures, kolicina, vrednost);
}

}  // namespace lagerko

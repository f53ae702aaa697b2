/*
 * Builds the rows of the stock list from the goods, stock and tariff tables, then derives price
 * boxes, totals, filters and print values from them. Both builders select the same columns, which
 * articleOf reads by position and rowOf turns into a field map. The later functions work on those
 * maps alone, without the database, and find fields by name, so a field renamed in rowOf must be
 * renamed in them too.
 */
#include "lagerko/proc/stock/stocklist.h"

#include "common/data/fieldmap.h"
#include "common/data/resultrows.h"

#include <QSqlQuery>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace lagerko {
namespace {

using data::fieldvalue::decimal;
using data::fieldvalue::decimalValue;
using data::fieldvalue::text;

Decimal dec(const QVariantMap &row, const QString &field)
{
    return Decimal::fromVariant(row.value(field));
}

// What one article and its stock row give a row: the goods' fields, the
// stock, the prices and the retail price at the tariff's rate.
struct Article {
    QString sifrob, naziv, jm, katbroj, cenovnik, tarifa;
    // stock and sold are worked out in articleOf, the rest is read as stored. stopa is a
    // percentage, 20 for 20 %.
    Decimal mpmarza, stopa, stock, sold, procen, nabcen;
};

// Columns of the article queries below, in their order.
Article articleOf(const QSqlQuery &q)
{
    Article a;
    a.sifrob = text(q.value(0)).trimmed();
    a.naziv = text(q.value(1));
    a.jm = text(q.value(2));
    a.katbroj = text(q.value(3));
    a.cenovnik = text(q.value(4));
    a.tarifa = text(q.value(5));
    a.mpmarza = decimal(q.value(6), 2);
    a.stopa = decimal(q.value(7), 2);
    // Stock is what came in less what went out: ukol 120 and ikol 45.5 give 74.5. The column ikol
    // read here is not the row field ikol, which rowOf fills with the quantity sold.
    a.stock = (decimal(q.value(8), 3) - decimal(q.value(9), 3)).rounded(3);
    a.sold = (decimal(q.value(10), 3) + decimal(q.value(11), 3)).rounded(3);
    a.procen = decimal(q.value(12), 5);
    a.nabcen = decimal(q.value(13), 5);
    return a;
}

// articleOf reads these by index 0 to 13, so a column put in the middle shifts all after it. A
// query using the list must name its tables r, t and z.
const QString kArticleColumns = u"r.sifrob, r.naziv, r.jm, r.katbroj, r.cenovnik, r.tarifa, r.mpmarza, t.zbir, "
                                "z.ukol, z.ikol, z.prodato, z.staro, z.procen, z.nabcen"_s;

// rb and stanje are only placeholders here; each builder numbers and marks its rows by its own
// rule. kurs touches dpcen and dncen alone: with procen 10 and kurs 117, dpcen is 1170 while pcen
// stays 10.
QVariantMap rowOf(const Article &a, const Decimal &kurs)
{
    // A procen of 100 at a rate of 20 gives 120. Both retail fields get this same figure, without
    // kurs.
    const Decimal retail = (a.procen * (Decimal(1) + a.stopa / Decimal(100))).rounded(5);
    // An empty text keeps the field present in the row although nothing fills it.
    const QVariant none = QString();
    return {{u"rb"_s, 0},
            {u"magacin"_s, none},
            {u"sifrob"_s, a.sifrob},
            {u"naziv"_s, a.naziv},
            {u"jm"_s, a.jm},
            {u"kolicina"_s, decimalValue(a.stock)},
            {u"ikol"_s, decimalValue(a.sold)},
            {u"pcen"_s, decimalValue(a.procen)},
            {u"ncen"_s, decimalValue(a.nabcen)},
            {u"dpcen"_s, decimalValue((a.procen * kurs).rounded(5))},
            {u"dncen"_s, decimalValue((a.nabcen * kurs).rounded(5))},
            {u"lokacija"_s, none},
            {u"mpmarza"_s, decimalValue(a.mpmarza)},
            {u"stanje"_s, none},
            {u"kod"_s, 1},
            {u"katbroj"_s, a.katbroj},
            {u"mpcenaeur"_s, decimalValue(retail)},
            {u"mpcenadin"_s, decimalValue(retail)},
            {u"cenovnik"_s, a.cenovnik},
            {u"tarifa"_s, a.tarifa},
            {u"grupa"_s, none},
            {u"nazgru"_s, none},
            {u"stopa"_s, decimalValue(a.stopa)}};
}

QString formatted(const Decimal &d, int width, int scale)
{
    // Padding never cuts, so a number longer than the width makes the line longer instead of
    // losing digits.
    return d.toString(scale).rightJustified(width, u' ');
}

}  // namespace

bool QuantityBounds::keeps(const Decimal &stock) const
{
    if (!belowOn && !aboveOn)
        return true;
    // The bounds are joined by "or": with below 5 and above 100, stocks of 3 and 150 stay while 5,
    // 50 and 100 go. With below 10 and above 2 the two ranges overlap and everything stays.
    return (belowOn && stock < Decimal(below)) || (aboveOn && stock > Decimal(above));
}

QList<QVariantMap> lagerLista(const data::Database &db, const StockListChoice &c)
{
    const QString grupa = c.grupa.trimmed(), proizvod = c.proizvod.trimmed();
    // The group and the manufacturer are each bound twice, once for the test for empty and once
    // for the comparison. The inner join to zalihe is what leaves out articles without a stock row
    // in the warehouse.
    QSqlQuery q = data::readOnce(db, u"SELECT "_s + kArticleColumns
                              + u" FROM roba r JOIN zalihe z ON z.magacin = ? AND z.sifra = r.sifrob "
                                "LEFT JOIN tarife t ON t.sifra = r.tarifa "
                                "WHERE (? = '' OR r.grupa = ?) AND (? = '' OR r.proizvod = ?) ORDER BY r.sifrob, r.id"_s,
                              {c.magacin.trimmed(), grupa, grupa, proizvod, proizvod});
    QList<QVariantMap> rows;
    QString last;
    while (q.next()) {
        const Article a = articleOf(q);
        // The query orders by code, so rows of one article are neighbours and remembering the last
        // code is enough to drop repeats. It is remembered only for a row that was kept, so the
        // first row that passes the bounds is the one listed.
        if (a.sifrob == last || !c.bounds.keeps(a.stock))
            continue;
        last = a.sifrob;
        // With a rate of 1 the shown prices dpcen and dncen equal pcen and ncen.
        QVariantMap r = rowOf(a, Decimal(1));
        r.insert(u"rb"_s, int(rows.size() + 1));
        r.insert(u"stanje"_s, a.stock < Decimal() ? u"1"_s : QString());
        rows.append(r);
    }
    return rows;
}

QList<QVariantMap> lagerListaPoKljucnim(const data::Database &db, const QString &magacin, const QStringList &codes,
                                        const Decimal &kurs)
{
    QStringList sorted;
    for (const QString &c : codes)
        sorted << c.trimmed();
    // std::unique drops only neighbouring repeats, so the sort must come first. It also sets the
    // code order that the numbering below follows.
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());

    // the goods and stock of the codes, a slice of bound codes at a time
    QHash<QString, Article> found;
    // Bounds the number of values in one statement, since databases limit it: 1200 codes are read
    // as 500, 500 and 200, each time with the warehouse as one more value.
    constexpr qsizetype kSlice = 500;
    for (qsizetype from = 0; from < sorted.size(); from += kSlice) {
        const QStringList slice = sorted.mid(from, kSlice);
        QVariantList binds{magacin.trimmed()};
        for (const QString &c : slice)
            binds << c;
        QStringList marks(slice.size(), u"?"_s);
        // The left join keeps an article that has no stock row in the warehouse. Where a code
        // comes back more than once, the order by id and the check below keep the row with the
        // lowest goods id.
        QSqlQuery q = data::readOnce(db, u"SELECT "_s + kArticleColumns
                                  + u" FROM roba r LEFT JOIN zalihe z ON z.magacin = ? AND z.sifra = r.sifrob "
                                    "LEFT JOIN tarife t ON t.sifra = r.tarifa WHERE r.sifrob IN (%1) ORDER BY r.id"_s.arg(
                                        marks.join(u", "_s)),
                              binds);
        while (q.next()) {
            const Article a = articleOf(q);
            if (!found.contains(a.sifrob))
                found.insert(a.sifrob, a);
        }
    }
    QList<QVariantMap> rows;
    for (const QString &code : sorted) {
        // A code not found gives an empty Article, so the code is set again to keep it on its row.
        Article a = found.value(code);
        a.sifrob = code;
        QVariantMap r = rowOf(a, kurs);
        r.insert(u"rb"_s, int(rows.size() + 1));
        r.insert(u"stanje"_s, a.stock <= Decimal() ? u"1"_s : (a.stock == Decimal(1) ? u"2"_s : QString()));
        rows.append(r);
    }
    // Sorted after numbering, so rb keeps the code order: if A sold 2 and B sold 9, B comes first
    // with rb 2, then A with rb 1. Equal quantities stay in code order because the sort is stable.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const QVariantMap &a, const QVariantMap &b) { return dec(a, u"ikol"_s) > dec(b, u"ikol"_s); });
    return rows;
}

ShownPrices shownPrices(const QVariantMap &row, const Decimal &rabat)
{
    // With dpcen 200, a rebate of 10 and stopa 20 the net price is 180 and the price with VAT 216.
    // VAT is taken on the rounded net price, so the two boxes agree, and the rebate does not touch
    // the purchase price.
    const Decimal net = (dec(row, u"dpcen"_s) * (Decimal(1) - rabat / Decimal(100))).rounded(5);
    return {dec(row, u"dncen"_s), net, (net * (Decimal(1) + dec(row, u"stopa"_s) / Decimal(100))).rounded(5)};
}

QString lagerTotals(const QList<QVariantMap> &rows)
{
    Decimal value, units;
    int held = 0;
    // The sums are rounded only at the end, so the rows' rounding differences do not add up. A
    // negative stock lowers value and units but is not counted as held: stocks of 10, -2 and 0 at
    // price 5 give 40, 8 and 1.
    for (const QVariantMap &r : rows) {
        const Decimal q = dec(r, u"kolicina"_s);
        value += q * dec(r, u"pcen"_s);
        units += q;
        if (q > Decimal())
            ++held;
    }
    return u"Ukupna vrednost lagera je:"_s + formatted(value.rounded(2), 15, 2) + u"    Br.jedinica:"_s
           + formatted(units.rounded(2), 15, 2) + u"     Br.poz.sa stanjem:"_s + formatted(Decimal(held), 10, 2);
}

QList<QVariantMap> filteredRows(const QList<QVariantMap> &rows, const QString &text, bool byCode)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return rows;
    QList<QVariantMap> kept;
    const QString field = byCode ? u"sifrob"_s : u"naziv"_s;
    for (const QVariantMap &r : rows)
        if (r.value(field).toString().contains(t, Qt::CaseSensitive))
            kept << r;
    return kept;
}

int firstBeginning(const QList<QVariantMap> &rows, const QString &field, const QString &text)
{
    const QString t = text.trimmed();
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i].value(field).toString().startsWith(t))
            return int(i);
    // Reached for an empty list too, even when the text is empty, so the caller must check before
    // using the index.
    return -1;
}

QString printLayout(StockListPrint p)
{
    // The first two prints share a layout and differ only by the values of printSwitches. There is
    // no default case, so a compiler that checks enum switches can point out a print added without
    // a layout.
    switch (p) {
    case StockListPrint::SaCenom:
    case StockListPrint::BezKolicina:
        return u"llista"_s;
    case StockListPrint::SaNabavnom:
        return u"llistan"_s;
    case StockListPrint::SaProdajnom:
        return u"llistap"_s;
    case StockListPrint::CenovnikMP:
        return u"llistaMP"_s;
    case StockListPrint::Ponuda:
        return u"ponudes"_s;
    }
    return {};
}

QVariantMap printSwitches(StockListPrint p, const QList<QVariantMap> &rows, bool purchasePrices)
{
    const auto sum = [&rows](const QString &price) {
        Decimal s;
        for (const QVariantMap &r : rows)
            s += dec(r, u"kolicina"_s) * dec(r, price);
        return decimalValue(s.rounded(2));
    };
    const QVariant zero = decimalValue(Decimal());
    struct Switches {
        bool vred, mlkol, mlnce, mlpce;
        QVariant ukupro, ukunab;
    };
    Switches s{};
    // Values stand in the order of Switches. {} leaves a total unset, while zero sets it to 0; the
    // two are not interchangeable, because an unset total is left out of the result.
    switch (p) {
    case StockListPrint::SaCenom: s = {true, true, false, true, sum(u"pcen"_s), zero}; break;
    case StockListPrint::BezKolicina: s = {false, false, false, true, zero, zero}; break;
    case StockListPrint::SaNabavnom: s = {true, true, true, false, zero, {}}; break;
    case StockListPrint::SaProdajnom: s = {true, true, true, true, {}, {}}; break;
    case StockListPrint::CenovnikMP: s = {true, false, false, true, zero, sum(u"ncen"_s)}; break;
    case StockListPrint::Ponuda: s = {false, false, false, false, {}, {}}; break;
    }
    // Applied after the table, so it holds for every print: SaNabavnom loses its mlnce, CenovnikMP
    // its ukunab.
    if (!purchasePrices) {
        s.mlnce = false;
        s.ukunab = QVariant();
    }
    QVariantMap v{{u"vred"_s, s.vred}, {u"mlkol"_s, s.mlkol}, {u"mlnce"_s, s.mlnce}, {u"mlpce"_s, s.mlpce}};
    // a total not set is absent, so a layout's section over it stays out
    if (s.ukupro.isValid())
        v.insert(u"ukupro"_s, s.ukupro);
    if (s.ukunab.isValid())
        v.insert(u"ukunab"_s, s.ukunab);
    return v;
}

QList<QVariantMap> withoutPurchasePrices(QList<QVariantMap> rows)
{
    // `rows` is the function's own copy, so the caller's list keeps its prices. The fields stay in
    // the map with a null value.
    for (QVariantMap &r : rows) {
        r.insert(u"ncen"_s, QVariant());
        r.insert(u"dncen"_s, QVariant());
    }
    return rows;
}

QList<QVariantMap> retailPriceListRows(QList<QVariantMap> &rows)
{
    QList<QVariantMap> listed;
    for (QVariantMap &r : rows)
        if (r.value(u"cenovnik"_s).toString().trimmed() == u"D" && !dec(r, u"mpcenadin"_s).isZero()) {
            // Numbered before the copy is taken, so both lists carry the number. A row passed over
            // keeps its old one: of rows 1, 2 and 3 with the second not listed, the third becomes
            // 2 and the second stays 2.
            r.insert(u"rb"_s, int(listed.size() + 1));
            listed << r;
        }
    return listed;
}

}  // namespace lagerko

/*
 * Prepares the retail price list, its prints and the saving of prices typed into it.
 * maloprodajneCene builds rows in which pcen starts equal to mpcena; after editing,
 * typedRetailPrices finds the changed prices by comparing the two, and upisiMaloprodajne writes
 * them to zalihe. The totals for the prints are summed from the same rows, so they follow what was
 * typed.
 */
#include "lagerko/proc/stock/maloprod.h"

#include "common/data/fieldmap.h"
#include "common/data/resultrows.h"
#include "lagerko/proc/unitofwork.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace lagerko {

// An article without a stock row is left out by the inner joins, while one without a matching
// tariff stays. Articles outside the bounds stay in the list too, with zero quantity and prices
// and kod 0, so they add nothing to a total.
QList<QVariantMap> maloprodajneCene(const data::Database &db, const QuantityBounds &bounds)
{
    using namespace data::fieldvalue;
    // the first stock row of each article, whatever its warehouse
    QSqlQuery q = data::readOnce(db, u"SELECT r.sifrob, r.naziv, r.jm, t.zbir, z.ukol, z.ikol, z.procen, z.mpcena FROM roba r "
                          "JOIN (SELECT sifra, MIN(id) AS prvi FROM zalihe GROUP BY sifra) f ON f.sifra = r.sifrob "
                          "JOIN zalihe z ON z.id = f.prvi "
                          "LEFT JOIN tarife t ON t.sifra = r.tarifa ORDER BY r.sifrob, r.id"_s);
    QList<QVariantMap> rows;
    QString last;
    const QVariant zero = decimalValue(Decimal());
    while (q.next()) {
        const QString sifrob = text(q.value(0)).trimmed();
        // Rows come ordered by sifrob, so repeated roba rows of an article stand together and the
        // one with the lowest id is kept.
        if (sifrob == last)
            continue;
        last = sifrob;
        QVariantMap r{{u"rb"_s, int(rows.size() + 1)}, {u"sifrob"_s, sifrob}, {u"naziv"_s, text(q.value(1))},
                      {u"jm"_s, text(q.value(2))}, {u"kolicina"_s, zero}, {u"ikol"_s, zero}, {u"pcen"_s, zero},
                      {u"ncen"_s, zero}, {u"mpcena"_s, zero}, {u"kod"_s, 0}};
        const Decimal stock = (decimal(q.value(4), 3) - decimal(q.value(5), 3)).rounded(3);
        if (bounds.keeps(stock)) {
            const Decimal mpcena = decimal(q.value(7), 2);
            const Decimal rate = decimal(q.value(3), 2);
            r.insert(u"kolicina"_s, decimalValue(stock));
            // The field ikol carries procen here; the column ikol of zalihe is used only in the
            // stock, as ukol - ikol.
            r.insert(u"ikol"_s, decimalValue(decimal(q.value(6), 5)));
            r.insert(u"pcen"_s, decimalValue(mpcena));
            r.insert(u"mpcena"_s, decimalValue(mpcena));
            r.insert(u"ncen"_s, decimalValue((mpcena * (Decimal(1) + rate / Decimal(100))).rounded(5)));
            r.insert(u"kod"_s, 1);
        }
        rows.append(r);
    }
    return rows;
}

namespace {

// Rounds once, after the last row, so that cent differences of single rows do not add up.
Decimal sum(const QList<QVariantMap> &rows, const QString &price)
{
    Decimal s;
    for (const QVariantMap &r : rows)
        s += Decimal::fromVariant(r.value(u"kolicina"_s)) * Decimal::fromVariant(r.value(price));
    return s.rounded(2);
}

}  // namespace

QVariantMap retailPrintSwitches(RetailPrint p, const QList<QVariantMap> &rows)
{
    const Decimal pro = sum(rows, u"pcen"_s), nab = sum(rows, u"ncen"_s);
    struct Switches {
        Decimal ukupro, ukunab;
        bool vred, mlkol, mlnce, mlpce;
    };
    // Starts with zero totals and all switches off. Each case fills in just the total its print
    // needs: SaNabavnom sends nab and leaves ukupro at 0.
    Switches s{};
    switch (p) {
    case RetailPrint::SaCenom: s = {pro, {}, true, true, false, true}; break;
    case RetailPrint::BezKolicina: s = {{}, {}, false, false, false, true}; break;
    case RetailPrint::SaNabavnom: s = {{}, nab, true, true, true, false}; break;
    case RetailPrint::SaObe: s = {pro, nab, true, true, true, true}; break;
    }
    using data::fieldvalue::decimalValue;
    return {{u"vred"_s, s.vred}, {u"mlkol"_s, s.mlkol}, {u"mlnce"_s, s.mlnce}, {u"mlpce"_s, s.mlpce},
            {u"ukupro"_s, decimalValue(s.ukupro)}, {u"ukunab"_s, decimalValue(s.ukunab)}};
}

QString retailTotal(const QList<QVariantMap> &rows)
{
    return u"Ukupna vrednost lagera je:"_s + sum(rows, u"pcen"_s).toString(2).rightJustified(15, u' ');
}

QList<std::pair<QString, Decimal>> typedRetailPrices(const QList<QVariantMap> &rows)
{
    QList<std::pair<QString, Decimal>> typed;
    for (const QVariantMap &r : rows) {
        const Decimal price = Decimal::fromVariant(r.value(u"pcen"_s)).rounded(2);
        // Both sides are compared at 2 decimals: with mpcena 120.00, a pcen of 120.004 counts as
        // unchanged and 121 is returned. Zero and negative prices are passed over, so an emptied
        // box does not wipe a stored price.
        if (price > Decimal() && price != Decimal::fromVariant(r.value(u"mpcena"_s)).rounded(2))
            typed.append({r.value(u"sifrob"_s).toString().trimmed(), price});
    }
    return typed;
}

bool upisiMaloprodajne(Session &s, const QList<std::pair<QString, Decimal>> &prices)
{
    // With nothing typed there is nothing to write, which counts as success and opens no unit.
    if (prices.isEmpty())
        return true;
    // All prices go into one unit. Only stock rows of warehouse 01 are updated; an article without
    // one there changes nothing, and the result does not tell.
    return writeInOneUnit(s, [&](UnitOfWork &) {
        for (const auto &[sifrob, price] : prices)
            s.db().exec(u"UPDATE zalihe SET mpcena = ? WHERE magacin = '01' AND sifra = ?"_s, {price.toVariant(2), sifrob});
    });
}

}  // namespace lagerko

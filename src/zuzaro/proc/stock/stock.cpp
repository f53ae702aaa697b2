/*
 * Answers questions about stock without changing it: it finds a warehouse from a partly typed
 * code, builds the stock list with its totals and print switches, and builds an article's card
 * from the nalmat rows. The list is passed on as rows of named values, and the totals are summed
 * from those rows and not from the database, so a cell changed by the user counts in them.
 */
#include "zuzaro/proc/stock/stock.h"

#include "common/data/fieldmap.h"

#include <QSqlQuery>

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;
using data::fieldvalue::date;
using data::fieldvalue::decimal;
using data::fieldvalue::text;

constexpr int kNameWidth = 30;

QVariant amount(const Decimal &d)
{
    return QVariant::fromValue(d);
}

Decimal dec(const QVariantMap &row, const QString &field)
{
    return Decimal::fromVariant(row.value(field));  // a cell typed over holds its text
}

}  // namespace

// The typed text is matched as the start of a code and the first match in order wins: with
// warehouses "01" and "02", typing "0" gives "01". Blank input gives none, as an empty prefix
// would match any warehouse.
std::optional<QString> warehouseCode(const data::Database &trade, const QString &typed)
{
    const QString code = typed.trimmed();
    if (code.isEmpty())
        return std::nullopt;
    // the length is a number of ours, the code a bound value
    const QVariant found = trade.scalar(
        u"SELECT magacin FROM magacin WHERE SUBSTR(magacin, 1, %1) = ? ORDER BY %2"_s.arg(code.size()).arg(
            trade.orderBy(u"magacin", u"magacin")),
        {code});
    if (!found.isValid() || found.isNull())
        return std::nullopt;
    return text(found);
}

bool StockFilter::passes(const Decimal &naStanju) const
{
    if (!manjaOn && !vecaOn)
        return true;
    // The two limits are joined by "or" and exclude the limit itself. With manja 5 and veca 100
    // both on, 3 and 150 pass, while 5, 50 and 100 do not.
    return (manjaOn && naStanju < Decimal(manja)) || (vecaOn && naStanju > Decimal(veca));
}

// An article that fails the filter is not left out: it keeps its row and ordinal, with zero
// amounts and kod 0, so it adds nothing to the totals. Articles without a stock row in this
// warehouse do not appear.
QList<QVariantMap> llista(const data::Database &trade, const QString &magacin, const StockFilter &filter)
{
    QSqlQuery q = trade.prepare(u"SELECT r.sifrob, r.naziv, r.jm, z.ukol, z.ikol, z.prodato, z.staro, z.procen, z.nabcen "
                                "FROM roba r JOIN zalihe z ON z.sifra = r.sifrob AND z.magacin = ? ORDER BY r.sifrob"_s);
    q.setForwardOnly(true);
    trade.run(q, {magacin.trimmed()});
    QList<QVariantMap> rows;
    const Decimal zero;
    while (q.next()) {
        // Stock on hand is received less issued: ukol 12 and ikol 4.5 give 7.5. The ikol key in
        // the row below is something else, the sum of prodato and staro.
        const Decimal naStanju = decimal(q.value(3), 3) - decimal(q.value(4), 3);
        const bool shown = filter.passes(naStanju);
        rows << QVariantMap{{u"rb"_s, int(rows.size() + 1)},
                            {u"magacin"_s, QString()},
                            {u"sifrob"_s, text(q.value(0))},
                            {u"naziv"_s, text(q.value(1)).left(kNameWidth)},
                            {u"jm"_s, text(q.value(2))},
                            {u"kolicina"_s, amount(shown ? naStanju : zero)},
                            {u"ikol"_s, amount(shown ? decimal(q.value(5), 3) + decimal(q.value(6), 3) : zero)},
                            {u"pcen"_s, amount(shown ? decimal(q.value(7), -1).rounded(2) : zero)},
                            {u"ncen"_s, amount(shown ? decimal(q.value(8), -1).rounded(2) : zero)},
                            {u"kod"_s, shown ? 1 : 0}};
    }
    return rows;
}

Decimal stockListValue(const QList<QVariantMap> &rows, const QString &price)
{
    Decimal sum;
    for (const QVariantMap &row : rows)
        sum += dec(row, u"kolicina"_s) * dec(row, price);
    // Rounded once, after adding. Two lines of 0.5 x 0.25 give 0.125 each and 0.25 together;
    // rounding line by line could miss that by a cent.
    return sum.rounded(2);
}

StockListSwitches stockListSwitches(StockListPrint print, const QList<QVariantMap> &rows)
{
    const Decimal prodajna = stockListValue(rows, u"pcen"_s), nabavna = stockListValue(rows, u"ncen"_s);
    switch (print) {
    case StockListPrint::SaCenomIKolicinom:
        return {prodajna, {}, true, true, false, true};
    case StockListPrint::CenovnikBezKolicina:
        return {{}, {}, false, false, false, true};
    case StockListPrint::SaNabavnomCenom:
        return {{}, nabavna, true, true, true, false};
    case StockListPrint::SaNabavnomIProdajnom:
        // Leaves the switch for the return below, which has both totals.
        break;
    }
    return {prodajna, nabavna, true, true, true, true};
}

QString stockListTotalText(const QList<QVariantMap> &rows)
{
    return u"Ukupna vrednost lagera je:"_s + stockListValue(rows, u"pcen"_s).toString(2).rightJustified(15, u' ');
}

ArticleCard robkar(const data::Database &servis, const QString &sifrob, const QDate &od, const QDate &doDatuma)
{
    ArticleCard card;
    // Missing or reversed dates give an empty card without a query. Both end days are included.
    if (!od.isValid() || !doDatuma.isValid() || od > doDatuma)
        return card;
    QSqlQuery q = servis.prepare(u"SELECT datum, broj, kolicina, pcena, rabat FROM nalmat "
                                 "WHERE sifra = ? AND datum >= ? AND datum <= ? ORDER BY datum, broj, id"_s);
    q.setForwardOnly(true);
    servis.run(q, {sifrob.trimmed(), od, doDatuma});
    const Decimal hundred(100);
    while (q.next()) {
        const Decimal kolicina = decimal(q.value(2), 3);
        // The price after rabat, which is a percentage: 200 with a rabat of 10 gives 200 x (1 -
        // 0.1) = 180.
        const Decimal pcena = decimal(q.value(3), -1) * (Decimal(1) - decimal(q.value(4), -1) / hundred);
        card.rows << QVariantMap{{u"datum"_s, date(q.value(0))},
                                 {u"dokument"_s, u"Nalog"_s},
                                 {u"brdok"_s, text(q.value(1))},
                                 {u"ukolicina"_s, amount({})},
                                 {u"ikolicina"_s, amount(kolicina)},
                                 {u"pcena"_s, amount(pcena.rounded(4))},
                                 {u"stanje"_s, amount({})},
                                 {u"carinska"_s, amount({})}};
        // Adds up the quantities issued in the period as a positive number; no opening stock or
        // receipt enters it.
        card.saldo += kolicina;
    }
    return card;
}

// A fixed day; robkar does not apply it by itself but uses the dates it is given.
QDate cardStart()
{
    return {2002, 10, 28};
}

}  // namespace zuzaro

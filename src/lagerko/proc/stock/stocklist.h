#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"

#include <QList>
#include <QSqlQuery>
#include <QVariantMap>

namespace lagerko {

using core::Decimal;

// The two quantity filters of the stock lists, "manja od" and "veca od",
// each on or off. A stock is kept when both are off, or when it is strictly
// below the first bound (while that is on) or strictly above the second one
// (while that is on).
struct QuantityBounds {
    bool belowOn = false;
    int below = 0;
    bool aboveOn = false;
    int above = 0;
    bool keeps(const Decimal &stock) const;
};

// What "Napravi" of "Lager lista" builds from: a warehouse, a goods group
// and a manufacturer (empty: any), the quantity filters.
struct StockListChoice {
    QString magacin, grupa, proizvod;
    QuantityBounds bounds;
};

// The rows of "Lager lista" by the fields of llista (and `stopa`, the rate
// of the article's tariff, 0 when the tariff is missing), in code order and
// numbered 1..n: every article of the group and manufacturer that has a
// stock row in the warehouse and passes the quantity filters. `stanje` "1"
// marks a stock below zero; `kod` is 1.
QList<QVariantMap> lagerLista(const data::Database &db, const StockListChoice &c);

// The rows of the articles `codes` (a key-word search's finds), filled as
// lagerLista fills them, the retail fields too; an article without a stock
// row in the warehouse counts as all zeros, one missing from the goods has a
// blank name. The shown prices dpcen and dncen are the stored ones times
// `kurs`; `stanje` "1" marks a stock of 0 or below and "2" a stock of
// exactly 1. Ordered by the quantity sold, largest first, numbered 1..n in
// code order.
QList<QVariantMap> lagerListaPoKljucnim(const data::Database &db, const QString &magacin, const QStringList &codes,
                                        const Decimal &kurs);

// The price boxes of the current row: the purchase price as shown, the
// wholesale price less the rebate (%), and that with the VAT rate `stopa`.
struct ShownPrices {
    Decimal nabavna, veleprodajna, saPdv;
};
ShownPrices shownPrices(const QVariantMap &row, const Decimal &rabat);

// F7: "Ukupna vrednost lagera je:" with the sum of kolicina x pcen, the
// units and the count of rows holding stock.
QString lagerTotals(const QList<QVariantMap> &rows);

// The filter window: the rows whose code (or name) holds `text`, trimmed,
// compared exactly. An empty text keeps every row.
QList<QVariantMap> filteredRows(const QList<QVariantMap> &rows, const QString &text, bool byCode);

// The first row whose `field` begins with `text` trimmed (an empty text: the
// first row); -1 when none does.
int firstBeginning(const QList<QVariantMap> &rows, const QString &field, const QString &text);

// The prints of "Lager lista" and what each reads.
enum class StockListPrint {
    SaCenom,      // "Lager lista sa cenom i kolicinom" (llista)
    BezKolicina,  // "Cenovnik bez kolicina" (llista)
    SaNabavnom,   // "Lager lista sa nabavnom cenom i kolicinom" (llistan)
    SaProdajnom,  // "Lager lista sa prod. cenom i kolicinom" (llistap)
    CenovnikMP,   // "Cenovnik MP" (llistaMP): the rows on the retail price list
    Ponuda,       // "Ponuda sa slikama" (ponudes): the marked rows
};
QString printLayout(StockListPrint p);

// The values a print reads besides the rows: the switches vred, mlkol,
// mlnce and mlpce and the totals ukupro and ukunab over `rows`. A total the
// print does not set is absent; without purchase prices mlnce is false and
// ukunab absent.
QVariantMap printSwitches(StockListPrint p, const QList<QVariantMap> &rows, bool purchasePrices);

// The rows with ncen and dncen emptied, for a user who does not see purchase prices.
QList<QVariantMap> withoutPurchasePrices(QList<QVariantMap> rows);

// "Cenovnik MP": the rows on the retail price list (cenovnik "D", a retail
// price not 0) numbered 1..k in their order; the numbers stay in `rows`.
QList<QVariantMap> retailPriceListRows(QList<QVariantMap> &rows);

}  // namespace lagerko

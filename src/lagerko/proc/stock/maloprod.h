#pragma once

#include "lagerko/proc/session.h"
#include "lagerko/proc/stock/stocklist.h"

namespace lagerko {

// The rows of "Maloprodajne cene" by the fields of llista, one per article
// that has a stock row in some warehouse, in code order and numbered 1..n.
// The figures come from the article's first stock row: kolicina its stock,
// ikol its wholesale price procen, pcen its retail price mpcena, ncen that
// with VAT at the rate of the article's tariff, kod 1. A row the quantity
// filters leave out keeps only its code, name and unit. `mpcena` holds the
// retail price as built, to tell a typed price from it.
QList<QVariantMap> maloprodajneCene(const data::Database &db, const QuantityBounds &bounds);

// The four prints of "Maloprodajne cene", all on the layout llista.
enum class RetailPrint {
    SaCenom,      // "Lager lista sa cenom i kolicinom"
    BezKolicina,  // "Cenovnik bez kolicina"
    SaNabavnom,   // "Lager lista sa nabavnom cenom i kolicinom"
    SaObe,        // "Lager lista sa nabavnom i prodajnom cenom i kolicinom"
};
// The switches vred, mlkol, mlnce, mlpce and the totals ukupro (kolicina x
// pcen) and ukunab (kolicina x ncen, here the retail price with VAT, shown
// to every user) of a print over `rows`.
QVariantMap retailPrintSwitches(RetailPrint p, const QList<QVariantMap> &rows);

// F7: "Ukupna vrednost lagera je:" and the sum of kolicina x pcen over every row.
QString retailTotal(const QList<QVariantMap> &rows);

// The prices typed into a built list: the rows whose pcen is above 0 and
// differs from the price it was built with, as (code, price).
QList<std::pair<QString, Decimal>> typedRetailPrices(const QList<QVariantMap> &rows);

// Closing "Maloprodajne cene": the typed prices become mpcena of the
// articles' stock rows of warehouse "01", in one unit (an article without
// such a row is passed over). False when nothing could be written (the user
// was told).
bool upisiMaloprodajne(Session &s, const QList<std::pair<QString, Decimal>> &prices);

}  // namespace lagerko

#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"

#include <QDate>
#include <QVariantMap>

namespace lagerko {

using core::Decimal;

struct SalesByQuantityQuery {
    QString magacin;  // the stock row shown
    QDate od, doDatuma;
    QString proizvod;          // empty: every manufacturer
    bool withoutZero = false;  // "  Necu 0": nothing sold and nothing missed left out
};

// `prokol`, sales by quantity with the missed demand: one row per article in
// code order, over the goods-invoice lines taken off stock of every warehouse
// and the requests (trazeno) of the period, those without a code in one row
// of a blank code. Fields: sifrob, nazrob (the first 30 characters of the
// name), nap1..nap3, ikolicina (sold), pcena (missed), stanje (stock in the
// warehouse), ncena (ever sold there), stvacen (its wholesale price in euro),
// ukolicina (the proposal: sold plus missed), stopa (the article's tariff
// rate in percent, 0 without one). An article the register does not hold
// keeps a blank name and no notes; without a stock row its stock, ever sold
// and price are 0.
QList<QVariantMap> prokol(const data::Database &db, const SalesByQuantityQuery &q);

// The four prices of a wholesale price in euro: without and with VAT at the
// rate `stopa` (percent), in euro and in dinars at `kurs`.
struct FourPrices {
    Decimal eur, eurWithVat, rsd, rsdWithVat;
};
FourPrices fourPrices(Decimal procen, Decimal stopa, Decimal kurs);

// The fields of the export of prokol, in order.
QStringList prokolExportFields();

}  // namespace lagerko

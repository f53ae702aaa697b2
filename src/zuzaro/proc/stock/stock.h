#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace zuzaro {

using core::Decimal;

// The workshop's forms over the trade stock: the stock list of a warehouse
// and the card of an article's work-order material. Both read set-wise,
// without locks, and hand their rows back by the fields of the scratch tables
// llista and robkar (amounts as Decimals, dates as QDates).

// The stored code of the warehouse a typed code finds: the first in code
// order that begins with it (trimmed); none for an empty code or when no
// warehouse code begins with it.
std::optional<QString> warehouseCode(const data::Database &trade, const QString &typed);

// The quantity tests of "Lager lista": a toggle on tests the stock on hand
// against its number; with both off every article passes.
struct StockFilter {
    bool manjaOn = false;  // "Roba cija je kolicina manja od:"
    int manja = 0;
    bool vecaOn = false;   // "Roba cija je kolicina veca od:"
    int veca = 0;

    bool passes(const Decimal &naStanju) const;
};

// "Lager lista": one row per article of roba with a stock row in `magacin`,
// in code order, numbered from 1 (rb): sifrob, naziv (cut to 30), jm, and
// for an article that passes `filter` kolicina (ukol - ikol), ikol (prodato
// + staro), pcen (procen), ncen (nabcen) and kod 1; one that does not shows
// zeros and kod 0.
QList<QVariantMap> llista(const data::Database &trade, const QString &magacin, const StockFilter &filter);

// Σ kolicina × `price` ("pcen" or "ncen") over the rows, at two decimals.
Decimal stockListValue(const QList<QVariantMap> &rows, const QString &price);

// The four prints of the stock list: what the layout llista is handed.
enum class StockListPrint { SaCenomIKolicinom, CenovnikBezKolicina, SaNabavnomCenom, SaNabavnomIProdajnom };
struct StockListSwitches {
    Decimal ukupro, ukunab;  // m.ukupro, m.ukunab
    bool vred, mlkol, mlnce, mlpce;
};
StockListSwitches stockListSwitches(StockListPrint print, const QList<QVariantMap> &rows);

// What F7 shows: "Ukupna vrednost lagera je:" and Σ kolicina × pcen
// right-aligned in 15 characters with 2 decimals.
QString stockListTotalText(const QList<QVariantMap> &rows);

// "Kartica robe": the work-order material lines (nalmat) of `sifrob` dated
// from `od` to `doDatuma`, both included, in date order (then order and entry
// order): datum, dokument "Nalog", brdok (the order), ikolicina and pcena
// after the line's rebate (at four decimals); saldo the sum of the quantities.
struct ArticleCard {
    QList<QVariantMap> rows;
    Decimal saldo;
};
ArticleCard robkar(const data::Database &servis, const QString &sifrob, const QDate &od, const QDate &doDatuma);

// The date the card's period begins at when it opens (and before which the
// older recompute counted no costing line).
QDate cardStart();

}  // namespace zuzaro

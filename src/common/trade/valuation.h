#pragma once

#include "common/core/decimal.h"

#include <QString>

#include <span>

namespace trade {

using core::Decimal;

// How the lines of each document kind move stock (zalihe): one table for the
// saves, the line-by-line issues of the entries, their give-backs, the
// deletes and the recompute, so stock has one value however it was reached.
//
// A line moves the side of the stock row of the warehouse in `warehouse` by
// its `kolicina`, and the value of that side by kolicina x the price in
// `price`, rounded to the value's two decimals line by line. Issues that are
// sales also count in `prodato` (at the recompute).

enum class StockSide { Receipt, Issue };
enum class ValuedAt { Ncena, Pcena };

struct LineValuation {
    QStringView table;      // the line table
    StockSide side;
    QStringView warehouse;  // the column naming the warehouse whose row moves
    ValuedAt price;
    bool sold;              // counts as sold (prodato)
};

// Every line table that moves stock, each side it moves once (a transfer
// issues from `magacin` and receives into `magacinz`).
std::span<const LineValuation> lineValuations();

// The price column of `price` ("ncena", "pcena").
QString priceColumn(ValuedAt price);

// The condition (SQL, on the line table named or aliased `alias`) under which
// a line of `table` holds its stock on the day `date` (an SQL expression or
// parameter); empty when every line does. A loan's goods are issued once:
// its lines (revstav) hold the issue until the internal note that took the
// loan over (zagrev.oznaka "D") is dated, the note's lines from then on;
// a loan taken over before the note's date was kept holds none.
QString holdsStockOn(QStringView table, const QString &alias, const QString &date);

// The value a line of `table` moves: kolicina x its price, at the stock
// value's scale. Both sides of one line table are valued at the same price.
// Throws for a table that moves no stock.
Decimal stockValue(QStringView table, Decimal kolicina, Decimal ncena, Decimal pcena);

namespace stockscale {
constexpr int kolicina = 3;  // ukol, ikol
constexpr int value = 2;     // uvrednost, ivrednost
}  // namespace stockscale

}  // namespace trade

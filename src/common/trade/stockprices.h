#pragma once

#include "common/core/decimal.h"
#include "common/data/database.h"

#include <QStringList>

#include <map>

namespace trade {

using core::Decimal;

// The prices of a stock row as its stored receipts set them, by the stock
// recompute's rule: the costing line stored last gives the purchase,
// wholesale and retail prices and the reference date (a later levelling
// moves that date on; 01.01.2000 without either); the transfer in stored last
// of those dated after the reference date gives the purchase price (after its
// rabat) and the wholesale price; a purchase price still 0 is taken from the
// first transfer in with one from there on. Transfers never set the retail
// price, transfers out no price at all. Every dated line counts.
struct ReceiptPrices {
    Decimal received;  // the quantity every receipt line brought in
    Decimal nabcen, procen, mpcena;
};

// The prices of these articles in the warehouse, from the stored lines.
std::map<QString, ReceiptPrices> receiptPrices(const data::Database &db, const QString &magacin,
                                               const QStringList &articles);

// Writes the prices of these articles into the warehouse's stock rows, where
// the stored lines received something (else the row keeps its prices, as
// the recompute keeps them). Called inside the unit that changed the lines,
// after the rows' own postings, so the rows are held.
void writeReceiptPrices(data::Database &db, const QString &magacin, const QStringList &articles);

}  // namespace trade

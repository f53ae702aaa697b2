#pragma once

#include "common/trade/editclaim.h"

#include <QDate>

namespace trade {

// The program that recomputes stock in the trade container: a claimant (its
// container and how it asks) that keeps the warehouse last chosen (m.magacin).
class StockKeeper : public Claimant {
public:
    virtual void chooseWarehouse(const QString &magacin) = 0;

protected:
    ~StockKeeper() = default;
};

// The warehouse code of a box, looked up in `magacin`. A code that is not
// there, an empty one included, is refused with "Zao mi je ali takav magacin
// ne postoji" and gives false.
bool proveriMagacin(Claimant &s, const QString &magacin);

// Recomputes the stock rows of one warehouse from the document lines dated on
// or before `doDatuma`: received and issued quantities and values, the
// quantity sold, and the prices of the last receipt (where something was
// received; the rule of receiptPrices, which the receipts' saves follow). Only the existing rows of articles in `roba` are overwritten; no
// row is made. Sets m.magacin. The whole warehouse is written in one unit of
// work. Returns false when the warehouse is refused or the user gave up on a
// lock; nothing is written then.
bool azuriraj(StockKeeper &s, const QString &magacin, const QDate &doDatuma);

}  // namespace trade

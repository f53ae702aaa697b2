#pragma once

#include "common/core/decimal.h"

namespace trade {

using core::Decimal;

// The price rules of a costing line that both programs' entries follow.
// Nothing here is rounded: a value is rounded where it is stored.

// The ratio that spreads a costing's dependent costs over its goods:
// dependent costs / invoice amount, 0 when either is 0.
Decimal dependentCostCoefficient(Decimal iznosFakture, Decimal zavisni);

// The margin in % of `price` over `base`; 100 without a base.
Decimal marginOver(Decimal price, Decimal base);

// A price less its rabat in %: ncena x (1 - rabat / 100).
Decimal netPrice(Decimal ncena, Decimal rabat);

// The purchase price of a unit bought in euro, VAT included: euro price x
// (1 + dependent-cost ratio) x (1 + stopa / 100); no exchange rate enters it.
Decimal euroPurchasePrice(Decimal ceneur, Decimal uvecanje, Decimal stopa);

// The price a unit is held at in stock: the purchase price less its rabat,
// raised by the margin in %.
Decimal stockPriceOf(Decimal ncena, Decimal rabat, Decimal marza);

// The margin back from a stock price typed over: of it over the purchase
// price less its rabat (marginOver).
Decimal marginOfStockPrice(Decimal ncena, Decimal rabat, Decimal pcena);

}  // namespace trade

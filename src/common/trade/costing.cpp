/*
 * Calculates costing prices and margins from the arguments alone; stockPriceOf and
 * marginOfStockPrice share netPrice and mirror each other: 200 less 10 % is 180, raised by 20 % is
 * 216, and 216 over 180 gives 20 again.
 */
#include "common/trade/costing.h"

namespace trade {
namespace {

const Decimal kHundred(100);

}  // namespace

Decimal dependentCostCoefficient(Decimal iznosFakture, Decimal zavisni)
{
    if (iznosFakture.isZero() || zavisni.isZero())
        return {};
    return zavisni / iznosFakture;
}

Decimal marginOver(Decimal price, Decimal base)
{
    // A negative base counts as none too, and a zero one is never divided by.
    return base > Decimal() ? (price / base - Decimal(1)) * kHundred : kHundred;
}

Decimal netPrice(Decimal ncena, Decimal rabat)
{
    return ncena * (Decimal(1) - rabat / kHundred);
}

Decimal euroPurchasePrice(Decimal ceneur, Decimal uvecanje, Decimal stopa)
{
    return ceneur * (Decimal(1) + uvecanje) * (Decimal(1) + stopa / kHundred);
}

Decimal stockPriceOf(Decimal ncena, Decimal rabat, Decimal marza)
{
    return netPrice(ncena, rabat) * (Decimal(1) + marza / kHundred);
}

Decimal marginOfStockPrice(Decimal ncena, Decimal rabat, Decimal pcena)
{
    return marginOver(pcena, netPrice(ncena, rabat));
}

}  // namespace trade

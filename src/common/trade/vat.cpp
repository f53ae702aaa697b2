/*
 * Sorts VAT rates into classes and works out the VAT inside a gross amount.
 */
#include "common/trade/vat.h"

namespace trade {

using core::Decimal;

VatClass vatClass(Decimal stopa)
{
    if (stopa == Decimal(8) || stopa == Decimal(10))
        return VatClass::Lower;
    if (stopa == Decimal(18) || stopa == Decimal(20))
        return VatClass::Higher;
    return VatClass::None;
}

Decimal vatContained(Decimal amount, Decimal stopa)
{
    // At 20 %, 120 contains 120 x 20 / 120 = 20.
    const Decimal base = Decimal(100) + stopa;
    return base.isZero() ? Decimal() : amount * stopa / base;
}

}  // namespace trade

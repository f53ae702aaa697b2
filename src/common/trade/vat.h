#pragma once

#include "common/core/decimal.h"

namespace trade {

// The two VAT classes of the tariffs: the lower (8 and 10 %) and the higher
// (18 and 20 %); other rates are in neither.
enum class VatClass { None, Lower, Higher };
VatClass vatClass(core::Decimal stopa);

// The VAT contained in an amount that includes VAT at `stopa` %:
// amount x stopa / (100 + stopa).
core::Decimal vatContained(core::Decimal amount, core::Decimal stopa);

}  // namespace trade

#pragma once

#include "common/core/decimal.h"

namespace lagerko {

// "Zbirna stopa:" as the cursor enters it: the basic rate and the two
// additional ones added.
core::Decimal zbirnaStopa(core::Decimal osnovni, core::Decimal prvi, core::Decimal drugi);

// "Preracunata poreska stopa:" as the cursor enters it: the share of the tax
// in a price that includes it, S / (100 + S), rounded to five decimals
// (20 gives 0.16667).
core::Decimal preracunataStopa(core::Decimal zbir);

}  // namespace lagerko

#pragma once

#include "common/core/decimal.h"

namespace core {

// A number as the screens and prints show it (mask 999,999,999.99): rounded
// half away from zero to `scale` decimals, a point before the decimals and a
// comma between groups of three digits: 1234567.891 at scale 2 gives
// "1,234,567.89", -1000 at scale 0 gives "-1,000".
QString withThousands(const Decimal &value, int scale);

}  // namespace core

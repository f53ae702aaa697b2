#pragma once

#include "common/trade/lookup.h"

namespace lagerko {

using trade::findByCode;
using trade::lookupTitle;

}  // namespace lagerko

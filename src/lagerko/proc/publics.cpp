#include "lagerko/proc/publics.h"

#include "common/core/publicvalues.h"

namespace lagerko {

// A password hash is nothing for a layout.
ROBNO_DEFINE_PUBLICS_BY_NAME(Publics, LAGERKO_PUBLICS, "mpassword")

}  // namespace lagerko

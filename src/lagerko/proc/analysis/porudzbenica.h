#pragma once

#include "lagerko/proc/settings.h"

namespace lagerko {

// The order script: the interpreter of the setting php (a full path) with
// skini.php of the order-script folder as its one argument, without a shell,
// waited for. What the user is told when the interpreter or the script is
// missing or the run fails; empty when it ended well.
QString runOrderScript(const Settings &settings);

}  // namespace lagerko

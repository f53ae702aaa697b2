#pragma once

#include "lagerko/proc/session.h"

namespace lagerko {

// A click on "Osnovni": the account `id` becomes the main account (glavni 1)
// or, unticked, an ordinary one; every other account loses the mark in the
// same write, so there is never more than one main account. False when the
// account is gone or the write did not happen.
bool postaviGlavniRacun(Session &s, qint64 id, bool glavni);

}  // namespace lagerko

#pragma once

#include "zuzaro/proc/core/session.h"

namespace zuzaro {

// Adds the vehicle register over this session to the pick-lists that F1 in
// a code box opens (ui::PickLists::program()): the vehicle-code boxes of
// the work order and of the vehicle card take its code.
void registerVehiclePickLists(Session &s);

}  // namespace zuzaro

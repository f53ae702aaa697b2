#pragma once

#include "zuzaro/proc/core/session.h"

namespace zuzaro {

// Adds the partners, goods and services lists over this session to the
// pick-lists that F1 in a code box opens (ui::PickLists::program()).
void registerCodeListPickLists(Session &s);

}  // namespace zuzaro

#pragma once

#include "common/appcore/login.h"
#include "zuzaro/proc/core/session.h"

namespace zuzaro {

// Records a good login: s.user and m.prio. m.radnik stays the worker last
// picked; the logged-in user is s.user.
void logIn(Session &s, const app::LoggedUser &user);

}  // namespace zuzaro

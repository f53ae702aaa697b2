/*
 * Keeps the user's level in s.user and m.prio alike.
 */
#include "zuzaro/proc/core/login.h"

namespace zuzaro {

void logIn(Session &s, const app::LoggedUser &user)
{
    s.user = user;
    s.m.prio = user.prio;
}

}  // namespace zuzaro

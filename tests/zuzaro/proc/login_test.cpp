#include "zuzaro/proc/core/login.h"

#include <gtest/gtest.h>

// The workshop's login sets m.prio and keeps the user apart; m.radnik stays
// the worker last picked.
TEST(Login, SetsTheLevelNotTheWorker)
{
    zuzaro::Session s;
    s.m.radnik = QStringLiteral("0042");
    zuzaro::logIn(s, {.sifra = QStringLiteral("0007"), .korisnik = QStringLiteral("PERA"), .prio = 11});
    EXPECT_EQ(s.m.prio, 11);
    EXPECT_EQ(s.m.radnik, QStringLiteral("0042"));
    EXPECT_EQ(s.user.sifra, QStringLiteral("0007"));
    EXPECT_EQ(s.user.korisnik, QStringLiteral("PERA"));
    EXPECT_TRUE(s.user.known());
}

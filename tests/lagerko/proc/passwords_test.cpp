/*
 * Hashes one password at two costs and checks that each hash carries its own cost and verifies.
 */
#include "lagerko/proc/passwords.h"

#include <gtest/gtest.h>

using lagerko::HashCost;

// The cost of new hashes changes; a hash made at either cost still verifies.
TEST(Passwords, HashesOfEitherCostVerify)
{
    lagerko::setHashCost(HashCost::Interactive);
    const QString interactive = lagerko::hashPassword(QStringLiteral("TAJNA"));
    // The cost stays Minimal from here on, so the interactive hash is verified under a setting
    // other than its own.
    lagerko::setHashCost(HashCost::Minimal);
    const QString minimal = lagerko::hashPassword(QStringLiteral("TAJNA"));

    EXPECT_TRUE(interactive.contains(u"$m=65536,t=2,")) << interactive.toStdString();
    EXPECT_TRUE(minimal.contains(u"$m=8,t=1,")) << minimal.toStdString();
    for (const QString &hash : {interactive, minimal}) {
        EXPECT_TRUE(lagerko::verifyPassword(hash, QStringLiteral("TAJNA")));
        EXPECT_FALSE(lagerko::verifyPassword(hash, QStringLiteral("TAJN")));
    }
}

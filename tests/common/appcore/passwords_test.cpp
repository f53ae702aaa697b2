/*
 * Hashes one password at two cost settings and checks that both hashes accept it and refuse one
 * that is a letter short.
 */
#include "common/appcore/passwords.h"

#include <gtest/gtest.h>

using app::HashCost;

// The cost of new hashes changes; a hash made at either cost still verifies.
TEST(Passwords, HashesOfEitherCostVerify)
{
    app::setHashCost(app::HashCost::Interactive);
    const QString interactive = app::hashPassword(QStringLiteral("TAJNA"));
    app::setHashCost(app::HashCost::Minimal);
    const QString minimal = app::hashPassword(QStringLiteral("TAJNA"));

    // The hash text carries its own m and t, so verifying below does not depend on Minimal being
    // the cost set last.
    EXPECT_TRUE(interactive.contains(u"$m=65536,t=2,")) << interactive.toStdString();
    EXPECT_TRUE(minimal.contains(u"$m=8,t=1,")) << minimal.toStdString();
    for (const QString &hash : {interactive, minimal}) {
        EXPECT_TRUE(app::verifyPassword(hash, QStringLiteral("TAJNA")));
        EXPECT_FALSE(app::verifyPassword(hash, QStringLiteral("TAJN")));
    }
}

#include "lagerko/proc/meni.h"

#include <gtest/gtest.h>

namespace {

struct EditCase {
    const char *form;
    int prio;
    bool canEdit;
};

}  // namespace

// A register opened from F1 offers editing only from the level its menu bar needs.
TEST(Meni, RegistersAreEditableFromTheLevelTheirMenuBarNeeds)
{
    const EditCase cases[] = {
        {"roba", 1, false},       // bar without a condition under a pad of level 2
        {"roba", 2, true},
        {"komitenti", 2, false},  // bar of level 3
        {"komitenti", 3, true},
        {"tarife", 5, false},
        {"tarife", 10, true},
        {"grupe1", 99, true},
        {"magacin1", 99, false},  // a pick-list the menu does not open
        {"toprob", 0, true},      // a further list of a pad without conditions
        {"azuriraj", 2, false},
    };
    lagerko::Session s;
    for (const EditCase &c : cases) {
        SCOPED_TRACE(std::string(c.form) + " at " + std::to_string(c.prio));
        s.user.prio = c.prio;
        s.m.prio = 99;  // document forms may reuse m.prio; the logged-in user counts
        EXPECT_EQ(lagerko::canEditRegister(s, QString::fromLatin1(c.form)), c.canEdit);
    }
}

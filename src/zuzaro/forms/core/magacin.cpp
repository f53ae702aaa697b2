/*
 * Describes the warehouse table to the shared register and switches editing off, which leaves a
 * list for viewing and picking.
 */
#include "zuzaro/forms/core/magacin.h"

namespace zuzaro {
namespace {

using namespace Qt::StringLiterals;

// Enter takes the row over from each of the three columns. keepsRow is set for the code column
// alone, and the separate code box is not shown.
ui::RegisterDescription magacinDescription()
{
    return {
        .name = u"magacin"_s,
        .title = u"Magacini"_s,
        .table = u"magacin"_s,
        .code = {.field = u"magacin"_s, .tag = u"magacin"_s, .shown = false},
        .columns = {{.field = u"magacin"_s, .header = u"Magacin"_s, .tag = u"magacin"_s, .enterTakesOver = true,
                     .keepsRow = true},
                    {.field = u"naziv"_s, .header = u"Naziv"_s, .enterTakesOver = true},
                    {.field = u"mesto"_s, .header = u"Mesto"_s, .enterTakesOver = true}},
    };
}

}  // namespace

Magacin::Magacin(Session &s, QWidget *parent, Opened opened)
    : ProgramRegister(s, s.trade(), magacinDescription(), parent, opened)
{
    // The description does not make the register read-only; this call does.
    setEditingAllowed(false);
}

}  // namespace zuzaro

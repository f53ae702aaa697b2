/*
 * Collects the function pairs that AreaForms objects hand over and runs them later: the form
 * adders on the first programForms() call, the pick-list adders on each registerPickLists() call.
 */
#include "zuzaro/forms/core/programforms.h"

#include <QList>

namespace zuzaro {
namespace {

struct Area {
    AreaForms::AddForms forms;
    AreaForms::AddPickLists pickLists;
};

// Filled while the program's static objects are made, before main().
QList<Area> &areas()
{
    // Built on first use, so an AreaForms in another source file can append whatever the order of
    // static initialisation.
    static QList<Area> all;
    return all;
}

}  // namespace

AreaForms::AreaForms(AddForms forms, AddPickLists pickLists)
{
    areas().append({forms, pickLists});
}

FormRegistry &programForms()
{
    // Filled at the first call; an AreaForms made after that is not in it.
    static FormRegistry forms = [] {
        FormRegistry r;
        for (const Area &a : areas())
            if (a.forms)
                a.forms(r);
        return r;
    }();
    return forms;
}

void registerPickLists(Session &s)
{
    for (const Area &a : areas())
        if (a.pickLists)
            a.pickLists(s);
}

}  // namespace zuzaro

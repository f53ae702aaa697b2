/*
 * Handles program errors and the busy window, which are linked by the flag m.aktivan.
 */
#include "lagerko/forms/core/greska.h"

#include "common/app/greska.h"
#include "common/appcore/errorlog.h"
#include "common/ui/busywindow.h"

namespace lagerko {

void greska(Session &s, const core::AppError &e, const std::function<void()> &abort)
{
    app::keepError(s.m, e);
    deaktiviraj(s);
    app::greska(s.korvan.get(), e, abort);
}

bool aktiviraj(Session &s)
{
    // Raised before the window exists, because the window polls this flag to know whether to stay
    // open.
    s.m.aktivan = true;
    auto *w = new ui::BusyWindow([&s] { return s.m.aktivan; });
    w->show();
    return true;
}

bool deaktiviraj(Session &s)
{
    s.m.aktivan = false;
    return true;
}

}  // namespace lagerko

#include "lagerko/forms/core/greska.h"

#include "common/ui/busywindow.h"
#include "common/ui/errorwindow.h"
#include "lagerko/proc/errorlog.h"

#include <QApplication>

namespace lagerko {

void greska(Session &s, const core::AppError &e, const std::function<void()> &abort)
{
    s.m.merror = e.number();
    s.m.mess = e.message();
    s.m.mess1 = e.lineText();
    s.m.mprog = e.routine();
    s.m.mlineno = e.line();
    appendErrorLog(s.korvan.get(), e);
    deaktiviraj(s);
    auto *w = new ui::ErrorWindow({e.number(), e.message(), e.lineText(), e.routine(), e.line()});
    // queued on the application: the window is gone by the time the program stops
    QObject::connect(w, &ui::ErrorWindow::abortRequested, qApp, abort, Qt::QueuedConnection);
    w->show();
    w->raise();
}

bool aktiviraj(Session &s)
{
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

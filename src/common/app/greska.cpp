#include "common/app/greska.h"

#include "common/appcore/errorlog.h"
#include "common/app/errorwindow.h"

#include <QApplication>

namespace app {

void greska(data::Database *log, const core::AppError &e, const std::function<void()> &abort)
{
    appendErrorLog(log, e);
    auto *w = new ErrorWindow({e.number(), e.message(), e.lineText(), e.routine(), e.line()});
    // queued on the application: the window is gone by the time the program stops
    QObject::connect(w, &ErrorWindow::abortRequested, qApp, abort, Qt::QueuedConnection);
    w->show();
    w->raise();
}

}  // namespace app

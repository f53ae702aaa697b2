/*
 * Holds the caller in a nested event loop until a single-shot timer fires or an application-wide
 * filter sees a key press; loop_ is set just while a wait runs.
 */
#include "lagerko/forms/sales/keypause.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QScopeGuard>
#include <QTimer>

namespace lagerko {

void KeyPause::wait(std::chrono::milliseconds length)
{
    // A wait begun from inside a running one returns at once, as does a zero length.
    if (length.count() <= 0 || loop_)
        return;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    loop_ = &loop;
    QCoreApplication::instance()->installEventFilter(this);
    // Clears loop_ before the local loop it points at is destroyed.
    const auto done = qScopeGuard([this] {
        QCoreApplication::instance()->removeEventFilter(this);
        loop_ = nullptr;
    });
    timer.start(length);
    loop.exec();
}

bool KeyPause::eventFilter(QObject *watched, QEvent *event)
{
    if (!loop_)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();  // no shortcut runs: the key comes here as a key press
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        loop_->quit();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace lagerko

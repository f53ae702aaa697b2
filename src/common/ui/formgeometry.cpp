/*
 * Saves and restores window geometry and keeps windows within their screen. rememberGeometry
 * restores first and then installs a filter object that writes the geometry back on hide or close;
 * a restored window goes through keepOnScreen, since the screens may have changed meanwhile.
 */
#include "common/ui/formgeometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>

namespace ui {
namespace {

// A child of the window it watches, so window_ stays valid and nobody has to delete it.
class Geometry : public QObject {
public:
    Geometry(QWidget *window, const QString &file) : QObject(window), window_(window), file_(file) {}

    // The window needs its objectName before rememberGeometry is called; windows of the same name
    // share one entry in a file.
    QString key() const { return window_->objectName() + QStringLiteral("/geometry"); }

    void restore() const
    {
        const QByteArray stored = QSettings(file_, QSettings::IniFormat).value(key()).toByteArray();
        if (!stored.isEmpty() && window_->restoreGeometry(stored))
            keepOnScreen(window_);
    }

    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Hide || e->type() == QEvent::Close) {
            QSettings settings(file_, QSettings::IniFormat);
            settings.setValue(key(), window_->saveGeometry());
        }
        // The event is only observed and goes on to the window.
        return false;
    }

private:
    QWidget *window_;
    QString file_;
};

}  // namespace

void keepOnScreen(QWidget *window)
{
    if (!window->isWindow())
        return;
    const QRect frame = window->frameGeometry();
    QScreen *screen = QGuiApplication::screenAt(frame.center());
    // No screen lies under the centre, for instance after a monitor was unplugged.
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    // the frame around the contents: what a shown window has, or room for
    // a usual one (borders, title bar) before it is shown
    const bool framed = window->isVisible() && frame.size() != window->size();
    // Before the window is shown, a room of 1920 x 1040 leaves 1904 x 1000 for the contents.
    const int sides = framed ? frame.width() - window->width() : 16;
    const int top = framed ? frame.height() - window->height() : 40;
    // The minimum size wins over the room, as resize cannot go below it.
    const QSize fits(std::max(room.width() - sides, window->minimumWidth()),
                     std::max(room.height() - top, window->minimumHeight()));
    if (window->width() > fits.width() || window->height() > fits.height())
        window->resize(window->size().boundedTo(fits));
    const QSize outer = window->size() + QSize(sides, top);
    // right() is the last pixel inside, hence the + 1: in a room from 0 to 1919, an outer width of
    // 1000 gives at most x = 920. The inner max keeps the clamp's bounds in order when the window
    // is wider than the room; it then sits at the left edge.
    const int x = std::clamp(window->frameGeometry().x(), room.left(), std::max(room.left(), room.right() + 1 - outer.width()));
    const int y = std::clamp(window->frameGeometry().y(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height()));
    if (QPoint(x, y) != window->frameGeometry().topLeft())
        window->move(x, y);
}

void fitTitle(QWidget *window)
{
    // the title bar's font is the window manager's: allow for a larger one
    constexpr int kTitleButtons = 140;
    // A title of 200 pixels is taken as 250, giving a minimum width of 390.
    const int title = window->fontMetrics().horizontalAdvance(window->windowTitle()) * 5 / 4;
    window->setMinimumWidth(std::max(window->minimumWidth(), title + kTitleButtons));
}

void rememberGeometry(QWidget *window, const QString &file)
{
    auto *g = new Geometry(window, file);
    g->restore();
    window->installEventFilter(g);
}

}  // namespace ui

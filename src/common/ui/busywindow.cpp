/*
 * Shows a small window with moving pictures while work runs, and defines a lock popup. busyWhile()
 * raises a flag, shows the window, runs the work on the calling thread and drops the flag on the
 * way out; tick(), run by the timer or called directly, sees the dropped flag and closes the
 * window. closeEvent() refuses a close unless closing_ was set first. Both window classes delete
 * themselves on close, so they must be created with new.
 */
#include "common/ui/busywindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <memory>

namespace ui {
namespace {

// A picture of the installation from the folder ikone beside the program.
QLabel *picture(QWidget *parent, const QString &file, bool keepProportions)
{
    auto *label = new QLabel(parent);
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ikone/") + file);
    // The movie gets the label as its parent because setMovie() does not take ownership. When the
    // file is missing or unreadable the label stays blank but keeps its 48 by 48 place in the row.
    auto *movie = new QMovie(path, {}, label);
    if (movie->isValid()) {
        label->setMovie(movie);
        movie->start();
    }
    label->setScaledContents(!keepProportions);
    label->setFixedSize(48, 48);
    return label;
}

}  // namespace

BusyWindow::BusyWindow(std::function<bool()> busy, Kind kind, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), busy_(std::move(busy))
{
    setObjectName(kind == Kind::Plain ? QStringLiteral("aktivan") : QStringLiteral("aktivan1"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *pictures = new QHBoxLayout;
    if (kind == Kind::Plain) {
        pictures->addWidget(picture(this, QStringLiteral("aktivan1.gif"), false));
        pictures->addWidget(picture(this, QStringLiteral("aktivan4.gif"), true));
    } else {
        for (const char *f : {"aktivan.gif", "aktivan1.gif", "aktivan2.gif", "aktivan3.gif", "aktivan4.gif", "aktivan5.gif",
                              "aktivan6.gif", "aktivan8.gif", "aktivan9.gif", "aktivan10.gif", "aktiva11.gif"})
            pictures->addWidget(picture(this, QString::fromLatin1(f), true));
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Sacekajte, radim!"), this), 0, Qt::AlignCenter);
    layout->addLayout(pictures);
    if (kind == Kind::Busier) {
        auto *close = new QPushButton(QStringLiteral("Zatvori"), this);
        // This button lets the user close a Busier window while the flag is still up. closing_
        // must be set before the close, or closeEvent() refuses it; the local button hides the
        // name close, hence QWidget::close().
        connect(close, &QPushButton::clicked, this, [this] {
            closing_ = true;
            QWidget::close();
        });
        layout->addWidget(close);
    }
    timer_.setInterval(50);
    connect(&timer_, &QTimer::timeout, this, &BusyWindow::tick);
    timer_.start();
    // The size must be settled first, as the centring uses rect(): a 200 by 100 window on a 1920
    // by 1080 area at 0,0 goes to 959 - 99 = 860 and 539 - 49 = 490.
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void BusyWindow::tick()
{
    if (!busy_()) {
        closing_ = true;
        QWidget::close();
    }
}

void busyWhile(const std::function<void()> &work)
{
    // Shared with the window's callback, because the deletion of a closed window is deferred and
    // can come after this function has returned.
    auto busy = std::make_shared<bool>(true);
    const QPointer<QWidget> active = QApplication::activeWindow();
    QPointer<BusyWindow> window = new BusyWindow([busy] { return *busy; });
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->show();
    // Lets the window appear before work() occupies the thread; clicks and keys stay queued
    // meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const auto done = qScopeGuard([busy, window, active] {
        *busy = false;
        // If the work ran no event loop the timer has not ticked, so the window is closed from
        // here.
        if (window)
            window->tick();
        // the window that was working is active again, its focus where it was
        if (active && QApplication::activeWindow() != active) {
            active->activateWindow();
            QApplication::setActiveWindow(active);
        }
    });
    work();
}

void BusyWindow::closeEvent(QCloseEvent *e)
{
    // A close from outside, such as Alt+F4, arrives with closing_ still false and is refused.
    if (closing_)
        e->accept();
    else
        e->ignore();
}

LockPopup::LockPopup(int left, int top, QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("staseradi"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    for (const QString &caption : {QStringLiteral("Zaključaj"), QStringLiteral("Otključaj"), QStringLiteral("Zatvori")}) {
        auto *b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, &QWidget::close);
        layout->addWidget(b);
    }
    move(left, top);
}

}  // namespace ui

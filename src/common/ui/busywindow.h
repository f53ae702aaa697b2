#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

namespace ui {

// "Sacekajte, radim!": a modeless window without a title bar that closes
// itself at the first 50 ms tick after its flag drops. The user cannot close it.
class BusyWindow : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Plain, Busier };  // objectName "aktivan" or "aktivan1"
    BusyWindow(std::function<bool()> busy, Kind kind = Kind::Plain, QWidget *parent = nullptr);

    // What each tick does: closes the window when its flag is down.
    void tick();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    std::function<bool()> busy_;
    QTimer timer_;
    bool closing_ = false;
};

// Runs `work` behind a busy window, which closes when the work ends, also by
// an exception; the focus stays where it was.
void busyWhile(const std::function<void()> &work);

// The small lock popup placed at a remembered screen position; each of its
// buttons only closes it.
class LockPopup : public QWidget {
    Q_OBJECT
public:
    LockPopup(int left, int top, QWidget *parent = nullptr);
};

}  // namespace ui

#pragma once

#include "lagerko/proc/sales/pause.h"

#include <QObject>

class QEventLoop;

namespace lagerko {

// A pause of a hand-over on the screen: it waits on a timer while the
// program's windows stay drawn, and the first key pressed in any of them
// ends it early (the key goes nowhere else).
class KeyPause : public QObject, public Pause {
    Q_OBJECT
public:
    void wait(std::chrono::milliseconds length) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QEventLoop *loop_ = nullptr;
};

}  // namespace lagerko

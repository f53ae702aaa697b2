#pragma once

#include "lagerko/proc/session.h"

#include <QWidget>

namespace lagerko {

// The notice "Ne postoji ta sifra robe u bazi!" for a code the stock list
// does not hold, with the code's small picture ("bk.jpg" without one). It
// stays on top while the list goes on; however it closes, the requested
// goods entry opens for the code.
class Nemaslike : public QWidget {
    Q_OBJECT
public:
    Nemaslike(Session &s, const QString &sifrob, QWidget *parent = nullptr);
    const QString &picture() const { return picture_; }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    Session &s_;
    QString sifrob_, picture_;
    bool entered_ = false;
};

}  // namespace lagerko

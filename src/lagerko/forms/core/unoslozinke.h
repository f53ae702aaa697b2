#pragma once

#include "lagerko/proc/session.h"

#include <QDialog>

class QLineEdit;

namespace lagerko {

// "Otkljucavanje dokumenta": one masked box. Leaving it (Enter, Tab, a click
// elsewhere) answers in m.masterpass and closes the dialog; the window box
// closes it without an answer.
class Unoslozinke : public QDialog {
    Q_OBJECT
public:
    explicit Unoslozinke(Session &s, QWidget *parent = nullptr);
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void check();

    Session &s_;
    QLineEdit *box_;
    bool finished_ = false;
};

// Asks for the master password and waits. m.masterpass is false until a
// right entry; returns it.
bool unoslozinke(Session &s, QWidget *parent);

}  // namespace lagerko

#pragma once

#include "lagerko/proc/session.h"

#include <QDialog>

class QLineEdit;

namespace lagerko {

// "Fiskalni isecak", modal: the number of the fiscal receipt printed for
// the invoice m.tipfak, m.magacin, m.brdok, shown from m.fiskal. "Prihvati"
// stores it in the invoice and in m.fiskal and closes; a number that could
// not be stored leaves the dialog open. Esc and the close box store nothing.
class Brfiskala : public QDialog {
    Q_OBJECT
public:
    explicit Brfiskala(Session &s, QWidget *parent = nullptr);

private:
    void prihvati();

    Session &s_;
    QLineEdit *broj_;
};

}  // namespace lagerko

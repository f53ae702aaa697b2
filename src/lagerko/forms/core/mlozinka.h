#pragma once

#include "lagerko/proc/session.h"

#include <QWidget>

class QLineEdit;

namespace lagerko {

// "Lozinka za izmene i brisanje ulaza": changes the master password. Leaving
// "Stara lozinka:" with a wrong entry closes the form at once; "Prihvati"
// stores a non-empty "Nova lozinka:" after a right one and closes the form.
class Mlozinka : public QWidget {
    Q_OBJECT
public:
    explicit Mlozinka(Session &s, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void oldLeft();
    void prihvati();

    Session &s_;
    QLineEdit *stara_, *nova_;
    bool allowed_ = false;
};

}  // namespace lagerko

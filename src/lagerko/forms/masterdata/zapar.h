#pragma once

#include "lagerko/proc/session.h"

#include <QDialog>

namespace ui {
class NumberBox;
}

namespace lagerko {

// "Parametri": the retail tax and margin percentages of paragon pricing.
// It shows the values this workstation prices with; "Prihvati" writes them
// and this workstation prices with them at once. Closing writes nothing.
class Zapar : public QDialog {
    Q_OBJECT
public:
    explicit Zapar(Session &s, QWidget *parent = nullptr);

private:
    void prihvati();

    Session &s_;
    ui::NumberBox *porez_, *marza_;
};

}  // namespace lagerko

#pragma once

#include "lagerko/proc/session.h"

#include <QDialog>

namespace ui {
class DateBox;
}

namespace lagerko {

// "Periodicni izvestaj": the first and the last date of the fiscal
// printer's periodic report, both today at opening; "Stampanje" hands the
// command to the printer's driver and closes. A period refused or not
// handed over leaves the form open.
class Period : public QDialog {
    Q_OBJECT
public:
    explicit Period(Session &s, QWidget *parent = nullptr);

private:
    void stampanje();

    Session &s_;
    ui::DateBox *od_, *do_;
};

}  // namespace lagerko

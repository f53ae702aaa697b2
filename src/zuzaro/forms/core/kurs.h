#pragma once

#include "common/core/decimal.h"
#include "zuzaro/proc/core/session.h"

#include <QDialog>

namespace ui {
class NumberBox;
}

namespace zuzaro {

// "Kurs eura": the euro rate this workstation works with (m.kurs). Only
// "Prihvati" closes it: it refuses a rate of 0, and writes the rate into the
// parame row and m.kurs unless another workstation stored another rate
// there meanwhile, which the user is then shown.
class Kurs : public QDialog {
    Q_OBJECT
public:
    explicit Kurs(Session &s, QWidget *parent = nullptr);

    void reject() override {}  // Esc does not close it

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void prihvati();

    Session &s_;
    core::Decimal loaded_;  // the rate stored as far as this workstation knows
    ui::NumberBox *kurs_;
    bool done_ = false;
};

}  // namespace zuzaro

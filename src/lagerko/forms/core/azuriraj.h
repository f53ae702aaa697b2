#pragma once

#include "lagerko/proc/session.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace ui {
class CodeBox;
class DateBox;
}

namespace lagerko {

// "Azuriranje zaliha na dan": the warehouse (F1 opens the warehouse
// pick-list) and the cut-off date of the stock recompute; "Kreni" runs it
// and closes the form.
class Azuriraj : public QDialog {
    Q_OBJECT
public:
    explicit Azuriraj(Session &s, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void warehouseLeft();
    void refuse();
    void run();

    Session &s_;
    ui::CodeBox *magacin_;
    ui::DateBox *doDatuma_;
    QLineEdit *sifrob_;
    QPushButton *kreni_;
    bool refused_ = false;
};

}  // namespace lagerko

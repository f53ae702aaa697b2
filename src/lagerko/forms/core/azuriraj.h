#pragma once

#include "lagerko/proc/session.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace lagerko {

// "Azuriranje zaliha na dan": the warehouse and the cut-off date of the stock
// recompute; "Kreni" runs it and closes the form.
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
    QLineEdit *magacin_;
    QDateEdit *doDatuma_;
    QLineEdit *sifrob_;
    QPushButton *kreni_;
    bool refused_ = false;
};

}  // namespace lagerko

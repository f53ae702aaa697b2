#pragma once

#include "zuzaro/proc/core/session.h"

#include <QDialog>

class QLineEdit;

namespace ui {
class CodeBox;
class DateBox;
}

namespace zuzaro {

// "Azuriranje zaliha na dan": the stock recompute of the trade program for
// one warehouse (F1: the warehouse pick-list) to a date, over the articles
// whose code begins with "Sifra robe:" (F1: the goods pick-list; empty:
// every article). "Kreni" runs it and closes the form.
class Azuriraj : public QDialog {
    Q_OBJECT
public:
    explicit Azuriraj(Session &s, QWidget *parent = nullptr);

    // "Kreni".
    void run();

private:
    bool warehouseLeft();
    bool articleLeft();

    Session &s_;
    ui::CodeBox *magacin_;
    ui::CodeBox *sifrob_;
    ui::DateBox *doDatuma_;
    QLineEdit *obrada_;
};

}  // namespace zuzaro

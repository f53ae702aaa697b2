#pragma once

#include "zuzaro/proc/core/session.h"

#include <QWidget>

class QLineEdit;

namespace ui {
class ChoiceBox;
class CodeBox;
class DateBox;
}  // namespace ui

namespace zuzaro {

// "Specifikacija racuna": a period, a partner (the program's current one,
// F1 for the partner pick-list) and a kind of invoices. "Napravi" makes
// nothing, and nothing reads what it holds.
class Specfak : public QWidget {
    Q_OBJECT
public:
    explicit Specfak(Session &s, QWidget *parent = nullptr);

private:
    bool checkPartner();

    Session &s_;
    ui::DateBox *od_, *do_;
    ui::CodeBox *komitent_;
    QLineEdit *naziv_;
    ui::ChoiceBox *vrsta_;
};

}  // namespace zuzaro

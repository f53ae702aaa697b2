#pragma once

#include "lagerko/proc/session.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace ui {
class CodeBox;
class DateBox;
}  // namespace ui

namespace lagerko {

// "Nivelacija": the generation of the automatic levellings of a warehouse
// for a period, the article at hand shown while it runs.
class Nivelisi1 : public QDialog {
    Q_OBJECT
public:
    explicit Nivelisi1(Session &s, QWidget *parent = nullptr);

private:
    bool warehouseLeft();
    void run();

    Session &s_;
    ui::DateBox *od_, *do_;
    ui::CodeBox *magacin_;
    QLabel *progress_;
    QPushButton *nivelisi_;
};

// "Automatska nivelacija": the levellings of one warehouse made again from
// its whole price history, the article at hand shown in "Sifra robe:".
class Anivel : public QDialog {
    Q_OBJECT
public:
    explicit Anivel(Session &s, QWidget *parent = nullptr);

private:
    void run();

    Session &s_;
    ui::CodeBox *magacin_, *sifrob_;
    QPushButton *napravi_;
};

}  // namespace lagerko

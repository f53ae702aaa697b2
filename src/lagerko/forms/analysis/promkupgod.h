#pragma once

#include "lagerko/proc/analysis/yearsales.h"
#include "lagerko/proc/session.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;

namespace ui {
class CodeBox;
class DateBox;
}  // namespace ui

namespace lagerko {

// "Promet artikla po kupcu i godini": one article's quantities in the same
// day-and-month window of four years and in those whole years, oldest first,
// with the change from each year to the next between them (below 0 on
// RGB(255,132,132), else on RGB(172,223,201)); each row's "Grafik" charts
// its four years.
class Promkupgod : public QWidget {
    Q_OBJECT
public:
    explicit Promkupgod(Session &s, QWidget *parent = nullptr);

    // "Napravi".
    void napravi();
    const YearSales &made() const { return made_; }
    // "Grafik" of the window row (`wholeYears` false) or of the whole-year row.
    void grafik(bool wholeYears);

private:
    void showRow(std::array<QLineEdit *, 7> &row, const std::array<Decimal, 4> &years);

    Session &s_;
    ui::CodeBox *sifrob_;
    ui::DateBox *od_, *do_;
    std::array<QLabel *, 7> captions_{};
    std::array<QLineEdit *, 7> period_{}, godine_{};
    YearSales made_;
    bool built_ = false;
};

}  // namespace lagerko

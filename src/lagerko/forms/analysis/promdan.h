#pragma once

#include "lagerko/proc/analysis/weekdays.h"
#include "lagerko/proc/session.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;

namespace ui {
class DateBox;
class NumberBox;
class RowsModel;
}  // namespace ui

namespace lagerko {

// "Promet po danima": the turnover of the invoice headers in the same
// day-and-month window of two years, week by week and weekday by weekday,
// with the weekday totals and shares of each year and their differences and
// growth; moving in the second year's grid compares that week.
class Promdan : public QWidget {
    Q_OBJECT
public:
    explicit Promdan(Session &s, QWidget *parent = nullptr);

    // "Napravi".
    void napravi();
    QTableView *grid(int year) const { return grids_.at(year); }

private:
    // The weekday totals, the total and the weekday shares of one year.
    void showYear(int year, const WeekdayTurnover &t);
    void showComparison(const Comparison &c);
    void sortBy(int year, int column);
    void weekChosen(const QModelIndex &current);

    Session &s_;
    data::Table fields_;
    std::array<ui::NumberBox *, 2> godina_{};
    ui::DateBox *od_, *do_;
    std::array<QRadioButton *, 3> kind_{};
    std::array<QLabel *, 2> caption_{};
    std::array<ui::RowsModel *, 2> models_{};
    std::array<QTableView *, 2> grids_{};
    std::array<std::array<QLineEdit *, 13>, 2> yearBoxes_{};  // six weekdays, the total, six shares
    std::array<QLineEdit *, 14> razlika_{};                     // seven differences, seven growths
    std::array<WeekdayTurnover, 2> made_;
};

}  // namespace lagerko

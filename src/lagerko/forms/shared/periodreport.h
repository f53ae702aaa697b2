#pragma once

#include "lagerko/forms/shared/programreport.h"
#include "lagerko/proc/receipts/specifications.h"

#include <functional>
#include <utility>

class QLineEdit;

namespace ui {
class DateBox;
}

namespace lagerko {

// A period specification of one warehouse's documents, one row per document:
// its own warehouse ("Magacin:", "01" at first) and period ("Od:", "Do:",
// today), the rows of `build` in pfakstav's fields (amounts in cents), the
// three totals of the rows and the print on the layout of the form's name.
// Opening or filling it never touches the warehouse of the form that opened it.
// A specification of its own shape names its grid's columns and its totals,
// each the sum of one field of the rows (box name, field).
struct PeriodShape {
    QList<ui::RegisterColumn> columns{};
    QList<std::pair<QString, QString>> totals{};
};

class PeriodReport : public ProgramReport {
    Q_OBJECT
public:
    using Build = std::function<CostingSpecification(const data::Database &, const QString &, const QDate &, const QDate &)>;

protected:
    // No shape: the receipts' columns and totals (sosn, spdv, svre).
    PeriodReport(Session &s, const QString &name, const QString &title, Build build, QWidget *parent,
                 PeriodShape shape = {});

    QList<QVariantMap> makeRows() override;
    QHash<QString, core::Decimal> totals(const QList<QVariantMap> &rows) const override;
    QVariantMap values() const override;

private:
    Build build_;
    PeriodShape shape_;
    CostingSpecification spec_;
    QLineEdit *magacin_;
    ui::DateBox *od_, *do_;
};

}  // namespace lagerko

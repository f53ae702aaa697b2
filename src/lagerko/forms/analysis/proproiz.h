#pragma once

#include "lagerko/forms/shared/programreport.h"
#include "lagerko/proc/analysis/manufacturerturnover.h"

namespace ui {
class DateBox;
}

namespace lagerko {

// `proproiz`, "Promet po proizvodjacima": per manufacturer the quantity,
// net value and margin of the period's sales, with their totals.
class Proproiz : public ProgramReport {
    Q_OBJECT
public:
    explicit Proproiz(Session &s, QWidget *parent = nullptr);

protected:
    QList<QVariantMap> makeRows() override;
    QHash<QString, core::Decimal> totals(const QList<QVariantMap> &rows) const override;

private:
    ui::DateBox *od_, *do_;
    ManufacturerTurnover turnover_;
};

}  // namespace lagerko

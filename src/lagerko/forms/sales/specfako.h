#pragma once

#include "lagerko/forms/shared/programreport.h"
#include "lagerko/proc/sales/specifications.h"

namespace ui {
class CodeBox;
class DateBox;
}  // namespace ui

namespace lagerko {

// The service invoices of a warehouse dated in a period, one row per invoice
// with its base, VAT and amount worked out from its lines, and their totals.
// The window keeps its own warehouse.
class Specfako : public ProgramReport {
    Q_OBJECT
public:
    Specfako(Session &s, QWidget *parent = nullptr);

protected:
    QList<QVariantMap> makeRows() override;
    QHash<QString, core::Decimal> totals(const QList<QVariantMap> &rows) const override;
    QVariantMap values() const override;

private:
    ui::CodeBox *magacin_;
    ui::DateBox *od_, *do_;
    Specification spec_;
};

}  // namespace lagerko

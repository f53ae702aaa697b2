#pragma once

#include "lagerko/forms/shared/programreport.h"
#include "lagerko/proc/sales/specifications.h"

namespace ui {
class DateBox;
}

namespace lagerko {

// "Specifikacija faktura": the goods invoices of the list's warehouse dated
// in a period, with their base, VAT and value.
class Specfak : public ProgramReport {
    Q_OBJECT
public:
    Specfak(Session &s, QWidget *parent = nullptr);

protected:
    QList<QVariantMap> makeRows() override;
    QHash<QString, core::Decimal> totals(const QList<QVariantMap> &rows) const override;
    QVariantMap values() const override;

private:
    QString magacin_;  // the list's warehouse when the window opened
    ui::DateBox *od_, *do_;
    Specification made_;
};

}  // namespace lagerko

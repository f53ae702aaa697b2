#pragma once

#include "lagerko/forms/shared/programreport.h"

namespace lagerko {

// "Kepu knjiga": the trade book of a warehouse for a period, its four
// totals; the payment date and payment typed in the grid reach the print kepu.
class Kepu : public ProgramReport {
    Q_OBJECT
public:
    explicit Kepu(Session &s, QWidget *parent = nullptr);

protected:
    QList<QVariantMap> makeRows() override;
    QHash<QString, core::Decimal> totals(const QList<QVariantMap> &rows) const override;
};

}  // namespace lagerko

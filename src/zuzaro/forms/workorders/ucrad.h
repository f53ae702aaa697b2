#pragma once

#include "zuzaro/forms/workorders/workshopreport.h"

namespace zuzaro {

// "Ucinak radnika za period": every worker with the pay typed on the orders
// finished in the period, and their total.
class Ucrad : public WorkshopReport {
    Q_OBJECT
public:
    explicit Ucrad(Session &s, QWidget *parent = nullptr);

protected:
    QList<QVariantMap> makeRows() override;
    QHash<QString, core::Decimal> totals(const QList<QVariantMap> &rows) const override;
    void made() override;
    void printing() override;

private:
    core::Decimal ukupno_;
};

}  // namespace zuzaro

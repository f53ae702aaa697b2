#pragma once

#include "common/ui/chart.h"
#include "zuzaro/forms/workorders/workshopreport.h"
#include "zuzaro/proc/workorders/reports.h"

namespace zuzaro {

// One category of a chart: its label and value.
struct GrafikRow {
    QString sta;
    core::Decimal koliko;
};

// What the chart windows draw from their rows and the chart publics
// (graftip, grafyleg, grafnas, grafnas1, grafxosa, grafyosa): `grafik` one
// series, `grafik2` the same with a second series "Poslovna politika".
ui::ChartData grafik(const Publics &m, const QList<GrafikRow> &rows);
ui::ChartData grafik2(const Publics &m, const QList<GrafikRow> &rows);

// The turnover and margin of the orders finished in a period, goods and
// services apart, with their six totals; "Grafik" draws the turnover and the
// margin of the totals shown as a pie.
class Promet : public WorkshopReport {
    Q_OBJECT
public:
    explicit Promet(Session &s, QWidget *parent = nullptr);

    // "Grafik": the two rows of the first two totals as shown, the chart
    // publics set, then the modal chart window until it is closed.
    void grafik();

protected:
    QList<QVariantMap> makeRows() override;
    QHash<QString, core::Decimal> totals(const QList<QVariantMap> &rows) const override;
    void printing() override;

private:
    Turnover made_;
};

}  // namespace zuzaro

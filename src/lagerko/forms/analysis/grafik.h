#pragma once

#include "lagerko/proc/analysis/chartrecord.h"
#include "lagerko/proc/session.h"

#include <QWidget>

class QVBoxLayout;

namespace ui {
class Chart;
}

namespace lagerko {

// "Grafik": draws the rows of proba as the chart record's kind (bars unless
// changed from the chart's shortcut menu) and keeps them in the record; more
// rows than the chart takes are told in a passing note and the chart shows
// what it was last fed. "Zatvori" and Esc close it; it does not block the
// window that opened it.
class Grafik : public QWidget {
    Q_OBJECT
public:
    explicit Grafik(Session &s, QWidget *parent = nullptr);

    // Reads proba again and draws it (as on opening).
    void feed();
    // Draws the chart as `kind` from now on, this run and the next.
    void setKind(ChartKind kind);
    const ChartRecord &record() const { return record_; }
    ui::Chart *chart() const { return chart_; }

private:
    void draw();
    void save();

    Session &s_;
    ChartRecord record_;
    QVBoxLayout *layout_;
    ui::Chart *chart_ = nullptr;
};

// What a window's "Grafik" does: `rows` into proba, then the chart window
// opened on them (an open one draws them anew).
void showGrafik(Session &s, QWidget *caller, const QList<ChartPoint> &rows);

}  // namespace lagerko

#pragma once

#include "common/core/decimal.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QChart;
class QChartView;
class QLabel;

namespace ui {

// What a chart draws: one category per row (its label along the category
// axis and in the legend; in a pie, one slice), one or more value series
// over the rows, each with its legend text, a title and subtitle, and the
// captions of the two axes (a pie has none and shows no axis captions).
//
//   ui::ChartData c{.kind = ui::ChartData::Kind::Pie,
//                   .labels = {u"Promet ukupno"_s, u"R U C"_s},
//                   .series = {{u"Odnos prodajne vrednosti i RUC"_s, {promet, ruc}}},
//                   .title = u"RUC "_s, .yCaption = u"Iznos"_s};
struct ChartData {
    enum class Kind { Pie, Bar, Line };
    struct Series {
        QString legend{};
        QList<core::Decimal> values{};  // one per label; a missing one counts 0
    };
    Kind kind = Kind::Pie;
    QStringList labels{};
    QList<Series> series{};
    QString title{};
    QString subtitle{};
    QString xCaption{};
    QString yCaption{};
};

// The kind a stored chart number names: 1 pie, 2 bars, 3 lines; any other
// number draws bars.
ChartData::Kind chartKind(int number);

// A chart drawn once from its data: later changes to what it was made from
// never reach it. The legend stands at the side; the series' legend texts
// of a pie stand under it.
class Chart : public QWidget {
    Q_OBJECT
public:
    explicit Chart(ChartData data, QWidget *parent = nullptr);

    const ChartData &data() const { return data_; }
    QChart *chart() const;

private:
    ChartData data_;
    QChartView *view_;
    QLabel *seriesCaption_;  // a pie's series legends
};

// "Grafik": a modal window that holds only the chart; Esc closes it.
class ChartWindow : public QDialog {
    Q_OBJECT
public:
    explicit ChartWindow(ChartData data, QWidget *parent = nullptr);
    Chart *chart() const { return chart_; }

private:
    Chart *chart_;
};

}  // namespace ui

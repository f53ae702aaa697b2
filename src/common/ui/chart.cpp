/*
 * Turns a ChartData into a Qt Charts view while the Chart is constructed: the kind picks
 * addPies(), addBars() or addLines(), which build the series from the labels and values, and the
 * last two share addAxes(). The labels set how many points a series gets, so a short series is
 * filled up with zeros and surplus values are ignored. ChartWindow wraps one Chart in a modal
 * dialog.
 */
#include "common/ui/chart.h"

#include "common/ui/enterkeys.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {
namespace {

double valueAt(const ChartData::Series &s, qsizetype i)
{
    return i < s.values.size() ? s.values[i].toDouble() : 0.0;
}

QString titleText(const ChartData &d)
{
    // The chart reads its title as rich text, so both texts are escaped; otherwise an ampersand or
    // angle bracket in them could be taken as markup.
    QString html = QStringLiteral("<b>%1</b>").arg(d.title.toHtmlEscaped());
    if (!d.subtitle.trimmed().isEmpty())
        html += QStringLiteral("<br>%1").arg(d.subtitle.toHtmlEscaped());
    return html;
}

void addPies(QChart *chart, const ChartData &d)
{
    // several series as rings around one another, the first innermost
    const qsizetype n = std::max<qsizetype>(d.series.size(), 1);
    for (qsizetype k = 0; k < d.series.size(); ++k) {
        const ChartData::Series &s = d.series[k];
        auto *pie = new QPieSeries;
        pie->setName(s.legend);
        // The rings share 0.8 of the plot evenly, and the hole of a ring equals the size of the
        // one inside it: two series give 0 to 0.4 and 0.4 to 0.8, three end at about 0.27, 0.53
        // and 0.8.
        const double outer = 0.8 * double(k + 1) / double(n);
        pie->setPieSize(outer);
        if (k > 0)
            pie->setHoleSize(0.8 * double(k) / double(n));
        for (qsizetype i = 0; i < d.labels.size(); ++i) {
            QPieSlice *slice = pie->append(d.labels[i], valueAt(s, i));
            // Slice labels are shown on the outermost ring alone, since those of an inner ring
            // would fall on the rings around it.
            slice->setLabelVisible(k == d.series.size() - 1);
        }
        // The legend has markers for a series only once the chart holds it, so this must come
        // before the hiding below.
        chart->addSeries(pie);
        if (k > 0)  // the categories once in the legend
            for (QLegendMarker *m : chart->legend()->markers(pie))
                m->setVisible(false);
    }
}

// The category axis below (the labels) and the value axis at the left.
void addAxes(QChart *chart, const ChartData &d, const QList<QAbstractSeries *> &series)
{
    auto *x = new QBarCategoryAxis;
    x->append(d.labels);
    x->setTitleText(d.xCaption.trimmed());
    auto *y = new QValueAxis;
    y->setTitleText(d.yCaption.trimmed());
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // attachAxis() needs the series and the axis to be in the chart already, so callers add their
    // series before they call addAxes().
    for (QAbstractSeries *s : series) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
}

void addBars(QChart *chart, const ChartData &d)
{
    auto *bars = new QBarSeries;
    for (const ChartData::Series &s : d.series) {
        auto *set = new QBarSet(s.legend);
        for (qsizetype i = 0; i < d.labels.size(); ++i)
            *set << valueAt(s, i);
        bars->append(set);
    }
    chart->addSeries(bars);
    addAxes(chart, d, {bars});
}

void addLines(QChart *chart, const ChartData &d)
{
    QList<QAbstractSeries *> lines;
    for (const ChartData::Series &s : d.series) {
        auto *line = new QLineSeries;
        line->setName(s.legend);
        // With a single label the line is one point, which shows only by its marker.
        line->setPointsVisible(true);
        // Point i gets x = i, the middle of category i, which spans i - 0.5 to i + 0.5 on the
        // category axis.
        for (qsizetype i = 0; i < d.labels.size(); ++i)
            line->append(double(i), valueAt(s, i));
        chart->addSeries(line);
        lines << line;
    }
    addAxes(chart, d, lines);
}

}  // namespace

ChartData::Kind chartKind(int number)
{
    switch (number) {
    case 1:
        return ChartData::Kind::Pie;
    case 3:
        return ChartData::Kind::Line;
    default:
        return ChartData::Kind::Bar;
    }
}

Chart::Chart(ChartData data, QWidget *parent) : QWidget(parent), data_(std::move(data))
{
    setObjectName(QStringLiteral("chart"));
    auto *chart = new QChart;
    // From here on data_ is read, not data: the parameter has been moved from.
    chart->setTitle(titleText(data_));
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setVisible(true);
    switch (data_.kind) {
    case ChartData::Kind::Pie:
        addPies(chart, data_);
        break;
    case ChartData::Kind::Bar:
        addBars(chart, data_);
        break;
    case ChartData::Kind::Line:
        addLines(chart, data_);
        break;
    }
    view_ = new QChartView(chart, this);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMinimumSize(640, 420);

    // In a pie the legend lists the categories, so the series names go into a label below,
    // innermost ring first. Blank names are left out: "2025", "" and "2026" give "2025 / 2026".
    QStringList legends;
    if (data_.kind == ChartData::Kind::Pie)
        for (const ChartData::Series &s : data_.series)
            if (!s.legend.trimmed().isEmpty())
                legends << s.legend.trimmed();
    seriesCaption_ = new QLabel(legends.join(QStringLiteral(" / ")), this);
    seriesCaption_->setObjectName(QStringLiteral("serije"));
    seriesCaption_->setAlignment(Qt::AlignCenter);
    seriesCaption_->setVisible(!legends.isEmpty());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_, 1);
    layout->addWidget(seriesCaption_);
}

QChart *Chart::chart() const
{
    return view_->chart();
}

// Esc only hides the dialog through reject(); it is not set to delete itself on close, so its
// creator or parent has to do that.
ChartWindow::ChartWindow(ChartData data, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("grafik"));
    setWindowTitle(QStringLiteral("Grafik"));
    setModal(true);
    chart_ = new Chart(std::move(data), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(chart_);
    formKey(this, Qt::Key_Escape, QStringLiteral("Zatvori"), [this] { reject(); });  // the chart's view keeps the keys it gets
    resize(800, 560);
}

}  // namespace ui
